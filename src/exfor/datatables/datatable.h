#pragma once
// The COMMON and DATA sections as tables: CommonTable of TCmnRec and
// DataTable, read from a document's text through the scan's TSubent and laid
// out again as the section's lines. Cells are text throughout; numbers are
// read only where an operation needs them.
#include "exfor/base/document.h"
#include "exfor/core/structure.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr int kMaxCommonFields = 18;
inline constexpr int kMaxDataColumns = 18;
inline constexpr int kFieldsPerLine = 6;
inline constexpr int kFieldWidth = 11;

// Lines a block of n fields takes: 1 to 3 (one also for none).
inline int LinesPerRow(int n) { return n <= 0 ? 1 : (n - 1) / kFieldsPerLine + 1; }

struct TCmnRec {
    std::string Heading;
    std::string Unit;
    std::string Value;
    bool operator==(const TCmnRec&) const = default;
};

struct CommonTable {
    std::vector<TCmnRec> Items; // at most kMaxCommonFields
    int count() const { return static_cast<int>(Items.size()); }
};

// The table of a DATA section. A new or cleared table holds one blank column
// and one blank row and counts as empty until its first column is defined.
struct DataTable {
    std::vector<std::string> Headings;
    std::vector<std::string> Units;
    std::vector<std::vector<std::string>> Rows; // Rows[r][c], ColumnCount() cells each
    bool IsEmpty = true;

    static DataTable Blank();
    int ColumnCount() const { return static_cast<int>(Headings.size()); }
    int RowCount() const { return static_cast<int>(Rows.size()); }
    // Row and column from 1; out of range reads as empty.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    bool operator==(const DataTable&) const = default;
};

// Trimmed; a text without "." gets one before its exponent mark ("E", also
// "e") or at its end: "5" -> "5.", "3E2" -> "3.E2". Empty stays empty.
std::string NormalizeValue(std::string_view text);

// A mantissa and its exponent set apart by blanks joined: "1.25 -3" gives
// "1.25E-3", "4.7 0" gives "4.7", "2.47  E+04" gives "2.47E+04".
std::string JoinExponent(std::string value);

// How a data line was read.
enum class LineReading {
    Fields,   // every value inside its own 11 columns (the library's way)
    Pieces,   // blank-separated values that do not keep to the fields
    Repaired, // neither: by the fields as they stand, a blank inside one closed up
};

// The values of one data line, each field read once: views into the line, or
// into the reading's own room for a value whose exponent stood apart from
// its mantissa. Valid while the line is.
class DataLineValues {
public:
    DataLineValues() = default;
    DataLineValues(const DataLineValues&) = delete;
    DataLineValues& operator=(const DataLineValues&) = delete;

    // The line holds `columns` of its row's columns from its first field on
    // (more than six: the row goes on below). Each field is read by its own
    // 11 columns, a mantissa and its exponent with blanks between them as
    // one value (" 2.00   -01" is 2.00E-01, " 1.0   E+06" is 1.0E+06). A
    // line whose fields plainly do not hold one value each ("1.0 2.0 3.0")
    // is read by its blank-separated values when there are as many as
    // columns. Only columns 1-66 count: 67-80 hold the record identification.
    LineReading read(std::string_view line, int columns);
    // The value of field p (from 0); empty beyond the line's columns.
    std::string_view operator[](int p) const { return values_[static_cast<std::size_t>(p)]; }
    LineReading reading() const { return reading_; }

private:
    std::array<std::string_view, kFieldsPerLine> values_ {};
    std::array<std::array<char, kFieldWidth + 1>, kFieldsPerLine> joined_ {};
    LineReading reading_ = LineReading::Fields;
};

// The value of data row `row`, column `column` (both from 1) of a section
// whose rows start at firstDataLine, each taking linesPerRow lines of
// dataFields columns, read as DataLineValues reads its line.
std::string ReadDataValue(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, int column);
// Every value of data row `row` at once (dataFields cells), each line read once.
void ReadDataRow(const LineSource& doc, int firstDataLine, int linesPerRow, int dataFields, int row, std::vector<std::string>& cells);
// The six values of one data line, as DataLineValues reads it.
void ReadDataLine(std::string_view line, int columns, std::array<std::string, kFieldsPerLine>& values);

// The DATA section of s as a table, every value through NormalizeValue;
// the blank table when there is no subentry.
DataTable LoadDataTable(const LineSource& doc, const TSubent* s);

// A value appended as a data line holds it: normalized, right-aligned in
// its 11 columns (a longer one whole).
void AppendValueField(std::string& line, std::string_view value);

// The section's lines (without line ends): with the header the DATA record,
// the heading and unit lines and ENDDATA around the rows.
std::vector<std::string> FormatDataSection(const DataTable& table, bool withHeader);

// The COMMON section of s; empty without fields. Beyond 18 fields nothing is
// read. Its values are read as data lines are.
CommonTable ReadCommonSection(const LineSource& doc, const TSubent& s);
// The grid's fields (heading code, unit code, value per column) appended,
// after clearing the table when replace is set; a column without heading is
// no field; beyond 18 items the rest is dropped.
void AppendCommonColumns(CommonTable& table, const std::vector<TCmnRec>& grid, bool replace);
// COMMON, headings, units, values (six fields a line) and ENDCOMMON.
std::vector<std::string> FormatCommonSection(const CommonTable& table);

// A number as EXFOR writes it: the usual forms with "." and an exponent
// after "E" or "e", and the exponent written without "E" ("1.5-3", "2.+4").
std::optional<double> ParseExforNumber(std::string_view text);
// Whether ParseExforNumber reads text as a number, mostly without converting it.
bool ReadsAsExforNumber(std::string_view text);

} // namespace exfor
