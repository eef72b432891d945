#pragma once
// The heading frame's rules (THdFrm), shared by the DATA and COMMON editors:
// the heading list (dictionary 24), the unit list offered for the heading
// chosen (dictionary 25), and the codes the two boxes' texts stand for.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <optional>
#include <string>
#include <vector>

namespace exfor {

inline constexpr int kMaxUnits = 601;

// "Code " + code + " does not exist".
std::string CodeMissingMessage(const std::string& code);

class HeadingFrameRules {
public:
    explicit HeadingFrameRules(TDtMd& store) : store_(store) {}

    // FillLists: every heading and every unit, by display name; the last
    // heading forgotten.
    void FillLists();
    const std::vector<std::string>& headingNames() const { return headings_; }
    const std::vector<std::string>& unitNames() const { return units_; }

    // The heading code of the box's text. A shown name ("EN - ...") is taken
    // silently; a typed code that is not in dictionary 24 says so when
    // messages are given.
    std::optional<std::string> ValidateHeading(const std::string& text, Messages* messages);
    // The unit code likewise; an empty box gives none without a message, a
    // typed code that is not in dictionary 25 always says so.
    std::optional<std::string> ValidateUnit(const std::string& text, Messages& messages);

    // When the heading box holds another valid heading than last time: the
    // units offered for it (its unit family, or all), at most 601.
    std::optional<std::vector<std::string>> LoadUnitsForHeading(const std::string& text);

    // "Search": the initial text of "Find Text" (the box's text when it is
    // no heading code) and the table it searches.
    std::string SearchText(const std::string& text);
    DictTable* headingTable() { return store_.table("HdTbl"); }

private:
    bool HeadingExists(const std::string& code);
    TDtMd& store_;
    std::vector<std::string> headings_;
    std::vector<std::string> units_;
    std::string lastHeading_;
};

} // namespace exfor
