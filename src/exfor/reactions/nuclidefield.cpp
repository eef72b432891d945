/*
 * Loads the restricted nuclide list once and turns a box's text into a nuclide code.
 */
#include "exfor/reactions/nuclidefield.h"

#include "exfor/reactions/reactioncode.h"
#include "exfor/reactions/reactionlists.h"

namespace exfor {

NuclideFieldRules::NuclideFieldRules(TDtMd& store, int elementSort) : elementSort_(elementSort)
{
    NamedCodes restricted = RestrictedNuclides(store, elementSort);
    names_ = std::move(restricted.Names);
    codes_ = std::move(restricted.Codes);
}

std::string NuclideFieldRules::TakeCode(std::string_view text) const
{
    const std::string code = CodeOfText(text);
    // The first listed code containing the text as a substring wins. Text without "-" is returned
    // unchanged.
    if (elementSort_ != 1 || code.find('-') == std::string::npos)
        return code;
    for (const std::string& c : codes_)
        if (c.find(code) != std::string::npos)
            return c;
    return code;
}

} // namespace exfor
