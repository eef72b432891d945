// Records as lines: tab expansion, the identification columns, the ENTRY record.
#include "exfor/core/recordlines.h"

#include "exfor/base/memorydocument.h"

#include <gtest/gtest.h>

using namespace exfor;

namespace {

// Tab stops fall every eleven columns, the width of one field. A tab at index 11, already on a
// stop, still moves a full eleven columns, to index 22.
TEST(RecordLines, TabsStopEvery11Columns)
{
    EXPECT_EQ(ExpandTabs("A\tB"), "A          B");
    EXPECT_EQ(ExpandTabs("ABCDEFGHIJK\tX"), "ABCDEFGHIJK           X");
    EXPECT_EQ(ExpandTabs("\t\t1"), std::string(22, ' ') + "1");
}

TEST(RecordLines, TabsIdentificationColumnsAndEntryRecord)
{
    MemoryDocument doc({ "ENTRY            12345" + std::string(45, ' ') + "1234500000001", "A\tB", "C\tD", "SUBENT" });
    doc.setCaret(2, 3);
    ExpandTabsInLines(doc, 2, 2);
    EXPECT_EQ(doc.line(2), "A          B");
    EXPECT_EQ(doc.line(3), "C\tD");
    CutIdentificationColumns(doc);
    EXPECT_EQ(doc.line(1).size(), 66u);
    EXPECT_EQ(doc.caretLine(), 2);
    EXPECT_EQ(doc.caretColumn(), 3);
    EXPECT_EQ(doc.updateCount(), 1);
    EXPECT_EQ(EntryRecordLine(doc), 1);
    EXPECT_EQ(EntryRecordLine(MemoryDocument({ "SUBENT        1", "ENTRY            12345" })), 0);
}

} // namespace
