/*
 * Tests text search and the edits built on it over MemoryDocument. FindText returns the next match
 * as 1-based line, column and length, going down or up and honouring the case and whole-word
 * options. FindInDocument selects a match or gives a "not found" notice, and ReplaceInDocument
 * asks about each match. ReplaceAllInDocument changes every match in its scope in one update.
 * FormatCase and PrintLines are checked on their own.
 */
#include "exfor/mainwindow/textsearch.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// A search from the given line and column, with the match expected or nullopt when none should be
// found.
struct FindCase {
    const char* name;
    const char* text;
    SearchOptions options;
    int line, column;
    std::optional<TextMatch> expected;
};

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, NextOccurrence)
{
    const MemoryDocument doc = Doc({ "TITLE      Iron and iron-56", "COMMENT    IRONY of IRON", "REACTION   (26-FE-56(N,G))" });
    const FindCase& c = GetParam();
    const auto m = FindText(doc, c.text, c.options, c.line, c.column);
    ASSERT_EQ(m.has_value(), c.expected.has_value());
    if (m) {
        EXPECT_EQ(m->line, c.expected->line);
        EXPECT_EQ(m->column, c.expected->column);
        EXPECT_EQ(m->length, c.expected->length);
    }
}

SearchOptions Opt(bool down, bool matchCase, bool wholeWord)
{
    SearchOptions o;
    o.down = down;
    o.matchCase = matchCase;
    o.wholeWord = wholeWord;
    return o;
}

INSTANTIATE_TEST_SUITE_P(Cases, Find, ::testing::Values(
    FindCase { "DownFromStart", "iron", Opt(true, false, false), 1, 1, TextMatch { 1, 12, 4 } },
    FindCase { "DownAfterFirst", "iron", Opt(true, false, false), 1, 13, TextMatch { 1, 21, 4 } },
    FindCase { "DownMatchCase", "IRON", Opt(true, true, false), 1, 1, TextMatch { 2, 12, 4 } },
    FindCase { "DownWholeWord", "IRON", Opt(true, true, true), 1, 1, TextMatch { 2, 21, 4 } },
    FindCase { "UpFromEnd", "iron", Opt(false, false, false), 3, 1, TextMatch { 2, 21, 4 } },
    FindCase { "UpWithinLine", "iron", Opt(false, false, false), 1, 21, TextMatch { 1, 12, 4 } },
    FindCase { "Missing", "cobalt", Opt(true, false, false), 1, 1, std::nullopt },
    FindCase { "Empty", "", Opt(true, false, false), 1, 1, std::nullopt }),
    [](const auto& p) { return std::string(p.param.name); });

// With default options "IRON" finds "iron" at column 5, and the caret ends at column 9, just after
// the match.
TEST(FindInDocument, SelectsOrSaysNotFound)
{
    MemoryDocument doc = Doc({ "AAA iron", "BBB" });
    testutil::ScriptedMessages m;
    SearchOptions o;
    EXPECT_TRUE(FindInDocument(doc, m, "IRON", o));
    EXPECT_TRUE(doc.hasSelection());
    EXPECT_EQ(doc.caretLine(), 1);
    EXPECT_EQ(doc.caretColumn(), 9);
    // The search does not wrap: from after the only match it fails and gives one notice. Setting
    // entireScope finds the match again.
    EXPECT_FALSE(FindInDocument(doc, m, "IRON", o)); // from after the match
    ASSERT_EQ(m.notices.size(), 1u);
    EXPECT_EQ(m.notices[0], "Search string IRON not found");
    o.entireScope = true;
    EXPECT_TRUE(FindInDocument(doc, m, "IRON", o));
}

// Searching up over the entire scope ignores the caret at 1,1 and starts from the end. The caret
// ends at column 8, the start of the last "FE", whereas the downward find left it after the match.
TEST(FindInDocument, UpOverTheEntireScopeStartsAtTheEndOfTheText)
{
    MemoryDocument doc = Doc({ "FE one", "FE two FE" });
    doc.setCaret(1, 1);
    testutil::ScriptedMessages m;
    SearchOptions o;
    o.down = false;
    o.entireScope = true;
    ASSERT_TRUE(FindInDocument(doc, m, "FE", o));
    EXPECT_EQ(doc.caretLine(), 2); // the last occurrence of the text, at the end of the last line
    EXPECT_EQ(doc.caretColumn(), 8);
}

TEST(ReplaceInDocument, YesNoAndCancel)
{
    {
        MemoryDocument doc = Doc({ "FE FE", "FE" });
        testutil::ScriptedMessages m;
        m.answers = { Answer::Yes, Answer::No, Answer::Yes };
        SearchOptions o;
        o.entireScope = true;
        EXPECT_EQ(ReplaceInDocument(doc, m, "FE", "COBALT", o), 2);
        EXPECT_EQ(doc.lines(), (std::vector<std::string> { "COBALT FE", "COBALT" }));
        EXPECT_EQ(m.questions, std::vector<std::string>(3, kReplaceQuestion));
        EXPECT_EQ(m.notices, std::vector<std::string> { "Search string 'FE' not found" });
        EXPECT_EQ(doc.updateCount(), 1);
    }
    {
        MemoryDocument doc = Doc({ "FE FE", "FE" });
        testutil::ScriptedMessages m;
        m.answers = { Answer::Yes, Answer::Cancel };
        SearchOptions o;
        o.entireScope = true;
        o.down = false;
        EXPECT_EQ(ReplaceInDocument(doc, m, "FE", "X", o), 1);
        EXPECT_EQ(doc.lines(), (std::vector<std::string> { "FE FE", "X" }));
        EXPECT_TRUE(m.notices.empty());
    }
}

// Each case starts from the same three lines and caret.
TEST(ReplaceAllInDocument, EveryOccurrenceInTheScopeInOneUpdate)
{
    struct Case {
        const char* name;
        SearchOptions options;
        int caretLine, caretColumn;
        const char *find, *with;
        std::vector<std::string> expected;
        int count;
    };
    auto opts = [](bool down, bool entire, bool matchCase, bool whole) {
        SearchOptions o;
        o.down = down;
        o.entireScope = entire;
        o.matchCase = matchCase;
        o.wholeWord = whole;
        return o;
    };
    const std::vector<std::string> text = { "FE fe FE", "IRON FE", "FEFE FE" };
    const std::vector<Case> cases = {
        { "entire scope", opts(true, true, false, false), 2, 3, "FE", "CO", { "CO CO CO", "IRON CO", "COCO CO" }, 7 },
        { "match case", opts(true, true, true, false), 2, 3, "fe", "co", { "FE co FE", "IRON FE", "FEFE FE" }, 1 },
        { "whole words", opts(true, true, false, true), 1, 1, "FE", "CO", { "CO CO CO", "IRON CO", "FEFE CO" }, 5 },
        { "from the caret down", opts(true, false, false, false), 1, 4, "FE", "CO", { "FE CO CO", "IRON CO", "COCO CO" }, 6 },
        { "from the caret up", opts(false, false, false, false), 2, 7, "FE", "CO", { "CO CO CO", "IRON FE", "FEFE FE" }, 3 },
        { "a longer replacement", opts(true, true, false, false), 1, 1, "FE", "IRON", { "IRON IRON IRON", "IRON IRON", "IRONIRON IRON" }, 7 },
        { "inside a word", opts(true, true, false, false), 1, 1, "FEF", "x", { "FE fe FE", "IRON FE", "xE FE" }, 1 },
        { "nothing found", opts(true, true, false, false), 1, 1, "NI", "CO", text, 0 },
    };
    for (const Case& c : cases) {
        MemoryDocument doc = Doc(text);
        doc.setCaret(c.caretLine, c.caretColumn);
        EXPECT_EQ(ReplaceAllInDocument(doc, c.find, c.with, c.options), c.count) << c.name;
        EXPECT_EQ(doc.lines(), c.expected) << c.name;
        // A replace-all that changes nothing makes no update, and the caret stays on its line in
        // every case.
        EXPECT_EQ(doc.updateCount(), c.count > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(doc.caretLine(), c.caretLine) << c.name;
    }
    // The count picks the singular or plural noun.
    EXPECT_EQ(ReplacedAllText(37064, "1.0"), "Replaced 37064 occurrences of '1.0'");
    EXPECT_EQ(ReplacedAllText(1, "FE"), "Replaced 1 occurrence of 'FE'");
}

TEST(FormatCase, ModesAndPiecesOf255)
{
    // Sentence mode capitalises the first letter and lowers the rest.
    EXPECT_EQ(FormatCase("hELLO wORLD", CaseMode::Sentence), "Hello world");
    EXPECT_EQ(FormatCase("hELLO wORLD", CaseMode::Lower), "hello world");
    // Upper case also maps the byte above 127 to another single byte; the text stays single-byte.
    EXPECT_EQ(FormatCase("hello \xE8", CaseMode::Upper), "HELLO \xC8");
    // Proper mode capitalises each letter that follows a dot, blank or hyphen, or starts the text.
    EXPECT_EQ(FormatCase("a.b. smith-jones", CaseMode::Proper), "A.B. Smith-Jones");
    // Sentence mode works on pieces of 255 characters, each as if it began a sentence. For 300 'a'
    // the results at index 0 and 255 are both 'A'.
    const std::string longText(300, 'a');
    const std::string sentence = FormatCase(longText, CaseMode::Sentence);
    EXPECT_EQ(sentence[0], 'A');
    EXPECT_EQ(sentence[255], 'A'); // each piece on its own
    EXPECT_EQ(sentence[1], 'a');
}

TEST(PrintLines, AllAndSelection)
{
    // The tab in "AB\tC" is expanded so that C lands in column 12, and the 2000-character line is
    // printed cut to 1024 characters.
    const MemoryDocument doc = Doc({ "AB\tC", "0123456789", "abcdefghij", std::string(2000, 'x') });
    const auto all = PrintLines(doc, std::nullopt);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], "AB         C");
    EXPECT_EQ(all[3].size(), 1024u);
    const auto part = PrintLines(doc, PrintSelection { 2, 5, 3, 4 });
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0], "    456789"); // four blanks before a selection starting in column 5
    EXPECT_EQ(part[1], "abc");
}

} // namespace
