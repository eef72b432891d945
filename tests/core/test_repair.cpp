/*
 * Checks RepairStructure, which inserts missing closing records into a MemoryDocument and reports
 * each insertion. A parameterized test runs every folder under tests/data/repair and compares the
 * result with expected.x4. It then rescans the document: no subentry may still have a problem,
 * PlanRepair must find nothing, and a second repair must change nothing. Two fixed tests pin the
 * order and line numbers of the reported actions and the wording of RepairNotice.
 */
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

#include <algorithm>
#include <filesystem>

using namespace exfor;
using testutil::Doc;

namespace {

// Cases are folders of tests/data/repair: input.x4 is repaired and must give
// expected.x4. A new case is a new folder.
std::vector<std::string> CaseFolders()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(testutil::SourceDir()) / "tests" / "data" / "repair"))
        names.push_back(e.path().filename().string());
    // Sorting gives the same test order and names on every filesystem, since directory_iterator
    // returns entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

class Repair : public ::testing::TestWithParam<std::string> {};

TEST_P(Repair, InsertsMissingClosingRecords)
{
    const auto dir = std::filesystem::path(testutil::SourceDir()) / "tests" / "data" / "repair" / GetParam();
    // Both files pass through FromText, so input and expected are split into lines the same way
    // before they are compared.
    const std::vector<std::string> input = MemoryDocument::FromText(testutil::ReadText((dir / "input.x4").string())).lines();
    const std::vector<std::string> expected = MemoryDocument::FromText(testutil::ReadText((dir / "expected.x4").string())).lines();
    MemoryDocument doc = Doc(input);
    const RepairReport report = RepairStructure(doc, BuiltinKeywordLookup());
    EXPECT_EQ(doc.lines(), expected);
    // A folder whose two files are equal checks that repair leaves correct text alone and reports
    // no change.
    EXPECT_EQ(report.changed(), input != expected);
    // Every edit must fall inside an update, and all of them must fall inside at most one update.
    EXPECT_EQ(doc.editsOutsideUpdate(), 0);
    EXPECT_LE(doc.updateCount(), 1);
    // Every reported insertion names the line where the record now stands.
    for (const RepairAction& a : report.Actions)
        EXPECT_EQ(std::string(doc.line(a.Line)), a.Record) << "line " << a.Line;
    const SubentList rescanned = ScanStructure(doc, BuiltinKeywordLookup());
    // The per-subentry check is skipped when repair leaves a single line or none.
    if (doc.lineCount() > 1) {
        for (const TSubent& s : rescanned.Items)
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
    }
    // Nothing is left to repair: a second repair changes nothing.
    EXPECT_TRUE(PlanRepair(doc, rescanned).empty());
    EXPECT_FALSE(RepairStructure(doc, BuiltinKeywordLookup()).changed());
}

// The folder name becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, Repair, ::testing::ValuesIn(CaseFolders()),
    [](const auto& p) { return p.param; });

TEST(Repair, ReportsBlankLinesAndInsertionsInFinalLineOrder)
{
    // Subentry 1 lacks ENDDATA and ENDSUBENT, subentry 2 lacks ENDSUBENT, there is no ENDENTRY,
    // and two empty lines trail.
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
    // The blank removal and all four insertions share one update.
    EXPECT_EQ(doc.updateCount(), 1);
}

TEST(Repair, NoticeSaysEachRepairWithTheScansProblem)
{
    MemoryDocument doc = Doc({ "SUBENT        1", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          1",
        "EN", "MEV", "1.", "SUBENT        2", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "", "" });
    const RepairReport r = RepairStructure(doc, BuiltinKeywordLookup());
    // Each Reason appears in parentheses without its trailing space; the third argument is the
    // count of lines whose tabs were turned into blanks.
    EXPECT_EQ(RepairNotice("/d/a.x4", r, 3),
        "/d/a.x4 was repaired when it was opened; the file on disk is unchanged until you save it.\n"
        "Line 9: ENDDATA inserted (SUBENTRY 1: There is no ENDDATA.)\n"
        "Line 10: ENDSUBENT inserted (SUBENTRY 1: There is no SUBEND.)\n"
        "Line 16: ENDSUBENT inserted (SUBENTRY 2: There is no SUBEND.)\n"
        "Line 17: ENDENTRY inserted (There is no ENDENTRY at the end.)\n"
        "2 blank line(s) at the end removed\n"
        "Tabs on 3 line(s) turned into blanks (stops every 11 columns)");
    // Nothing repaired, nothing said.
    EXPECT_EQ(RepairNotice("/d/a.x4", RepairStructure(doc, BuiltinKeywordLookup()), 0), "");
    // Many repairs: the first twenty and a count of the rest.
    RepairReport many;
    // Twenty-five synthetic actions, more than the notice lists.
    for (int i = 1; i <= 25; ++i)
        many.Actions.push_back({ i, "ENDSUBENT", "SUBENTRY " + std::to_string(i) + ": There is no SUBEND. " });
    const std::string notice = RepairNotice("b", many, 0);
    // Only the first twenty are listed; the other five are counted in one closing line.
    EXPECT_NE(notice.find("Line 20: ENDSUBENT inserted (SUBENTRY 20: There is no SUBEND.)\n... and 5 more records inserted"),
        std::string::npos) << notice;
    EXPECT_EQ(notice.find("SUBENTRY 21"), std::string::npos);
}

} // namespace
