// The coded frame's rules on a small dictionary: resolving the box's text,
// status questions, and what New Code, Add to String and Add put in the text.
#include "exfor/keywords/codedframe.h"

#include "dictionaries/smalldictionary.h"

using namespace exfor;

namespace {

class CodedFrame : public testutil::SmallDictionary {
protected:
    // Each call builds fresh rules over the fixture's store and its "MthdTbl" table. The keyword
    // defaults to METHOD; passing "ERR-ANALYS" turns on the error-analysis behaviour tested below.
    CodedFrameRules Rules(const char* keyword = "METHOD") { return CodedFrameRules(store, *store.table("MthdTbl"), keyword); }
    // Records the errors and questions the rules raise, and hands out the scripted answers in
    // `answers` in the order the questions come.
    testutil::ScriptedMessages messages;
    // The keyword's text, which NewCode, AddToString and AddErrorCode write into, one string per
    // record.
    KeywordText memo;
};

// One typed box text, whether it resolves to a dictionary code, and what `code()` holds
// afterwards, found or not.
struct ResolveCase {
    const char* text;
    bool found;
    const char* code;
};

class CodedFrameResolve : public CodedFrame, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(CodedFrameResolve, ListEntryOrTypedCode)
{
    CodedFrameRules rules = Rules();
    const ResolveCase& c = GetParam();
    EXPECT_EQ(rules.ResolveCode(c.text, &messages), c.found) << c.text;
    EXPECT_EQ(rules.code(), c.code);
    // A failed look-up reports exactly one error, kCodeDoesNotExist, and a successful one reports
    // none.
    EXPECT_EQ(messages.errors, c.found ? std::vector<std::string> {} : std::vector<std::string> { kCodeDoesNotExist });
    if (c.found) {
        // On success the table's current row is the resolved code, so its "Code" column reads back
        // the same value.
        EXPECT_EQ(rules.table().value("Code"), std::optional<std::string>(c.code));
    }
}

// A typed code is trimmed and upper-cased ("  activ  " gives ACTIV). An unknown or empty text
// fails but still leaves the typed text in `code()`.
INSTANTIATE_TEST_SUITE_P(Cases, CodedFrameResolve, ::testing::Values(
    ResolveCase { "TOF - Time-of-flight", true, "TOF" },
    ResolveCase { "  activ  ", true, "ACTIV" },
    // A list entry's code is taken as it stands, not upper-cased.
    ResolveCase { "tof - Time-of-flight", false, "tof" },
    ResolveCase { "TOFX", false, "TOFX" },
    ResolveCase { "", false, "" }));

TEST_F(CodedFrame, NamesComeInTableOrder)
{
    // The list keeps the table's row order, not alphabetical order, and an extinct code is still
    // offered.
    EXPECT_EQ(Rules().names(), (std::vector<std::string> { "ACTIV - Activation", "TOF - Time-of-flight", "EXTME - Extinct method" }));
}

TEST_F(CodedFrame, NewCodeAndAddToStringBuildOneParenthesis)
{
    CodedFrameRules rules = Rules();
    // On empty text NewCode writes the resolved code as a new record, "(ACTIV)".
    ASSERT_TRUE(rules.NewCode("ACTIV - Activation", memo, messages));
    memo.AddRecord("Free text.");
    // The caret on the free text line: the code goes to the first line with a ")".
    ASSERT_TRUE(rules.AddToString("tof", memo, TextCaret { 1, 3 }, messages));
    // The typed "tof" is upper-cased and put before the closing parenthesis with a comma, so the
    // record grows rather than a new one starting.
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(ACTIV,TOF)", "Free text." }));

    // A code that does not resolve reports the error and adds no record.
    EXPECT_FALSE(rules.NewCode("NOPE", memo, messages));
    EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeDoesNotExist });
    EXPECT_EQ(memo.Lines.size(), 2u);
}

TEST_F(CodedFrame, DuplicateAndDoubtfulCodesAsk)
{
    CodedFrameRules rules = Rules();
    // The answers are used in turn: No and Yes for the two duplicate questions, then No and Yes
    // for the two extinct-code questions. The first NewCode asks nothing because the text is still
    // empty.
    messages.answers = { Answer::No, Answer::Yes, Answer::No, Answer::Yes };
    ASSERT_TRUE(rules.NewCode("TOF", memo, messages));
    rules.NewCode("TOF", memo, messages); // No to the duplicate
    EXPECT_EQ(memo.Lines, std::vector<std::string> { "(TOF)" });
    rules.NewCode("TOF", memo, messages); // Yes
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(TOF)", "(TOF)" }));

    // An extinct code asks about its status before anything else.
    EXPECT_FALSE(rules.NewCode("EXTME", memo, messages));
    EXPECT_TRUE(rules.NewCode("EXTME", memo, messages));
    EXPECT_EQ(memo.Lines.back(), "(EXTME)");
    const std::string extinct = "Code is no longer applied, but valid for older data sets. Continue to insert?";
    // One question is asked per call after the first, so four questions in all, each answered from
    // `answers` in turn.
    EXPECT_EQ(messages.questions,
        (std::vector<std::string> { kCodeAlreadyEntered, kCodeAlreadyEntered, extinct, extinct }));
}

TEST_F(CodedFrame, ErrorAnalysisLeavesTheParenthesisOpen)
{
    CodedFrameRules rules = Rules("ERR-ANALYS");
    EXPECT_TRUE(rules.isErrorAnalysis());
    ASSERT_TRUE(rules.AddErrorCode("ACTIV - Activation", memo, messages));
    // The error code is written without its closing parenthesis: "(ACTIV".
    EXPECT_EQ(memo.Lines, std::vector<std::string> { "(ACTIV" });
}

// The button states expected for a keyword and a box text.
struct ButtonCase {
    const char* keyword;
    const char* text;
    bool newCode, addToString, add;
};

class CodedFrameButtons : public CodedFrame, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CodedFrameButtons, FollowTheBoxText)
{
    const ButtonCase& c = GetParam();
    CodedFrameRules rules = Rules(c.keyword);
    const CodedButtons b = rules.OnTextChanged(c.text);
    EXPECT_EQ(b.NewCode, c.newCode);
    EXPECT_EQ(b.AddToString, c.addToString);
    EXPECT_EQ(b.Add, c.add);
    // AfterFill turns all three buttons off, whatever the keyword and text.
    const CodedButtons after = rules.AfterFill();
    EXPECT_FALSE(after.NewCode || after.AddToString || after.Add);
}

// For METHOD, a non-blank text enables New Code and Add to String but never Add; text of blanks
// only counts as empty. For ERR-ANALYS only Add follows the text.
INSTANTIATE_TEST_SUITE_P(Cases, CodedFrameButtons, ::testing::Values(
    ButtonCase { "METHOD", "TOF", true, true, false },
    ButtonCase { "METHOD", "  ", false, false, false },
    ButtonCase { "ERR-ANALYS", "X", false, false, true },
    ButtonCase { "ERR-ANALYS", "", false, false, false }));

TEST_F(CodedFrame, SearchStartsFromTextThatIsNoCode)
{
    CodedFrameRules rules = Rules();
    // A list entry gives no search text; any other text is trimmed. Neither case reports an error.
    EXPECT_EQ(rules.SearchText("TOF - Time-of-flight"), "");
    EXPECT_EQ(rules.SearchText(" flight "), "flight");
    EXPECT_EQ(rules.SearchText(""), "");
    EXPECT_TRUE(messages.errors.empty());
}

} // namespace
