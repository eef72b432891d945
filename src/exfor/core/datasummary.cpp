/*
 * Builds the DATA-section summary in one pass over the document lines. Each SUBENT record starts a
 * fresh TSubInfRec, and two TextGatherers collect its REACTION and STATUS text. A
 * DataSectionReader, started at a DATA record, fills the data fields and reports when the section
 * is complete, and only then is the record appended. A NOSUBENT record is appended at once, and
 * the pass stops when kMaxSummaryRecords records are held.
 */
#include "exfor/core/datasummary.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/scanhelpers.h"

#include <algorithm>

namespace exfor {

namespace {

std::string SubentNoOf(std::string_view line)
{
    // The subentry number is the three characters at offset 5 of the field in columns 12 to 23.
    const std::string_view n1 = Field(line, 12, 23);
    return std::string(SubstrSafe(n1, 5, 3));
}

bool StartsDataSection(std::string_view line)
{
    // Matches DATA only as a whole keyword: column 5 and column 12 must be blank where the line
    // reaches them. "DATA" alone qualifies, while "DATAX" does not.
    return StartsWith(line, "DATA") && (line.size() < 5 || line[4] == ' ') && (line.size() < 12 || line[11] == ' ');
}

} // namespace

int ScanDataSummary(const LineSource& doc, DataSummary& summary)
{
    summary.clear();
    bool inSubentry = false;
    scan::TextGatherer reaction { "REACTION" };
    scan::TextGatherer status { "STATUS" };
    scan::DataSectionReader data;
    TSubInfRec rec;

    // Appends the current record while room remains. push_back copies rec, so rec can be reset for
    // the next subentry.
    auto complete = [&] {
        if (static_cast<int>(summary.size()) < kMaxSummaryRecords)
            summary.push_back(rec);
    };

    const int count = doc.lineCount();
    for (int i = 1; i <= count && static_cast<int>(summary.size()) < kMaxSummaryRecords; ++i) {
        const std::string_view line = doc.line(i);
        // Only a NOSUBENT record opens an empty subentry; the word in free text does not.
        if (IsNoSubentOpener(RecordKeywordOf(line))) {
            // A NOSUBENT record is complete in itself. Appending it also ends any open subentry
            // and data section.
            rec = TSubInfRec {};
            rec.SubentNo = SubentNoOf(line);
            rec.IsNoSubent = true;
            complete();
            inSubentry = false;
            data.stop();
            continue;
        }
        if (StartsWith(line, "SUBENT")) {
            inSubentry = true;
            rec = TSubInfRec {};
            rec.SubentNo = SubentNoOf(line);
            // An unclosed DATA section of the previous subentry does not go on here.
            data.stop();
            // Switching both gatherers off keeps REACTION or STATUS text of the previous subentry
            // out of the new record.
            reaction.active = status.active = false;
            continue;
        }
        if (StartsWith(line, "ENDSUBENT")) {
            inSubentry = false;
            continue;
        }
        // Lines outside SUBENT..ENDSUBENT feed nothing.
        if (!inSubentry)
            continue;

        const std::string_view k10 = scan::Columns1To10(line);
        reaction.feed(line, k10, rec.Reaction);
        status.feed(line, k10, rec.Status);

        if (!data.active()) {
            if (StartsDataSection(line)) {
                rec.DataLine = i;
                // The count in columns 12 to 23 of the DATA record is handed to the reader.
                data.start(rec, scan::CountField(line, 12, 23));
            }
        } else if (data.feed(rec, i, line, StartsWith(line, "ENDDATA"), false)) {
            complete();
        }
    }
    return static_cast<int>(summary.size());
}

} // namespace exfor
