#include "exfor/keywords/keywordtext.h"

#include "support/testutil.h"

using namespace exfor;

namespace {

KeywordText Text(std::vector<std::string> lines)
{
    KeywordText t;
    t.Lines = std::move(lines);
    return t;
}

TEST(KeywordText, CodedRecordsAndDuplicates)
{
    testutil::ScriptedMessages m;
    KeywordText t;
    t.AddCodeRecord("ACTIV", m);
    t.AddCodeRecord("GSPEC", m);
    EXPECT_EQ(t.Lines, (std::vector<std::string> { "(ACTIV)", "(GSPEC)" }));
    // The same code again is asked about; No adds nothing, Yes adds it.
    m.answers = { Answer::No };
    t.AddCodeRecord("ACTIV", m);
    EXPECT_EQ(t.Lines.size(), 2u);
    EXPECT_EQ(m.questions.back(), kCodeAlreadyEntered);
    m.answers = { Answer::Yes };
    t.AddCodeRecord("ACTIV", m);
    EXPECT_EQ(t.Lines.size(), 3u);
}

struct ToStringCase {
    const char* name;
    std::vector<std::string> lines;
    TextCaret caret;
    std::vector<std::string> expected;
};

class AddToString : public ::testing::TestWithParam<ToStringCase> {};

TEST_P(AddToString, IntoTheRightParenthesis)
{
    testutil::ScriptedMessages m;
    KeywordText t = Text(GetParam().lines);
    t.AddCodeToString("X", GetParam().caret, m);
    EXPECT_EQ(t.Lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddToString, ::testing::Values(
    ToStringCase { "Empty", {}, { 0, 0 }, { "(X)" } },
    ToStringCase { "CaretLine", { "(A)", "(B) text" }, { 1, 3 }, { "(A)", "(B,X) text" } },
    ToStringCase { "LineWithoutParenthesisUsesTheFirstThatHasOne", { "text", "(A)", "(B)" }, { 0, 2 }, { "text", "(A,X)", "(B)" } },
    // At the very start of a line the caret stands on the line before it.
    ToStringCase { "StartOfLineMeansTheLineBefore", { "(A)", "(B)" }, { 1, 0 }, { "(A,X)", "(B)" } },
    ToStringCase { "StartOfTextMeansNoLine", { "free", "(B)" }, { 0, 0 }, { "free", "(B,X)" } },
    ToStringCase { "NoParenthesisStartsALine", { "free text" }, { 0, 4 }, { "free text", "(X)" } }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeywordText, AppendToLastRecord)
{
    KeywordText t = Text({ "(A,B)" });
    t.AppendToLastRecord(",X", true, true);
    EXPECT_EQ(t.Lines.back(), "(A,B,X)");
    KeywordText empty;
    empty.AppendToLastRecord(",X", true, true);
    EXPECT_EQ(empty.Lines, std::vector<std::string> { "X" });
    KeywordText words = Text({ "Measured" });
    words.AppendToLastRecord(" at 14 MeV ", false, false);
    EXPECT_EQ(words.Lines.back(), "Measured at 14 MeV");
    KeywordText list = Text({ "(A," });
    list.AppendToLastRecord("B", true, true);
    EXPECT_EQ(list.Lines.back(), "(A,B"); // no doubled comma, no parenthesis added
}

TEST(KeywordText, InsertAtCaretAndOffsets)
{
    KeywordText t = Text({ "ABC", "DEF" });
    EXPECT_EQ(t.Offset({ 1, 1 }), 6);
    EXPECT_EQ(t.LineOfOffset(0).line, -1);
    EXPECT_EQ(t.LineOfOffset(5).line, 0); // the start of line 2 counts as line 1
    EXPECT_EQ(t.LineOfOffset(6).line, 1);
    TextCaret c = t.InsertAtCaret("xy", { 0, 1 }, 1);
    EXPECT_EQ(t.Lines, (std::vector<std::string> { "AxyC", "DEF" }));
    EXPECT_EQ(c.column, 3);
    t.InsertAtCaret("new", { 1, 0 });
    EXPECT_EQ(t.Lines, (std::vector<std::string> { "AxyC", "DEF", "new" }));
    KeywordText empty;
    empty.InsertAtCaret("first", { 0, 0 });
    EXPECT_EQ(empty.Lines, std::vector<std::string> { "first" });
}

TEST(KeywordText, CompressFollowsTheAuthorFlag)
{
    KeywordText plain = Text({ "  A  b\tc  ", "last  " });
    plain.Compress(false);
    EXPECT_EQ(plain.Lines, (std::vector<std::string> { "A b c ", "last" }));
    KeywordText authors = Text({ "a.b. smith and c. jones" });
    authors.AuthorMode = true;
    authors.Compress(true);
    EXPECT_EQ(authors.Lines.front(), "(A.B.Smith, C.Jones)");
}

} // namespace
