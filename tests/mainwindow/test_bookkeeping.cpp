#include "exfor/mainwindow/bookkeeping.h"

#include "exfor/core/numberformat.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

const Date kToday { 2026, 12, 12 };

std::vector<std::string> Entry()
{
    return {
        "ENTRY            12345   20120309   20130101" + std::string(34, ' ') + "X", // 1
        "SUBENT        99999001   20120309   20130101",                             // 2
        "BIB",                                                                       // 3
        "TITLE      T",                                                              // 4
        "HISTORY    (20120309C)",                                                    // 5
        "           (20130101A) second",                                             // 6
        "           (20140101A) third",                                              // 7
        "ENDBIB",                                                                    // 8
        "NOCOMMON",                                                                  // 9
        "ENDSUBENT",                                                                 // 10
        "SUBENT    C   99999003   20120309" + std::string(33, ' ') + "1234500300001", // 11
        "BIB",                                                                       // 12
        "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)",                                   // 13
        "ENDBIB",                                                                    // 14
        "NOCOMMON",                                                                  // 15
        "NODATA",                                                                    // 16
        "ENDSUBENT",                                                                 // 17
        "NOSUBENT      99999004   20120309",                                         // 18
        "ENDENTRY",                                                                  // 19
    };
}

TEST(Bookkeeping, EntryNumberReachesEverySubentRecord)
{
    MemoryDocument doc = Doc(Entry());
    ASSERT_TRUE(SetEntryNumber(doc, BuiltinKeywordLookup(), "54321xyz"));
    EXPECT_EQ(doc.line(1), "ENTRY            54321   20120309   20130101" + std::string(34, ' ') + "X");
    EXPECT_EQ(doc.line(2), "SUBENT        54321001   20120309   20130101");
    // The flag stays; N2 becomes the entry date; the old subentry number stays.
    EXPECT_EQ(doc.line(11), "SUBENT    C   54321003   20120309" + std::string(33, ' ') + "1234500300001");
    EXPECT_EQ(doc.line(18), "NOSUBENT      54321004   20120309");
    EXPECT_EQ(doc.updateCount(), 1);
    EXPECT_FALSE(SetEntryNumber(doc, BuiltinKeywordLookup(), "1234"));

    // Without an ENTRY record one is made, with line 1's date.
    MemoryDocument bare = Doc({ "SUBENT        99999001   20120309", "BIB", "ENDBIB", "NOCOMMON", "ENDSUBENT",
        "SUBENT        99999002   20110101", "BIB", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT" });
    ASSERT_TRUE(SetEntryNumber(bare, BuiltinKeywordLookup(), "12345"));
    EXPECT_EQ(bare.line(1), "ENTRY            12345   20120309");
    EXPECT_EQ(bare.line(2), "SUBENT        12345001   20120309");
    EXPECT_EQ(bare.line(7), "SUBENT        12345002   20120309");
}

TEST(Bookkeeping, EntryDateReachesEverySubentRecord)
{
    MemoryDocument doc = Doc(Entry());
    ASSERT_TRUE(SetEntryDate(doc, BuiltinKeywordLookup(), "20261212", "12345"));
    EXPECT_EQ(doc.line(1), "ENTRY            12345   20261212   20130101" + std::string(34, ' ') + "X");
    // The SUBENT records take the entry number given with the date.
    EXPECT_EQ(doc.line(2), "SUBENT        12345001   20261212   20130101");
    EXPECT_EQ(doc.line(18), "NOSUBENT      12345004   20261212");
    EXPECT_FALSE(SetEntryDate(doc, BuiltinKeywordLookup(), "2026121", "12345"));
}

TEST(Bookkeeping, RenumberingForOrderingTouchesOnlyWrongNumbers)
{
    MemoryDocument doc = Doc({ "ENTRY            12345", "SUBENT        12345001   20120309", "ENDSUBENT",
        "SUBENT    C   12345003   20120309   20130101", "ENDSUBENT", "NOSUBENT   I  12345004   20120309", "ENDENTRY" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    EXPECT_EQ(RewriteSubentRecords(doc, list, "12345", "", false, true), 2);
    EXPECT_EQ(doc.line(2), "SUBENT        12345001   20120309"); // already right: untouched
    EXPECT_EQ(doc.line(4), "SUBENT        12345002   20120309   20130101"); // the flag goes
    EXPECT_EQ(doc.line(6), "NOSUBENT      12345003   20120309");
}

TEST(Bookkeeping, EntryTitleAddsWhatIsMissing)
{
    MemoryDocument closed = Doc({ "SUBENT        12345001", "ENDSUBENT", "ENDENTRY" });
    EXPECT_EQ(EntryTitleNumber(ScanStructure(closed, BuiltinKeywordLookup())), "12345");
    AddEntryRecords(closed, "a2345", true, kToday);
    EXPECT_EQ(closed.lines(), (std::vector<std::string> { "ENTRY     C      A2345   20261212", "SUBENT        12345001",
                                  "ENDSUBENT", "ENDENTRY" }));
    EXPECT_EQ(closed.caretLine(), 1);
    EXPECT_EQ(closed.caretColumn(), 12);
    MemoryDocument open = Doc({ "SUBENT        12345001", "ENDSUBENT" });
    AddEntryRecords(open, "12345", false, kToday);
    EXPECT_EQ(open.lines().back(), "ENDENTRY   ");
    EXPECT_EQ(open.lineCount(), 4);
    EXPECT_EQ(open.updateCount(), 1);
}

TEST(Bookkeeping, FlagsKeepIdentificationAndMayGoToColumn80)
{
    MemoryDocument doc = Doc(Entry());
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    {
        EditTransaction t(doc);
        ASSERT_TRUE(FlagEntryRecord(doc, false, kToday));
        FlagSubentRecord(doc, list.Items[1], 'I', true, kToday);
        FlagSubentRecord(doc, list.Items[2], 'C', false, kToday);
    }
    EXPECT_EQ(doc.line(1), "ENTRY     C      12345   20261212" + std::string(45, ' ') + "X "); // column 79 kept
    EXPECT_EQ(doc.line(11), "SUBENT    I   99999003   20261212" + std::string(33, ' ') + "1234500300001I");
    EXPECT_EQ(doc.line(18), "NOSUBENT  C   99999004   20261212" + std::string(47, ' '));
    EXPECT_EQ(doc.line(11).size(), 80u);
    MemoryDocument none = Doc({ "SUBENT        12345001", "ENDSUBENT" });
    EXPECT_FALSE(FlagEntryRecord(none, true, kToday));
}

TEST(Bookkeeping, HistoryCodeAGoesAfterTheFirstHistoryLineOrBeforeEndBib)
{
    MemoryDocument doc = Doc(Entry());
    EXPECT_EQ(AddHistoryA(doc, BuiltinKeywordLookup(), { 0, 1, 2 }, kToday), 2); // the NOSUBENT has no BIB
    EXPECT_EQ(doc.line(5), "HISTORY    (20120309C)");
    EXPECT_EQ(doc.line(6), "           (20261212A)");
    EXPECT_EQ(doc.line(7), "           (20130101A) second");
    EXPECT_EQ(doc.line(15), "HISTORY    (20261212A)");
    EXPECT_EQ(doc.line(16), "ENDBIB");
    EXPECT_EQ(doc.updateCount(), 1);
}

// On every real entry a new number and date change N1 and N2 of the ENTRY and
// SUBENT records and nothing else; renumbering gives 001 to n.
TEST(Bookkeeping, RealEntries)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const KeywordLookup lookup = BuiltinKeywordLookup();
    for (const std::string& path : testutil::CorpusFiles()) {
        const MemoryDocument original = MemoryDocument::FromText(testutil::ReadText(path));
        if (EntryRecordLine(original) != 1)
            continue;
        MemoryDocument doc = original;
        ASSERT_TRUE(SetEntryNumber(doc, lookup, "Z9876"));
        ASSERT_TRUE(SetEntryDate(doc, lookup, "20261212", "Z9876"));
        ASSERT_EQ(doc.lineCount(), original.lineCount()) << path;
        for (int i = 1; i <= doc.lineCount(); ++i) {
            const std::string_view key = RecordKeywordOf(original.line(i));
            std::string before(original.line(i)), after(doc.line(i));
            if (key == "ENTRY" || IsSubentOpener(key)) {
                before = PadRight(before, 33).replace(11, 22, std::string(22, '#'));
                after = PadRight(after, 33).replace(11, 22, std::string(22, '#'));
                EXPECT_EQ(std::string(doc.line(i)).substr(25, 8), "20261212") << path << " line " << i;
            }
            EXPECT_EQ(after, before) << path << " line " << i;
        }
        const SubentList list = ScanStructure(doc, lookup);
        for (const TSubent& s : list.Items) {
            EXPECT_EQ(CheckSubentry(s).Number, 0) << path;
            EXPECT_EQ(s.SubentN1.substr(0, 5), "Z9876") << path;
        }
        RewriteSubentRecords(doc, list, "Z9876", "", false, true);
        int n = 0;
        for (const TSubent& s : ScanStructure(doc, lookup).Items)
            EXPECT_EQ(s.SubentN1, "Z9876" + PadLeft(std::to_string(++n), '0', 3)) << path;
    }
}

} // namespace
