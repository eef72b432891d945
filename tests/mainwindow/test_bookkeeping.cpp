/*
 * Checks the entry bookkeeping commands on in-memory documents: giving an entry a new number or
 * date, flagging ENTRY and SUBENT records, adding ENTRY and ENDENTRY records, adding a history
 * code A and renumbering subentries. Each test builds a MemoryDocument from record lines, runs a
 * command with the built-in keyword lookup and compares whole lines, since the result lives in
 * fixed columns such as N1, N2 and the flag. doc.line counts from 1, and updateCount tells how
 * many document updates a command made. A refused command must leave the lines and the update
 * count as they were; the corpus test runs the commands over real entries.
 */
#include "exfor/mainwindow/bookkeeping.h"

#include "exfor/core/numberformat.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// Passed as today's date, so flags and history codes write 20261212.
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
    // The command succeeds with 54321xyz, and only its first five characters reach the records.
    ASSERT_TRUE(SetEntryNumber(doc, BuiltinKeywordLookup(), "54321xyz"));
    // N1 is rewritten while N3 and the X in column 79 stay.
    EXPECT_EQ(doc.line(1), "ENTRY            54321   20120309   20130101" + std::string(34, ' ') + "X");
    EXPECT_EQ(doc.line(2), "SUBENT        54321001   20120309   20130101");
    // The flag stays; N2 becomes the entry date; the old subentry number stays.
    EXPECT_EQ(doc.line(11), "SUBENT    C   54321003   20120309" + std::string(33, ' ') + "1234500300001");
    EXPECT_EQ(doc.line(18), "NOSUBENT      54321004   20120309");
    // All the rewritten records count as one document update.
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
    // The new date replaces N2 of the ENTRY record; its N3 stays.
    ASSERT_TRUE(SetEntryDate(doc, BuiltinKeywordLookup(), "20261212"));
    EXPECT_EQ(doc.line(1), "ENTRY            12345   20261212   20130101" + std::string(34, ' ') + "X");
    // The SUBENT records take the document's own entry number.
    EXPECT_EQ(doc.line(2), "SUBENT        12345001   20261212   20130101");
    EXPECT_EQ(doc.line(18), "NOSUBENT      12345004   20261212");
    EXPECT_FALSE(SetEntryDate(doc, BuiltinKeywordLookup(), "2026121"));
}

TEST(Bookkeeping, RenumberingForOrderingTouchesOnlyWrongNumbers)
{
    MemoryDocument doc = Doc({ "ENTRY            12345", "SUBENT        12345001   20120309", "ENDSUBENT",
        "SUBENT    C   12345003   20120309   20130101", "ENDSUBENT", "NOSUBENT   I  12345004   20120309", "ENDENTRY" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    // Records already numbered right are left alone, the others get the next number in order and
    // lose their flag; the result, 2, counts the rewritten records, and N3 of the third record
    // stays.
    EXPECT_EQ(RewriteSubentRecords(doc, list, "12345", "", false, true), 2);
    EXPECT_EQ(doc.line(2), "SUBENT        12345001   20120309"); // already right: untouched
    EXPECT_EQ(doc.line(4), "SUBENT        12345002   20120309   20130101"); // the flag goes
    EXPECT_EQ(doc.line(6), "NOSUBENT      12345003   20120309");
}

TEST(Bookkeeping, EntryTitleAddsWhatIsMissing)
{
    MemoryDocument closed = Doc({ "SUBENT        12345001", "ENDSUBENT", "ENDENTRY" });
    // With no ENTRY record the title number comes from the SUBENT number 12345001.
    EXPECT_EQ(EntryTitleNumber(ScanStructure(closed, BuiltinKeywordLookup())), "12345");
    // The number is written upper-case, and with true the new ENTRY record carries C in column 11
    // and today's date; the ENDENTRY already there is not doubled.
    AddEntryRecords(closed, "a2345", true, kToday);
    EXPECT_EQ(closed.lines(), (std::vector<std::string> { "ENTRY     C      A2345   20261212", "SUBENT        12345001",
                                  "ENDSUBENT", "ENDENTRY" }));
    // The caret ends on the new ENTRY record.
    EXPECT_EQ(closed.caretLine(), 1);
    EXPECT_EQ(closed.caretColumn(), 12);
    MemoryDocument open = Doc({ "SUBENT        12345001", "ENDSUBENT" });
    // With no ENDENTRY one is appended, padded to 11 columns; the ENTRY and ENDENTRY records
    // together are one update.
    AddEntryRecords(open, "12345", false, kToday);
    EXPECT_EQ(open.lines().back(), "ENDENTRY   ");
    EXPECT_EQ(open.lineCount(), 4);
    EXPECT_EQ(open.updateCount(), 1);
}

TEST(Bookkeeping, FlagsKeepIdentificationAndMayGoToColumn80)
{
    MemoryDocument doc = Doc(Entry());
    // Items lists subentries in text order: 001, 003 and the NOSUBENT 004.
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    {
        // The transaction groups the three edits and ends with its block, before the lines are
        // read.
        EditTransaction t(doc);
        ASSERT_TRUE(FlagEntryRecord(doc, false, kToday));
        FlagSubentRecord(doc, list.Items[1], 'I', true, kToday);
        FlagSubentRecord(doc, list.Items[2], 'C', false, kToday);
    }
    // N3 (columns 34-44) and column 79 are kept.
    EXPECT_EQ(doc.line(1), "ENTRY     C      12345   20261212   20130101" + std::string(34, ' ') + "X ");
    EXPECT_EQ(doc.line(11), "SUBENT    I   99999003   20261212" + std::string(33, ' ') + "1234500300001I");
    // With false the record is padded with spaces to 80 columns and column 80 stays blank.
    EXPECT_EQ(doc.line(18), "NOSUBENT  C   99999004   20261212" + std::string(47, ' '));
    EXPECT_EQ(doc.line(11).size(), 80u);
    MemoryDocument none = Doc({ "SUBENT        12345001", "ENDSUBENT" });
    // With no ENTRY record there is nothing to flag, so the call fails.
    EXPECT_FALSE(FlagEntryRecord(none, true, kToday));
}

TEST(Bookkeeping, HistoryCodeAGoesAfterTheLastHistoryRecordOrBeforeEndBib)
{
    MemoryDocument doc = Doc(Entry());
    // The list holds subentry indices; the NOSUBENT has no BIB section, so only two history
    // records are added.
    EXPECT_EQ(AddHistoryA(doc, BuiltinKeywordLookup(), { 0, 1, 2 }, kToday), 2); // the NOSUBENT has no BIB
    // The history entries keep their continuations and their date order: the new one comes last.
    EXPECT_EQ(doc.line(5), "HISTORY    (20120309C)");
    EXPECT_EQ(doc.line(6), "           (20130101A) second");
    EXPECT_EQ(doc.line(7), "           (20140101A) third");
    EXPECT_EQ(doc.line(8), "           (20261212A)");
    EXPECT_EQ(doc.line(9), "ENDBIB");
    EXPECT_EQ(doc.line(15), "HISTORY    (20261212A)");
    EXPECT_EQ(doc.line(16), "ENDBIB");
    // Both insertions count as one update.
    EXPECT_EQ(doc.updateCount(), 1);

    // A history entry with a free-text continuation, followed by another keyword.
    MemoryDocument cont = Doc({ "SUBENT        12345001   20120309", "BIB", "HISTORY    (19990101C) Compiled",
        "           from the authors' table.", "           (20050505U) Updated", "COMMENT    C", "ENDBIB", "NOCOMMON",
        "ENDSUBENT" });
    // The line without a code, "from the authors' table.", still belongs to the history entry, so
    // the new code goes after the last coded line and before COMMENT.
    EXPECT_EQ(AddHistoryA(cont, BuiltinKeywordLookup(), { 0 }, kToday), 1);
    EXPECT_EQ(cont.line(5), "           (20050505U) Updated");
    EXPECT_EQ(cont.line(6), "           (20261212A)");
    EXPECT_EQ(cont.line(7), "COMMENT    C");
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
        ASSERT_TRUE(SetEntryDate(doc, lookup, "20261212"));
        ASSERT_EQ(doc.lineCount(), original.lineCount()) << path;
        for (int i = 1; i <= doc.lineCount(); ++i) {
            const std::string_view key = RecordKeywordOf(original.line(i));
            std::string before(original.line(i)), after(doc.line(i));
            if (key == "ENTRY" || IsSubentOpener(key)) {
                // Short records are padded to 33 characters and 0-based columns 11 to 32, the N1
                // and N2 fields, are masked, so every other character must be unchanged; the date
                // itself sits at 25 to 32.
                before = PadRight(before, 33).replace(11, 22, std::string(22, '#'));
                after = PadRight(after, 33).replace(11, 22, std::string(22, '#'));
                EXPECT_EQ(std::string(doc.line(i)).substr(25, 8), "20261212") << path << " line " << i;
            }
            EXPECT_EQ(after, before) << path << " line " << i;
        }
        const SubentList list = ScanStructure(doc, lookup);
        for (const TSubent& s : list.Items) {
            // Every subentry must give Number 0 from CheckSubentry and carry the new entry number
            // in N1.
            EXPECT_EQ(CheckSubentry(s).Number, 0) << path;
            EXPECT_EQ(s.SubentN1.substr(0, 5), "Z9876") << path;
        }
        // Renumbering then gives the subentries Z9876001, Z9876002 and so on in text order,
        // whatever they held before.
        RewriteSubentRecords(doc, list, "Z9876", "", false, true);
        int n = 0;
        for (const TSubent& s : ScanStructure(doc, lookup).Items)
            EXPECT_EQ(s.SubentN1, "Z9876" + PadLeft(std::to_string(++n), '0', 3)) << path;
    }
}

} // namespace

namespace {

std::vector<std::string> TwoEntries()
{
    return {
        "ENTRY            12345   20120309   20130101        7", // 1
        "SUBENT        12345001   20120309   20130101        7", // 2
        "ENDSUBENT",                                              // 3
        "SUBENT        12345002   20120309",                      // 4
        "ENDSUBENT",                                              // 5
        "ENDENTRY",                                               // 6
        "ENTRY            23456   20150505",                      // 7
        "SUBENT        23456001   20150505   20160101      123",  // 8
        "ENDSUBENT",                                              // 9
        "NOSUBENT      23456002   20150505",                      // 10
        "ENDENTRY",                                               // 11
    };
}

// What is not an entry number or a date is refused with a message, and nothing is written.
TEST(Bookkeeping, RefusesWhatIsNoEntryNumberOrDate)
{
    for (const char* text : { "123", "1234", "12a45", "ABCDE", " 1234", "1234_", "" }) {
        MemoryDocument doc = Doc(Entry());
        const BookkeepingResult r = SetEntryNumber(doc, BuiltinKeywordLookup(), text);
        EXPECT_FALSE(r) << text;
        EXPECT_NE(r.message.find("is not an entry number"), std::string::npos) << text;
        EXPECT_EQ(doc.lines(), Entry()) << text;
        EXPECT_EQ(doc.updateCount(), 0) << text;
    }
    for (const char* date : { "20260231", "20261301", "2026121", "2026121x", "00000000" }) {
        MemoryDocument doc = Doc(Entry());
        const BookkeepingResult r = SetEntryDate(doc, BuiltinKeywordLookup(), date);
        EXPECT_FALSE(r) << date;
        EXPECT_NE(r.message.find("is not a date"), std::string::npos) << date;
        EXPECT_EQ(doc.lines(), Entry()) << date;
    }
    EXPECT_TRUE(IsValidDateText("20240229"));
    EXPECT_FALSE(IsValidDateText("20230229"));
    EXPECT_FALSE(IsValidDateText("21000229"));
    EXPECT_TRUE(IsEntryNumber("C1234"));
    EXPECT_FALSE(IsEntryNumber("c1234"));
    // A file whose entry has no number at all gets no date: there is no number to give its records.
    MemoryDocument bare = Doc({ "SUBENT             001   20120309", "ENDSUBENT" });
    EXPECT_FALSE(SetEntryDate(bare, BuiltinKeywordLookup(), "20261212"));
    EXPECT_EQ(bare.lineCount(), 2);
}

// The number and date commands, the flags and the renumbering work on the
// entry holding the caret; the other entries keep their numbers, dates and fields.
TEST(Bookkeeping, EachCommandWorksOnTheEntryOfTheCaret)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    std::vector<std::string> lines = TwoEntries();
    MemoryDocument doc = Doc(lines);
    ASSERT_TRUE(SetEntryNumber(doc, lookup, "54321"));
    EXPECT_EQ(doc.line(1), "ENTRY            54321   20120309   20130101        7");
    EXPECT_EQ(doc.line(2), "SUBENT        54321001   20120309   20130101        7");
    EXPECT_EQ(doc.line(4), "SUBENT        54321002   20120309");
    for (int n = 5; n <= 11; ++n)
        EXPECT_EQ(doc.line(n), lines[static_cast<std::size_t>(n - 1)]) << n;

    doc = Doc(lines);
    doc.setCaret(9, 1);
    ASSERT_TRUE(SetEntryDate(doc, lookup, "20261212"));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(doc.line(n), lines[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(doc.line(7), "ENTRY            23456   20261212");
    EXPECT_EQ(doc.line(8), "SUBENT        23456001   20261212   20160101      123");
    EXPECT_EQ(doc.line(10), "NOSUBENT      23456002   20261212");

    // The flags keep N1 and N3 to N5 and change the flag and N2 only.
    doc = Doc(lines);
    doc.setCaret(8, 5);
    ASSERT_TRUE(FlagEntryRecord(doc, false, kToday));
    FlagSubentRecord(doc, ScanStructure(doc, lookup).Items[2], 'I', false, kToday);
    EXPECT_EQ(doc.line(1), lines[0]);
    // Each flagged record is padded to 80 columns, with the flag at index 10 (column 11) and
    // today's date at indices 25 to 32.
    EXPECT_EQ(PadRight(lines[6], 80).replace(10, 1, "C").replace(25, 8, "20261212"), doc.line(7));
    EXPECT_EQ(PadRight(lines[7], 80).replace(10, 1, "I").replace(25, 8, "20261212"), doc.line(8));
    doc = Doc(lines);
    // A fresh document: the first entry's ENTRY record, padded to 79, gets C in column 80 as well.
    ASSERT_TRUE(FlagEntryRecord(doc, true, kToday));
    EXPECT_EQ(doc.line(1), PadRight(lines[0], 79).replace(10, 1, "C").replace(25, 8, "20261212") + "C");

    // Renumbering numbers each entry from its own number, 001 upwards.
    lines[3] = "SUBENT        12345005   20120309";
    lines[9] = "NOSUBENT      23456009   20150505";
    doc = Doc(lines);
    // Each entry is renumbered from its own number: 12345005 becomes 12345002 and 23456009 becomes
    // 23456002, so two records are rewritten.
    const BookkeepingResult r = RenumberSubentries(doc, lookup);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.rewritten, 2);
    EXPECT_EQ(doc.line(4), "SUBENT        12345002   20120309");
    EXPECT_EQ(doc.line(10), "NOSUBENT      23456002   20150505");
}

struct DamagedCase {
    const char* name;
    std::vector<std::string> lines;
    int op; // 0: number 54321, 1: date 20261212, 2: renumber
    std::vector<std::string> expected; // empty: refused, the text unchanged
    // Text the refusal message must contain; read only when expected is empty.
    const char* refusal = "";
};

class BookkeepingUnderDamage : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(BookkeepingUnderDamage, RewritesOnlyTheFieldsItOwns)
{
    const DamagedCase& c = GetParam();
    MemoryDocument doc = Doc(c.lines);
    const KeywordLookup lookup = BuiltinKeywordLookup();
    const BookkeepingResult r = c.op == 0 ? SetEntryNumber(doc, lookup, "54321")
        : c.op == 1                       ? SetEntryDate(doc, lookup, "20261212")
                                          : RenumberSubentries(doc, lookup);
    // A refusal must name its reason and leave every line as it was; otherwise the whole text must
    // equal expected.
    if (c.expected.empty()) {
        EXPECT_FALSE(r);
        EXPECT_NE(r.message.find(c.refusal), std::string::npos) << r.message;
        EXPECT_EQ(doc.lines(), c.lines);
    } else {
        EXPECT_TRUE(r) << r.message;
        EXPECT_EQ(doc.lines(), c.expected);
    }
}

std::vector<std::string> ManySubentries(int n)
{
    // A single entry of n NOSUBENT records; i % 1000 keeps the number to three digits, so with n
    // of 1000 the last one is numbered 000.
    std::vector<std::string> lines { "ENTRY            12345   20120309" };
    for (int i = 1; i <= n; ++i)
        lines.push_back("NOSUBENT      12345" + PadLeft(std::to_string(i % 1000), '0', 3) + "   20120309");
    lines.push_back("ENDENTRY");
    return lines;
}

INSTANTIATE_TEST_SUITE_P(Cases, BookkeepingUnderDamage, ::testing::Values(
    DamagedCase { "ShortEntryRecordIsPaddedToItsField",
        { "ENTRY", "SUBENT        12345001   20120309", "ENDSUBENT" }, 0,
        { "ENTRY            54321", "SUBENT        54321001   20120309", "ENDSUBENT" } },
    DamagedCase { "EndEntryOnLineOneIsNoEntryRecord",
        { "ENDENTRY", "SUBENT        12345001   20120309", "ENDSUBENT" }, 0,
        { "ENTRY            54321   20120309", "ENDENTRY", "SUBENT        54321001   20120309", "ENDSUBENT" } },
    DamagedCase { "TabsAreExpandedFirst",
        { "ENTRY\t      12345   20120309", "SUBENT\t   12345001   20120309", "ENDSUBENT" }, 0,
        { "ENTRY            54321   20120309", "SUBENT        54321001   20120309", "ENDSUBENT" } },
    DamagedCase { "EntryWithoutDateKeepsTheSubentDates",
        { "ENTRY            12345", "SUBENT        12345001   20120309   20130101   X", "ENDSUBENT" }, 0,
        { "ENTRY            54321", "SUBENT        54321001   20120309   20130101   X", "ENDSUBENT" } },
    DamagedCase { "BlankFirstLine",
        { "", "ENTRY            12345   20120309", "SUBENT        12345001   20110101", "ENDSUBENT" }, 0,
        { "", "ENTRY            54321   20120309", "SUBENT        54321001   20120309", "ENDSUBENT" } },
    DamagedCase { "TransHeaderKeepsItsPlace",
        { "TRANS            A123   20120309", "SUBENT        12345001   20110101", "ENDSUBENT" }, 1,
        { "TRANS            A123   20120309", "ENTRY            12345   20261212", "SUBENT        12345001   20261212",
            "ENDSUBENT" } },
    DamagedCase { "ShortSubentRecordIsPaddedToItsFields",
        { "ENTRY            12345   20120309", "SUBENT        12345001", "ENDSUBENT" }, 1,
        { "ENTRY            12345   20261212", "SUBENT        12345001   20261212", "ENDSUBENT" } },
    DamagedCase { "TextThatOnlyStartsLikeARecordIsLeftAlone",
        { "ENTRY            12345   20120309", "SUBENTRY      12345001   20120309", "SUBENT        12345002   20120309",
            "ENDSUBENT" }, 2,
        { "ENTRY            12345   20120309", "SUBENTRY      12345001   20120309", "SUBENT        12345001   20120309",
            "ENDSUBENT" } },
    DamagedCase { "RenumberingKeepsTheKeywordsColumns",
        { "ENTRY            12345   20120309", "SUBENT \x0e      12345002   20120309", "ENDSUBENT" }, 2,
        { "ENTRY            12345   20120309", "SUBENT \x0e      12345001   20120309", "ENDSUBENT" } },
    DamagedCase { "SubentCutAwayDoesNotShareANumber",
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "SUBENT        12345003", "ENDSUBENT",
            "SUBENT        12345004", "ENDSUBENT" }, 2,
        { "ENTRY            12345", "SUBENT        12345001", "BIB", "SUBENT        12345002", "ENDSUBENT",
            "SUBENT        12345003", "ENDSUBENT" } },
    DamagedCase { "TwoSubentriesWouldShareANumber",
        { "ENTRY            12345   20120309", "SUBENT        99999001", "ENDSUBENT", "SUBENT        88888001", "ENDSUBENT" }, 0,
        {}, "would both be numbered 54321001" },
    DamagedCase { "SubentWithoutNumber",
        { "ENTRY            12345   20120309", "SUBENT        1234", "ENDSUBENT" }, 0, {}, "has no subentry number" },
    DamagedCase { "AThousandthSubentry", ManySubentries(1000), 2, {}, "more than 999 subentries" }),
    [](const ::testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

} // namespace
