/*
 * Reads and writes the table parts of the text: DATA rows and COMMON sections, laid out as lines
 * of six 11-column fields. DataLineValues::read splits one line into values. It closes up
 * exponents set apart by a blank and re-splits lines whose values have left their columns.
 * ReadDataValue, ReadDataRow, LoadDataTable and ReadCommonSection locate lines from the layout in
 * TSubent and read them through it. FormatDataSection and FormatCommonSection write tables back as
 * lines, with values right-aligned and normalized to hold a point. ParseExforNumber and
 * ReadsAsExforNumber accept EXFOR's exponent written without "E".
 */
#include "exfor/datatables/datatable.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <array>

namespace exfor {

namespace {

// Returned by reference for missing cells, so it must outlive every call.
const std::string kNoText;

// Where the exponent of a number begins: the first "E" or "e", else a sign
// that follows a digit or the point (EXFOR's exponent without "E").
std::size_t ExponentMark(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 'E' || c == 'e')
            return i;
        // "1.5-3" gives 3 and "15.-3" gives 3; a sign at index 0 or after another sign is not a
        // mark.
        if ((c == '+' || c == '-') && i > 0 && ((s[i - 1] >= '0' && s[i - 1] <= '9') || s[i - 1] == '.'))
            return i;
    }
    return std::string_view::npos;
}

// Fields written into 11 columns: headings and units left, values right; a
// longer text is written whole.
std::string Left(std::string_view text)
{
    // Short texts are padded on the right, e.g. "EN" becomes "EN" plus 9 blanks.
    std::string s(text);
    if (s.size() < static_cast<std::size_t>(kFieldWidth))
        s.resize(kFieldWidth, ' ');
    return s;
}

std::string Right(std::string_view text)
{
    if (text.size() >= static_cast<std::size_t>(kFieldWidth))
        return std::string(text);
    return std::string(kFieldWidth - text.size(), ' ') + std::string(text);
}

// Texts laid out six to a line, a line ended after the sixth and the last.
void AppendBlock(std::vector<std::string>& out, const std::vector<std::string>& fields)
{
    // 8 fields give one line of six and one of two; no fields give no line.
    std::string line;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        line += fields[k];
        if ((k + 1) % kFieldsPerLine == 0 || k + 1 == fields.size()) {
            out.push_back(std::move(line));
            line.clear();
        }
    }
}

// A normalized value that no longer fits its field because of the point it
// gained: the same number without that point, when that fits.
std::string FitValue(std::string text)
{
    // The point is dropped only when it stands alone (at the end or right before the exponent
    // mark) and the text is exactly one character too long. "12345678901." becomes "12345678901",
    // and "123456789.-5" becomes "123456789-5". Anything else stays too long and is written whole.
    if (text.size() <= static_cast<std::size_t>(kFieldWidth))
        return text;
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    const bool pointOnly = point + 1 == text.size() || ExponentMark(text) == point + 1;
    if (pointOnly && text.size() == static_cast<std::size_t>(kFieldWidth) + 1)
        text.erase(point, 1);
    return text;
}

} // namespace

// One empty heading, unit and cell, so callers always find one column and one row.
DataTable DataTable::Blank()
{
    DataTable t;
    t.Headings = { std::string() };
    t.Units = { std::string() };
    t.Rows = { { std::string() } };
    t.IsEmpty = true;
    return t;
}

const std::string& DataTable::cell(int row, int column) const
{
    // Missing rows and cells past a short row read as the empty text instead of failing.
    if (row < 1 || row > RowCount() || column < 1)
        return kNoText;
    const auto& r = Rows[static_cast<std::size_t>(row - 1)];
    return column <= static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column - 1)] : kNoText;
}

void DataTable::setCell(int row, int column, std::string text)
{
    // Writes outside the table are ignored. A short row is first resized to ColumnCount() so that
    // the column exists.
    if (row < 1 || row > RowCount() || column < 1 || column > ColumnCount())
        return;
    auto& r = Rows[static_cast<std::size_t>(row - 1)];
    r.resize(static_cast<std::size_t>(ColumnCount()));
    r[static_cast<std::size_t>(column - 1)] = std::move(text);
}

// Empty text and text with a point are returned trimmed. Otherwise a point goes before the
// exponent mark or at the end: "12" becomes "12.", "15E3" becomes "15.E3", and "15-3" becomes
// "15.-3".
std::string NormalizeValue(std::string_view text)
{
    std::string s(Trim(text));
    if (s.empty() || s.find('.') != std::string::npos)
        return s;
    const std::size_t e = ExponentMark(s);
    if (e == std::string::npos)
        s += '.';
    else
        s.insert(e, 1, '.');
    return s;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A mantissa without its exponent: a sign, digits and at most one point.
bool IsMantissa(std::string_view s)
{
    // A lone sign or point fails because a digit is required, and so does "1.2.3".
    std::size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// An exponent set apart from its mantissa: with its mark ("E+06", "E5") or
// its sign ("-01", "+1"); bare digits only when zero, which adds nothing.
bool IsExponentPiece(std::string_view s)
{
    // "E+06", "-01", "0" and "00" pass. "5" fails because bare nonzero digits would change the
    // value, and "E" or "" fail because they hold no digits.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e'))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i == s.size())
        return false;
    bool zero = true;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!IsDigit(s[k]))
            return false;
        zero = zero && s[k] == '0';
    }
    return i > 0 || zero;
}

// A trimmed field with a blank inside as mantissa (before the first blank)
// and exponent (the rest, trimmed) written into out: the mantissa alone when
// the exponent is an integer 0, else with "E" between them unless the
// exponent keeps its own mark. Never longer than the field.
std::size_t JoinInto(std::string_view field, char* out)
{
    // "1.5 -3" becomes "1.5E-3", "1.5 E3" becomes "1.5E3", and "1.5 0" becomes "1.5". The run of
    // blanks, at least one character, is replaced by at most one "E", so the result never grows
    // past field.size() characters.
    std::size_t blank = 0;
    while (blank < field.size() && !IsBlankChar(field[blank]))
        ++blank;
    const std::string_view mantissa = field.substr(0, blank);
    const std::string_view exponent = Trim(field.substr(blank));
    std::size_t n = mantissa.copy(out, mantissa.size());
    long long e = 0;
    if (ParseInt(exponent, e) && e == 0)
        return n;
    if (exponent.empty() || (exponent[0] != 'E' && exponent[0] != 'e'))
        out[n++] = 'E';
    return n + exponent.copy(out + n, exponent.size());
}

} // namespace

std::string JoinExponent(std::string value)
{
    // A value without an inner blank is returned trimmed and unchanged.
    const std::string_view t = Trim(value);
    std::size_t blank = 0;
    while (blank < t.size() && !IsBlankChar(t[blank]))
        ++blank;
    if (blank == t.size())
        return std::string(t);
    std::string joined(t.size() + 1, ' ');
    joined.resize(JoinInto(t, joined.data()));
    return joined;
}

LineReading DataLineValues::read(std::string_view line, int columns)
{
    line = CutTo66(line);
    // At most six fields are read per line, and a count of 0 or less means all six. The third line
    // of a 14-column row is read with 14-12 = 2.
    const int n = columns > 0 ? std::min(columns, kFieldsPerLine) : kFieldsPerLine;
    const std::size_t w = static_cast<std::size_t>(kFieldWidth);
    // One pass over the fields: each trimmed, and whether it holds a blank.
    bool keeps = true;
    unsigned apart = 0; // fields with a blank inside, one bit each
    // Fields past n are cleared so that reading them yields empty values.
    for (int p = n; p < kFieldsPerLine; ++p)
        values_[static_cast<std::size_t>(p)] = {};
    for (int p = 0; p < n; ++p) {
        const std::size_t at = static_cast<std::size_t>(p) * w;
        const std::string_view field = at < line.size() ? Trim(line.substr(at, w)) : std::string_view();
        values_[static_cast<std::size_t>(p)] = field;
        if (field.empty())
            continue;
        std::size_t blank = 0;
        while (blank < field.size() && !IsBlankChar(field[blank]))
            ++blank;
        if (blank == field.size())
            continue;
        // Bit p is set when field p holds a blank inside.
        apart |= 1u << p;
        // Apart from its mantissa an exponent is still one value; anything
        // else is two values in one field.
        if (!IsMantissa(field.substr(0, blank)) || !IsExponentPiece(TrimLeft(field.substr(blank))))
            keeps = false;
    }
    // A value running on past the row's last field stands elsewhere
    // (beyond it the library holds at most a stray value of its own).
    const std::size_t end = static_cast<std::size_t>(n) * w;
    // A non-blank character on both sides of the last field's right edge means a value straddles
    // that edge into the columns beyond.
    if (n < kFieldsPerLine && end < line.size() && !IsBlankChar(line[end - 1]) && !IsBlankChar(line[end]))
        keeps = false;
    // The common case: every value sits whole in its own field.
    if (keeps && apart == 0)
        return reading_ = LineReading::Fields;
    // The line is re-split at blanks. Exactly n pieces replace the fields, e.g. "1.0 2.0" crammed
    // into field 1 with n = 2. More or fewer pieces fall through to the repair below.
    if (!keeps) {
        std::array<std::string_view, kFieldsPerLine> pieces;
        int count = 0;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && IsBlankChar(line[i]))
                ++i;
            if (i == line.size())
                break;
            const std::size_t start = i;
            while (i < line.size() && !IsBlankChar(line[i]))
                ++i;
            if (count == n) {
                count = -1;
                break;
            }
            pieces[static_cast<std::size_t>(count++)] = line.substr(start, i - start);
        }
        if (count == n) {
            for (int k = 0; k < kFieldsPerLine; ++k)
                values_[static_cast<std::size_t>(k)] = k < count ? pieces[static_cast<std::size_t>(k)] : std::string_view();
            return reading_ = LineReading::Pieces;
        }
    }
    // The fallback closes up the exponent in each field marked in apart; joined_ holds the joined
    // text per field. The result is Fields when only exponents were apart, and Repaired when the
    // line would not split into n pieces.
    for (int p = 0; p < n; ++p) {
        if (!(apart & (1u << p)))
            continue;
        auto& room = joined_[static_cast<std::size_t>(p)];
        const std::size_t size = JoinInto(values_[static_cast<std::size_t>(p)], room.data());
        values_[static_cast<std::size_t>(p)] = std::string_view(room.data(), size);
    }
    return reading_ = keeps ? LineReading::Fields : LineReading::Repaired;
}

void ReadDataLine(std::string_view line, int columns, std::array<std::string, kFieldsPerLine>& values)
{
    DataLineValues read;
    read.read(line, columns);
    for (int k = 0; k < kFieldsPerLine; ++k)
        values[static_cast<std::size_t>(k)].assign(read[k]);
}

std::string ReadDataValue(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, int column)
{
    if (row < 1 || column < 1)
        return {};
    const int before = kFieldsPerLine * ((column - 1) / kFieldsPerLine);
    const int lineNo = firstDataLine + (row - 1) * std::max(linesPerRow, 1) + (column - 1) / kFieldsPerLine;
    DataLineValues values;
    values.read(doc.line(lineNo), dataFields - before);
    return std::string(values[column - before - 1]);
}

void ReadDataRow(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, std::vector<std::string>& cells)
{
    // Negative field counts give an empty row.
    cells.resize(static_cast<std::size_t>(std::max(dataFields, 0)));
    DataLineValues values;
    for (int before = 0; before < dataFields; before += kFieldsPerLine) {
        const int lineNo = firstDataLine + (row - 1) * std::max(linesPerRow, 1) + before / kFieldsPerLine;
        values.read(doc.line(lineNo), dataFields - before);
        for (int p = 0; p < kFieldsPerLine && before + p < dataFields; ++p)
            cells[static_cast<std::size_t>(before + p)].assign(values[p]);
    }
}

DataTable LoadDataTable(const LineSource& doc, const TSubent* s)
{
    if (!s)
        return DataTable::Blank();
    DataTable t;
    // Columns past kMaxDataColumns are read by ReadDataRow but cut off just below, and a null
    // subentry or zero columns gives the Blank table.
    const int columns = std::clamp(s->DataFields, 0, kMaxDataColumns);
    const int rows = std::max(s->DataRows, 0);
    for (int c = 0; c < columns; ++c) {
        t.Headings.push_back(s->Headings[static_cast<std::size_t>(c)]);
        t.Units.push_back(s->Units[static_cast<std::size_t>(c)]);
    }
    t.Rows.resize(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        auto& cells = t.Rows[static_cast<std::size_t>(r - 1)];
        ReadDataRow(doc, s->FirstDataLine, s->LinesPerRow, s->DataFields, r, cells);
        cells.resize(static_cast<std::size_t>(columns));
        for (std::string& v : cells)
            v = NormalizeValue(v);
    }
    t.IsEmpty = columns == 0;
    if (t.IsEmpty)
        return DataTable::Blank();
    return t;
}

void AppendValueField(std::string& line, std::string_view value)
{
    const std::string_view t = Trim(value);
    const std::size_t w = static_cast<std::size_t>(kFieldWidth);
    // Most values already hold their point and fit: no copy is made of them.
    bool point = false;
    // Values that are empty or already hold a point and fit are right-aligned with no copy. An
    // empty value gives 11 blanks.
    for (std::size_t i = 0; i < t.size() && !point; ++i)
        point = t[i] == '.';
    if ((t.empty() || point) && t.size() <= w) {
        line.append(w - t.size(), ' ');
        line.append(t);
        return;
    }
    // Everything else is normalized, shortened where FitValue can, then right-aligned. A value
    // still too long widens its line.
    line += Right(FitValue(NormalizeValue(t)));
}

std::vector<std::string> FormatDataSection(const DataTable& table, bool withHeader)
{
    std::vector<std::string> out;
    const int columns = table.ColumnCount();
    const int perRow = LinesPerRow(columns);
    // Room is reserved for the data lines, plus DATA, ENDDATA and the heading and unit lines when
    // there is a header.
    out.reserve(static_cast<std::size_t>(table.RowCount() * perRow + (withHeader ? 2 + 2 * perRow : 0)));
    std::vector<std::string> fields(static_cast<std::size_t>(columns));
    if (withHeader) {
        out.push_back(DataRecord(columns, table.RowCount()));
        for (int c = 0; c < columns; ++c)
            fields[static_cast<std::size_t>(c)] = Left(Trim(table.Headings[static_cast<std::size_t>(c)]));
        AppendBlock(out, fields);
        for (int c = 0; c < columns; ++c)
            fields[static_cast<std::size_t>(c)] = Left(Trim(table.Units[static_cast<std::size_t>(c)]));
        AppendBlock(out, fields);
    }
    std::string line;
    for (int r = 1; r <= table.RowCount(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            AppendValueField(line, table.cell(r, c));
            if (c % kFieldsPerLine == 0 || c == columns) {
                out.push_back(line);
                line.clear();
            }
        }
    }
    // ENDDATA is written only with the header, so without it the result is the data lines alone.
    if (withHeader)
        out.push_back(RecordKeyword(kEndData));
    return out;
}

CommonTable ReadCommonSection(const LineSource& doc, const TSubent& s)
{
    CommonTable t;
    const int n = std::min(s.CommonFields, kMaxCommonFields);
    if (n <= 0)
        return t;
    // k comes from the full field count, not from n, so line offsets stay right even when only
    // kMaxCommonFields fields are read.
    const int k = LinesPerRow(s.CommonFields);
    auto field = [&](int line, int p) { return std::string(DataField(CutTo66(doc.line(line)), p)); };
    DataLineValues values;
    for (int i = 1; i <= n; ++i) {
        const int p = (i - 1) % kFieldsPerLine + 1;
        // Headings take k lines after the COMMON record, units the next k, values the k after
        // that. With 8 fields (k = 2), field 7 has its heading on CommonLine+2, its unit on
        // CommonLine+4 and its value on CommonLine+6.
        const int line = s.CommonLine + 1 + (i - 1) / kFieldsPerLine;
        // The values as a data line's: by their columns, an exponent apart closed up.
        if (p == 1)
            values.read(doc.line(line + 2 * k), s.CommonFields - (i - 1));
        t.Items.push_back({ field(line, p), field(line + k, p), std::string(values[p - 1]) });
    }
    return t;
}

void AppendCommonColumns(CommonTable& table, const std::vector<TCmnRec>& grid, bool replace)
{
    if (replace)
        table.Items.clear();
    for (const TCmnRec& r : grid) {
        if (table.count() >= kMaxCommonFields)
            break;
        // Columns with a blank heading, such as the frame's placeholder column, are skipped, and
        // nothing is added past kMaxCommonFields.
        if (!Trim(r.Heading).empty())
            table.Items.push_back(r);
    }
}

std::vector<std::string> FormatCommonSection(const CommonTable& table)
{
    std::vector<std::string> out;
    // An empty table still gives a COMMON record with count 0 followed directly by ENDCOMMON,
    // since AppendBlock writes no line for no fields.
    out.push_back(CommonRecord(table.count()));
    std::vector<std::string> fields;
    for (const TCmnRec& r : table.Items)
        fields.push_back(PadRight(r.Heading, kFieldWidth));
    AppendBlock(out, fields);
    fields.clear();
    for (const TCmnRec& r : table.Items)
        fields.push_back(PadRight(r.Unit, kFieldWidth));
    AppendBlock(out, fields);
    fields.clear();
    for (const TCmnRec& r : table.Items)
        fields.push_back(PadLeft(r.Value, ' ', kFieldWidth));
    AppendBlock(out, fields);
    out.push_back(RecordKeyword(kEndCommon));
    return out;
}

std::optional<double> ParseExforNumber(std::string_view text)
{
    const std::string_view s = Trim(text);
    if (s.empty())
        return std::nullopt;
    const std::size_t e = ExponentMark(s);
    std::string marked;
    std::string_view standard = s;
    // An exponent marked only by its sign gets an "E" inserted: "1.5-3" is parsed as "1.5E-3".
    if (e != std::string_view::npos && s[e] != 'E' && s[e] != 'e') {
        marked.assign(s);
        marked.insert(e, 1, 'E');
        standard = marked;
    }
    // A mantissa of nothing but a point or a sign is not a number.
    bool digit = false;
    // Only the mantissa, up to the "E", is searched for a digit, so "." and "-" give no number.
    for (std::size_t i = 0; i < standard.size() && standard[i] != 'E' && standard[i] != 'e' && !digit; ++i)
        digit = standard[i] >= '0' && standard[i] <= '9';
    if (!digit)
        return std::nullopt;
    double v = 0;
    if (!ParseReal(standard, v))
        return std::nullopt;
    return v;
}

// A syntax check done without parsing: an optional sign, digits with at most one point, then
// optionally "E" and/or a sign followed by exponent digits. "1-3" and "1.5E+02" pass, while
// "1.5E", "1.5E+" and "1 E3" fail.
bool ReadsAsExforNumber(std::string_view text)
{
    const std::string_view s = Trim(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit)
        return false;
    if (i == s.size())
        return true;
    if (s[i] == 'E' || s[i] == 'e')
        ++i;
    else if (s[i] != '+' && s[i] != '-')
        return false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t exponent = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    if (i != s.size() || i == exponent)
        return false;
    // A long text or a three-digit exponent may lie beyond what a double holds.
    if (s.size() > 20 || s.size() - exponent > 2)
        return ParseExforNumber(s).has_value();
    return true;
}

} // namespace exfor
