#include "exfor/mainwindow/textsearch.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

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

TEST(FindInDocument, SelectsOrSaysNotFound)
{
    MemoryDocument doc = Doc({ "AAA iron", "BBB" });
    testutil::ScriptedMessages m;
    SearchOptions o;
    EXPECT_TRUE(FindInDocument(doc, m, "IRON", o));
    EXPECT_TRUE(doc.hasSelection());
    EXPECT_EQ(doc.caretLine(), 1);
    EXPECT_EQ(doc.caretColumn(), 9);
    EXPECT_FALSE(FindInDocument(doc, m, "IRON", o)); // from after the match
    ASSERT_EQ(m.notices.size(), 1u);
    EXPECT_EQ(m.notices[0], "Search string IRON not found");
    o.entireScope = true;
    EXPECT_TRUE(FindInDocument(doc, m, "IRON", o));
}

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

TEST(FormatCase, ModesAndPiecesOf255)
{
    EXPECT_EQ(FormatCase("hELLO wORLD", CaseMode::Sentence), "Hello world");
    EXPECT_EQ(FormatCase("hELLO wORLD", CaseMode::Lower), "hello world");
    EXPECT_EQ(FormatCase("hello \xE8", CaseMode::Upper), "HELLO \xC8");
    EXPECT_EQ(FormatCase("a.b. smith-jones", CaseMode::Proper), "A.B. Smith-Jones");
    const std::string longText(300, 'a');
    const std::string sentence = FormatCase(longText, CaseMode::Sentence);
    EXPECT_EQ(sentence[0], 'A');
    EXPECT_EQ(sentence[255], 'A'); // each piece on its own
    EXPECT_EQ(sentence[1], 'a');
}

TEST(PrintLines, AllAndSelection)
{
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
