#pragma once
// The structure of a document, rebuilt from its text by one pass over the
// lines: one TSubent per subentry with its sections, keywords and DATA layout.
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace exfor {

inline constexpr int kMaxKeywords = 50;
inline constexpr int kMaxColumns = 18;

struct TKeyword {
    std::string Name;
    int Line = 0;
};

struct TSubent {
    int SubentLine = 0;
    int EndSubentLine = -1;
    std::string SubentN1;
    int Ordinal = 0;
    int BibLine = -1;
    int EndBibLine = -1;
    bool IsNoSubent = false;
    int KeywordCount = 0;             // every recognised keyword, also past the 50 stored
    std::vector<TKeyword> Keywords;   // the first kMaxKeywords
    int OverflowKeywordLine = 0;      // line of keyword 51, so block 50 ends before it
    std::string Reaction;
    std::string Status;
    bool HasCommon = false;
    int CommonLine = 0;
    int EndCommonLine = 0;
    int CommonFields = 0;
    bool HasData = false;
    int DataLine = 0;
    int FirstDataLine = 0;
    int DataRows = 0;
    int EndDataLine = 0;
    int DataFields = 0;
    int LinesPerRow = 0;
    std::array<std::string, kMaxColumns> Headings;
    std::array<std::string, kMaxColumns> Units;

    // Where sections ended without their closing record, so that repair puts
    // the closing record where the scan reads it.
    bool IsPlaceholder = false; // a bare SUBENT record: the library's withdrawn subentry
    int EndedAt = 0;            // the record (next SUBENT, ENTRY, ENDENTRY) ending it without ENDSUBENT; 0: the end
    int BibClosedBy = 0;        // the section record ending BIB without ENDBIB; 0: the subentry's end
    int CommonClosedBy = 0;     // the DATA or NODATA record ending COMMON without ENDCOMMON
};

struct SubentList {
    std::vector<TSubent> Items;
    int Current = -1;          // index into Items, -1 when none
    bool EmptyCommon = false;  // the last COMMON scanned is followed directly by ENDCOMMON

    bool empty() const { return Items.empty(); }
    int size() const { return static_cast<int>(Items.size()); }
};

SubentList ScanStructure(const LineSource& doc, const KeywordLookup& isKeyword);

struct SubentProblem {
    int Number = 0; // 0: no problem
    std::string Text;
};
SubentProblem CheckSubentry(const TSubent& s);
inline constexpr const char* kContinueEditQuestion = "There may be mistakes. Continue edit?";

// 1-based index of the first stored keyword of that name.
std::optional<int> FindKeyword(std::string_view name, const TSubent& s);

struct LineRange {
    int First = 0;
    int Last = -1; // empty when Last < First
};
// Lines of keyword number index (1-based): from its line to the line before the
// next keyword, or for the last one to the line before ENDBIB. Empty (Last <
// First) when the subentry has no ENDBIB after it: then there is no block to
// replace or extend, and the composer falls back to the end of the document.
LineRange KeywordBlock(const TSubent& s, int index);

} // namespace exfor
