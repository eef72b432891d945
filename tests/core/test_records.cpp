/*
 * Checks the builders that compose fixed-column records from numbers and dates, and the readers
 * that take fields, keywords and numbers back out of a line. Columns are counted from one and
 * fields are eleven wide; a reader's range a, b covers columns a to b-1, so 12, 23 is the N1
 * field. Tables drive the field readers, the keyword recognizer and the column-80 rule, and each
 * row pairs an input line with its exact result.
 */
#include "exfor/core/records.h"

#include <gtest/gtest.h>

using namespace exfor;

namespace {

// A fixed date keeps every built record comparable to a literal string.
const Date kDay { 2012, 3, 9 };

// The entry number is right-justified in N1 and ends at column 22, and the date fills columns
// 26-33, giving 33 characters in all. A true flag puts 'C' in column 11 and changes nothing else.
TEST(RecordBuilders, EntryRecordLayout)
{
    const std::string plain = EntryRecord("12345", std::nullopt, false, kDay);
    EXPECT_EQ(plain, "ENTRY" + std::string(12, ' ') + "12345" + std::string(3, ' ') + "20120309");
    EXPECT_EQ(plain.size(), 33u);
    const std::string flagged = EntryRecord("12345", std::nullopt, true, kDay);
    EXPECT_EQ(flagged[10], 'C');
    EXPECT_EQ(flagged.substr(11), plain.substr(11));
    // An N2 text replaces the date; an entry text longer than N1 is cut to 11.
    EXPECT_EQ(EntryRecord("12345", std::string_view("19990101"), false, kDay).substr(25), "19990101");
    EXPECT_EQ(EntryRecord("ABCDEFGHIJKLMN", std::nullopt, false, kDay).substr(11, 11), "ABCDEFGHIJK");
}

// The subentry number is the entry number followed by the count padded to three digits: 12345 and
// 2 give 12345002 at index 14. SubentFlagRecord writes NOSUBENT when its flag is true, with the
// given character in column 11.
TEST(RecordBuilders, SubentRecordsPutTheNumberInColumns15To22)
{
    const std::string s = SubentRecord("12345", 2, kDay);
    EXPECT_EQ(s.substr(0, 11), "SUBENT     ");
    EXPECT_EQ(s.substr(14, 8), "12345002");
    EXPECT_EQ(s.substr(25), "20120309");
    EXPECT_EQ(SubentFlagRecord("12345003", true, 'C', kDay), "NOSUBENT  C   12345003   20120309");
    EXPECT_EQ(SubentFlagRecord("12345003", false, ' ', kDay).substr(0, 11), "SUBENT     ");
}

// RecordKeyword pads to eleven columns and gives empty text for 0 and 14, so its codes start at
// one. BibKeyword numbers follow alphabetical order (1 ADD-RES, 19 HISTORY, 37 TITLE), and an
// unknown name gives 0. HistoryARecord with true blanks the keyword, so the line continues the
// record above.
TEST(RecordBuilders, SectionAndHistoryRecords)
{
    EXPECT_EQ(CommonRecord(8), "COMMON               8          3"); // N2 is always 3
    EXPECT_EQ(DataRecord(3, 125), "DATA                 3        125");
    EXPECT_EQ(HistoryCRecord(kDay), "HISTORY    (20120309C)");
    EXPECT_EQ(HistoryARecord(false, kDay), "HISTORY    (20120309A)");
    EXPECT_EQ(HistoryARecord(true, kDay), std::string(11, ' ') + "(20120309A)");
    EXPECT_EQ(RecordKeyword(kEndSubent), "ENDSUBENT  ");
    EXPECT_EQ(RecordKeyword(0), "");
    EXPECT_EQ(RecordKeyword(14), "");
    EXPECT_EQ(BibKeyword(19), "HISTORY    ");
    EXPECT_EQ(BibKeyword(1), "ADD-RES    ");
    EXPECT_EQ(BibKeyword(37), "TITLE      ");
    EXPECT_EQ(BibKeywordNumber("REACTION"), 31);
    EXPECT_EQ(BibKeywordNumber("NOPE"), 0);
}

// The sorted order is what lets BibKeywordNumber bisect. kRecordKeywords is indexed from zero,
// while record codes start at one.
TEST(RecordTables, BibKeywordsAreSortedSoLookupsCanBisect)
{
    EXPECT_TRUE(std::is_sorted(kBibKeywords.begin(), kBibKeywords.end()));
    EXPECT_EQ(kRecordKeywords[kNoSubent - 1], "NOSUBENT");
}

// text is the trimmed field. integer is the parsed value, or -1 when the field is missing, blank
// or not a single integer.
struct FieldCase {
    const char* line;
    int a, b;
    const char* text;
    long long integer;
};

class FieldReaders : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaders, ReadTrimmedTextAndInteger)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(Field(c.line, c.a, c.b), c.text);
    EXPECT_EQ(IntField(c.line, c.a, c.b), c.integer);
}

// The tab row is read raw: the tabs count as one character each and are trimmed like blanks, which
// leaves "42" in columns 12-22.
INSTANTIATE_TEST_SUITE_P(Cases, FieldReaders, ::testing::Values(
    FieldCase { "DATA                 3        125", 12, 23, "3", 3 },
    FieldCase { "DATA                 3        125", 23, 34, "125", 125 },
    FieldCase { "COMMON     ABC", 12, 23, "ABC", -1 },
    FieldCase { "COMMON", 12, 23, "", -1 },        // shorter than column 12
    FieldCase { "COMMON     ", 12, 23, "", -1 },   // exactly 11 columns
    FieldCase { "COMMON      ", 12, 23, "", -1 },  // blank field
    FieldCase { "DATA            -7", 12, 23, "-7", -7 },
    FieldCase { "DATA          1 2", 12, 23, "1 2", -1 },
    FieldCase { "X\tY        \t42\t", 12, 23, "42", 42 },
    FieldCase { "ENTRY            12345   20120309", 26, 34, "20120309", 20120309 }));

// DataField counts eleven-column fields from one and trims them, and a field past the end is
// empty. A RealField that fails to parse reports ok false and value 0, and keeps the trimmed text
// for display.
TEST(FieldReaders, RealFieldAndDataField)
{
    const std::string row = "  1.234E+01       -0.5       abc";
    EXPECT_EQ(DataField(row, 1), "1.234E+01");
    EXPECT_EQ(DataField(row, 2), "-0.5");
    EXPECT_EQ(DataField(row, 7), "");
    const RealValue v = RealField(row, 1, 12);
    EXPECT_TRUE(v.ok);
    EXPECT_DOUBLE_EQ(v.value, 12.34);
    const RealValue bad = RealField(row, 23, 34);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.text, "abc");
    EXPECT_EQ(bad.value, 0.0);
    const RealValue empty = RealField(row, 60, 70);
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.text, "");
}

struct KeyCase {
    const char* line;
    const char* key;
    bool opener;
};

class RecordKeywordRecognition : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RecordKeywordRecognition, UsesColumns1To11)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(RecordKeywordOf(c.line), c.key);
    EXPECT_EQ(IsSubentOpener(RecordKeywordOf(c.line)), c.opener);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordKeywordRecognition, ::testing::Values(
    KeyCase { "SUBENT        12345001   20120309", "SUBENT", true },
    KeyCase { "SUBENT    C   12345001   20120309", "SUBENT    C", true },
    KeyCase { "SUBENT    I   12345001", "SUBENT    I", true },
    KeyCase { "NOSUBENT  C   12345002", "NOSUBENT  C", true },
    KeyCase { "SUBENT    X   12345001", "SUBENT    X", false },
    KeyCase { " SUBENT       12345001", "", false }, // starts in column 2: no record
    KeyCase { "", "", false },
    KeyCase { "ENDBIB              17", "ENDBIB", false },
    KeyCase { "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)", "REACTION  1", false },
    KeyCase { "ENDSUBENT", "ENDSUBENT", false },
    KeyCase { "\tSUBENT", "", false }));

// Only columns 1-10 form the name, so the pointer in column 11 is dropped.
TEST(RecordKeywordRecognition, BibKeywordNameDropsThePointer)
{
    EXPECT_EQ(BibKeywordName("REACTION  1"), "REACTION");
    EXPECT_EQ(BibKeywordName("ERR-ANALYS"), "ERR-ANALYS");
    EXPECT_EQ(BibKeywordName("TITLE"), "TITLE");
}

struct Col80Case {
    std::string in, out;
};

class Column80Rule : public ::testing::TestWithParam<Col80Case> {};

TEST_P(Column80Rule, KeepsOnlyAlterationFlags)
{
    EXPECT_EQ(ApplyColumn80Rule(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, Column80Rule, ::testing::Values(
    Col80Case { "TITLE", "TITLE" + std::string(75, ' ') },
    Col80Case { std::string(79, 'a') + "C", std::string(79, 'a') + "C" },
    Col80Case { std::string(79, 'a') + "*", std::string(79, 'a') + "*" },
    Col80Case { std::string(79, 'a') + "X", std::string(79, 'a') + " " },
    Col80Case { std::string(79, 'a') + "I" + "tail", std::string(79, 'a') + "I" + "tail" }, // a flagged line is not cut
    Col80Case { std::string(79, 'a') + "*" + std::string(5, ' '), std::string(79, 'a') + "*" + std::string(5, ' ') },
    Col80Case { std::string(79, 'a') + "Q" + "tail", std::string(79, 'a') + " " },
    Col80Case { "", std::string(80, ' ') }));

// CutTo66 drops everything past column 66 and leaves shorter lines alone. EntryNumberOf reads N1
// of an ENTRY record and gives "00000" for any other record.
TEST(IdentificationColumns, CutTo66)
{
    EXPECT_EQ(CutTo66(std::string(66, 'x') + "12345001  1"), std::string(66, 'x'));
    EXPECT_EQ(CutTo66("short"), "short");
    EXPECT_EQ(EntryNumberOf("ENTRY            12345   20120309"), "12345");
    EXPECT_EQ(EntryNumberOf("SUBENT        12345001"), "00000");
}

} // namespace
