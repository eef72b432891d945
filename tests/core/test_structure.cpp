/*
 * Tests ScanStructure, which reads a document's lines into a SubentList with one item per SUBENT
 * or NOSUBENT record. Each item holds the document lines of its records, its BIB keywords and the
 * layout of its COMMON and DATA sections. CheckSubentry turns a scanned item into a problem number
 * and text, with 0 meaning no problem. FindKeyword and KeywordBlock look up scanned keywords, and
 * CursorContext maps a document line to its subentry, section flags and status text. Document
 * lines count from 1, and -1 marks a record that was not found.
 */
#include "exfor/core/cursorcontext.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// Two subentries: 001 with a COMMON section, 002 with REACTION, STATUS and an
// 8-column DATA table (two lines per row).
std::vector<std::string> SampleEntry()
{
    // The trailing comments give each line's number in the document.
    return {
        "ENTRY            12345   20120309",                        // 1
        "SUBENT        12345001   20120309",                        // 2
        "BIB                  3          5",                        // 3
        "TITLE      A title",                                       // 4
        "           on two lines",                                  // 5
        "AUTHOR     (A.Author)",                                    // 6
        "UNKNOWNKEY is not in the dictionary",                      // 7
        "INSTITUTE  (3RUSFEI)",                                     // 8
        "ENDBIB               5",                                   // 9
        "COMMON               2          3",                        // 10
        "EN-RSL     ERR-S",                                         // 11
        "MEV        PER-CENT",                                      // 12
        "        0.1        3.0",                                   // 13
        "ENDCOMMON            3",                                   // 14
        "ENDSUBENT           13",                                   // 15
        "SUBENT        12345002   20120309",                        // 16
        "BIB                  2          3",                        // 17
        "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)",                  // 18
        "          2(26-FE-56(N,EL)26-FE-56,,SIG)",                 // 19
        "STATUS     (TABLE) Table 2",                               // 20
        "ENDBIB               3",                                   // 21
        "NOCOMMON             0          0",                        // 22
        "DATA                 8          2",                        // 23
        "EN         DATA       ERR-T      C1         C2         C3", // 24
        "C4         C5",                                            // 25
        "MEV        MB         MB         NO-DIM     NO-DIM     NO-DIM", // 26
        "NO-DIM     NO-DIM",                                        // 27
        "        1.0      100.0        1.0          1          2          3", // 28
        "          4          5",                                   // 29
        "        2.0      200.0        2.0          1          2          3", // 30
        "          4          5",                                   // 31
        "ENDDATA              6",                                   // 32
        "ENDSUBENT           16",                                   // 33
        "NOSUBENT      12345003   20120309",                        // 34
        "ENDENTRY             3",                                   // 35
    };
}

TEST(ScanStructure, RecordsSectionsKeywordsAndDataLayout)
{
    const MemoryDocument doc = Doc(SampleEntry());
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    // The two subentries and the NOSUBENT record each make an item; ENTRY and ENDENTRY make none.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.Current, 2);

    const TSubent& a = list.Items[0];
    EXPECT_EQ(a.SubentN1, "12345001");
    EXPECT_EQ(a.SubentLine, 2);
    EXPECT_EQ(a.EndSubentLine, 15);
    EXPECT_EQ(a.BibLine, 3);
    EXPECT_EQ(a.EndBibLine, 9);
    EXPECT_EQ(a.KeywordCount, 3); // UNKNOWNKEY reads as a continuation line
    ASSERT_EQ(a.Keywords.size(), 3u);
    EXPECT_EQ(a.Keywords[2].Name, "INSTITUTE");
    EXPECT_EQ(a.Keywords[2].Line, 8);
    EXPECT_TRUE(a.HasCommon);
    EXPECT_EQ(a.CommonLine, 10);
    EXPECT_EQ(a.EndCommonLine, 14);
    // CommonFields is the N1 of the COMMON record, 2 here.
    EXPECT_EQ(a.CommonFields, 2);
    EXPECT_FALSE(a.HasData);
    EXPECT_EQ(a.Ordinal, 1);

    const TSubent& b = list.Items[1];
    EXPECT_EQ(b.Ordinal, 2);
    EXPECT_EQ(b.KeywordCount, 2); // the pointer continuation of REACTION is not a keyword
    // The REACTION text and its continuation are joined with one space.
    EXPECT_EQ(b.Reaction, "1(26-FE-56(N,G)26-FE-57,,SIG) 2(26-FE-56(N,EL)26-FE-56,,SIG)");
    EXPECT_EQ(b.Status, "(TABLE) Table 2");
    EXPECT_FALSE(b.HasCommon);
    EXPECT_EQ(b.CommonLine, 22);
    EXPECT_EQ(b.EndCommonLine, 22);
    EXPECT_TRUE(b.HasData);
    EXPECT_EQ(b.DataLine, 23);
    EXPECT_EQ(b.DataFields, 8);
    EXPECT_EQ(b.LinesPerRow, 2);
    EXPECT_EQ(b.FirstDataLine, 28);
    EXPECT_EQ(b.DataRows, 2);
    EXPECT_EQ(b.EndDataLine, 32);
    EXPECT_EQ(b.Headings[1], "DATA"); // a heading named DATA does not restart the section
    EXPECT_EQ(b.Headings[7], "C5");
    EXPECT_EQ(b.Units[5], "NO-DIM");
    EXPECT_EQ(b.Units[7], "NO-DIM");
    // Headings past the eight fields stay empty.
    EXPECT_EQ(b.Headings[8], "");

    const TSubent& c = list.Items[2];
    EXPECT_TRUE(c.IsNoSubent);
    EXPECT_EQ(c.EndSubentLine, 34);
    EXPECT_EQ(c.Ordinal, 3);
    // Every item passes CheckSubentry, the NOSUBENT one included.
    for (const TSubent& s : list.Items)
        EXPECT_EQ(CheckSubentry(s).Number, 0) << s.SubentN1;
}

TEST(ScanStructure, AsksTheLookupAtMostOncePerBibLine)
{
    const MemoryDocument doc = Doc(SampleEntry());
    int calls = 0;
    auto builtin = BuiltinKeywordLookup();
    // The lookup is wrapped so each call is counted.
    ScanStructure(doc, [&](std::string_view n) { ++calls; return builtin(n); });
    // Non-blank keyword fields inside BIB: lines 4, 6, 7, 8, 18, 20.
    EXPECT_EQ(calls, 6);
}

struct DataCase {
    const char* name;
    std::vector<std::string> body; // lines after SUBENT/BIB/ENDBIB/NOCOMMON
    // Expected results; only the headings listed are compared.
    int fields, rows, linesPerRow, firstDataLine, endDataLine;
    std::vector<std::string> headings;
};

class DataSections : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataSections, CountColumnsAndRows)
{
    const DataCase& c = GetParam();
    std::vector<std::string> lines = { "SUBENT        12345002", "BIB", "ENDBIB", "NOCOMMON" };
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("ENDSUBENT");
    const MemoryDocument doc = Doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    const TSubent& s = list.Items[0];
    EXPECT_EQ(s.DataFields, c.fields);
    EXPECT_EQ(s.DataRows, c.rows);
    EXPECT_EQ(s.LinesPerRow, c.linesPerRow);
    EXPECT_EQ(s.FirstDataLine, c.firstDataLine);
    EXPECT_EQ(s.EndDataLine, c.endDataLine);
    for (std::size_t k = 0; k < c.headings.size(); ++k)
        EXPECT_EQ(s.Headings[k], c.headings[k]) << "heading " << k + 1;
    // Each case is a complete subentry, so CheckSubentry finds no problem.
    EXPECT_EQ(CheckSubentry(s).Number, 0);
}

// Gives n copies of one line.
std::vector<std::string> Rows(int n, const std::string& row)
{
    return std::vector<std::string>(static_cast<std::size_t>(n), row);
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataSections, ::testing::Values(
    DataCase { "EightColumnsTenLines",
        Concat({ { "DATA                 8          5", "A1         A2         A3         A4         A5         A6",
                   "A7         A8", "U          U          U          U          U          U", "U          U" },
            Rows(10, "        1.0"), { "ENDDATA" } }),
        8, 5, 2, 10, 20, { "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8" } },
    DataCase { "BlankN1CountsHeadings",
        { "DATA", "EN         DATA", "MEV        MB", "        1.0        2.0", "ENDDATA" },
        2, 1, 1, 8, 9, { "EN", "DATA" } },
    DataCase { "BlankN1WithIdentificationColumns",
        { "DATA", "EN         DATA" + std::string(45, ' ') + "     12345002  5", "MEV        MB", "ENDDATA" },
        2, 0, 1, 8, 8, { "EN", "DATA", "" } },
    DataCase { "ZeroN1FollowedByEndData", { "DATA                 0          0", "ENDDATA" }, 0, 0, 1, 0, 6, {} },
    DataCase { "BlankN1FollowedByEndData", { "DATA", "ENDDATA" }, 0, 0, 1, 0, 6, {} },
    DataCase { "NonNumericN1IsBlank", { "DATA       ABC", "EN", "MEV", "1.0", "ENDDATA" }, 1, 1, 1, 8, 9, { "EN" } },
    DataCase { "NegativeN1CountsAsZero", { "DATA               -3", "ENDDATA" }, 0, 0, 1, 0, 6, {} },
    DataCase { "TwentyFourColumnsKeepEighteenHeadings",
        Concat({ { "DATA                24          2" }, Rows(4, "H          H          H          H          H          H"),
            Rows(4, "U          U          U          U          U          U"), Rows(8, "1"), { "ENDDATA" } }),
        24, 2, 4, 14, 22, { "H" } }));

TEST(ScanStructure, MissingEndBibEndsAtCommon)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "TITLE      T", "COMMON               1          3",
        "EN", "MEV", "1.0", "ENDCOMMON", "ENDSUBENT" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const TSubent& s = list.Items.at(0);
    // Only TITLE counts as a keyword, and COMMON ends the BIB section in place of ENDBIB.
    EXPECT_EQ(s.KeywordCount, 1);
    EXPECT_EQ(s.EndBibLine, -1);
    EXPECT_TRUE(s.HasCommon);
    EXPECT_EQ(s.CommonLine, 4);
    EXPECT_EQ(s.EndCommonLine, 8);
    // Problem 3 is the missing ENDBIB.
    EXPECT_EQ(CheckSubentry(s).Number, 3);
    EXPECT_EQ(CheckSubentry(s).Text, "SUBENTRY 12345001: There is no BIBEND. ");
    // Without ENDBIB the last keyword has no block: nothing to replace or extend.
    const LineRange title = KeywordBlock(s, 1);
    EXPECT_EQ(title.First, 3);
    EXPECT_LT(title.Last, title.First);
}

TEST(ScanStructure, CommonFieldsIsTheRawN1)
{
    const struct {
        const char* record;
        int fields;
    } cases[] = {
        { "COMMON               2          3", 2 },
        { "COMMON            ABC          3", -1 }, // not a number
        { "COMMON                          3", -1 }, // empty N1
        { "COMMON              -4          3", -4 },
        { "COMMON", 0 },                             // shorter than 13 columns
        { "COMMON     99999999999999", 1 << 20 },    // kept within what a table can hold
    };
    // Each record sits in a minimal subentry, and HasCommon is set whatever N1 holds.
    for (const auto& c : cases) {
        const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "ENDBIB", c.record, "ENDCOMMON", "ENDSUBENT" });
        const TSubent s = ScanStructure(doc, BuiltinKeywordLookup()).Items.at(0);
        EXPECT_TRUE(s.HasCommon) << c.record;
        EXPECT_EQ(s.CommonFields, c.fields) << c.record;
    }
}

TEST(ScanStructure, ProblemsInOrder)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "TITLE", "ENDSUBENT", "SUBENT        12345002", "BIB",
        "ENDBIB", "SUBENT        12345003", "BIB", "NOSUBENT      12345004", "SUBENT        12345005", "BIB", "ENDBIB",
        "COMMON", "DATA                 1          1", "EN", "MEV", "1.", "2.", "ENDSUBENT" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(CheckSubentry(list.Items[0]).Text, "SUBENTRY 12345001: There is no BIB title. ");
    EXPECT_EQ(CheckSubentry(list.Items[1]).Text, "SUBENTRY 12345002: There is no SUBEND. ");
    // Subentry 12345003 has problem 1, and the NOSUBENT item has none.
    EXPECT_EQ(CheckSubentry(list.Items[2]).Number, 1);
    EXPECT_EQ(CheckSubentry(list.Items[3]).Number, 0);
    EXPECT_EQ(CheckSubentry(list.Items[4]).Text, "SUBENTRY 12345005: There is no ENDCOMMON. ");
    // Subentries without ENDSUBENT share their ordinal with the next one.
    EXPECT_EQ(list.Items[1].Ordinal, 2);
    EXPECT_EQ(list.Items[2].Ordinal, 2);
    EXPECT_EQ(list.Items[3].Ordinal, 2);
    // 12345001 is closed and takes 1; the unclosed 002 and 003 and the NOSUBENT take 2, and 005
    // takes 3.
    EXPECT_EQ(list.Items[4].Ordinal, 3);
    // A table cut off before ENDDATA counts the rows it has.
    EXPECT_EQ(list.Items[4].DataRows, 2);
    EXPECT_EQ(list.Items[4].CommonClosedBy, 14);
}

TEST(ScanStructure, SubentriesEndWhereTheyAndTheirEntryEnd)
{
    const MemoryDocument doc = Doc({
        "SUBENT        12345001", "BIB", "TITLE      T", "ENDSUBENT", "ENDBIB", "ENDSUBENT", // 1-6: a stray ENDSUBENT
        "SUBENT        12345002", "ENDENTRY",                                           // 7-8: withdrawn
        "SUBENT        12345003", "BIB", "ENDBIB", "NOCOMMON", "ENDENTRY",              // 9-13: next entry follows
        "ENTRY            12346", "SUBENT        12346001", "BIB", "ENDBIB", "NOCOMMON",
        "DATA                 1          1", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 4);
    const TSubent& first = list.Items[0];
    EXPECT_EQ(first.EndSubentLine, 4); // the first ENDSUBENT closes it; the second closes nothing
    EXPECT_EQ(first.BibClosedBy, 4);
    EXPECT_EQ(CheckSubentry(first).Number, 3);
    // A SUBENT followed directly by ENDENTRY is a placeholder that ends on its own line and has no
    // problem.
    EXPECT_TRUE(list.Items[1].IsPlaceholder);
    EXPECT_EQ(list.Items[1].EndSubentLine, 7);
    EXPECT_EQ(CheckSubentry(list.Items[1]).Number, 0);
    EXPECT_EQ(list.Items[2].EndSubentLine, -1);
    EXPECT_EQ(list.Items[2].EndedAt, 13);
    EXPECT_EQ(list.Items[1].Ordinal, 2);
    EXPECT_EQ(list.Items[2].Ordinal, 3);
    EXPECT_EQ(list.Items[3].Ordinal, 3); // shares the ordinal of the unclosed one before it
    EXPECT_EQ(list.Items[3].DataRows, 1);
    // The placeholder's line still maps to its subentry.
    EXPECT_EQ(CursorContext(list, 7).StatusText, "SUBENTRY 12345002");
}

TEST(ScanStructure, EmptyCommonFlagFollowsTheLastCommonScanned)
{
    const MemoryDocument empty = Doc({ "SUBENT        1", "BIB", "ENDBIB", "COMMON", "ENDCOMMON", "ENDSUBENT" });
    // The flag belongs to the whole list and is set by the last COMMON scanned; one data line
    // before ENDCOMMON clears it.
    EXPECT_TRUE(ScanStructure(empty, BuiltinKeywordLookup()).EmptyCommon);
    const MemoryDocument full = Doc({ "SUBENT        1", "BIB", "ENDBIB", "COMMON", "EN", "ENDCOMMON", "ENDSUBENT" });
    EXPECT_FALSE(ScanStructure(full, BuiltinKeywordLookup()).EmptyCommon);
}

TEST(ScanStructure, KeepsFiftyKeywordsAndCountsTheRest)
{
    std::vector<std::string> lines = { "SUBENT        12345001", "BIB" };
    for (int k = 0; k < 55; ++k) {
        lines.push_back("COMMENT    note " + std::to_string(k));
        lines.push_back("           more");
    }
    lines.insert(lines.end(), { "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT" });
    const MemoryDocument doc = Doc(lines);
    const TSubent s = ScanStructure(doc, BuiltinKeywordLookup()).Items.at(0);
    // All 55 are counted, but only 50 are kept.
    EXPECT_EQ(s.KeywordCount, 55);
    ASSERT_EQ(s.Keywords.size(), 50u);
    // Block 50 stops before keyword 51 instead of running to ENDBIB.
    const LineRange last = KeywordBlock(s, 50);
    EXPECT_EQ(last.First, 3 + 49 * 2);
    EXPECT_EQ(last.Last, last.First + 1);
    // Keyword 51 was not kept, so its block is empty.
    EXPECT_EQ(KeywordBlock(s, 51).Last, -1);
}

TEST(ScanStructure, FindKeywordAndBlocks)
{
    const MemoryDocument doc = Doc(SampleEntry());
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const TSubent& a = list.Items[0];
    // FindKeyword gives the keyword's position counted from 1, so AUTHOR is 2; a keyword not in
    // the subentry gives nullopt.
    EXPECT_EQ(FindKeyword("AUTHOR", a), 2);
    EXPECT_EQ(FindKeyword("REACTION", a), std::nullopt);
    const LineRange title = KeywordBlock(a, 1);
    EXPECT_EQ(title.First, 4);
    EXPECT_EQ(title.Last, 5);
    const LineRange author = KeywordBlock(a, 2); // the unknown keyword line belongs to AUTHOR
    EXPECT_EQ(author.First, 6);
    EXPECT_EQ(author.Last, 7);
    const LineRange institute = KeywordBlock(a, 3);
    EXPECT_EQ(institute.First, 8);
    EXPECT_EQ(institute.Last, 8);
    // Position 0 names no keyword and gives an empty block.
    EXPECT_EQ(KeywordBlock(a, 0).Last, -1);
}

TEST(ScanStructure, SurvivesHostileText)
{
    // The lines hold a SUBENT with extra text before its number, NUL bytes, tabs, a 300-character
    // line and bytes outside ASCII. They also hold N1 values beyond 2147483647, a DATA record
    // inside BIB, an empty line, and records after ENDSUBENT.
    std::vector<std::string> lines = {
        "SUBENT    C   12345001",
        std::string("BIB\0\0\0", 6),
        "TITLE\tTab\tseparated",
        std::string(300, 'Z'),
        "DATA       \xff\xfe",
        "ENDBIB",
        "COMMON     99999999999999999999",
        "DATA       2147483648",
        "X",
        "ENDSUBENT",
        "",
        "ENDDATA",
        std::string("\0", 1),
    };
    const MemoryDocument doc = Doc(lines);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.Items[0].EndSubentLine, 10);
    for (int line = -1; line <= 20; ++line) {
        const CursorContextResult c = CursorContext(list, line);
        const bool inside = line >= 1 && line <= 10;
        EXPECT_EQ(c.InSubentry, inside) << line;
        EXPECT_EQ(c.Subent, inside ? 0 : -1) << line;
        EXPECT_EQ(c.StatusText.empty(), !inside) << line;
        EXPECT_EQ(c.InBib, line >= 2 && line <= 6) << line; // BIB up to ENDBIB
    }
    // An empty document gives an empty list.
    EXPECT_TRUE(ScanStructure(Doc({}), BuiltinKeywordLookup()).empty());
}

struct ContextCase {
    int line;
    const char* status;
    // An empty status means the line lies outside every subentry.
    bool inBib, inCommon, inData, onBib, onEndBib, onSubent, onNoCommon;
};

class CursorContexts : public ::testing::TestWithParam<ContextCase> {};

TEST_P(CursorContexts, FlagsAndStatusText)
{
    const ContextCase& c = GetParam();
    const MemoryDocument doc = Doc(SampleEntry());
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const CursorContextResult r = CursorContext(list, c.line);
    EXPECT_EQ(r.StatusText, c.status);
    EXPECT_EQ(r.InSubentry, std::string(c.status).size() > 0);
    EXPECT_EQ(r.InBib, c.inBib);
    EXPECT_EQ(r.InCommon, c.inCommon);
    EXPECT_EQ(r.InData, c.inData);
    EXPECT_EQ(r.OnBibRecord, c.onBib);
    EXPECT_EQ(r.OnEndBibRecord, c.onEndBib);
    EXPECT_EQ(r.OnSubentRecord, c.onSubent);
    EXPECT_EQ(r.OnNoCommon, c.onNoCommon);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorContexts, ::testing::Values(
    ContextCase { 1, "", false, false, false, false, false, false, false },
    ContextCase { 2, "SUBENTRY 12345001", false, false, false, false, false, true, false },
    ContextCase { 3, "SUBENTRY 12345001  BIB section", true, false, false, true, false, false, false },
    ContextCase { 6, "SUBENTRY 12345001  BIB section", true, false, false, false, false, false, false },
    ContextCase { 9, "SUBENTRY 12345001  BIB section", true, false, false, false, true, false, false },
    ContextCase { 12, "SUBENTRY 12345001  COMMON section", false, true, false, false, false, false, false },
    // Subentry 001: everything after COMMON up to ENDSUBENT counts as COMMON.
    ContextCase { 14, "SUBENTRY 12345001  COMMON section", false, true, false, false, false, false, false },
    ContextCase { 15, "SUBENTRY 12345001", false, false, false, false, false, true, false },
    ContextCase { 22, "SUBENTRY 12345002   No COMMON section", false, false, false, false, false, false, true },
    ContextCase { 23, "SUBENTRY 12345002  DATA section", false, false, true, false, false, false, false },
    ContextCase { 30, "SUBENTRY 12345002  DATA section", false, false, true, false, false, false, false },
    ContextCase { 32, "SUBENTRY 12345002  DATA section", false, false, true, false, false, false, false },
    ContextCase { 33, "SUBENTRY 12345002", false, false, false, false, false, true, false },
    ContextCase { 34, "SUBENTRY 12345003", false, false, false, false, false, true, false },
    ContextCase { 35, "", false, false, false, false, false, false, false }));

TEST(CursorContext, NoDataRecordAndUnclosedSubentry)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345002", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT",
        "SUBENT        12345003", "BIB", "TITLE      x" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const CursorContextResult nodata = CursorContext(list, 5);
    // NODATA counts as the DATA section and has its own status text.
    EXPECT_EQ(nodata.StatusText, "SUBENTRY 12345002  NODATA");
    EXPECT_TRUE(nodata.InData);
    // A subentry without ENDSUBENT is never found.
    const CursorContextResult unclosed = CursorContext(list, 9);
    EXPECT_FALSE(unclosed.InSubentry);
    EXPECT_EQ(unclosed.Subent, -1);
}

TEST(CursorContext, WarnsAboutEverySubentryVisited)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "ENDSUBENT", "SUBENT        12345002", "BIB",
        "ENDBIB", "ENDSUBENT", "SUBENT        12345003", "ENDSUBENT" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    testutil::ScriptedMessages m;
    const CursorContextResult r = CursorContext(list, 5, &m);
    // The line lies in 12345002, the second item, which has no problem.
    EXPECT_EQ(r.Subent, 1);
    // Subentry 003 lies after the one holding the line: it is not checked.
    ASSERT_EQ(m.errors.size(), 1u);
    // Only 12345001, whose BIB runs into ENDSUBENT, gives a message, which puts ATTENTION! before
    // CheckSubentry's text.
    EXPECT_EQ(m.errors[0], "ATTENTION! SUBENTRY 12345001: There is no BIBEND. ");
}

} // namespace
