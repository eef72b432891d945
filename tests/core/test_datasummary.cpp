/*
 * Tests ScanDataSummary, which walks a document and fills a DataSummary with one TSubInfRec per
 * DATA section and per NOSUBENT, returning the count. It ends a section at ENDDATA even before its
 * rows, stops at kMaxSummaryRecords and drops a DATA section left open when its subentry ends.
 */
#include "exfor/core/datasummary.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

TEST(DataSummary, OneRecordPerDataSectionStartingAfterSubentry001)
{
    const MemoryDocument doc = Doc({
        "SUBENT        12345001", "BIB", "TITLE      NOSUBENT in free text is no record", "ENDBIB", "NOCOMMON",
        "NODATA", "ENDSUBENT",
        "SUBENT        12345002", "BIB", "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)", "           continued",
        "STATUS     (TABLE)", "ENDBIB", "NOCOMMON", "DATA                 7          2",
        "EN         DATA       ERR-T      A          B          C", "D", "MEV        MB         MB         X"
        "          X          X", "X", "1.         2.", "7.", "3.         4.", "8.", "ENDDATA", "ENDSUBENT",
        "NOSUBENT      12345003",
    });
    DataSummary summary;
    ASSERT_EQ(ScanDataSummary(doc, summary), 2);
    const TSubInfRec& r = summary[0];
    EXPECT_EQ(r.SubentNo, "002");
    EXPECT_FALSE(r.IsNoSubent);
    EXPECT_EQ(r.Reaction, "(26-FE-56(N,G)26-FE-57,,SIG) continued");
    EXPECT_EQ(r.Status, "(TABLE)");
    EXPECT_EQ(r.DataFields, 7);
    EXPECT_EQ(r.LinesPerRow, 2);
    EXPECT_EQ(r.DataLine, 15);
    EXPECT_EQ(r.FirstDataLine, 20);
    EXPECT_EQ(r.DataRows, 2);
    EXPECT_EQ(r.EndDataLine, 24);
    EXPECT_EQ(r.Headings[6], "D");
    EXPECT_EQ(r.Units[0], "MEV");
    EXPECT_EQ(summary[1].SubentNo, "003");
    EXPECT_TRUE(summary[1].IsNoSubent);
}

TEST(DataSummary, StopsAtThreeThousandRecords)
{
    std::vector<std::string> lines;
    // 3100 DATA sections, more than the limit allows.
    for (int s = 0; s < 3100; ++s)
        lines.insert(lines.end(), { "SUBENT        12345002", "DATA                 1          1", "EN", "MEV", "1.",
                                    "ENDDATA", "ENDSUBENT" });
    DataSummary summary;
    EXPECT_EQ(ScanDataSummary(Doc(lines), summary), kMaxSummaryRecords);
    EXPECT_EQ(summary.size(), static_cast<std::size_t>(kMaxSummaryRecords));
}

TEST(DataSummary, ColumnCountIsTheRawN1)
{
    // A DATA record whose N1 is not a number: -1 columns, no heading read.
    const MemoryDocument doc = Doc({ "SUBENT        12345002", "DATA        ABC", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT" });
    DataSummary summary;
    ASSERT_EQ(ScanDataSummary(doc, summary), 1);
    EXPECT_EQ(summary[0].DataFields, -1);
    EXPECT_EQ(summary[0].LinesPerRow, 1);
    EXPECT_EQ(summary[0].Headings[0], "");
    EXPECT_EQ(summary[0].EndDataLine, 6);
}

TEST(DataSummary, EndDataBeforeTheRowsClosesTheSection)
{
    // An empty table ends at its ENDDATA, as in the structure scan, instead of
    // reading the next subentry's records as its headings.
    const MemoryDocument doc = Doc({ "SUBENT        12345002", "DATA                 0          0", "ENDDATA", "ENDSUBENT",
        "SUBENT        12345003", "DATA                 1          1", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT" });
    DataSummary summary;
    ASSERT_EQ(ScanDataSummary(doc, summary), 2);
    EXPECT_EQ(summary[0].SubentNo, "002");
    EXPECT_EQ(summary[0].DataRows, 0);
    EXPECT_EQ(summary[0].EndDataLine, 3);
    EXPECT_EQ(summary[1].SubentNo, "003");
    EXPECT_EQ(summary[1].DataRows, 1);
    EXPECT_EQ(summary[1].Headings[0], "EN");
}

TEST(DataSummary, UnclosedDataDoesNotSpillIntoTheNextSubentry)
{
    // Subentry 002 reaches ENDSUBENT without ENDDATA and yields no record; only 003, with its 2
    // rows, is summarised.
    const MemoryDocument doc = Doc({ "SUBENT        12345002", "DATA                 1          1", "EN", "MEV", "1.",
        "ENDSUBENT", "SUBENT        12345003", "BIB", "ENDBIB", "DATA                 1          2", "EN", "MEV", "1.",
        "2.", "ENDDATA", "ENDSUBENT" });
    DataSummary summary;
    ASSERT_EQ(ScanDataSummary(doc, summary), 1);
    EXPECT_EQ(summary[0].SubentNo, "003");
    EXPECT_EQ(summary[0].DataRows, 2);
}

} // namespace
