/*
 * Tests InsertKeywordBlock, which places a composed keyword block in a document held by a
 * DocumentState. It covers where each InsertOption puts the block, which questions and Input Mode
 * choices go through ScriptedMessages and how the answers decide the outcome, replacing or
 * extending an existing block, and falling back to the end of the document. Each test builds a
 * Fixture, sets the caret and inserts. Afterwards every edit must lie in a single update and every
 * subentry must pass CheckSubentry.
 */
#include "exfor/base/textfile.h"
#include "exfor/core/keywordinsert.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::ScriptedMessages;

namespace {

// Two subentries: the first has a two-line COMMENT block, and the second has REACTION, METHOD and
// a COMMON section. The trailing numbers are the 1-based line numbers the tests use.
std::vector<std::string> Entry()
{
    return {
        "ENTRY            12345   20120309",  // 1
        "SUBENT        12345001   20120309",  // 2
        "BIB                  3          4",  // 3
        "TITLE      Old title",               // 4
        "AUTHOR     (A.Author)",              // 5
        "COMMENT    First comment",           // 6
        "           continued",               // 7
        "ENDBIB               4",             // 8
        "NOCOMMON             0          0",  // 9
        "ENDSUBENT            7",             // 10
        "SUBENT        12345002   20120309",  // 11
        "BIB                  2          2",  // 12
        "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)", // 13
        "METHOD     (ACTIV)",                 // 14
        "ENDBIB               2",             // 15
        "COMMON               1          3",  // 16
        "EN",                                 // 17
        "MEV",                                // 18
        "        1.0",                        // 19
        "ENDCOMMON            3",             // 20
        "NODATA               0          0",  // 21
        "ENDSUBENT           10",             // 22
        "ENDENTRY             2",             // 23
    };
}

// A document as the main window keeps it: text, last scan, caret context.
struct Fixture {
    MemoryDocument doc;
    SubentList list;
    CursorContextResult context;
    // Built after doc, list and context, since members are initialised in declaration order. The
    // tests read list and context after an insert to see the rescan.
    DocumentState state { doc, list, context, BuiltinKeywordLookup(), {} };
    ScriptedMessages messages;

    explicit Fixture(std::vector<std::string> lines = Entry()) : doc(std::move(lines))
    {
        list = ScanStructure(doc, state.isKeyword);
    }
    // The context is recomputed from the current scan, so call this only after the document has
    // been scanned.
    void caretAt(int line, int column = 1)
    {
        doc.setCaret(line, column);
        context = CursorContext(list, line);
    }
    bool insert(const std::string& keyword, std::vector<std::string> lines, InsertOption option,
        const InsertSettings& settings = {})
    {
        KeywordRequest r;
        r.keyword = keyword;
        r.lines = std::move(lines);
        r.option = option;
        return InsertKeywordBlock(state, messages, r, settings);
    }
    std::string at(int line) const { return std::string(doc.line(line)); }
    // No edit outside an update, exactly one update, none left open, and a fresh scan finds no
    // subentry failing CheckSubentry.
    void expectWholeAndOneUpdate()
    {
        EXPECT_EQ(doc.editsOutsideUpdate(), 0);
        EXPECT_EQ(doc.updateCount(), 1);
        EXPECT_EQ(doc.updateDepth(), 0);
        for (const TSubent& s : ScanStructure(doc, state.isKeyword).Items)
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
    }
};

TEST(InsertKeyword, NewBlockAtTheCursorInBib)
{
    Fixture f;
    f.caretAt(14, 5);
    ASSERT_TRUE(f.insert("DETECTOR", { "(GELI)" }, InsertOption::CursorPosition));
    EXPECT_EQ(f.at(14), "DETECTOR   (GELI)");
    EXPECT_EQ(f.at(15), "METHOD     (ACTIV)");
    EXPECT_EQ(f.doc.caretLine(), 15);
    EXPECT_EQ(f.doc.caretColumn(), 1);
    EXPECT_EQ(f.list.Items[1].KeywordCount, 3); // rescanned
    EXPECT_TRUE(f.context.InBib);
    EXPECT_TRUE(f.messages.questions.empty());
    f.expectWholeAndOneUpdate();
}

struct PlacementCase {
    const char* name;
    int caret;
    InsertOption option;
    int expectedLine;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, NewBlockGoesWhereTheOptionSays)
{
    Fixture f;
    f.caretAt(GetParam().caret);
    ASSERT_TRUE(f.insert("FACILITY", { "(REAC)" }, GetParam().option));
    EXPECT_EQ(f.at(GetParam().expectedLine), "FACILITY   (REAC)");
    EXPECT_EQ(f.doc.lineCount(), 24);
    f.expectWholeAndOneUpdate();
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::Values(
    PlacementCase { "EndOfFileAfterEndEntry", 13, InsertOption::EndOfFile, 24 },
    PlacementCase { "CurrentSubentryBeforeEndBib", 13, InsertOption::CurrentSubentry, 15 },
    PlacementCase { "CurrentSubentryFromItsCommon", 18, InsertOption::CurrentSubentry, 15 },
    PlacementCase { "Subentry001BeforeItsEndBib", 13, InsertOption::Subentry001, 8 },
    // Outside every subentry the current subentry is the last one.
    PlacementCase { "CurrentSubentryFromEntryRecord", 1, InsertOption::CurrentSubentry, 15 }),
    [](const auto& p) { return std::string(p.param.name); });

struct QuestionCase {
    const char* name;
    int caret;
    std::string keyword;
    InsertOption option;
    std::string question;
    exfor::Answer answer;
    bool inserted;
};

class Questions : public ::testing::TestWithParam<QuestionCase> {};

// One scripted answer per case: when it cancels, the document and update count stay untouched;
// otherwise exactly one line is added.
TEST_P(Questions, YesCancelsNoGoesOn)
{
    const QuestionCase& c = GetParam();
    Fixture f;
    f.caretAt(c.caret);
    const std::vector<std::string> before = f.doc.lines();
    f.messages.answers = { c.answer };
    EXPECT_EQ(f.insert(c.keyword, { "text" }, c.option), c.inserted);
    ASSERT_EQ(f.messages.questions.size(), 1u);
    EXPECT_EQ(f.messages.questions[0], c.question);
    if (!c.inserted) {
        EXPECT_EQ(f.doc.lines(), before);
        EXPECT_EQ(f.doc.updateCount(), 0);
    } else {
        EXPECT_EQ(f.doc.lineCount(), static_cast<int>(before.size()) + 1);
    }
}

// COMMON, SUBENT, BIB and NOCOMMON records draw the not-allowed question, and so do HISTORY and
// AUTHOR outside the first subentry. For the existing-title question the sense flips: answering No
// keeps the old title.
INSTANTIATE_TEST_SUITE_P(Cases, Questions, ::testing::Values(
    QuestionCase { "CommonYes", 18, "COMMENT", InsertOption::CursorPosition, kNotAllowedHere, Answer::Yes, false },
    QuestionCase { "CommonNo", 18, "COMMENT", InsertOption::CursorPosition, kNotAllowedHere, Answer::No, true },
    QuestionCase { "SubentRecord", 11, "COMMENT", InsertOption::CursorPosition, kNotAllowedHere, Answer::Yes, false },
    QuestionCase { "BibRecord", 12, "COMMENT", InsertOption::CursorPosition, kNotAllowedHere, Answer::Yes, false },
    QuestionCase { "NoCommonRecord", 9, "COMMENT", InsertOption::CursorPosition, kNotAllowedHere, Answer::Yes, false },
    QuestionCase { "HistoryInSecondSubentryYes", 13, "HISTORY", InsertOption::CursorPosition,
        "HISTORY information is not allowed in this SUBENTRY. Cancel?", Answer::Yes, false },
    QuestionCase { "HistoryInSecondSubentryNo", 13, "HISTORY", InsertOption::CursorPosition,
        "HISTORY information is not allowed in this SUBENTRY. Cancel?", Answer::No, true },
    QuestionCase { "AuthorByCurrentSubentry", 18, "AUTHOR", InsertOption::CurrentSubentry,
        "AUTHOR information is not allowed in this SUBENTRY. Cancel?", Answer::Yes, false },
    QuestionCase { "TitleExistsNo", 6, "TITLE", InsertOption::CursorPosition, kTitleExists, Answer::No, false }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(InsertKeyword, ReplaceTitleInPlace)
{
    Fixture f;
    f.caretAt(6);
    f.messages.answers = { Answer::Yes };
    ASSERT_TRUE(f.insert("TITLE", { "New title" }, InsertOption::CursorPosition));
    EXPECT_EQ(f.at(4), "TITLE      New title");
    EXPECT_EQ(f.at(5), "AUTHOR     (A.Author)");
    EXPECT_EQ(f.doc.lineCount(), 23);
    f.expectWholeAndOneUpdate();
}

TEST(InsertKeyword, InputModeReplaceAddAndCancel)
{
    {
        Fixture f;
        f.caretAt(5);
        f.messages.choices = { 1 }; // Add Information
        ASSERT_TRUE(f.insert("COMMENT", { "Second comment" }, InsertOption::CursorPosition));
        // The dialog's caption, text, group and options are checked as shown; option 0 is
        // preselected.
        ASSERT_EQ(f.messages.choicesShown.size(), 1u);
        const Messages::Choice& c = f.messages.choicesShown[0];
        EXPECT_EQ(c.caption, "Input Mode");
        EXPECT_EQ(c.message, "This SUBENTRY already contains COMMENT");
        EXPECT_EQ(c.group, "What to Do:");
        EXPECT_EQ(c.options, (std::vector<std::string> { "Replace Information", "Add Information" }));
        EXPECT_EQ(c.selected, 0);
        // Added right after the last line of the block, with a blank keyword field.
        EXPECT_EQ(f.at(7), "           continued");
        EXPECT_EQ(f.at(8), "           Second comment");
        EXPECT_EQ(f.at(9), "ENDBIB               4");
        // Adding extends the existing block, so the keyword count stays 3.
        EXPECT_EQ(f.list.Items[0].KeywordCount, 3);
        f.expectWholeAndOneUpdate();
    }
    {
        Fixture f;
        f.caretAt(13);
        f.messages.choices = { 0 }; // Replace Information
        ASSERT_TRUE(f.insert("METHOD", { "(TOF)", "(GSPEC)" }, InsertOption::CurrentSubentry));
        EXPECT_EQ(f.at(14), "METHOD     (TOF)");
        EXPECT_EQ(f.at(15), "           (GSPEC)");
        EXPECT_EQ(f.at(16), "ENDBIB               2");
        f.expectWholeAndOneUpdate();
    }
    {
        Fixture f;
        f.caretAt(13);
        const auto before = f.doc.lines();
        // A choice of -1 cancels and leaves every line as it was.
        f.messages.choices = { -1 };
        EXPECT_FALSE(f.insert("METHOD", { "(TOF)" }, InsertOption::CurrentSubentry));
        EXPECT_EQ(f.doc.lines(), before);
    }
    {
        // The keyword of the first subentry is looked up with Subentry001.
        Fixture f;
        f.caretAt(13);
        f.messages.choices = { 0 };
        // The block of subentry 001 is replaced by the text as given, not composed as an author
        // list.
        ASSERT_TRUE(f.insert("AUTHOR", { "b.brown" }, InsertOption::Subentry001));
        EXPECT_EQ(f.at(5), "AUTHOR     b.brown");
    }
}

TEST(InsertKeyword, ReplaceBlockAndFallbacks)
{
    {
        Fixture f;
        f.caretAt(6);
        InsertSettings s;
        s.blockStart = 6;
        s.blockEnd = 7;
        ASSERT_TRUE(f.insert("COMMENT", { "Edited" }, InsertOption::ReplaceBlock, s));
        EXPECT_EQ(f.at(6), "COMMENT    Edited");
        EXPECT_EQ(f.at(7), "ENDBIB               4");
        f.expectWholeAndOneUpdate();
    }
    {
        // A subentry without ENDBIB cannot take the block: it goes to the end.
        Fixture f({ "SUBENT        12345001", "BIB", "TITLE      T", "NOCOMMON", "ENDSUBENT", "ENDENTRY" });
        f.caretAt(3);
        ASSERT_TRUE(f.insert("COMMENT", { "x" }, InsertOption::CurrentSubentry));
        EXPECT_EQ(f.at(7), "COMMENT    x");
    }
    {
        // Nor has its last keyword a block to replace: the new one goes to the
        // end and the old one stays.
        Fixture f({ "SUBENT        12345001", "BIB", "TITLE      T", "COMMENT    old", "NOCOMMON", "ENDSUBENT", "ENDENTRY" });
        f.caretAt(3);
        f.messages.choices = { 0 };
        ASSERT_TRUE(f.insert("COMMENT", { "new" }, InsertOption::CurrentSubentry));
        EXPECT_EQ(f.doc.lines(), (std::vector<std::string> { "SUBENT        12345001", "BIB", "TITLE      T", "COMMENT    old",
                                     "NOCOMMON", "ENDSUBENT", "ENDENTRY", "COMMENT    new" }));
        // Even the fallback append happens in a single update.
        EXPECT_EQ(f.doc.updateCount(), 1);
    }
    {
        // Edit command: the existing block is replaced without asking.
        Fixture f;
        f.caretAt(13);
        InsertSettings s;
        s.replaceWithoutAsking = true;
        ASSERT_TRUE(f.insert("METHOD", { "(TOF)" }, InsertOption::CurrentSubentry, s));
        EXPECT_EQ(f.at(14), "METHOD     (TOF)");
    }
    {
        // A document with no subentry takes the block at its end, and an empty document takes it
        // as its only line.
        Fixture f({ "ENTRY            12345" });
        ASSERT_TRUE(f.insert("TITLE", { "T" }, InsertOption::CursorPosition));
        EXPECT_EQ(f.doc.lines(), (std::vector<std::string> { "ENTRY            12345", "TITLE      T" }));
        Fixture empty(std::vector<std::string> {});
        ASSERT_TRUE(empty.insert("TITLE", { "T" }, InsertOption::Subentry001));
        EXPECT_EQ(empty.doc.lines(), (std::vector<std::string> { "TITLE      T" }));
    }
}

TEST(InsertKeyword, SelectionIsClearedAndTheTreeIsRebuilt)
{
    Fixture f;
    int rebuilt = 0;
    // structureChanged must fire once per insertion so the tree is rebuilt.
    f.state.structureChanged = [&] { ++rebuilt; };
    f.caretAt(14);
    f.doc.select(4);
    ASSERT_TRUE(f.insert("ANALYSIS", { "(SIGEV)" }, InsertOption::CursorPosition));
    EXPECT_FALSE(f.doc.hasSelection());
    EXPECT_EQ(rebuilt, 1);
}

TEST(InsertKeyword, WizardsComposeInsideTheirOwnUpdate)
{
    Fixture f;
    f.caretAt(8);
    KeywordRequest r;
    r.keyword = "COMMENT";
    r.lines = { "From a wizard" };
    {
        // The caller's transaction holds the edit, so the whole wizard counts as one update.
        EditTransaction t(f.doc);
        ComposeKeywordBlock(f.state, r, {}, false);
        EXPECT_EQ(f.list.Items[0].KeywordCount, 3); // not rescanned: the wizard does that
    }
    EXPECT_EQ(f.at(8), "COMMENT    From a wizard");
    EXPECT_EQ(f.doc.updateCount(), 1);
}

// For the first 60 corpus files and four options, a COMMENT is inserted with the caret on ENDBIB
// of the second subentry. The result must equal the old lines with ComposeRecords' output spliced
// in at the line worked out here.
TEST(InsertKeyword, EveryOptionLeavesRealEntriesWhole)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    int documents = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        if (++documents > 60)
            break;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes).ok);
        for (InsertOption option : { InsertOption::CursorPosition, InsertOption::EndOfFile,
                 InsertOption::CurrentSubentry, InsertOption::Subentry001 }) {
            // Each option starts from a fresh copy of the file.
            Fixture f(MemoryDocument::FromText(bytes).lines());
            // Entries with a single subentry have no second one to target.
            if (f.list.size() < 2)
                continue;
            const TSubent second = f.list.Items[1];
            // Skipped when the second subentry is a NOSUBENT or has no ENDBIB line.
            if (second.IsNoSubent || second.EndBibLine < 0)
                continue;
            f.caretAt(second.EndBibLine); // on ENDBIB: inside the BIB section
            // COMMENT may exist already: add to it.
            const bool exists = option == InsertOption::Subentry001 ? FindKeyword("COMMENT", f.list.Items[0]).has_value()
                                                                     : FindKeyword("COMMENT", second).has_value();
            // EndOfFile never adds to an existing block, so no choice is scripted for it.
            const bool adding = exists && option != InsertOption::EndOfFile;
            if (adding)
                f.messages.choices = { 1 };
            // Where the records must go: before ENDBIB of the subentry, after the
            // existing COMMENT block when adding to it, or after everything.
            const TSubent& target = option == InsertOption::Subentry001 ? f.list.Items[0] : second;
            // at is 1-based, and lineCount + 1 means appending. Adding to a block puts the records
            // after its last line, composed with an empty keyword so they read as continuation
            // lines.
            int at = f.doc.lineCount() + 1;
            bool continuation = false;
            if (adding) {
                const LineRange block = KeywordBlock(target, *FindKeyword("COMMENT", target));
                continuation = block.Last >= block.First;
                if (continuation)
                    at = block.Last + 1;
            } else if (option != InsertOption::EndOfFile && target.EndBibLine > 0) {
                at = target.EndBibLine;
            }
            const std::vector<std::string> text = { "Inserted by the test, a comment long enough to need more than one "
                                                    "record of text in the BIB section of the entry." };
            const std::vector<std::string> before = f.doc.lines();
            ASSERT_TRUE(f.insert("COMMENT", text, InsertOption(option))) << path;
            SCOPED_TRACE(path);
            f.expectWholeAndOneUpdate();
            ComposeInput in;
            in.keyword = continuation ? "" : "COMMENT";
            in.lines = text;
            // at - 1 converts the 1-based line into the vector index where the records go.
            std::vector<std::string> expected(before.begin(), before.begin() + (at - 1));
            for (const std::string& r : ComposeRecords(in))
                expected.push_back(r);
            expected.insert(expected.end(), before.begin() + (at - 1), before.end());
            ASSERT_EQ(f.doc.lines(), expected) << "option " << static_cast<int>(option) << " at line " << at;
        }
    }
}

} // namespace
