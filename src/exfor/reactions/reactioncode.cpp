/*
 * Turns the text of a reaction box into the code that is written in a REACTION string. When
 * nuclides are shown by name, it maps a name such as FE-56 back to the first listed code that
 * contains it, such as 26-FE-56.
 */
#include "exfor/reactions/reactioncode.h"

#include "exfor/base/text.h"

namespace exfor {

std::string CodeOfText(std::string_view text)
{
    // For "N - neutron" the code is "N"; this branch keeps the case of the shown text as it is.
    const std::size_t dash = text.find(" - ");
    if (dash != std::string_view::npos)
        return std::string(Trim(text.substr(0, dash)));
    // A blank typed around a code would otherwise land inside the reaction.
    return ToUpperAscii(Trim(text));
}

std::string ExtractCode(std::string_view text, RctBox box, int elementSort, const ReactionCodeLists& lists, bool compactFrame)
{
    std::string code = CodeOfText(text);
    const bool byName = box == RctBox::SF1 || box == RctBox::SF2 || box == RctBox::SF3 || box == RctBox::SF4
        || (compactFrame && box == RctBox::SF7);
    // A lookup happens only with element sort 1, a box that is resolved by name, and a code
    // containing a dash. SF2 and SF7 never fall back to the compound list.
    if (elementSort != 1 || !byName || code.find('-') == std::string::npos)
        return code;
    for (const std::string& n : lists.NuclideCodes)
        if (n.find(code) != std::string::npos)
            return n;
    if (box == RctBox::SF2 || box == RctBox::SF7)
        return code;
    for (const std::string& c : lists.CompoundCodes)
        if (c.find(code) != std::string::npos)
            return c;
    return code;
}

} // namespace exfor
