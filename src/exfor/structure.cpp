/*
 * Scans a document once, line by line, and records for each subentry the line numbers of its
 * sections (BIB, COMMON, DATA and their ends), its BIB keywords, its gathered REACTION and STATUS
 * text and the shape of its data table. ScanStructure drives a small state machine: each opening
 * record starts a new TSubent that later lines update until the next opener, and inside DATA a
 * DataState with the counters r and j steps through heading lines, unit lines and data rows.
 * CheckSubentry, FindKeyword and KeywordBlock then read a finished TSubent, KeywordBlock using the
 * keyword and section lines ScanStructure stored.
 */
#include "structure.h"

#include "records.h"
#include "scanhelpers.h"
#include "text.h"

#include <algorithm>

namespace exfor {

namespace {

// Where the scan is within a DATA section: outside one, in its heading lines, its unit lines or
// its data rows.
enum class DataState { None, Headings, Units, Rows };

} // namespace

using scan::LinesPerRowFor;
using scan::StoreFields;

SubentList ScanStructure(const LineSource& doc, const KeywordLookup& isKeyword)
{
    SubentList list;
    bool inSubentry = false;
    bool inBib = false;
    DataState ds = DataState::None;
    scan::TextGatherer reaction { "REACTION" };
    scan::TextGatherer status { "STATUS" };
    // counter counts subentries closed by ENDSUBENT or NOSUBENT and gives each new subentry its
    // Ordinal; r is the number of heading or unit fields still to read and j the next 1-based
    // column, later reused to count data lines.
    int counter = 0;
    int r = 0;
    int j = 0;

    const int count = doc.lineCount();
    for (int i = 1; i <= count; ++i) {
        const std::string_view line = doc.line(i);
        const std::string_view key = RecordKeywordOf(line);

        if (IsSubentOpener(key)) {
            TSubent& s = list.Items.emplace_back();
            list.Current = list.size() - 1;
            s.SubentLine = i;
            s.IsNoSubent = IsNoSubentOpener(key);
            // Two openers with no ENDSUBENT between them get the same Ordinal, since only a close
            // advances counter; a NOSUBENT is closed on its own line.
            s.Ordinal = counter + 1;
            if (s.IsNoSubent) {
                s.EndSubentLine = i;
                ++counter;
            }
            // SubentN1 is read only when the line reaches column 13.
            if (line.size() >= 13)
                s.SubentN1 = std::string(Field(line, 12, 23));
            inSubentry = true;
            // A subentry never continues the sections of one left unclosed.
            inBib = false;
            ds = DataState::None;
            reaction.active = status.active = false;
            continue;
        }
        // Lines before the first opener, and every line after a NOSUBENT up to the next opener,
        // are ignored.
        if (list.Current < 0)
            continue;
        TSubent& s = list.Items[static_cast<std::size_t>(list.Current)];
        if (s.IsNoSubent)
            continue;
        if (key == "ENDSUBENT") {
            inSubentry = inBib = false;
            ds = DataState::None;
            s.EndSubentLine = i;
            ++counter;
            continue;
        }
        // After ENDSUBENT, lines up to the next opener are skipped.
        if (!inSubentry)
            continue;

        // A second BIB in one subentry restarts the REACTION and STATUS text.
        if (key == "BIB") {
            inBib = true;
            ds = DataState::None;
            s.BibLine = i;
            reaction.active = status.active = false;
            s.Reaction.clear();
            s.Status.clear();
            continue;
        }
        if (key == "ENDBIB" || key == "NOBIB") {
            inBib = false;
            ds = DataState::None;
            s.EndBibLine = i;
            if (key == "NOBIB")
                s.BibLine = i;
            continue;
        }

        if (inBib) {
            const bool endsBib = key == "COMMON" || key == "DATA" || key == "NOCOMMON" || key == "NODATA";
            if (endsBib) {
                inBib = false; // a missing ENDBIB ends the section here
            } else if (!key.empty()) {
                const std::string_view name = BibKeywordName(key);
                // KeywordCount counts every recognised keyword, but Keywords holds at most
                // kMaxKeywords; the first one past the cap is kept in OverflowKeywordLine so
                // KeywordBlock can still end the last stored block there. Without an isKeyword
                // function nothing is counted.
                if (isKeyword && isKeyword(name)) {
                    ++s.KeywordCount;
                    if (static_cast<int>(s.Keywords.size()) < kMaxKeywords)
                        s.Keywords.push_back(TKeyword { std::string(name), i });
                    else if (s.OverflowKeywordLine == 0)
                        s.OverflowKeywordLine = i;
                }
            }
            // A line with a blank keyword reaches the gatherers only while one is active, as a
            // continuation line; both gatherers see each line and each reacts only to its own
            // keyword.
            if (reaction.active || status.active || !key.empty()) {
                const std::string_view k10 = scan::Columns1To10(line);
                reaction.feed(line, k10, s.Reaction);
                status.feed(line, k10, s.Status);
            }
            // A section keyword that ends BIB falls through, so the branches below handle it on
            // the same line.
            if (!endsBib)
                continue;
        }

        // The keyword branches are tested before the DataState ones, so a COMMON or NODATA line
        // met among data rows is taken as that keyword and not counted as a row.
        if (key == "COMMON") {
            s.HasCommon = true;
            s.CommonLine = i;
            // N1 is clamped to 0..2^20, and taken as 0 when the line is shorter than 13
            // characters.
            s.CommonFields = line.size() >= 13 ? static_cast<int>(std::max<long long>(0, std::min<long long>(IntField(line, 12, 23), 1 << 20))) : 0;
            // EmptyCommon belongs to the list, not the subentry, and each COMMON sets it, so the
            // last one read decides it.
            list.EmptyCommon = RecordKeywordOf(doc.line(i + 1)) == "ENDCOMMON";
            ds = DataState::None;
        } else if (key == "NOCOMMON") {
            s.CommonLine = s.EndCommonLine = i;
            ds = DataState::None;
        } else if (key == "ENDCOMMON") {
            s.EndCommonLine = i;
        } else if (key == "DATA" && ds != DataState::Headings) {
            ds = DataState::Headings;
            s.HasData = true;
            const long long n1 = IntField(line, 12, 23);
            s.DataFields = static_cast<int>(std::clamp<long long>(n1, 0, 1 << 20));
            r = s.DataFields;
            // For N1 = 8 this gives 2 lines per row, and the first heading line stores fields 1-6,
            // the second fields 7-8.
            s.LinesPerRow = LinesPerRowFor(s.DataFields);
            j = 1;
            s.DataLine = i;
        } else if (key == "NODATA") {
            s.HasData = false;
            s.DataLine = s.EndDataLine = i;
        } else if ((ds == DataState::Headings || ds == DataState::Units) && key == "ENDDATA") {
            ds = DataState::None;
            s.DataRows = 0;
            s.EndDataLine = i;
        } else if (ds == DataState::Headings && r > 0) {
            StoreFields(line, r, j, s.Headings);
            // r below 7 means this line held the last of the fields; otherwise 6 were taken and r
            // drops by 6. Units are then read for all DataFields, again from column 1.
            if (r < 7) {
                ds = DataState::Units;
                r = s.DataFields;
                j = 1;
            } else {
                r -= 6;
            }
        } else if (ds == DataState::Headings) {
            // No usable N1: count the headings of this line. Columns 67-80 hold
            // identification, not headings, so the count stops at field 6.
            int k = 1;
            while (k <= 6 && !DataField(line, k).empty()) {
                s.Headings[static_cast<std::size_t>(k - 1)] = std::string(DataField(line, k));
                ++k;
            }
            // The counted fields become DataFields, but LinesPerRow keeps the value computed from
            // N1, which is 1 when N1 was 0 or less.
            r = k - 1;
            s.DataFields = r;
            ds = DataState::Units;
            j = 1;
        } else if (ds == DataState::Units) {
            StoreFields(line, r, j, s.Units);
            if (r < 7) {
                ds = DataState::Rows;
                // The data rows begin on the next line, and j restarts at 0 to count them.
                s.FirstDataLine = i + 1;
                j = 0;
            } else {
                r -= 6;
            }
        } else if (ds == DataState::Rows) {
            if (key != "ENDDATA") {
                ++j;
            } else {
                ds = DataState::None;
                // Only whole rows count: 10 data lines at 2 lines per row give 5 rows, and a
                // partial last row is dropped.
                s.DataRows = j / std::max(s.LinesPerRow, 1);
                s.EndDataLine = i;
            }
        } else if (key == "ENDDATA") {
            // An ENDDATA outside a table only has its line recorded.
            s.EndDataLine = i;
        }
    }
    return list;
}

SubentProblem CheckSubentry(const TSubent& s)
{
    auto problem = [&](int n, const char* msg) {
        return SubentProblem { n, "SUBENTRY " + s.SubentN1 + ": " + msg };
    };
    // Reports only the first problem, testing in order the end of the subentry, the BIB line and
    // the ENDBIB line, with -1 standing for a line not found; a NOSUBENT needs only its end, which
    // ScanStructure sets on its own line.
    if (s.EndSubentLine == -1)
        return problem(1, "There is no SUBEND. ");
    if (s.IsNoSubent)
        return {};
    if (s.BibLine == -1)
        return problem(2, "There is no BIB title. ");
    if (s.EndBibLine == -1)
        return problem(3, "There is no BIBEND. ");
    return {};
}

std::optional<int> FindKeyword(std::string_view name, const TSubent& s)
{
    // Gives the 1-based index of the first stored keyword with that name; keywords past
    // kMaxKeywords are not searched.
    for (std::size_t k = 0; k < s.Keywords.size(); ++k)
        if (s.Keywords[k].Name == name)
            return static_cast<int>(k) + 1;
    return std::nullopt;
}

LineRange KeywordBlock(const TSubent& s, int index)
{
    if (index < 1 || index > static_cast<int>(s.Keywords.size()))
        return {};
    const int first = s.Keywords[static_cast<std::size_t>(index - 1)].Line;
    int next = 0;
    if (index < static_cast<int>(s.Keywords.size()))
        next = s.Keywords[static_cast<std::size_t>(index)].Line;
    else if (s.OverflowKeywordLine > 0)
        next = s.OverflowKeywordLine;
    else if (s.EndBibLine > first)
        next = s.EndBibLine;
    else {
        // No ENDBIB: the BIB section ends where the next section begins.
        for (int candidate : { s.CommonLine, s.DataLine, s.EndSubentLine })
            if (candidate > first) {
                next = candidate;
                break;
            }
    }
    // When no boundary lies after the keyword, the block is its own line alone.
    return LineRange { first, next > first ? next - 1 : first };
}

} // namespace exfor
