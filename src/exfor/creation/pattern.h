#pragma once
// "New EXFOR File": the settings of the dialog and the skeleton of an entry
// they make, with every chosen keyword as an empty record and blank lines
// where the table lines will go.
#include "exfor/base/date.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr int kMinPatternSubentries = 2;
inline constexpr int kMaxPatternSubentries = 21;
inline constexpr const char* kObligatory = "This field is obligatory.";
inline constexpr const char* kNoAccessionNumber = "Accession number is not determined.";

// The keyword check boxes of subentry 1 and of the other subentries, in the
// order the dialog shows them.
extern const std::array<std::string_view, 16> kFirstSubentryKeywords;
extern const std::array<std::string_view, 12> kSubentryKeywords;
// Those the file must have: unchecking one is warned about.
bool IsObligatoryKeyword(std::string_view keyword, bool firstSubentry);

struct SectionSize {
    bool Active = false;
    int Columns = 1; // 1 to 18
    int Rows = 1;    // 1 to 50, DATA only
};

struct SubentryPattern {
    std::vector<std::string> Keywords; // the checked ones
    SectionSize Common;
    SectionSize Data;
};

struct EntryPattern {
    std::string Entry;                    // as typed
    std::vector<std::string> FirstKeywords { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE" };
    SectionSize FirstCommon;
    std::vector<SubentryPattern> Subentries; // subentries 2, 3, ...
};

// A slot as the dialog starts it: REACTION and STATUS, no COMMON, no DATA.
SubentryPattern DefaultSubentryPattern();
// The entry number of the file: the first five characters, upper-cased.
std::string PatternEntryNumber(std::string_view entry);
// "CREATE" is offered from five characters on.
bool CanCreate(std::string_view entry);

std::vector<std::string> GeneratePattern(const EntryPattern& pattern, const Date& today);

} // namespace exfor
