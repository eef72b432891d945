#include "exfor/datatables/datatable.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <array>

namespace exfor {

namespace {

const std::string kNoText;

// Where the exponent of a number begins: the first "E" or "e", else a sign
// that follows a digit or the point (EXFOR's exponent without "E").
std::size_t ExponentMark(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 'E' || c == 'e')
            return i;
        if ((c == '+' || c == '-') && i > 0 && ((s[i - 1] >= '0' && s[i - 1] <= '9') || s[i - 1] == '.'))
            return i;
    }
    return std::string_view::npos;
}

// Fields written into 11 columns: headings and units left, values right; a
// longer text is written whole.
std::string Left(std::string_view text)
{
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
    if (row < 1 || row > RowCount() || column < 1)
        return kNoText;
    const auto& r = Rows[static_cast<std::size_t>(row - 1)];
    return column <= static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column - 1)] : kNoText;
}

void DataTable::setCell(int row, int column, std::string text)
{
    if (row < 1 || row > RowCount() || column < 1 || column > ColumnCount())
        return;
    auto& r = Rows[static_cast<std::size_t>(row - 1)];
    r.resize(static_cast<std::size_t>(ColumnCount()));
    r[static_cast<std::size_t>(column - 1)] = std::move(text);
}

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

std::string JoinExponent(std::string value)
{
    // A plain loop: find_first_of searches its set once per character.
    std::size_t blank = 0;
    while (blank < value.size() && value[blank] != ' ' && value[blank] != '\t')
        ++blank;
    if (blank == value.size())
        return value;
    const std::string mantissa(Trim(std::string_view(value).substr(0, blank)));
    const std::string exponent(Trim(std::string_view(value).substr(blank + 1)));
    long long e = 0;
    if (ParseInt(exponent, e) && e == 0)
        return mantissa;
    // An exponent that keeps its own mark ("2.47  E+04") needs no second one.
    const bool marked = !exponent.empty() && (exponent[0] == 'E' || exponent[0] == 'e');
    return mantissa + (marked ? "" : "E") + exponent;
}

namespace {

struct Token {
    std::size_t start, end;
};

// A line that stands in its fields: no value runs over a field's edge, and
// a field holding two texts holds a mantissa and its exponent.
bool ReadsByFields(std::string_view line, const Token* tokens, std::size_t count)
{
    const std::size_t w = static_cast<std::size_t>(kFieldWidth);
    for (std::size_t k = 0; k < count; ++k) {
        const Token& t = tokens[k];
        if (t.start / w != (t.end - 1) / w)
            return false;
        if (k > 0 && tokens[k - 1].start / w == t.start / w) {
            const std::string_view second = line.substr(t.start, t.end - t.start);
            // An exponent carries its mark or sign; a bare 0 is dropped.
            long long n = 0;
            const bool exponent = second[0] == 'E' || second[0] == 'e'
                || ((second[0] == '+' || second[0] == '-' || second == "0") && ParseInt(second, n));
            if (!exponent || (k > 1 && tokens[k - 2].start / w == t.start / w))
                return false;
        }
    }
    return true;
}

// The common line: no text runs over a field's edge and no field holds two
// texts, so it reads by its fields whatever its count of values. False
// (values undefined) when the line needs the full reading.
bool ReadPlainFields(std::string_view line, std::array<std::string, kFieldsPerLine>& values)
{
    const std::size_t w = static_cast<std::size_t>(kFieldWidth);
    for (std::size_t e = w; e < line.size(); e += w)
        if (!IsBlankChar(line[e - 1]) && !IsBlankChar(line[e]))
            return false;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t at = k * w;
        const std::string_view field = at < line.size() ? Trim(line.substr(at, w)) : std::string_view();
        for (char c : field)
            if (IsBlankChar(c))
                return false;
        values[k].assign(field);
    }
    return true;
}

} // namespace

void ReadDataLine(std::string_view line, int columns, std::array<std::string, kFieldsPerLine>& values)
{
    line = CutTo66(line);
    if (ReadPlainFields(line, values))
        return;
    // Blank runs (anything up to code 32) separate the tokens.
    std::array<Token, 2 * kFieldsPerLine> tokens;
    std::size_t count = 0;
    bool more = false;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && IsBlankChar(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlankChar(line[i]))
            ++i;
        if (count == tokens.size()) {
            more = true;
            break;
        }
        tokens[count++] = { start, i };
    }
    // A line holds at most six of the row's columns; one with exactly as
    // many blank-separated values is read by them unless it reads cleanly
    // by its fields (a blank field and an exponent set apart give the same count).
    if (!more && columns > 0 && static_cast<int>(count) == std::min(columns, kFieldsPerLine)
        && !ReadsByFields(line, tokens.data(), count)) {
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = k < count ? std::string(line.substr(tokens[k].start, tokens[k].end - tokens[k].start)) : std::string();
        return;
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t at = k * static_cast<std::size_t>(kFieldWidth);
        const std::string_view field = at < line.size() ? Trim(line.substr(at, kFieldWidth)) : std::string_view();
        // Trimmed, so a blank in it parts a mantissa from its exponent.
        bool blank = false;
        for (std::size_t i = 0; i < field.size() && !blank; ++i)
            blank = field[i] == ' ' || field[i] == '\t';
        if (blank)
            values[k] = JoinExponent(std::string(field));
        else
            values[k].assign(field);
    }
}

std::string ReadDataValue(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, int column)
{
    if (row < 1 || column < 1)
        return {};
    const int before = kFieldsPerLine * ((column - 1) / kFieldsPerLine);
    const int lineNo = firstDataLine + (row - 1) * std::max(linesPerRow, 1) + (column - 1) / kFieldsPerLine;
    std::array<std::string, kFieldsPerLine> values;
    ReadDataLine(doc.line(lineNo), dataFields - before, values);
    return values[static_cast<std::size_t>(column - before - 1)];
}

void ReadDataRow(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, std::vector<std::string>& cells)
{
    cells.resize(static_cast<std::size_t>(std::max(dataFields, 0)));
    std::array<std::string, kFieldsPerLine> values;
    for (int before = 0; before < dataFields; before += kFieldsPerLine) {
        const int lineNo = firstDataLine + (row - 1) * std::max(linesPerRow, 1) + before / kFieldsPerLine;
        ReadDataLine(doc.line(lineNo), dataFields - before, values);
        for (int p = 0; p < kFieldsPerLine && before + p < dataFields; ++p)
            cells[static_cast<std::size_t>(before + p)] = std::move(values[static_cast<std::size_t>(p)]);
    }
}

DataTable LoadDataTable(const LineSource& doc, const TSubent* s)
{
    if (!s)
        return DataTable::Blank();
    DataTable t;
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
    for (std::size_t i = 0; i < t.size() && !point; ++i)
        point = t[i] == '.';
    if ((t.empty() || point) && t.size() <= w) {
        line.append(w - t.size(), ' ');
        line.append(t);
        return;
    }
    line += Right(FitValue(NormalizeValue(t)));
}

std::vector<std::string> FormatDataSection(const DataTable& table, bool withHeader)
{
    std::vector<std::string> out;
    const int columns = table.ColumnCount();
    const int perRow = LinesPerRow(columns);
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
    const int k = LinesPerRow(s.CommonFields);
    auto field = [&](int line, int p) { return std::string(DataField(CutTo66(doc.line(line)), p)); };
    for (int i = 1; i <= n; ++i) {
        const int p = (i - 1) % kFieldsPerLine + 1;
        const int line = s.CommonLine + 1 + (i - 1) / kFieldsPerLine;
        t.Items.push_back({ field(line, p), field(line + k, p), field(line + 2 * k, p) });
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
        if (!Trim(r.Heading).empty())
            table.Items.push_back(r);
    }
}

std::vector<std::string> FormatCommonSection(const CommonTable& table)
{
    std::vector<std::string> out;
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
    if (e != std::string_view::npos && s[e] != 'E' && s[e] != 'e') {
        marked.assign(s);
        marked.insert(e, 1, 'E');
        standard = marked;
    }
    // A mantissa of nothing but a point or a sign is not a number.
    bool digit = false;
    for (std::size_t i = 0; i < standard.size() && standard[i] != 'E' && standard[i] != 'e' && !digit; ++i)
        digit = standard[i] >= '0' && standard[i] <= '9';
    if (!digit)
        return std::nullopt;
    double v = 0;
    if (!ParseReal(standard, v))
        return std::nullopt;
    return v;
}

} // namespace exfor
