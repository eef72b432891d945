/*
 * Tests KeywordText, the lines a keyword dialog collects: adding coded records with a question on
 * duplicates, putting a code into a parenthesis near the caret, appending to the last record,
 * inserting over a selection whose offsets count each line break as two characters, case
 * formatting, dropping characters the file cannot hold, and compressing blanks. Questions go
 * through ScriptedMessages, which hands out its answers in order.
 */
#include "exfor/keywords/keywordtext.h"

#include "support/testutil.h"

using namespace exfor;

namespace {

// Builds a KeywordText with the given lines and defaults for everything else.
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
    // Each code becomes a parenthesised record of its own.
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
    // The caret picks the line: the code goes after a comma before that line's closing
    // parenthesis, or opens a new record when no line has a parenthesis.
    t.AddCodeToString("X", GetParam().caret, m);
    EXPECT_EQ(t.Lines, GetParam().expected);
}

// With the caret on a line without a parenthesis, or at the very start of the text, the first line
// that has one takes the code, not the next such line after the caret.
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
    // With both flags set, the text goes inside the closing parenthesis; on no lines its leading
    // comma is dropped and no parenthesis is added. With both flags clear, the blanks around the
    // text are trimmed, so "Measured" + " at 14 MeV " gives "Measured at 14 MeV".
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
    // Offset counts a break as two characters: 3 for "ABC", 2 for the break and 1 more give 6.
    // Offset 0 lies on no line, and 5, the start of the second line, still counts as the first.
    EXPECT_EQ(t.Offset({ 1, 1 }), 6);
    EXPECT_EQ(t.LineOfOffset(0).line, -1);
    EXPECT_EQ(t.LineOfOffset(5).line, 0); // the start of line 2 counts as line 1
    EXPECT_EQ(t.LineOfOffset(6).line, 1);
    // The one selected character, B, is replaced by "xy", and the returned caret column is 1 + 2 =
    // 3.
    TextCaret c = t.InsertAtCaret("xy", { 0, 1 }, 1);
    EXPECT_EQ(t.Lines, (std::vector<std::string> { "AxyC", "DEF" }));
    EXPECT_EQ(c.column, 3);
    // With nothing selected at the start of the second line, both lines stay as they were and
    // "new" becomes a third line.
    t.InsertAtCaret("new", { 1, 0 });
    EXPECT_EQ(t.Lines, (std::vector<std::string> { "AxyC", "DEF", "new" }));
    KeywordText empty;
    empty.InsertAtCaret("first", { 0, 0 });
    EXPECT_EQ(empty.Lines, std::vector<std::string> { "first" });
}

struct SelectionCase {
    const char* name;
    std::vector<std::string> lines;
    TextCaret caret;
    int selected; // counted with two characters per line break
    std::vector<std::string> expected;
    TextCaret after;
};

class InsertOverSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(InsertOverSelection, ReplacesTheWholeSelection)
{
    const SelectionCase& c = GetParam();
    KeywordText t = Text(c.lines);
    const TextCaret after = t.InsertAtCaret(",5.", c.caret, c.selected);
    EXPECT_EQ(t.Lines, c.expected);
    EXPECT_EQ(after.line, c.after.line);
    EXPECT_EQ(after.column, c.after.column);
}

// WithinALine: from column 6, the two characters ",x" go, giving "(ERR-S" + ",5." + ")" with the
// caret at 6 + 3 = 9. OverThreeLines: 0 + 2 + 6 + 2 + 2 = 12 reaches the end of "(B", so only "(C"
// is left after the joined line.
INSTANTIATE_TEST_SUITE_P(Cases, InsertOverSelection, ::testing::Values(
    SelectionCase { "WithinALine", { "(ERR-S,x)", "(ERR-T" }, { 0, 6 }, 2, { "(ERR-S,5.)", "(ERR-T" }, { 0, 9 } },
    // "S,x)" CR LF "(ERR-" : the rest of the last line joins the first.
    SelectionCase { "OverALineBreak", { "(ERR-S,x)", "(ERR-T" }, { 0, 5 }, 11, { "(ERR-,5.T" }, { 0, 8 } },
    SelectionCase { "OverThreeLines", { "(A", "middle", "(B", "(C" }, { 0, 2 }, 12, { "(A,5.", "(C" }, { 0, 5 } },
    SelectionCase { "ToTheEndOfTheText", { "(A", "(B" }, { 0, 1 }, 5, { "(,5." }, { 0, 4 } },
    // A selection ending on the line break stops at the end of its line.
    SelectionCase { "EndingInsideTheLineBreak", { "(A", "(B" }, { 0, 1 }, 2, { "(,5.", "(B" }, { 0, 4 } }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeywordText, CaseFormatKeepsTheLineBreaksOfASelection)
{
    // The middle piece is empty; every mode keeps it, so the count and order of the lines stay the
    // same.
    const std::vector<std::string> pieces { "dATA of", "", "u-235 AND pu-239" };
    EXPECT_EQ(FormatCaseLines(pieces, CaseMode::Upper), (std::vector<std::string> { "DATA OF", "", "U-235 AND PU-239" }));
    EXPECT_EQ(FormatCaseLines(pieces, CaseMode::Lower), (std::vector<std::string> { "data of", "", "u-235 and pu-239" }));
    // One sentence over the selection; every line starts a word.
    EXPECT_EQ(FormatCaseLines(pieces, CaseMode::Sentence), (std::vector<std::string> { "Data of", "", "u-235 and pu-239" }));
    // Proper capitalises each letter that starts a word and lowers the rest, so "pu-239" becomes
    // "Pu-239".
    EXPECT_EQ(FormatCaseLines(pieces, CaseMode::Proper), (std::vector<std::string> { "Data Of", "", "U-235 And Pu-239" }));
    // Sentence skips the leading empty line and capitalises the first letter of the text.
    EXPECT_EQ(FormatCaseLines({ "", "first" }, CaseMode::Sentence), (std::vector<std::string> { "", "First" }));
}

TEST(KeywordText, CharactersTheFileCannotHold)
{
    // é, ≤ and α have no place in code page 1251; Cyrillic letters and ASCII have.
    const std::string typed = "Cross sections \xCE\xB1\xE2\x89\xA4" "1 caf\xC3\xA9 \xD0\xA9 \xCE\xB1 \xF0\x9F\x99\x82";
    // Each refused character comes back whole, as its UTF-8 bytes, in the order typed; splitting
    // the literal keeps the digit after a hex escape out of that escape.
    EXPECT_EQ(UnwritableCharacters(typed),
        (std::vector<std::string> { "\xCE\xB1", "\xE2\x89\xA4", "\xC3\xA9", "\xF0\x9F\x99\x82" }));
    // WithoutUnwritable removes only the refused characters, so the blanks that stood around them
    // remain.
    EXPECT_EQ(WithoutUnwritable(typed), "Cross sections 1 caf \xD0\xA9  ");
    EXPECT_TRUE(UnwritableCharacters("plain ASCII, \xD0\x96").empty());
    // The message is kCannotBeWritten followed by the characters, joined with single blanks.
    EXPECT_EQ(UnwritableMessage({ "\xC3\xA9", "\xCE\xB1" }), std::string(kCannotBeWritten) + "\xC3\xA9 \xCE\xB1");
}

TEST(KeywordText, CompressFollowsTheAuthorFlag)
{
    KeywordText plain = Text({ "  A  b\tc  ", "last  " });
    // Without author mode, leading blanks go, each run of blanks or tabs becomes a single blank,
    // and only the last line loses its trailing blank.
    plain.Compress(false);
    EXPECT_EQ(plain.Lines, (std::vector<std::string> { "A b c ", "last" }));
    KeywordText authors = Text({ "a.b. smith and c. jones" });
    authors.AuthorMode = true;
    authors.Compress(true);
    // In author mode the names get capitals, the blanks after initials are removed, the word "and"
    // becomes ", ", and the whole list is put in parentheses.
    EXPECT_EQ(authors.Lines.front(), "(A.B.Smith, C.Jones)");
}

} // namespace
