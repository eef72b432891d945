// The section model: reading values by tokens or by fields, the decimal point
// the editor adds, the DATA and COMMON layouts and reading them back.
#include "exfor/core/keywordlookup.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"
#include "exfor/datatables/datatable.h"
#include "exfor/datatables/sectioncheck.h"

#include "support/testutil.h"

using namespace exfor;

namespace {

// Six 11-column fields, right-aligned; a field given as "" stays blank.
std::string Row(std::initializer_list<const char*> fields)
{
    // Each field is padded on the left to 11 characters. A longer field is appended whole, so it
    // pushes the fields after it to the right.
    std::string line;
    for (const char* f : fields) {
        const std::string s(f);
        line += std::string(s.size() < 11 ? 11 - s.size() : 0, ' ') + s;
    }
    return line;
}

// One NormalizeValue case: the text as typed and the text the editor keeps.
struct NormalizeCase {
    const char* text;
    const char* normalized;
};

class NormalizeValueCases : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeValueCases, GivesEveryValueAPoint)
{
    EXPECT_EQ(NormalizeValue(GetParam().text), GetParam().normalized) << GetParam().text;
}

// Blank or all-space input stays empty. A value that already has a point, with or without an
// exponent, is left as it is.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeValueCases, ::testing::Values(
    NormalizeCase { "5", "5." },
    NormalizeCase { "3E2", "3.E2" },
    NormalizeCase { "  -7  ", "-7." },
    NormalizeCase { "", "" },
    NormalizeCase { "   ", "" },
    NormalizeCase { "1.25E-3", "1.25E-3" },
    NormalizeCase { "1.5-3", "1.5-3" },
    // The exponent written without "E" keeps its meaning: the point goes before it.
    NormalizeCase { "12+3", "12.+3" },
    NormalizeCase { "-12-3", "-12.-3" }));

// One ReadDataValue case: the section's data lines, its field count, and the 1-based row and
// column of the expected value.
struct ValueCase {
    const char* name;
    std::vector<std::string> lines; // the data lines, from line 1
    int fields;
    int row;
    int column;
    const char* value;
};

class ReadDataValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadDataValueCases, ByTokensOrByFields)
{
    const ValueCase& c = GetParam();
    const MemoryDocument doc(c.lines);
    // The section's first data line is 1, and LinesPerRow gives how many lines a row of c.fields
    // fields spans, so the row and column select a line and a field on it.
    EXPECT_EQ(ReadDataValue(doc, 1, LinesPerRow(c.fields), c.fields, c.row, c.column), c.value) << c.name;
}

// A mantissa and exponent inside one field are joined with E ("1.25 -3" gives "1.25E-3"). An
// exponent of 0 is dropped, and one that is not an integer is kept behind an E. A row above or
// below the text reads as blank. In "  286.5                  2.   E-3" the three pieces match the
// three fields only by chance: columns 12 to 22 are blank, so field 2 is empty and field 3 is
// "2.E-3".
INSTANTIATE_TEST_SUITE_P(Cases, ReadDataValueCases, ::testing::Values(
    ValueCase { "tokens", { "1.0 2.0   3.0" }, 3, 1, 2, "2.0" },
    ValueCase { "blank field kept", { Row({ "1.0", "", "3.0" }) }, 3, 1, 2, "" },
    ValueCase { "field after blank", { Row({ "1.0", "", "3.0" }) }, 3, 1, 3, "3.0" },
    ValueCase { "exponent apart", { Row({ "1.0", "1.25 -3" }) }, 2, 1, 2, "1.25E-3" },
    ValueCase { "zero exponent dropped", { Row({ "4.7 0", "2." }) }, 2, 1, 1, "4.7" },
    ValueCase { "not an integer exponent", { Row({ "4.7 x", "2." }) }, 2, 1, 1, "4.7Ex" },
    ValueCase { "second line of a row", { Row({ "1", "2", "3", "4", "5", "6" }), Row({ "7", "8" }), Row({ "9", "10", "11", "12", "13", "14" }), Row({ "15", "16" }) }, 8, 2, 8, "16" },
    ValueCase { "tokens on a continuation line", { Row({ "1", "2", "3", "4", "5", "6" }), "7 8" }, 8, 1, 8, "8" },
    ValueCase { "identification ignored", { Row({ "1.", "2." }) + std::string(44, ' ') + "12345002  7" }, 2, 1, 2, "2." },
    // Counts that agree by chance: a blank field and an exponent set apart.
    ValueCase { "blank field and split exponent", { "  286.5                  2.   E-3" }, 3, 1, 2, "" },
    ValueCase { "split exponent with its mark", { "  286.5                  2.   E-3" }, 3, 1, 3, "2.E-3" },
    ValueCase { "eight columns, six fields on the line", { "   79.510   0.010      2.47  E+04 0.05  E+04 0.8589     0.0160", "5.88 0.09" }, 8, 1, 4, "0.05E+04" },
    ValueCase { "free format in one field", { "1.0 2.0 3.0" }, 3, 1, 3, "3.0" },
    ValueCase { "continuation line by tokens", { "1. 2. 3. 4. 5. 6.", "7. 8." }, 8, 1, 6, "6." },
    ValueCase { "tabs are blanks", { "1.\t\t2." }, 2, 1, 2, "2." },
    ValueCase { "row beyond the text", { Row({ "1." }) }, 1, 5, 1, "" },
    ValueCase { "no row zero", { Row({ "1." }) }, 1, 0, 1, "" }));

// Lines of the EXFOR library (entry and line in each name): every value
// stands in its own 11 columns, also a mantissa with its exponent set apart
// and a value that fills its field up to the next one.
struct LibraryLineCase {
    const char* where;
    const char* line;
    // The number of 11-character fields in the row, which is also the number of entries in values
    // and numbers.
    int columns;
    std::vector<std::string> values;
    // The number each field should parse to, or nullopt where the field is blank.
    std::vector<std::optional<double>> numbers;
};

class LibraryLines : public ::testing::TestWithParam<LibraryLineCase> {};

TEST_P(LibraryLines, ReadByTheirColumns)
{
    const LibraryLineCase& c = GetParam();
    DataLineValues v;
    // Every library line must be read by its fields, not split at blanks.
    EXPECT_EQ(v.read(c.line, c.columns), LineReading::Fields) << c.where;
    ASSERT_EQ(c.values.size(), static_cast<std::size_t>(c.columns));
    for (int p = 0; p < c.columns; ++p) {
        EXPECT_EQ(v[p], c.values[static_cast<std::size_t>(p)]) << c.where << " field " << p + 1;
        const std::optional<double> n = ParseExforNumber(v[p]);
        const std::optional<double>& want = c.numbers[static_cast<std::size_t>(p)];
        // A blank field must give no number, and a filled one must give a number.
        ASSERT_EQ(n.has_value(), want.has_value()) << c.where << " field " << p + 1;
        if (want) {
            EXPECT_DOUBLE_EQ(*n, *want) << c.where << " field " << p + 1;
        }
    }
    // The model reads them so too.
    const MemoryDocument doc({ c.line });
    // ReadDataValue on a one-line section must return the same texts as DataLineValues, with row 1
    // and columns counted from 1.
    for (int p = 0; p < c.columns; ++p)
        EXPECT_EQ(ReadDataValue(doc, 1, 1, c.columns, 1, p + 1), c.values[static_cast<std::size_t>(p)]) << c.where;
}

// In 11092:117, columns 1 to 11 hold " 2.00   -01", which reads as 2.00E-01, and columns 34 to 44
// lie past the end, so field 4 is blank. In 10051:279, "-040.3" straddles a field edge: "-04"
// closes field 3 as the exponent of 2.4, and "0.3" opens field 4.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryLines, ::testing::Values(
    LibraryLineCase { "11092:117", " 2.00   -01-0.5800     8.0    +01", 4, { "2.00E-01", "-0.5800", "8.0E+01", "" },
        { 0.2, -0.58, 80., std::nullopt } },
    LibraryLineCase { "12247:25", " 8.23   -0921.5", 2, { "8.23E-09", "21.5" }, { 8.23e-9, 21.5 } },
    LibraryLineCase { "10051:279", "0.0268     250.       2.4     -040.3     -041.9        0.2", 6,
        { "0.0268", "250.", "2.4E-04", "0.3E-04", "1.9", "0.2" }, { 0.0268, 250., 2.4e-4, 0.3e-4, 1.9, 0.2 } },
    LibraryLineCase { "11380:101", " 1.4    +01            2.0    -02 1.2    -02", 4, { "1.4E+01", "", "2.0E-02", "1.2E-02" },
        { 14., std::nullopt, 0.02, 0.012 } },
    LibraryLineCase { "10695:212", " 0.         20.    +03 15.4       2.2        1.", 5, { "0.", "20.E+03", "15.4", "2.2", "1." },
        { 0., 20e3, 15.4, 2.2, 1. } },
    LibraryLineCase { "21925:255", " 3.00  E-04 0.28  E-04", 2, { "3.00E-04", "0.28E-04" }, { 3e-4, 0.28e-4 } },
    LibraryLineCase { "21961:64", " 6.1400E+01-4.2600E-01 2.1000E+00", 3, { "6.1400E+01", "-4.2600E-01", "2.1000E+00" },
        { 61.4, -0.426, 2.1 } },
    LibraryLineCase { "C0743:147", "   0.417 +1", 1, { "0.417E+1" }, { 4.17 } },
    // A stray value beyond the row's fields is no column of it.
    LibraryLineCase { "C2193:640", "51.3       1.1                     0.6        0.4", 4, { "51.3", "1.1", "", "0.6" },
        { 51.3, 1.1, std::nullopt, 0.6 } }));

// Lines that plainly do not keep to their fields are read by their pieces;
// the rest by their fields however many pieces they hold.
struct ReadingCase {
    const char* name;
    std::string line;
    int columns;
    LineReading reading;
    std::vector<std::string> values;
};

class LineReadings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(LineReadings, DecidedFromTheFields)
{
    const ReadingCase& c = GetParam();
    DataLineValues v;
    // read returns how the line was taken, and reading() must report the same afterwards.
    EXPECT_EQ(v.read(c.line, c.columns), c.reading) << c.name;
    EXPECT_EQ(v.reading(), c.reading) << c.name;
    for (int p = 0; p < static_cast<int>(c.values.size()); ++p)
        EXPECT_EQ(v[p], c.values[static_cast<std::size_t>(p)]) << c.name << " field " << p + 1;
}

// " 8.23   -0921.5" with three columns has three pieces yet stays Fields: " 8.23   -09" and "21.5"
// fill fields 1 and 2, and field 3 is blank. In "1.0 2.0    3.0" with two columns, field 1 holds
// "1.0 2.0", which is joined as a mantissa and an exponent into "1.0E2.0".
INSTANTIATE_TEST_SUITE_P(Cases, LineReadings, ::testing::Values(
    // As many pieces as columns, yet each value in its field with one set apart.
    ReadingCase { "pieces as many as columns", " 8.23   -0921.5", 3, LineReading::Fields, { "8.23E-09", "21.5", "" } },
    ReadingCase { "two values in one field", "1.0 2.0   3.0", 3, LineReading::Pieces, { "1.0", "2.0", "3.0" } },
    ReadingCase { "small integers", "1 2 3 4 5 6", 8, LineReading::Pieces, { "1", "2", "3", "4", "5", "6" } },
    ReadingCase { "a long value", "123456789012 5.", 2, LineReading::Pieces, { "123456789012", "5." } },
    ReadingCase { "a value running past the row's last field", "1234567890123", 1, LineReading::Pieces, { "1234567890123" } },
    ReadingCase { "two values, count off", "1.0 2.0    3.0", 2, LineReading::Repaired, { "1.0E2.0", "3.0" } },
    ReadingCase { "an exponent with blanks, count off", "   4.7 0          2.", 2, LineReading::Fields, { "4.7", "2." } },
    ReadingCase { "identification columns", "        1.0        2.0" + std::string(44, ' ') + "12345002  7", 2, LineReading::Fields,
        { "1.0", "2.0" } }));

TEST(DataSection, EightColumnsTakeTwoLinesARowAndReadBack)
{
    DataTable t;
    for (int c = 1; c <= 8; ++c) {
        t.Headings.push_back("H" + std::to_string(c));
        t.Units.push_back("MB");
    }
    t.Rows = { { "1", "2", "3", "4", "5", "6", "7", "8" }, { "1.5E-3", "", "3", "4", "5", "6", "7", "-8" } };
    t.IsEmpty = false;
    // true writes the record, headings and units around the rows; false, used below, writes the
    // rows alone.
    const std::vector<std::string> lines = FormatDataSection(t, true);
    // Eight fields need two lines per row: the record, two heading lines, two unit lines, four row
    // lines and ENDDATA make 10.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], DataRecord(8, 2));
    EXPECT_EQ(lines[1], "H1         H2         H3         H4         H5         H6         ");
    EXPECT_EQ(lines[2], "H7         H8         ");
    // Each value without a point gets one, and every value stands right-aligned in its
    // 11-character field.
    EXPECT_EQ(lines[5], Row({ "1.", "2.", "3.", "4.", "5.", "6." }));
    EXPECT_EQ(lines[6], Row({ "7.", "8." }));
    // A value that already has a point stays as typed, and a blank cell stays blank.
    EXPECT_EQ(lines[7], Row({ "1.5E-3", "", "3.", "4.", "5.", "6." }));
    EXPECT_EQ(lines[9], "ENDDATA    ");

    // Wrapping the lines in SUBENT and ENDSUBENT lets ScanStructure find the section, so the round
    // trip goes through the scanner.
    std::vector<std::string> doc = { "SUBENT        12345002" };
    doc.insert(doc.end(), lines.begin(), lines.end());
    doc.push_back("ENDSUBENT");
    const MemoryDocument m(doc);
    const SubentList list = ScanStructure(m, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    const TSubent& s = list.Items[0];
    EXPECT_EQ(s.LinesPerRow, 2);
    EXPECT_EQ(s.DataRows, 2);
    // cell takes a 1-based row and column. The loaded values are the normalized ones, so "-8"
    // comes back as "-8.".
    DataTable back = LoadDataTable(m, &s);
    EXPECT_EQ(back.Headings, t.Headings);
    EXPECT_EQ(back.Units, t.Units);
    EXPECT_EQ(back.cell(2, 1), "1.5E-3");
    EXPECT_EQ(back.cell(2, 2), "");
    EXPECT_EQ(back.cell(2, 8), "-8.");
    EXPECT_EQ(back.cell(1, 7), "7.");
}

TEST(DataSection, RowsOnlyAndLongTextsWrittenWhole)
{
    DataTable t;
    t.Headings = { "EN", "A-VERY-LONG-HEADING" };
    t.Units = { "MEV", "B" };
    t.Rows = { { "123456789012", "7" } };
    t.IsEmpty = false;
    // Only the rows are written: "123456789012." takes 13 characters and "7." then fills the next
    // 11, so the line is 24 long.
    EXPECT_EQ(FormatDataSection(t, false), (std::vector<std::string> { "123456789012.         7." }));
    const std::vector<std::string> lines = FormatDataSection(t, true);
    EXPECT_EQ(lines[1], "EN         A-VERY-LONG-HEADING");
    // The point the editor adds never pushes an 11-digit number over its field.
    t.Rows = { { "12345678901", "" } };
    // An 11-digit value already fills its field, so it gets no point, and the blank second field
    // still takes 11 spaces.
    EXPECT_EQ(FormatDataSection(t, false)[0], "12345678901           ");
}

TEST(DataSection, LoadWithoutSubentryGivesTheBlankTable)
{
    const MemoryDocument doc;
    const DataTable t = LoadDataTable(doc, nullptr);
    EXPECT_TRUE(t.IsEmpty);
    EXPECT_EQ(t.ColumnCount(), 1);
    EXPECT_EQ(t.RowCount(), 1);
}

TEST(CommonSection, SevenFieldsReadAndWrittenWithN2Three)
{
    // Seven fields take two lines each for headings, units and values. "7.5 -2" is a mantissa with
    // its exponent set apart inside field 1.
    const std::vector<std::string> lines = {
        "SUBENT        12345002",
        "COMMON               7          3",
        "A1         A2         A3         A4         A5         A6",
        "A7",
        "U1         U2         U3         U4         U5         U6",
        "U7",
        Row({ "1.", "2.", "3.", "4.", "5.", "6." }),
        Row({ "7.5 -2" }),
        "ENDCOMMON",
        "ENDSUBENT",
    };
    const MemoryDocument doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    const CommonTable t = ReadCommonSection(doc, list.Items[0]);
    ASSERT_EQ(t.count(), 7);
    EXPECT_EQ(t.Items[6], (TCmnRec { "A7", "U7", "7.5E-2" }));
    EXPECT_EQ(t.Items[5], (TCmnRec { "A6", "U6", "6." }));

    const std::vector<std::string> out = FormatCommonSection(t);
    // The record, two heading lines, two unit lines, two value lines and ENDCOMMON make 8 lines.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], CommonRecord(7));
    // Columns 23 to 33 of the record hold N2, here 3, right-aligned.
    EXPECT_EQ(out[0].substr(22), "          3");
    EXPECT_EQ(out[2], "A7         ");
    // The seventh value stands alone on the second value line, right-aligned in its 11 characters.
    EXPECT_EQ(out[6], "     7.5E-2");
    EXPECT_EQ(out[7], "ENDCOMMON  ");
}

TEST(CommonSection, AppendKeepsEighteenAndSkipsEmptyColumns)
{
    CommonTable t;
    // One field is already present, and the grid offers 20 more, one of them with a blank heading.
    t.Items = { { "EN", "MEV", "1." } };
    std::vector<TCmnRec> grid(20, TCmnRec { "ANG", "ADEG", "2." });
    grid[1].Heading.clear();
    // false appends: of the 19 usable columns, only enough to reach kMaxCommonFields fields in all
    // are taken, and the existing first field stays.
    AppendCommonColumns(t, grid, false);
    EXPECT_EQ(t.count(), kMaxCommonFields);
    EXPECT_EQ(t.Items[0].Heading, "EN");
    // true replaces the existing fields with the grid given.
    AppendCommonColumns(t, { { "HL", "SEC", "3." } }, true);
    EXPECT_EQ(t.Items, (std::vector<TCmnRec> { { "HL", "SEC", "3." } }));
    // Values are right-aligned and cut to their field; headings cut too.
    t.Items = { { "AN-OVERLONG-HEAD", "B", "1234567890123" } };
    const std::vector<std::string> out = FormatCommonSection(t);
    // Headings and values are both cut to their first 11 characters.
    EXPECT_EQ(out[1], "AN-OVERLONG");
    EXPECT_EQ(out[3], "12345678901");
}

struct NumberCase {
    const char* text;
    bool number;
    double value;
};

class ExforNumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ExforNumberText, ReadsTheFormsOfTheLibrary)
{
    const NumberCase& c = GetParam();
    // ParseExforNumber and ReadsAsExforNumber must agree on every case.
    const std::optional<double> v = ParseExforNumber(c.text);
    ASSERT_EQ(v.has_value(), c.number) << c.text;
    EXPECT_EQ(ReadsAsExforNumber(c.text), c.number) << c.text;
    if (c.number) {
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

// Without E, an exponent needs a sign and digits ("1.5-3" reads, "1.5+" does not). A number that
// overflows a double, such as 1E400, does not read. An inner blank, which is accepted when a data
// field is read, is refused here.
INSTANTIATE_TEST_SUITE_P(Cases, ExforNumberText, ::testing::Values(
    NumberCase { "1.5", true, 1.5 },
    NumberCase { "1.5-3", true, 1.5e-3 },
    NumberCase { "2.+4", true, 2e4 },
    NumberCase { "-3.E2", true, -300 },
    NumberCase { " 7. ", true, 7 },
    NumberCase { ".5", true, 0.5 },
    NumberCase { "1.25E-3", true, 1.25e-3 },
    NumberCase { "", false, 0 },
    NumberCase { ".", false, 0 },
    NumberCase { "-", false, 0 },
    NumberCase { "ABC", false, 0 },
    NumberCase { "1.2.3", false, 0 },
    NumberCase { "1.5E", false, 0 },
    NumberCase { "+.5", true, 0.5 },
    NumberCase { "-1.5-3", true, -1.5e-3 },
    NumberCase { "5.-3", true, 5e-3 },
    NumberCase { "1.e5", true, 1e5 },
    NumberCase { "1E300", true, 1e300 },
    NumberCase { "1E400", false, 0 },
    NumberCase { "+-5", false, 0 },
    NumberCase { "--5", false, 0 },
    NumberCase { "1.5+", false, 0 },
    NumberCase { "1-2-3", false, 0 },
    NumberCase { "1-2E3", false, 0 },
    NumberCase { "1.5E-3.5", false, 0 },
    NumberCase { "1.5 -3", false, 0 },
    NumberCase { "E5", false, 0 }));

// One finding reduced to its kind and place, so the cases can list findings as plain values.
struct Finding {
    FindingKind kind;
    int line, column;
    bool operator==(const Finding&) const = default;
};

// Lets GoogleTest print a finding as kind@line:column when a comparison fails.
void PrintTo(const Finding& f, std::ostream* os) { *os << static_cast<int>(f.kind) << "@" << f.line << ":" << f.column; }

struct CheckCase {
    const char* name;
    std::vector<std::string> rows; // the data lines of a section of `columns` columns
    int values;                    // fields compared as numbers
    std::vector<Finding> findings;
    // The column count defaults to 2, and the heading and unit lines are built to match it.
    int columns = 2;
};

class CheckSectionCases : public ::testing::TestWithParam<CheckCase> {};

// Lines 1-5: SUBENT, DATA, headings, units; the rows from line 5 (of a
// section of up to six columns).
TEST_P(CheckSectionCases, ComparesEveryFieldOnce)
{
    const CheckCase& c = GetParam();
    std::string headings, units;
    // One 11-character field per column: the first is EN in MEV, the rest are DATA in MB.
    for (int k = 0; k < c.columns; ++k) {
        headings += k ? "DATA       " : "EN         ";
        units += k ? "MB         " : "MEV        ";
    }
    std::vector<std::string> lines = { "SUBENT        12345002", DataRecord(c.columns, static_cast<int>(c.rows.size())), headings, units };
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    lines.push_back("ENDDATA");
    lines.push_back("ENDSUBENT");
    const MemoryDocument doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const std::vector<SectionTable> sections = ReadSectionTables(doc, list, false);
    ASSERT_EQ(sections.size(), 1u) << c.name;
    const SectionCheck check = CheckSection(doc, list, sections[0]);
    // Values counts the fields compared as numbers; the "blank field" case shows that blank fields
    // are not counted.
    EXPECT_EQ(check.Values, c.values) << c.name;
    std::vector<Finding> found;
    // Each finding gives the line and the 1-based character column where its field starts, so
    // field 2 starts at column 12.
    for (const ValueFinding& f : check.Findings)
        found.push_back({ f.Kind, f.Line, f.Column });
    EXPECT_EQ(found, c.findings) << c.name;
}

constexpr FindingKind kText = FindingKind::NotANumber;
constexpr FindingKind kColumns = FindingKind::NotInColumns;
constexpr FindingKind kChanges = FindingKind::NumberChanges;

INSTANTIATE_TEST_SUITE_P(Cases, CheckSectionCases, ::testing::Values(
    CheckCase { "as written", { Row({ "1.", "2.5E-3" }), Row({ "3.", "4." }) }, 4, {} },
    // Lines the writer lays out anew are read back and compared as numbers.
    CheckCase { "point added", { Row({ "5", "3E2" }) }, 2, {} },
    CheckCase { "exponent set apart", { Row({ "1.25 -3", "2." }) }, 2, {} },
    // Read by their pieces, the values are not what their columns hold.
    CheckCase { "by tokens", { "1.0 2.0" }, 2, { { kColumns, 5, 1 }, { kColumns, 5, 12 } } },
    // Wider than its field, a value cannot be written back in it: what
    // follows it moves, and the fields read back other numbers.
    CheckCase { "a long value by tokens", { "123456789012 5." }, 2,
        { { kColumns, 5, 1 }, { kChanges, 5, 1 }, { kColumns, 5, 12 }, { kChanges, 5, 12 } } },
    CheckCase { "blank field", { Row({ "", "7." }) }, 1, {} },
    CheckCase { "texts on two rows", { Row({ "1.", "N/A" }), Row({ "1.5E", "2." }) }, 2, { { kText, 5, 12 }, { kText, 6, 1 } } },
    CheckCase { "identification kept out", { Row({ "1.", "2." }) + std::string(44, ' ') + "12345002  7" }, 2, {} },
    // The library's own lines: each value in its field, read as it stands.
    CheckCase { "11092:117", { " 2.00   -01-0.5800     8.0    +01", " 2.56   -01 0.84000    1.100  +03   60." }, 7, {}, 4 },
    CheckCase { "12247:25", { " 8.23   -0921.5" }, 2, {} },
    // A value its line cannot hold by the fields, and one the count misleads.
    CheckCase { "two values in a field, count off", { "1.0 2.0    3.0" }, 1, { { kColumns, 5, 1 }, { kText, 5, 1 } } },
    CheckCase { "an unsigned exponent apart", { Row({ "1.25 3", "2." }) }, 2, { { kColumns, 5, 1 } } }));

TEST(CheckSection, MoreThanEighteenColumnsIsAFinding)
{
    // Twenty fields take four lines each for headings, units and the one row: six, six, six and
    // two.
    std::vector<std::string> lines = { "SUBENT        12345002", DataRecord(20, 1) };
    for (int k = 0; k < 4; ++k)
        lines.push_back(k < 3 ? "DATA       DATA       DATA       DATA       DATA       DATA" : "DATA       DATA");
    for (int k = 0; k < 4; ++k)
        lines.push_back(k < 3 ? "MB         MB         MB         MB         MB         MB" : "MB         MB");
    for (int k = 0; k < 4; ++k)
        lines.push_back(k < 3 ? Row({ "1.", "2.", "3.", "4.", "5.", "6." }) : Row({ "19.", "20." }));
    lines.push_back("ENDDATA");
    lines.push_back("ENDSUBENT");
    const MemoryDocument doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    ASSERT_EQ(list.Items[0].DataFields, 20);
    const std::vector<SectionTable> sections = ReadSectionTables(doc, list, false);
    ASSERT_EQ(sections.size(), 1u);
    const SectionCheck check = CheckSection(doc, list, sections[0]);
    EXPECT_EQ(check.Values, 18);
    ASSERT_EQ(check.Findings.size(), 1u);
    EXPECT_EQ(check.Findings[0].Kind, FindingKind::TooManyColumns);
    EXPECT_EQ(check.Findings[0].Line, 2);
    EXPECT_EQ(check.Findings[0].Text, "20");
}

} // namespace
