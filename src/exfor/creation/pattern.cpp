/*
 * Builds the text lines of a new entry skeleton from the dialog's EntryPattern. The output is the
 * ENTRY record, then subentry 1 with its BIB keywords, a HISTORY record and COMMON (or NOCOMMON),
 * then subentries numbered from 2 with BIB, COMMON and DATA (or NODATA), then ENDENTRY. Every
 * keyword is a bare padded name, and each COMMON or DATA section gets blank lines for its table.
 * The public arrays give the dialog's check-box order, while the local order arrays fix the order
 * in which the records are written.
 */
#include "exfor/creation/pattern.h"

#include "exfor/base/textcase.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

const std::array<std::string_view, 16> kFirstSubentryKeywords = { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE", "FACILITY",
    "SAMPLE", "METHOD", "MONITOR", "INC-SOURCE", "ANALYSIS", "ERR-ANALYS", "DETECTOR", "PART-DET", "HALF-LIFE", "COMMENT",
    "CRITIQUE" };
const std::array<std::string_view, 12> kSubentryKeywords = { "REACTION", "ERR-ANALYS", "STATUS", "SAMPLE", "DETECTOR",
    "FLAG", "CORRECTION", "COMMENT", "CRITIQUE", "ADD-RES", "PART-DET", "HALF-LIFE" };

namespace {

// The order in which the file lists the keywords, which is not the dialog's.
constexpr std::string_view kFirstOrder[] = { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE", "FACILITY", "SAMPLE",
    "DETECTOR", "METHOD", "MONITOR", "INC-SOURCE", "ANALYSIS", "PART-DET", "HALF-LIFE", "COMMENT", "CRITIQUE", "ERR-ANALYS" };
// Same role for subentries 2 onward: a checked name missing from this array is never written.
constexpr std::string_view kSubentryOrder[] = { "REACTION", "SAMPLE", "DETECTOR", "FLAG", "ERR-ANALYS", "STATUS",
    "ADD-RES", "PART-DET", "HALF-LIFE", "CORRECTION", "COMMENT", "CRITIQUE" };

// A record holding only its keyword, padded right to 11 characters.
std::string Record(std::string_view name) { return PadRight(name, 11); }

// Walks the order array, not the checked list, so the records follow file order whatever order the
// boxes were checked in. A name checked twice still gives one record.
template <std::size_t N>
void Keywords(std::vector<std::string>& out, const std::string_view (&order)[N], const std::vector<std::string>& checked)
{
    for (std::string_view k : order)
        if (std::find(checked.begin(), checked.end(), k) != checked.end())
            out.push_back(Record(k));
}

// Out-of-range column counts are pulled into 1 to 18, e.g. 0 becomes 1 and 25 becomes 18.
int Columns(const SectionSize& s) { return std::clamp(s.Columns, 1, 18); }

void Common(std::vector<std::string>& out, const SectionSize& s)
{
    if (!s.Active) {
        out.push_back(Record("NOCOMMON"));
        return;
    }
    const int c = Columns(s);
    out.push_back(CommonRecord(c));
    // Three lines (headings, units, values) per six fields: 7 columns give (6/6)*3+3 = 6 blank
    // lines.
    out.insert(out.end(), static_cast<std::size_t>((c - 1) / 6 * 3 + 3), std::string());
    out.push_back(Record("ENDCOMMON"));
}

void Data(std::vector<std::string>& out, const SectionSize& s)
{
    if (!s.Active) {
        out.push_back(Record("NODATA"));
        return;
    }
    const int c = Columns(s);
    // Rows are held to 1 to 50 whatever the dialog passed.
    const int r = std::clamp(s.Rows, 1, 50);
    out.push_back(DataRecord(c, r));
    // Lines per row times the rows plus one heading line and one unit line each: 7 columns and 10
    // rows give 2*(10+2) = 24 blank lines.
    out.insert(out.end(), static_cast<std::size_t>(((c - 1) / 6 + 1) * (r + 2)), std::string());
    out.push_back(Record("ENDDATA"));
}

} // namespace

bool IsObligatoryKeyword(std::string_view keyword, bool firstSubentry)
{
    if (firstSubentry)
        return keyword == "TITLE" || keyword == "AUTHOR" || keyword == "INSTITUTE" || keyword == "REFERENCE";
    return keyword == "REACTION" || keyword == "STATUS";
}

SubentryPattern DefaultSubentryPattern()
{
    SubentryPattern p;
    p.Keywords = { "REACTION", "STATUS" };
    return p;
}

// substr does not fail on a short text and returns it whole; CanCreate keeps such texts from
// reaching GeneratePattern.
std::string PatternEntryNumber(std::string_view entry) { return ToUpper1251(entry.substr(0, 5)); }

bool CanCreate(std::string_view entry) { return entry.size() >= 5; }

std::vector<std::string> GeneratePattern(const EntryPattern& p, const Date& today)
{
    const std::string e = PatternEntryNumber(p.Entry);
    std::vector<std::string> out;
    out.push_back(EntryRecord(e, std::nullopt, false, today));
    out.push_back(SubentRecord(e, 1, today));
    out.push_back(Record("BIB"));
    Keywords(out, kFirstOrder, p.FirstKeywords);
    // Only subentry 1 gets the HISTORY record, after its checked keywords and before ENDBIB.
    out.push_back(HistoryCRecord(today));
    out.push_back(Record("ENDBIB"));
    Common(out, p.FirstCommon);
    out.push_back(Record("ENDSUBENT"));
    // The k-th slot of Subentries becomes subentry k+2, since subentry 1 is written above.
    for (std::size_t k = 0; k < p.Subentries.size(); ++k) {
        const SubentryPattern& s = p.Subentries[k];
        out.push_back(SubentRecord(e, static_cast<int>(k) + 2, today));
        out.push_back(Record("BIB"));
        Keywords(out, kSubentryOrder, s.Keywords);
        out.push_back(Record("ENDBIB"));
        Common(out, s.Common);
        Data(out, s.Data);
        out.push_back(Record("ENDSUBENT"));
    }
    out.push_back(Record("ENDENTRY"));
    return out;
}

} // namespace exfor
