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
    std::string line;
    for (const char* f : fields) {
        const std::string s(f);
        line += std::string(s.size() < 11 ? 11 - s.size() : 0, ' ') + s;
    }
    return line;
}

struct NormalizeCase {
    const char* text;
    const char* normalized;
};

class NormalizeValueCases : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeValueCases, GivesEveryValueAPoint)
{
    EXPECT_EQ(NormalizeValue(GetParam().text), GetParam().normalized) << GetParam().text;
}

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
    EXPECT_EQ(ReadDataValue(doc, 1, LinesPerRow(c.fields), c.fields, c.row, c.column), c.value) << c.name;
}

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

TEST(DataSection, EightColumnsTakeTwoLinesARowAndReadBack)
{
    DataTable t;
    for (int c = 1; c <= 8; ++c) {
        t.Headings.push_back("H" + std::to_string(c));
        t.Units.push_back("MB");
    }
    t.Rows = { { "1", "2", "3", "4", "5", "6", "7", "8" }, { "1.5E-3", "", "3", "4", "5", "6", "7", "-8" } };
    t.IsEmpty = false;
    const std::vector<std::string> lines = FormatDataSection(t, true);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], DataRecord(8, 2));
    EXPECT_EQ(lines[1], "H1         H2         H3         H4         H5         H6         ");
    EXPECT_EQ(lines[2], "H7         H8         ");
    EXPECT_EQ(lines[5], Row({ "1.", "2.", "3.", "4.", "5.", "6." }));
    EXPECT_EQ(lines[6], Row({ "7.", "8." }));
    EXPECT_EQ(lines[7], Row({ "1.5E-3", "", "3.", "4.", "5.", "6." }));
    EXPECT_EQ(lines[9], "ENDDATA    ");

    std::vector<std::string> doc = { "SUBENT        12345002" };
    doc.insert(doc.end(), lines.begin(), lines.end());
    doc.push_back("ENDSUBENT");
    const MemoryDocument m(doc);
    const SubentList list = ScanStructure(m, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    const TSubent& s = list.Items[0];
    EXPECT_EQ(s.LinesPerRow, 2);
    EXPECT_EQ(s.DataRows, 2);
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
    EXPECT_EQ(FormatDataSection(t, false), (std::vector<std::string> { "123456789012.         7." }));
    const std::vector<std::string> lines = FormatDataSection(t, true);
    EXPECT_EQ(lines[1], "EN         A-VERY-LONG-HEADING");
    // The point the editor adds never pushes an 11-digit number over its field.
    t.Rows = { { "12345678901", "" } };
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
    EXPECT_EQ(t.Items[6], (TCmnRec { "A7", "U7", "7.5 -2" }));
    EXPECT_EQ(t.Items[5], (TCmnRec { "A6", "U6", "6." }));

    const std::vector<std::string> out = FormatCommonSection(t);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], CommonRecord(7));
    EXPECT_EQ(out[0].substr(22), "          3");
    EXPECT_EQ(out[2], "A7         ");
    EXPECT_EQ(out[6], "     7.5 -2");
    EXPECT_EQ(out[7], "ENDCOMMON  ");
}

TEST(CommonSection, AppendKeepsEighteenAndSkipsEmptyColumns)
{
    CommonTable t;
    t.Items = { { "EN", "MEV", "1." } };
    std::vector<TCmnRec> grid(20, TCmnRec { "ANG", "ADEG", "2." });
    grid[1].Heading.clear();
    AppendCommonColumns(t, grid, false);
    EXPECT_EQ(t.count(), kMaxCommonFields);
    EXPECT_EQ(t.Items[0].Heading, "EN");
    AppendCommonColumns(t, { { "HL", "SEC", "3." } }, true);
    EXPECT_EQ(t.Items, (std::vector<TCmnRec> { { "HL", "SEC", "3." } }));
    // Values are right-aligned and cut to their field; headings cut too.
    t.Items = { { "AN-OVERLONG-HEAD", "B", "1234567890123" } };
    const std::vector<std::string> out = FormatCommonSection(t);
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
    const std::optional<double> v = ParseExforNumber(c.text);
    ASSERT_EQ(v.has_value(), c.number) << c.text;
    if (c.number) {
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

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
    NumberCase { "1.5E", false, 0 }));

struct CheckCase {
    const char* name;
    std::vector<std::string> rows; // the data lines of a two-column section
    int values;                    // fields compared as numbers
    std::vector<std::pair<int, int>> notNumbers; // line, column
};

class CheckSectionCases : public ::testing::TestWithParam<CheckCase> {};

// Lines 1-5: SUBENT, DATA, headings, units; the rows from line 5.
TEST_P(CheckSectionCases, ComparesEveryFieldOnce)
{
    const CheckCase& c = GetParam();
    std::vector<std::string> lines = { "SUBENT        12345002", DataRecord(2, static_cast<int>(c.rows.size())), "EN         DATA",
        "MEV        MB" };
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    lines.push_back("ENDDATA");
    lines.push_back("ENDSUBENT");
    const MemoryDocument doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const std::vector<SectionTable> sections = ReadSectionTables(doc, list, false);
    ASSERT_EQ(sections.size(), 1u) << c.name;
    const SectionCheck check = CheckSection(doc, list, sections[0]);
    EXPECT_EQ(check.Values, c.values) << c.name;
    std::vector<std::pair<int, int>> found;
    for (const ValueFinding& f : check.Findings) {
        EXPECT_EQ(f.Kind, FindingKind::NotANumber) << c.name << ": '" << f.Text << "' as '" << f.Written << "'";
        found.emplace_back(f.Line, f.Column);
    }
    EXPECT_EQ(found, c.notNumbers) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckSectionCases, ::testing::Values(
    CheckCase { "as written", { Row({ "1.", "2.5E-3" }), Row({ "3.", "4." }) }, 4, {} },
    // Lines the writer lays out anew are read back and compared as numbers.
    CheckCase { "point added", { Row({ "5", "3E2" }) }, 2, {} },
    CheckCase { "exponent set apart", { Row({ "1.25 -3", "2." }) }, 2, {} },
    CheckCase { "by tokens", { "1.0 2.0" }, 2, {} },
    CheckCase { "a long value by tokens", { "123456789012 5." }, 2, {} },
    CheckCase { "blank field", { Row({ "", "7." }) }, 1, {} },
    CheckCase { "texts on two rows", { Row({ "1.", "N/A" }), Row({ "1.5E", "2." }) }, 2, { { 5, 12 }, { 6, 1 } } },
    CheckCase { "identification kept out", { Row({ "1.", "2." }) + std::string(44, ' ') + "12345002  7" }, 2, {} }));

} // namespace
