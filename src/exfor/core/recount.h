#pragma once
// The counts of the section records (N1 and N2 of BIB, COMMON and DATA, N1 of
// ENDBIB, ENDCOMMON, ENDDATA, ENDSUBENT and ENDENTRY) made to say what their
// sections hold. Only those fields of those records change; a record that
// already says the right number (however it is written) stays byte for byte.
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"

#include <string>
#include <vector>

namespace exfor {

struct CountFix {
    int Line = 0;
    std::string Text;   // the record as it should read
    bool Wrong = false; // a count written in said another number (not only blank fields filled)
};

// The records whose counts differ from their sections, in line order. A
// count that cannot be known from the text (a DATA section whose N1 gives no
// layout, the ENDENTRY of an entry held in part) is left as it is.
std::vector<CountFix> PlanRecount(const LineSource& doc, const KeywordLookup& isKeyword);

// "Update Counts": the plan applied in one update; the number of records rewritten.
int Recount(EditableDocument& doc, const KeywordLookup& isKeyword);

inline constexpr const char* kCountsRight = "The counts say what their sections hold.";
inline std::string CountsUpdatedText(int records)
{
    return std::to_string(records) + (records == 1 ? " record" : " records") + " now say what their sections hold.";
}
inline constexpr const char* kUpdateCountsQuestion = "The counts of some records differ from what their sections hold. Update Counts before saving?";
// Saving offers "Update Counts" when a count written in is wrong; counts left
// blank (a new entry in the making) are the compiler's to fill when ready.
bool CountsWrong(const std::vector<CountFix>& fixes);

} // namespace exfor
