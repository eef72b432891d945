/*
 * Scans the document once to collect, per subentry, its number, REACTION and STATUS text and the
 * layout of its DATA section. A small state machine reads the heading lines, then the unit lines,
 * then counts data lines up to ENDDATA. A record goes into the summary only when a NOSUBENT record
 * is met or a DATA section closes with ENDDATA, so subentries without a closed DATA section are
 * left out. The summary is cleared first, holds at most kMaxSummaryRecords entries, and its size
 * is returned.
 */
#include "datasummary.h"

#include "records.h"
#include "scanhelpers.h"
#include "text.h"

#include <algorithm>

namespace exfor {

namespace {

enum class DataState { None, Headings, Units, Rows };

// Three characters from offset 5 of the field that Field(line, 12, 23) returns.
std::string SubentNoOf(std::string_view line)
{
    const std::string_view n1 = Field(line, 12, 23);
    return std::string(SubstrSafe(n1, 5, 3));
}

bool StartsDataSection(std::string_view line)
{
    // "DATA" must stand as a whole word (nothing or a blank after it), and index 11 must be blank
    // or past the end of the line.
    return StartsWith(line, "DATA") && (line.size() < 5 || line[4] == ' ') && (line.size() < 12 || line[11] == ' ');
}

} // namespace

int ScanDataSummary(const LineSource& doc, DataSummary& summary)
{
    summary.clear();
    bool inSubentry = false;
    scan::TextGatherer reaction { "REACTION" };
    scan::TextGatherer status { "STATUS" };
    DataState ds = DataState::None;
    int r = 0;
    int j = 0;
    TSubInfRec rec;

    // Appends the current record unless the cap is reached.
    auto complete = [&] {
        if (static_cast<int>(summary.size()) < kMaxSummaryRecords)
            summary.push_back(rec);
    };

    const int count = doc.lineCount();
    for (int i = 1; i <= count && static_cast<int>(summary.size()) < kMaxSummaryRecords; ++i) {
        const std::string_view line = doc.line(i);
        // Only a NOSUBENT record opens an empty subentry; the word in free text does not.
        if (IsNoSubentOpener(RecordKeywordOf(line))) {
            rec = TSubInfRec {};
            rec.SubentNo = SubentNoOf(line);
            rec.IsNoSubent = true;
            complete();
            inSubentry = false;
            ds = DataState::None;
            continue;
        }
        // Tested after the NOSUBENT check; neither "NOSUBENT" nor "ENDSUBENT" starts with
        // "SUBENT", so the three tests do not overlap.
        if (StartsWith(line, "SUBENT")) {
            inSubentry = true;
            rec = TSubInfRec {};
            rec.SubentNo = SubentNoOf(line);
            // An unclosed DATA section of the previous subentry does not go on here.
            ds = DataState::None;
            // Text gathering for REACTION and STATUS stops here, so a continuation of the previous
            // subentry's text cannot flow into the new record.
            reaction.active = status.active = false;
            continue;
        }
        if (StartsWith(line, "ENDSUBENT")) {
            inSubentry = false;
            continue;
        }
        if (!inSubentry)
            continue;

        const std::string_view k10 = scan::Columns1To10(line);
        reaction.feed(line, k10, rec.Reaction);
        status.feed(line, k10, rec.Status);

        if (ds == DataState::None) {
            if (StartsDataSection(line)) {
                rec.DataLine = i;
                // Clamped so that a negative or very large count cannot drive the line arithmetic
                // below.
                rec.DataFields = static_cast<int>(std::clamp<long long>(IntField(line, 12, 23), 0, 1 << 20));
                rec.LinesPerRow = scan::LinesPerRowFor(rec.DataFields);
                // r holds the fields still to read, six per line; a line with r below 7 is the
                // last of its block. With 14 fields the heading lines see r = 14, 8, 2, which
                // makes three lines. With 0 fields, one line is still taken as headings and one as
                // units.
                r = rec.DataFields;
                j = 1;
                ds = DataState::Headings;
            }
        } else if (ds == DataState::Headings) {
            if (r > 0)
                scan::StoreFields(line, r, j, rec.Headings);
            if (r < 7) {
                ds = DataState::Units;
                r = rec.DataFields;
                j = 1;
            } else {
                r -= 6;
            }
        } else if (ds == DataState::Units) {
            if (r > 0)
                scan::StoreFields(line, r, j, rec.Units);
            if (r < 7) {
                ds = DataState::Rows;
                // Data rows begin on the line after the last unit line.
                rec.FirstDataLine = i + 1;
                j = 0;
            } else {
                r -= 6;
            }
        } else if (ds == DataState::Rows) {
            if (!StartsWith(line, "ENDDATA")) {
                // j counts every line up to ENDDATA, not rows.
                ++j;
            } else {
                rec.EndDataLine = i;
                // Lines are turned into rows: 30 lines at 3 lines per row give 10 rows. The max
                // guards against a zero line count per row.
                rec.DataRows = j / std::max(rec.LinesPerRow, 1);
                ds = DataState::None;
                complete();
            }
        }
    }
    return static_cast<int>(summary.size());
}

} // namespace exfor
