/*
 * Checks whether rewriting a subentry's COMMON or DATA section would change it. Each title and
 * value is laid out as the section writers do it, read back by the same readers and compared with
 * the document, collecting findings and a count of the values checked. Titles must come back as
 * the same text and values as the same number under SameNumber. Values of a line not read field by
 * field must also match their own 11 columns. ReadSectionTables records each section's subentry
 * index, which CheckSection uses to find the section again.
 */
#include "exfor/datatables/sectioncheck.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace exfor {

namespace {

// Lines produced by a writer, read as a document.
class WrittenLines : public LineSource {
public:
    // Holds the vector by reference, so the lines must outlive it; lines count from 1, and any
    // other number reads as an empty line.
    explicit WrittenLines(const std::vector<std::string>& lines) : lines_(lines) {}
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view line(int n) const override
    {
        return n >= 1 && n <= lineCount() ? std::string_view(lines_[static_cast<std::size_t>(n - 1)]) : std::string_view();
    }

private:
    const std::vector<std::string>& lines_;
};

// Field p, counted from 1, starts at column 1, 12, 23, ...: p = 3 gives 23.
int FieldColumn(int p) { return kFieldWidth * (p - 1) + 1; }

void Compare(SectionCheck& check, std::string_view original, std::string_view written, int line, int p)
{
    // Empty against blank is no value. A non-number is reported and not counted; everything else
    // counts, and a parse failing on either side counts as a change.
    if (original.empty() && Trim(written).empty())
        return;
    if (!original.empty() && !ReadsAsExforNumber(original)) {
        check.Findings.push_back({ FindingKind::NotANumber, line, FieldColumn(p), std::string(original), std::string(written) });
        return;
    }
    ++check.Values;
    // The same text reads as the same number; only a rewritten one is read again.
    if (!original.empty() && written == original)
        return;
    const std::optional<double> a = ParseExforNumber(original);
    const std::optional<double> b = ParseExforNumber(written);
    if (!a || !b || !SameNumber(*a, *b))
        check.Findings.push_back({ FindingKind::NumberChanges, line, FieldColumn(p), std::string(original), std::string(written) });
}

// A value written back as it was read reads back as it was read: it only
// has to be a number (Compare of the value with itself).
void CountValue(SectionCheck& check, std::string_view value, int line, int p)
{
    if (value.empty())
        return;
    if (!ReadsAsExforNumber(value)) {
        check.Findings.push_back({ FindingKind::NotANumber, line, FieldColumn(p), std::string(value), std::string(value) });
        return;
    }
    ++check.Values;
}

// A value of a line read otherwise than by its fields against field p's own
// 11 columns, blanks left out ("2.00   -01" holds 2.00-01).
void CompareColumns(SectionCheck& check, std::string_view value, std::string_view text, int line, int p)
{
    // Only columns 1-66 are looked at. Blanks are removed on both sides, so a spread exponent
    // matches its joined form, and equal numbers written differently also pass.
    const std::string_view field = DataField(CutTo66(text), p);
    std::string columns;
    for (char c : field)
        if (!IsBlankChar(c))
            columns += c;
    std::string read;
    for (char c : value)
        if (!IsBlankChar(c))
            read += c;
    if (read == columns)
        return;
    const std::optional<double> a = ParseExforNumber(read);
    const std::optional<double> b = ParseExforNumber(columns);
    if (a && b && SameNumber(*a, *b))
        return;
    check.Findings.push_back({ FindingKind::NotInColumns, line, FieldColumn(p), std::string(value), std::string(Trim(field)) });
}

void CompareTitle(SectionCheck& check, const std::string& original, const std::string& written, int line, int p)
{
    if (original != written)
        check.Findings.push_back({ FindingKind::TitleChanges, line, FieldColumn(p), original, written });
}

void CountFinding(SectionCheck& check, const char* kind, int fields, int limit, int line)
{
    // Reported at the second field's column (12), with the field count and the section name as its
    // two texts.
    if (fields > limit)
        check.Findings.push_back({ FindingKind::TooManyColumns, line, FieldColumn(2), std::to_string(fields), kind });
}

// One pass over the rows: each data line is read once and its values
// compared with what FormatDataSection writes for them, read back by the
// same reader, so the check costs no table and no copy of the section.
SectionCheck CheckData(const LineSource& doc, const TSubent& s)
{
    SectionCheck check;
    CountFinding(check, "DATA", s.DataFields, kMaxDataColumns, s.DataLine);
    // s.Headings and s.Units must hold at least this many entries; columns beyond 18 are not
    // checked.
    const int columns = std::clamp(s.DataFields, 0, kMaxDataColumns);
    if (columns == 0)
        return check;
    DataTable titles;
    titles.Headings.assign(s.Headings.begin(), s.Headings.begin() + columns);
    titles.Units.assign(s.Units.begin(), s.Units.begin() + columns);
    const std::vector<std::string> lines = FormatDataSection(titles, true);
    const WrittenLines written(lines);
    const int perRow = LinesPerRow(columns);
    for (int c = 1; c <= columns; ++c) {
        const int p = (c - 1) % kFieldsPerLine + 1;
        const int k = (c - 1) / kFieldsPerLine;
        CompareTitle(check, s.Headings[static_cast<std::size_t>(c - 1)], std::string(DataField(written.line(2 + k), p)),
            s.DataLine + 1 + k, p);
        CompareTitle(check, s.Units[static_cast<std::size_t>(c - 1)], std::string(DataField(written.line(2 + perRow + k), p)),
            s.DataLine + 1 + perRow + k, p);
    }
    DataLineValues original, back;
    std::string line;
    for (int r = 1; r <= std::max(s.DataRows, 0); ++r) {
        for (int before = 0; before < columns; before += kFieldsPerLine) {
            const int n = std::min(columns - before, kFieldsPerLine);
            // Each row starts LinesPerRow lines (at least 1) after the previous one, and `before`
            // picks the line within it: columns 7-12 are on the row's second line.
            const int lineNo = s.FirstDataLine + (r - 1) * std::max(s.LinesPerRow, 1) + before / kFieldsPerLine;
            const std::string_view text = doc.line(lineNo);
            if (original.read(text, s.DataFields - before) == LineReading::Fields) {
                // Each value goes into its own 11 columns and is read back
                // from them as written: only a value that gains its point
                // is written otherwise than it was read.
                for (int p = 0; p < n; ++p) {
                    const std::string_view v = original[p];
                    // A value with a point, or an empty one, goes into its field unchanged, so it
                    // is only counted. One without a point, like "5", is written "5." and compared
                    // as a number.
                    if (v.empty() || v.find('.') != std::string_view::npos) {
                        CountValue(check, v, lineNo, p + 1);
                        continue;
                    }
                    line.clear();
                    AppendValueField(line, v);
                    Compare(check, v, Trim(line), lineNo, p + 1);
                }
                continue;
            }
            // Any other line as the writer lays it out, read back.
            line.clear();
            for (int p = 0; p < n; ++p)
                AppendValueField(line, original[p]);
            // Read back with the same column count, so back[p] is what a later reading of the
            // written line gives.
            back.read(line, s.DataFields - before);
            for (int p = 0; p < n; ++p) {
                CompareColumns(check, original[p], text, lineNo, p + 1);
                Compare(check, original[p], back[p], lineNo, p + 1);
            }
        }
    }
    return check;
}

SectionCheck CheckCommon(const LineSource& doc, const TSubent& s)
{
    SectionCheck check;
    CountFinding(check, "COMMON", s.CommonFields, kMaxCommonFields, s.CommonLine);
    const CommonTable table = ReadCommonSection(doc, s);
    const std::vector<std::string> lines = FormatCommonSection(table);
    const WrittenLines written(lines);
    TSubent back;
    back.CommonLine = 1;
    back.CommonFields = table.count();
    const CommonTable reread = ReadCommonSection(written, back);
    const int k = LinesPerRow(s.CommonFields);
    DataLineValues values;
    for (int i = 1; i <= table.count(); ++i) {
        const int p = (i - 1) % kFieldsPerLine + 1;
        const int line = s.CommonLine + 1 + (i - 1) / kFieldsPerLine;
        const TCmnRec& a = table.Items[static_cast<std::size_t>(i - 1)];
        const TCmnRec& b = reread.Items[static_cast<std::size_t>(i - 1)];
        CompareTitle(check, a.Heading, b.Heading, line, p);
        CompareTitle(check, a.Unit, b.Unit, line + k, p);
        const std::string_view text = doc.line(line + 2 * k);
        // Each value line is read once, at its first field, with the fields still to come. Its
        // reading decides whether that line's fields are also checked against their columns.
        if (p == 1)
            values.read(text, s.CommonFields - (i - 1));
        if (values.reading() != LineReading::Fields)
            CompareColumns(check, a.Value, text, line + 2 * k, p);
        Compare(check, a.Value, b.Value, line + 2 * k, p);
    }
    return check;
}

} // namespace

bool SameNumber(double a, double b)
{
    if (a == b)
        return true;
    // The tolerance is 1e-10 of the larger magnitude: 1 and 1.0000000001 count as the same, while
    // 0 matches only zero, because 1e-300 exceeds its own tolerance.
    return std::fabs(a - b) <= 1e-10 * std::max(std::fabs(a), std::fabs(b));
}

std::vector<SectionTable> ReadSectionTables(const LineSource& doc, const SubentList& list, bool withValues)
{
    std::vector<SectionTable> out;
    for (int i = 0; i < list.size(); ++i) {
        const TSubent& s = list.Items[static_cast<std::size_t>(i)];
        if (s.HasCommon) {
            // A subentry's COMMON comes before its DATA. Subent holds the list index that
            // CheckSection takes, and COMMON gets one row of values only when it has fields.
            SectionTable t { "COMMON", s.SubentN1, s.CommonLine, i, {}, {}, {} };
            const CommonTable c = ReadCommonSection(doc, s);
            std::vector<std::string> values;
            for (const TCmnRec& r : c.Items) {
                t.Headings.push_back(r.Heading);
                t.Units.push_back(r.Unit);
                values.push_back(r.Value);
            }
            if (!values.empty())
                t.Rows.push_back(std::move(values));
            out.push_back(std::move(t));
        }
        if (s.HasData) {
            SectionTable t { "DATA", s.SubentN1, s.DataLine, i, {}, {}, {} };
            const int columns = std::clamp(s.DataFields, 0, kMaxDataColumns);
            for (int c = 0; c < columns; ++c) {
                t.Headings.push_back(s.Headings[static_cast<std::size_t>(c)]);
                t.Units.push_back(s.Units[static_cast<std::size_t>(c)]);
            }
            if (withValues && columns > 0) {
                // Each row from ReadDataRow is cut or padded to the clamped column count, so more
                // than 18 fields still give 18-cell rows; a negative DataRows gives no rows.
                t.Rows.resize(static_cast<std::size_t>(std::max(s.DataRows, 0)));
                for (int r = 1; r <= s.DataRows; ++r) {
                    auto& cells = t.Rows[static_cast<std::size_t>(r - 1)];
                    ReadDataRow(doc, s.FirstDataLine, s.LinesPerRow, s.DataFields, r, cells);
                    cells.resize(static_cast<std::size_t>(columns));
                }
            }
            out.push_back(std::move(t));
        }
    }
    return out;
}

SectionCheck CheckSection(const LineSource& doc, const SubentList& list, const SectionTable& section)
{
    // An index outside the list gives an empty check, and any kind other than "DATA" is checked as
    // COMMON.
    if (section.Subent < 0 || section.Subent >= list.size())
        return {};
    const TSubent& s = list.Items[static_cast<std::size_t>(section.Subent)];
    return section.Kind == "DATA" ? CheckData(doc, s) : CheckCommon(doc, s);
}

} // namespace exfor
