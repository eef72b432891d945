#pragma once
// The 80-column EXFOR record: the record and BIB keyword tables, the field
// readers and the builders of every record the program writes itself.
#include "exfor/base/date.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr int kRecordKeywordCount = 13;
inline constexpr int kBibKeywordCount = 37;

// Record keyword numbers in table order.
enum RecordKey : int {
    kBib = 1, kCommon, kData, kEndBib, kEndCommon, kEndData, kEndEntry, kEndSubent,
    kEntry, kNoCommon, kNoData, kSubent, kNoSubent
};

// Bare names, 1-based through the accessors below.
extern const std::array<std::string_view, kRecordKeywordCount> kRecordKeywords;
extern const std::array<std::string_view, kBibKeywordCount> kBibKeywords;

// Keyword n padded with blanks to 11 characters; empty for n out of range.
std::string RecordKeyword(int n);
std::string BibKeyword(int n);
// 1-based table number of a BIB keyword, or 0.
int BibKeywordNumber(std::string_view name);

// Text of columns [a, b) trimmed; empty when the line is shorter than a.
std::string_view Field(std::string_view line, int a, int b);
// -1 when the field is empty or not an integer.
long long IntField(std::string_view line, int a, int b);
struct RealValue {
    std::string text;
    double value = 0.0;
    bool ok = false;
};
RealValue RealField(std::string_view line, int a, int b);
// Data field k = 1..6 (columns 11(k-1)+1 .. 11k).
std::string_view DataField(std::string_view line, int k);

// Columns 1-11 trimmed, or empty when the line is empty or starts with a blank.
std::string_view RecordKeywordOf(std::string_view line);
// The BIB keyword name standing in the record key: columns 1-10 when column 11
// holds a pointer, else the whole key.
std::string_view BibKeywordName(std::string_view key);
// One of the six forms that open a subentry ("SUBENT", "SUBENT    C", ...).
bool IsSubentOpener(std::string_view key);
bool IsNoSubentOpener(std::string_view key);

// Record builders; each returns one line without its line end.
std::string EntryRecord(std::string_view entry, std::optional<std::string_view> n2, bool flagC, const Date& d);
std::string SubentRecord(std::string_view entry, int subentry, const Date& d);
std::string SubentFlagRecord(std::string_view n1, bool noSubent, char flag, const Date& d);
std::string CommonRecord(int fields);
std::string DataRecord(int columns, int rows);
std::string HistoryCRecord(const Date& d);
std::string HistoryARecord(bool continuation, const Date& d);

// Entry number of a document: columns 18-22 of its ENTRY record, "00000" when none.
std::string EntryNumberOf(std::string_view entryRecord);

inline constexpr std::string_view kAlterationFlags = "CDITR*";

// Lines replacing a document's text: column 80 survives only when it is an
// alteration flag, and every line is padded to exactly 80 columns.
std::string ApplyColumn80Rule(std::string_view line);
// The first 66 columns, dropping identification and flag columns.
std::string_view CutTo66(std::string_view line);

} // namespace exfor
