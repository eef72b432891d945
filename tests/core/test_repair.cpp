#include "exfor/core/repair.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

struct RepairCase {
    const char* name;
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, InsertsMissingClosingRecords)
{
    const RepairCase& c = GetParam();
    MemoryDocument doc = Doc(c.input);
    const RepairReport report = RepairStructure(doc, BuiltinKeywordLookup());
    EXPECT_EQ(doc.lines(), c.expected);
    EXPECT_EQ(report.changed(), c.input != c.expected);
    EXPECT_EQ(doc.editsOutsideUpdate(), 0);
    EXPECT_LE(doc.updateCount(), 1);
    // Every reported insertion names the line where the record now stands.
    for (const RepairAction& a : report.Actions)
        EXPECT_EQ(std::string(doc.line(a.Line)), a.Record) << "line " << a.Line;
    const SubentList rescanned = ScanStructure(doc, BuiltinKeywordLookup());
    if (doc.lineCount() > 1) {
        for (const TSubent& s : rescanned.Items)
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
    }
    // Nothing is left to repair: a second repair changes nothing.
    EXPECT_TRUE(PlanRepair(doc, rescanned).empty());
    EXPECT_FALSE(RepairStructure(doc, BuiltinKeywordLookup()).changed());
}

INSTANTIATE_TEST_SUITE_P(Cases, Repair, ::testing::Values(
    RepairCase { "WholeEntryUnchanged",
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "NODATA",
          "ENDSUBENT", "ENDENTRY" },
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "NODATA",
          "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "TrailingBlanksAndNoEndEntry",
        { "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "ENDSUBENT", "", "   ", "" },
        { "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EndTransClosesAFile",
        { "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDTRANS" },
        { "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDTRANS" } },
    RepairCase { "EndBibBeforeCommon",
        { "SUBENT        1", "BIB", "TITLE      T", "COMMON               1          3", "EN", "MEV", "1.",
          "ENDCOMMON", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        1", "BIB", "TITLE      T", "ENDBIB", "COMMON               1          3", "EN", "MEV", "1.",
          "ENDCOMMON", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EndBibBeforeAnExistingNoCommon",
        { "SUBENT        2", "BIB", "TITLE      T", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        2", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EndBibAndNoCommonBeforeData",
        { "SUBENT        2", "BIB", "TITLE      T", "DATA                 1          1", "EN", "MEV", "1.",
          "ENDDATA", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        2", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "DATA                 1          1", "EN",
          "MEV", "1.", "ENDDATA", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EndBibAndNoCommonBeforeEndSubent",
        { "SUBENT        2", "BIB", "TITLE      T", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        2", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EverythingMissingInTwoSubentries",
        { "SUBENT        1", "BIB", "TITLE      T", "NOCOMMON", "DATA                 1          2", "EN", "MEV",
          "1.", "2.", "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          1", "EN", "MEV",
          "3.", "", "" },
        { "SUBENT        1", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "DATA                 1          2", "EN",
          "MEV", "1.", "2.", "ENDDATA", "ENDSUBENT", "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON",
          "DATA                 1          1", "EN", "MEV", "3.", "", "", "ENDDATA", "ENDSUBENT", "ENDENTRY" } },
    // Blank lines after an open DATA section are its rows, never spare lines:
    // here the second record of a row of nine columns.
    RepairCase { "CutBeforeEndDataKeepsBlankRecords",
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 9          1",
          "A          B          C          D          E          F", "G          H          I",
          "U          U          U          U          U          U", "U          U          U",
          "        1.0        2.0        3.0        4.0        5.0        6.0", "" },
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 9          1",
          "A          B          C          D          E          F", "G          H          I",
          "U          U          U          U          U          U", "U          U          U",
          "        1.0        2.0        3.0        4.0        5.0        6.0", "", "ENDDATA", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "StraySecondEndSubent",
        { "SUBENT        1", "BIB", "TITLE      T", "ENDSUBENT", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        1", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDBIB", "NOCOMMON", "NODATA",
          "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "BibRecordAmongTheRowsIsText",
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          2", "EN", "MEV", "1.", "BIB",
          "2.", "ENDDATA", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          2", "EN", "MEV", "1.", "BIB",
          "2.", "ENDDATA", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "ClosingRecordsStayInTheirEntry",
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDENTRY",
          "ENTRY            12346", "SUBENT        12346001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT",
          "ENTRY            12347", "SUBENT        12347001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" },
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY",
          "ENTRY            12346", "SUBENT        12346001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY",
          "ENTRY            12347", "SUBENT        12347001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "EndCommonBeforeDataOrEndSubent",
        { "SUBENT        1", "BIB", "ENDBIB", "COMMON               1          3", "EN", "MEV", "1.",
          "DATA                 1          1", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT", "SUBENT        2", "BIB",
          "ENDBIB", "COMMON               1          3", "EN", "MEV", "1.", "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        1", "BIB", "ENDBIB", "COMMON               1          3", "EN", "MEV", "1.", "ENDCOMMON",
          "DATA                 1          1", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT", "SUBENT        2", "BIB",
          "ENDBIB", "COMMON               1          3", "EN", "MEV", "1.", "ENDCOMMON", "ENDSUBENT", "ENDENTRY" } },
    // The library's mark of a withdrawn subentry: a bare SUBENT record.
    RepairCase { "WithdrawnSubentriesAreLeftAlone",
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT",
          "SUBENT        12345002", "SUBENT        12345003", "ENDENTRY" },
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT",
          "SUBENT        12345002", "SUBENT        12345003", "ENDENTRY" } },
    RepairCase { "EmptyDataSectionGetsNothing",
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 0          0", "ENDDATA",
          "ENDSUBENT", "ENDENTRY" },
        { "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "DATA                 0          0", "ENDDATA",
          "ENDSUBENT", "ENDENTRY" } },
    RepairCase { "OneLineIsLeftAlone", { "SUBENT        1" }, { "SUBENT        1" } },
    RepairCase { "EmptyDocument", {}, {} }));

TEST(Repair, ReportsBlankLinesAndInsertionsInFinalLineOrder)
{
    MemoryDocument doc = Doc({ "SUBENT        1", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          1",
        "EN", "MEV", "1.", "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "", "" });
    const RepairReport r = RepairStructure(doc, BuiltinKeywordLookup());
    EXPECT_EQ(r.BlankLinesRemoved, 2);
    ASSERT_EQ(r.Actions.size(), 4u);
    EXPECT_EQ(r.Actions[0].Line, 9);
    EXPECT_EQ(r.Actions[0].Record, "ENDDATA");
    EXPECT_EQ(r.Actions[0].Reason, "SUBENTRY 1: There is no ENDDATA. ");
    EXPECT_EQ(r.Actions[1].Line, 10);
    EXPECT_EQ(r.Actions[1].Record, "ENDSUBENT");
    EXPECT_EQ(r.Actions[2].Line, 16);
    EXPECT_EQ(r.Actions[3].Record, "ENDENTRY");
    EXPECT_EQ(r.Actions[3].Line, doc.lineCount());
    EXPECT_EQ(doc.updateCount(), 1);
}

} // namespace
