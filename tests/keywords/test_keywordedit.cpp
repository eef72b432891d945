// "CURRENT EDIT": a block read back into its dialog's lines, the dialog that
// edits each keyword, and what the command does wherever the caret stands.
#include "exfor/keywords/keywordedit.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// A named case: the records of one block as they stand in the file, and the lines ReadBlock should
// give back to the dialog.
struct ReadCase {
    const char* name;
    std::vector<std::string> records;
    std::vector<std::string> lines;
};

class ReadBlockCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBlockCases, OneLinePerRecord)
{
    // Reads from record 1 through lineCount, that is the whole block, with both ends counted from
    // 1 and included.
    const MemoryDocument doc = Doc(GetParam().records);
    EXPECT_EQ(ReadBlock(doc, 1, doc.lineCount()), GetParam().lines);
}

// The TITLE record's text ends at 11 + 17 = 28 characters; 38 blanks bring it to 66, so the
// identification starts in column 67.
const std::string kPadTo66 = std::string(66 - 28, ' ');

// Beyond dropping the identification, the cases show that the keyword field goes, a pointer in
// column 11 stays at the front of its line, a lone empty record gives no lines, and a record that
// holds another keyword is kept whole.
INSTANTIATE_TEST_SUITE_P(Cases, ReadBlockCases, ::testing::Values(
    // The identification of columns 67-79 goes; the blanks before it stay for the composer to compress.
    ReadCase { "IdentificationDropped",
        { "TITLE      Cross sections of" + kPadTo66 + "1234500100003", "           Fe-56(n,p)" + std::string(45, ' ') + "1234500100004" },
        { "Cross sections of" + kPadTo66, "Fe-56(n,p)" + std::string(45, ' ') } },
    ReadCase { "CodedFirstRecord", { "INSTITUTE  (1ZZZABC,2YYYDEF)" }, { "(1ZZZABC,2YYYDEF)" } },
    // A flag in column 80 keeps the identification: the text no longer ends in digits.
    ReadCase { "FlaggedRecordKeepsItsIdentification", { "TITLE      Text" + std::string(51, ' ') + "1234500100003C" },
        { "Text" + std::string(51, ' ') + "1234500100003C" } },
    ReadCase { "PointerInColumn11", { "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)", "          2(26-FE-56(N,P)25-MN-56,,SIG)" },
        { "1(26-FE-56(N,G)26-FE-57,,SIG)", "2(26-FE-56(N,P)25-MN-56,,SIG)" } },
    ReadCase { "TabsExpandedAsOpening", { "COMMENT\tText\tmore" }, { "Text       more" } },
    // Text that ends in such digits before column 79 is the compiler's.
    ReadCase { "DigitsEndingTheTextStay", { "REFERENCE  (J,BAS,76,888,2012)", "           #doi:10.3103/S1062873812080205",
        "STATUS     (TABLE) Table I of J,PRL,107,032502,201107" },
        { "(J,BAS,76,888,2012)", "#doi:10.3103/S1062873812080205", "STATUS     (TABLE) Table I of J,PRL,107,032502,201107" } },
    ReadCase { "EmptySingleRecord", { "COMMENT          " }, {} },
    ReadCase { "EmptyRecordsOfALongerBlockStay", { "COMMENT", "           text" }, { "", "text" } }),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST(KeywordEdit, AuthorParenthesesAndPointers)
{
    // StripAuthorParentheses drops trailing blanks and the outer pair of parentheses, even when
    // the two parentheses sit on different lines.
    std::vector<std::string> one { "(A.Smith,B.Jones)   " };
    StripAuthorParentheses(one);
    EXPECT_EQ(one, std::vector<std::string> { "A.Smith,B.Jones" });
    std::vector<std::string> two { "(A.Smith,", "B.Jones)" };
    StripAuthorParentheses(two);
    EXPECT_EQ(two, (std::vector<std::string> { "A.Smith,", "B.Jones" }));

    // HasPointer looks at column 11 after the keyword field; INC-SOURCE fills ten columns and its
    // column 11 is the opening parenthesis, so it has no pointer.
    EXPECT_TRUE(HasPointer("REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)"));
    EXPECT_FALSE(HasPointer("REACTION   (26-FE-56(N,G)26-FE-57,,SIG)"));
    EXPECT_FALSE(HasPointer("INC-SOURCE(D-T)"));
    // KeepsPointer holds only when the record had a pointer and the edited first line still begins
    // with it.
    EXPECT_TRUE(KeepsPointer(true, { "1(26-FE-56(N,G)26-FE-57,,SIG)" }));
    EXPECT_FALSE(KeepsPointer(true, { "(26-FE-56(N,G)26-FE-57,,SIG)" })); // the compiler took it out
    EXPECT_FALSE(KeepsPointer(false, { "1(26-FE-56(N,G)26-FE-57,,SIG)" }));
}

TEST(KeywordEdit, CaptionsOfTheEditDialogs)
{
    // A keyword with an edit dialog gives a caption, which may be empty; any other keyword, or a
    // prefix such as TITL, gives no value.
    const std::pair<const char*, const char*> captions[] = {
        { "TITLE", "Title Edit" }, { "AUTHOR", "Author List Edit" }, { "INSTITUTE", "Institute edit" },
        { "INC-SOURCE", "Inc-source edit" }, { "RESULT", "Result edit" }, { "COMMENT", "Comment Edit" },
        { "INC-SPECT", "Inc-spect Edit" }, { "REFERENCE", "RREFERENCE Edit" }, { "FACILITY", "Facility Description" },
        { "REACTION", "REACTION Edit" }, { "HISTORY", "" }, { "DECAY-DATA", "" }, { "LEVEL-PROP", "" },
    };
    for (const auto& [keyword, caption] : captions) {
        ASSERT_TRUE(EditCaption(keyword).has_value()) << keyword;
        EXPECT_EQ(*EditCaption(keyword), caption) << keyword;
    }
    for (const char* none : { "ENDBIB", "COVARIANCE", "EMS-SEC", "TITL" })
        EXPECT_FALSE(EditCaption(none).has_value()) << none;
}

// The trailing comments number each record from 1, the numbering that PlanCurrentEdit and the
// cases below use.
std::vector<std::string> Entry()
{
    return { "ENTRY            12345   20120309",           // 1
        "SUBENT        12345001   20120309",                 // 2
        "BIB                  3          5",                 // 3
        "TITLE      Cross sections",                         // 4
        "           of iron",                                // 5
        "AUTHOR     (A.Smith,B.Jones)",                      // 6
        "COVARIANCE Given in a file",                        // 7
        "           more",                                   // 8
        "ENDBIB               5",                            // 9
        "NOCOMMON             0          0",                 // 10
        "ENDSUBENT            8",                            // 11
        "SUBENT        12345002   20120309",                 // 12
        "BIB                  1          1",                 // 13
        "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)",           // 14
        "ENDBIB               1",                            // 15
        "COMMON               1          3",                 // 16
        "EN", "MEV", "1.",                                   // 17-19
        "ENDCOMMON            3",                            // 20
        "DATA                 1          1",                 // 21
        "DATA", "MB", "2.",                                  // 22-24
        "ENDDATA              3",                            // 25
        "ENDSUBENT           13",                            // 26
        "ENDENTRY             2" };                          // 27
}

struct PlanCase {
    const char* name;
    int line;
    EditTarget::Kind kind;
    const char* keywordOrMessage;
    std::vector<std::string> lines;
    // blockStart 0 and blockEnd -1 are the defaults for cases that plan no keyword block.
    int blockStart = 0, blockEnd = -1;
    bool pointer = false;
};

class PlanCases : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanCases, WhatTheCommandDoesAtTheCaret)
{
    const MemoryDocument doc = Doc(Entry());
    // ScanStructure lists the subentries, CursorContext places record c.line in that list, and
    // PlanCurrentEdit then chooses what the command opens.
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const PlanCase& c = GetParam();
    const EditTarget t = PlanCurrentEdit(doc, list, CursorContext(list, c.line), c.line);
    EXPECT_EQ(t.kind, c.kind);
    // The sample is well formed, so no case should carry a question.
    EXPECT_TRUE(t.question.empty()) << t.question;
    if (c.kind == EditTarget::Kind::Notice) {
        EXPECT_EQ(t.message, c.keywordOrMessage);
    }
    if (c.kind == EditTarget::Kind::Keyword) {
        EXPECT_EQ(t.keyword, c.keywordOrMessage);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_EQ(t.blockStart, c.blockStart);
        EXPECT_EQ(t.blockEnd, c.blockEnd);
        EXPECT_EQ(t.pointerFlag, c.pointer);
        EXPECT_FALSE(t.emptyBlock);
    }
}

// Note builds a case that ends in a notice, Section one that opens the COMMON or DATA editor, and
// Block one that edits a keyword block from its first record to its last.
PlanCase Note(const char* name, int line, const char* message) { return { name, line, EditTarget::Kind::Notice, message, {}, 0, -1, false }; }
PlanCase Section(const char* name, int line, EditTarget::Kind kind) { return { name, line, kind, "", {}, 0, -1, false }; }
PlanCase Block(const char* name, int line, const char* keyword, std::vector<std::string> lines, int first, int last, bool pointer = false)
{
    return { name, line, EditTarget::Kind::Keyword, keyword, std::move(lines), first, last, pointer };
}

// The caret may stand on any record of a block: on the second TITLE record the plan still covers
// records 4 to 5. A continuation of COVARIANCE gives kEditNotProvided because that keyword has no
// edit caption, and NOCOMMON opens the COMMON editor just as a record inside COMMON does.
INSTANTIATE_TEST_SUITE_P(Cases, PlanCases, ::testing::Values(
    Note("OutsideEverySubentry", 1, kSelectPositionForEditing),
    Note("OnSubent", 2, kEditNotProvided),
    Note("OnBib", 3, kEditNotProvided),
    Note("OnEndBib", 9, kEditNotProvided),
    Note("OnEndSubent", 11, kEditNotProvided),
    Block("TitleFromItsSecondRecord", 5, "TITLE", { "Cross sections", "of iron" }, 4, 5),
    Block("AuthorWithoutParentheses", 6, "AUTHOR", { "A.Smith,B.Jones" }, 6, 6),
    Note("AKeywordWithoutDialog", 8, kEditNotProvided),
    Block("ReactionWithPointer", 14, "REACTION", { "1(26-FE-56(N,G)26-FE-57,,SIG)" }, 14, 14, true),
    Section("NoCommon", 10, EditTarget::Kind::Common),
    Section("InCommon", 18, EditTarget::Kind::Common),
    Section("InData", 23, EditTarget::Kind::Data)),
    [](const ::testing::TestParamInfo<PlanCase>& p) { return std::string(p.param.name); });

TEST(KeywordEdit, ASubentryWithAProblemAsksFirst)
{
    // DATA is never closed, so CheckSubentry finds a problem in the only subentry.
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "DATA                 1          1",
        "EN", "MEV", "1.", "ENDSUBENT" }); // no ENDDATA
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const EditTarget t = PlanCurrentEdit(doc, list, CursorContext(list, 3), 3);
    ASSERT_EQ(t.kind, EditTarget::Kind::Keyword);
    EXPECT_EQ(t.lines, std::vector<std::string> { "T" });
    const std::string problem = CheckSubentry(list.Items.front()).Text;
    ASSERT_FALSE(problem.empty());
    // The keyword edit is still planned, and the question puts the subentry's problem before
    // kContinueEditQuestion, on a line of its own.
    EXPECT_EQ(t.question, problem + "\n" + kContinueEditQuestion);
}

} // namespace
