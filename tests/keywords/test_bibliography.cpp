// The rules of the TITLE, AUTHOR, EXP-YEAR, HISTORY, STATUS and FLAG dialogs,
// on a small dictionary of history and status codes, and the lines they build
// set against the records of the real library.
#include "exfor/keywords/bibliography.h"

#include "exfor/base/codepage.h"
#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/compose.h"
#include "exfor/dictionaries/dictionarybuild.h"

#include "dictionaries/smalldictionary.h"
#include "support/testutil.h"

#include <cctype>
#include <filesystem>
#include <map>

using namespace exfor;

namespace {

// The literals in this file are UTF-8, while the rules take Windows-1251 text.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

KeywordText Memo(std::vector<std::string> lines)
{
    KeywordText t;
    t.Lines = std::move(lines);
    return t;
}

// Holds three dictionaries, as the ENDTRANS count of 3 says: 2, 15 for history codes and 16 for
// status codes; each ENDDICTION carries its dictionary's record count.
std::string BibTransmission()
{
    std::string t;
    auto r = [&t](std::string_view body, char flag = ' ') { t += testutil::TransRecord(body, flag); };
    r("TRANS             9127     202212");
    r("DICTION              2     202212 Information identifiers");
    r("STATUS     (Status)                             X 1");
    r("ENDDICTION           1          0");
    r("DICTION             15     202212 History");
    r("A          (Altered)         Important alterations");
    r("C          (Compiled)        Compiled at the data center");
    r("ENDDICTION           2          0");
    r("DICTION             16     202212 Status");
    r("APRVD      (Approved by author)");
    r("DEP        (Data dependent on other data)");
    // This is the flagged status code; in SubaccessionRecordTakesTheStatusCode it draws a question
    // before it is used.
    r("OLDST      (Old status)", 'X');
    r("ENDDICTION           3          0");
    r("ENDTRANS             0          3");
    return t;
}

class BibliographyRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DictionaryBuildReport built = BuildDictionaryDatabase(BibTransmission(), path);
        ASSERT_TRUE(built.status.ok) << built.status.message;
        ASSERT_TRUE(store.OpenStore(path).ok);
        // History() dereferences store.table("HistTbl"), so the table has to be opened here first.
        ASSERT_TRUE(store.openTable("HistTbl").ok);
    }
    // Each call builds a fresh rules object over the open table, so no state carries from one call
    // to the next.
    HistoryRules History() { return HistoryRules(*store.table("HistTbl")); }
    CodedFrameRules StatusRules() { return CodedFrameRules(store, *store.table("StTbl"), "STATUS"); }

    testutil::TempDir temp { "kestrel-bibliography" };
    std::string path = (temp.path() / "d4acc1.db").string();
    TDtMd store;
    // The tests set answers ahead of time and read the errors and questions the rules raised.
    testutil::ScriptedMessages messages;
};

// TITLE ---------------------------------------------------------------------

struct TitleCase {
    const char* name;
    TitleInput in;
    bool defined;
    std::vector<std::string> records; // all blocks OK writes, composed
};

class TitleOk : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleOk, CheckAndBlocks)
{
    const TitleCase& c = GetParam();
    // Only inputs that TitleDefined accepts go on to build requests; a refused input stops the
    // test here.
    EXPECT_EQ(TitleDefined(c.in), c.defined) << c.name;
    if (!c.defined)
        return;
    std::vector<std::string> records;
    for (const KeywordRequest& r : TitleRequests(c.in, InsertOption::Subentry001)) {
        // Every request carries the insert option it was asked for, and none of them is in author
        // mode.
        EXPECT_EQ(r.option, InsertOption::Subentry001);
        EXPECT_FALSE(r.authorMode);
        ComposeInput in;
        in.keyword = r.keyword;
        in.lines = r.lines;
        in.noTitle = c.in.noTitle; // the launcher passes it to every block
        for (const std::string& rec : ComposeRecords(in))
            records.push_back(rec);
    }
    EXPECT_EQ(records, c.records) << c.name;
}

// A TitleInput holds title lines, comment lines and the NO TITLE flag. In "no title with comment",
// for example, the title text "Ignored" is dropped, and the blocks are TITLE "No Title" followed
// by the COMMENT text.
INSTANTIATE_TEST_SUITE_P(Cases, TitleOk, ::testing::Values(
    TitleCase { "title", { { "Cross sections" }, {}, false }, true, { "TITLE      Cross sections" } },
    TitleCase { "nothing", { {}, {}, false }, false, {} },
    TitleCase { "nothing, no title", { {}, {}, true }, false, {} },
    // The COMMENT frame is hidden without NO TITLE: an empty TITLE is refused.
    TitleCase { "hidden comment only", { {}, { "Seen" }, false }, false, {} },
    TitleCase { "no title with comment", { { "Ignored" }, { "Thesis without a title." }, true }, true,
        { "TITLE      No Title", "COMMENT    Thesis without a title." } },
    // No empty COMMENT block, which could replace an existing COMMENT by nothing.
    TitleCase { "no title, title text only", { { "Hidden" }, {}, true }, true, { "TITLE      No Title" } }),
    [](const ::testing::TestParamInfo<TitleCase>& p) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'; for example, "nothing, no title" becomes "nothing__no_title".
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// AUTHOR --------------------------------------------------------------------

struct TransliterationCase {
    const char* cyrillic; // UTF-8 here, Windows-1251 for the rule
    std::string latin;
};

class Transliteration : public ::testing::TestWithParam<TransliterationCase> {};

TEST_P(Transliteration, LetterByLetter)
{
    EXPECT_EQ(TransliterateCyrillic(Cp(GetParam().cyrillic)), GetParam().latin) << GetParam().cyrillic;
}

// The capital hard and soft signs give the byte 0x91, while the lowercase ones give an apostrophe.
// The literal is split after "\x91" because a hex escape would otherwise swallow following hex
// digits such as the E of "EYuYa".
INSTANTIATE_TEST_SUITE_P(Cases, Transliteration, ::testing::Values(
    TransliterationCase { "Щука", "Shchuka" },
    TransliterationCase { "Объезд", "Ob'ezd" },
    TransliterationCase { "Жуков Ю.А., Цой Х.", "Zhukov Yu.A., Tsoy Kh." },
    TransliterationCase { "абвгдежзийклмнопрстуфхцчшщъыьэюя", "abvgdezhziyklmnoprstufkhtschshshch'y'eyuya" },
    TransliterationCase { "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGDEZhZIYKLMNOPRSTUFKhTsChShShch\x91" "Y\x91" "EYuYa" },
    // Yo, Latin letters, digits and signs stay as they are.
    TransliterationCase { "Ёлкин, J.Smith (2)", Cp("Ё") + "lkin, J.Smith (2)" },
    TransliterationCase { "", "" }));

TEST(Author, ConvertReplacesEveryLine)
{
    // The memo mixes Cyrillic and Latin lines; every line is converted, and the Latin line comes
    // back unchanged.
    KeywordText memo = Memo({ Cp("(А.Щукин,"), "J.Smith,", Cp("Б.Объездов)") });
    TransliterateLines(memo);
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(A.Shchukin,", "J.Smith,", "B.Ob'ezdov)" }));
}

struct CollaborationCase {
    std::vector<std::string> lines;
    const char* name;
    bool added;
    std::vector<std::string> expected;
};

class Collaboration : public ::testing::TestWithParam<CollaborationCase> {};

TEST_P(Collaboration, GoesIntoTheParenthesis)
{
    const CollaborationCase& c = GetParam();
    KeywordText memo = Memo(c.lines);
    EXPECT_EQ(AddCollaboration(c.name, memo), c.added);
    EXPECT_EQ(memo.Lines, c.expected);
}

// With an empty memo, the name becomes a line of its own without parentheses. Otherwise it is
// added after a comma before the closing parenthesis of the last line, or at the end of that line
// when there is none. The name is trimmed first, so " CERN " goes in as "CERN".
INSTANTIATE_TEST_SUITE_P(Cases, Collaboration, ::testing::Values(
    CollaborationCase { {}, kDefaultCollaboration, true, { "nTOF Collaboration" } },
    CollaborationCase { { "(A.Smith,B.Jones)" }, kDefaultCollaboration, true, { "(A.Smith,B.Jones,nTOF Collaboration)" } },
    CollaborationCase { { "(A.Smith,", "B.Jones)" }, " CERN ", true, { "(A.Smith,", "B.Jones,CERN)" } },
    CollaborationCase { { "(A.Smith," }, "CERN", true, { "(A.Smith,CERN" } },
    // A blank name would leave a lone comma in the list.
    CollaborationCase { { "(A.Smith)" }, "   ", false, { "(A.Smith)" } }));

TEST(Author, CollaborationKeepsItsSpellingInTheAuthorList)
{
    KeywordText memo = Memo({ "(a.smith, b.jones)" });
    ASSERT_TRUE(AddCollaboration(kDefaultCollaboration, memo));
    // Composing makes the initials capital and drops the blank after the comma, as in "a.smith,
    // b.jones" becoming "A.Smith,B.Jones", yet "nTOF Collaboration" keeps its case and its inner
    // blank.
    ComposeInput in { "AUTHOR", memo.Lines, false, true, false, false };
    EXPECT_EQ(ComposeRecords(in), std::vector<std::string> { "AUTHOR     (A.Smith,B.Jones,nTOF Collaboration)" });
}

// EXP-YEAR ------------------------------------------------------------------

struct YearCase {
    const char* text;
    bool enabled;
    const char* line;
};

class Year : public ::testing::TestWithParam<YearCase> {};

TEST_P(Year, RecordOfFourCharacters)
{
    const YearCase& c = GetParam();
    // The enabled check and the add agree on every text. The memo already holds "(1984)", so an
    // accepted year is appended as a second line.
    EXPECT_EQ(YearRecordEnabled(c.text), c.enabled) << c.text;
    KeywordText memo = Memo({ "(1984)" });
    EXPECT_EQ(AddYearRecord(c.text, memo), c.enabled);
    std::vector<std::string> expected { "(1984)" };
    if (c.enabled)
        expected.push_back(c.line);
    EXPECT_EQ(memo.Lines, expected) << c.text;
}

// The text is trimmed, and its first four characters make the year. "19851" gives "(1985)", and
// texts shorter than four characters are refused.
INSTANTIATE_TEST_SUITE_P(Cases, Year, ::testing::Values(
    YearCase { "19851", true, "(1985)" },
    YearCase { "  1985 ", true, "(1985)" },
    YearCase { "1984", true, "(1984)" }, // no duplicate test
    YearCase { "198", false, "" },
    YearCase { "  198  ", false, "" },
    YearCase { "", false, "" }));

// HISTORY -------------------------------------------------------------------

TEST(History, DateAsYyyymmdd)
{
    EXPECT_EQ(HistoryDate({ 2007, 11, 5 }), "20071105");
    EXPECT_EQ(HistoryDate({ 2024, 12, 31 }), "20241231");
    // The year is not padded: 999 gives seven characters, while month and day always take two
    // digits.
    EXPECT_EQ(HistoryDate({ 999, 1, 9 }), "9990109");
}

struct HistoryResolveCase {
    const char* text;
    bool found;
    const char* code;
    bool error;
};

class HistoryResolve : public BibliographyRules, public ::testing::WithParamInterface<HistoryResolveCase> {};

TEST_P(HistoryResolve, ListEntrySilentTypedCodeLoud)
{
    const HistoryResolveCase& c = GetParam();
    HistoryRules rules = History();
    KeywordText memo;
    EXPECT_EQ(rules.NewCode(c.text, { 2007, 11, 5 }, memo, messages), c.found) << c.text;
    EXPECT_EQ(rules.code(), c.code);
    EXPECT_EQ(messages.errors, c.error ? std::vector<std::string> { kCodeDoesNotExist } : std::vector<std::string> {});
    EXPECT_EQ(memo.Lines, c.found ? std::vector<std::string> { "(20071105" + std::string(c.code) + ")" } : std::vector<std::string> {});
}

// Text with " - " is a list entry: its code is kept as typed, and a missing code fails silently,
// so "c - Compiled" fails in lowercase. A bare typed code is trimmed and upper-cased, and a
// missing one reports kCodeDoesNotExist, as "z" does.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryResolve, ::testing::Values(
    HistoryResolveCase { "C - Compiled at the data center", true, "C", false },
    HistoryResolveCase { " a ", true, "A", false },
    HistoryResolveCase { "Z - Nothing", false, "Z", false },
    HistoryResolveCase { "c - Compiled", false, "c", false },
    HistoryResolveCase { "z", false, "Z", true }));

TEST_F(BibliographyRules, HistoryListsTheDictionaryAndAsksBeforeADuplicate)
{
    HistoryRules rules = History();
    const std::vector<std::string> names = rules.names();
    // The list holds the two codes of dictionary 15, A first and C second.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(StartsWith(names[1], "C - ")) << names[1];
    EXPECT_FALSE(HistoryRules::NewCodeEnabled(""));
    EXPECT_TRUE(HistoryRules::NewCodeEnabled("C"));

    KeywordText memo;
    ASSERT_TRUE(rules.NewCode(names[1], { 2007, 11, 5 }, memo, messages));
    // The same code on the same date asks a question. The first answer, No, still lets NewCode
    // return true but adds no line; the second answer, Yes, adds the duplicate.
    messages.answers = { Answer::No, Answer::Yes };
    EXPECT_TRUE(rules.NewCode("C", { 2007, 11, 5 }, memo, messages));
    EXPECT_EQ(memo.Lines, std::vector<std::string> { "(20071105C)" });
    rules.NewCode("C", { 2007, 11, 5 }, memo, messages);
    // Another day is no duplicate.
    rules.NewCode("C", { 2007, 11, 6 }, memo, messages);
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(20071105C)", "(20071105C)", "(20071106C)" }));
    EXPECT_EQ(messages.questions, (std::vector<std::string> { kCodeAlreadyEntered, kCodeAlreadyEntered }));
}

// STATUS --------------------------------------------------------------------

struct SourceCase {
    DataSource source;
    int number;
    bool numberShown;
    const char* text;
};

class Source : public ::testing::TestWithParam<SourceCase> {};

TEST_P(Source, InformationAfterTheLastLine)
{
    const SourceCase& c = GetParam();
    // An AUTHOR source shows no number, so the 7 never appears in its text.
    EXPECT_EQ(SourceNumberShown(c.source), c.numberShown);
    EXPECT_EQ(SourceInformation(c.source, c.number), c.text);
    KeywordText empty;
    // An empty memo gets the information as its only line; otherwise it goes after a blank at the
    // end of the last line.
    AddSourceInformation(c.source, c.number, empty);
    EXPECT_EQ(empty.Lines, std::vector<std::string> { c.text });
    KeywordText coded = Memo({ "(APRVD)", "(CURVE)" });
    AddSourceInformation(c.source, c.number, coded);
    EXPECT_EQ(coded.Lines, (std::vector<std::string> { "(APRVD)", "(CURVE) " + std::string(c.text) }));
}

INSTANTIATE_TEST_SUITE_P(Cases, Source, ::testing::Values(
    SourceCase { DataSource::Author, 7, false, "Data were obtained from AUTHOR" },
    SourceCase { DataSource::Figure, 3, true, "Data were obtained from Fig. 3" },
    SourceCase { DataSource::Table, 2, true, "Data were obtained from TABLE 2" },
    SourceCase { DataSource::Table, 200, true, "Data were obtained from TABLE 200" }));

struct SubaccessionCase {
    const char* subentry;
    std::vector<std::string> lines;
    TextCaret caret;
    bool added;
    std::vector<std::string> expected;
};

class Subaccession : public ::testing::TestWithParam<SubaccessionCase> {};

TEST_P(Subaccession, AddedToTheString)
{
    const SubaccessionCase& c = GetParam();
    testutil::ScriptedMessages m;
    KeywordText memo = Memo(c.lines);
    EXPECT_EQ(AddSubaccessionToString(c.subentry, memo, c.caret, m), c.added) << c.subentry;
    EXPECT_EQ(m.errors, c.added ? std::vector<std::string> {} : std::vector<std::string> { kIncorrectSubentryNumber });
    EXPECT_EQ(memo.Lines, c.expected);
}

// The subentry is trimmed and upper-cased, as "d1234002" shows, and added to the parenthesis after
// a comma. Seven or nine characters are refused with kIncorrectSubentryNumber and leave the memo
// as it was. An empty memo gets a new "(12345002)" line.
INSTANTIATE_TEST_SUITE_P(Cases, Subaccession, ::testing::Values(
    SubaccessionCase { "12345002", { "(APRVD)" }, { 0, 3 }, true, { "(APRVD,12345002)" } },
    SubaccessionCase { "1234500", { "(APRVD)" }, { 0, 3 }, false, { "(APRVD)" } },
    SubaccessionCase { "123450021", { "(APRVD)" }, { 0, 3 }, false, { "(APRVD)" } },
    SubaccessionCase { "d1234002", { "(DEP)", "Free text" }, { 1, 2 }, true, { "(DEP,D1234002)", "Free text" } },
    SubaccessionCase { " 12345002 ", {}, { 0, 0 }, true, { "(12345002)" } }));

TEST(SubaccessionButtons, WantEightCharacters)
{
    EXPECT_FALSE(SubaccessionEnabled("1234567"));
    EXPECT_FALSE(SubaccessionEnabled(" 1234567  "));
    EXPECT_TRUE(SubaccessionEnabled("12345678"));
    // The buttons need at least eight characters after trimming, so nine enable them, although the
    // add then refuses nine.
    EXPECT_TRUE(SubaccessionEnabled("123456789"));
}

TEST_F(BibliographyRules, SubaccessionRecordTakesTheStatusCode)
{
    CodedFrameRules status = StatusRules();
    KeywordText memo;
    // The code is taken from a list entry or, as "dep" shows, from typed text that is then
    // upper-cased.
    ASSERT_TRUE(NewSubaccessionRecord(status, "DEP - Data dependent on other data", "12345003", memo, messages));
    // No duplicate test and no length test for the record.
    ASSERT_TRUE(NewSubaccessionRecord(status, "dep", "12345003x", memo, messages));
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(DEP,12345003)", "(DEP,12345003X)" }));
    EXPECT_TRUE(messages.questions.empty());

    EXPECT_FALSE(NewSubaccessionRecord(status, "NOSUCH", "12345003", memo, messages));
    EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeDoesNotExist });
    messages.answers = { Answer::No, Answer::Yes };
    // The flagged OLDST asks first: No returns false and adds nothing, Yes adds the record. That
    // makes the two questions counted below.
    EXPECT_FALSE(NewSubaccessionRecord(status, "OLDST", "12345003", memo, messages));
    EXPECT_TRUE(NewSubaccessionRecord(status, "OLDST", "12345003", memo, messages));
    EXPECT_EQ(memo.Lines.size(), 3u);
    EXPECT_EQ(memo.Lines.back(), "(OLDST,12345003)");
    EXPECT_EQ(messages.questions.size(), 2u);
}

// FLAG ----------------------------------------------------------------------

struct FlagCase {
    int value;
    const char* comment;
    const char* line;
    int next;
};

class Flag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flag, LineAndNextValue)
{
    const FlagCase& c = GetParam();
    KeywordText memo = Memo({ "(1.) First." });
    EXPECT_EQ(AddFlag(c.value, c.comment, memo), c.next);
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(1.) First.", c.line }));
}

// The line is "(N.) " followed by the comment, with the blank kept even when the comment is empty.
// The returned next value is one more, but never above 1000.
INSTANTIATE_TEST_SUITE_P(Cases, Flag, ::testing::Values(
    FlagCase { 3, "", "(3.) ", 4 },
    FlagCase { 1, "Data taken from graph", "(1.) Data taken from graph", 2 },
    FlagCase { 1000, "Last", "(1000.) Last", 1000 }));

// The real library ----------------------------------------------------------

// The BIB records of a file by keyword: each record's text from column 12,
// continuation records under the keyword before them.
std::multimap<std::string, std::string> BibTexts(const std::string& file)
{
    std::multimap<std::string, std::string> out;
    bool bib = false;
    std::string keyword;
    const std::string text = testutil::ReadText(file);
    for (std::string_view line : SplitLines(text)) {
        // Columns 1 to 10, trimmed, hold the keyword; a blank head marks a continuation record.
        const std::string_view head = Trim(SubstrSafe(line, 0, 10));
        if (head == "BIB") {
            bib = true;
        } else if (head == "ENDBIB") {
            bib = false;
        } else if (bib) {
            if (!head.empty())
                keyword = std::string(head);
            // Columns 12 to 66 hold the text. Equal keys keep their insertion order in a multimap,
            // so continuation lines stay in file order.
            out.emplace(keyword, std::string(TrimRight(SubstrSafe(line, 11, 55))));
        }
    }
    return out;
}

// The leading parenthesis of a text, "" when it does not start with one.
std::string Parenthesis(std::string_view text)
{
    if (text.empty() || text[0] != '(' || text.find(')') == std::string_view::npos)
        return {};
    // The parenthesis ends at the first ')', so "(3.) x (y)" gives "(3.)".
    return std::string(text.substr(0, text.find(')') + 1));
}

TEST(BibliographyLibrary, DialogsBuildTheRecordsTheLibraryHolds)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_SHARED(testutil::CorpusDir());
    testutil::TempDir temp { "kestrel-bibliography-real" };
    const std::string db = (temp.path() / "d4acc1.db").string();
    // The database is built from the full dictionary transmission, not the small one of the
    // fixture.
    ASSERT_TRUE(BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()), db).status.ok);
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(db).ok);
    ASSERT_TRUE(store.openTable("HistTbl").ok);
    HistoryRules history(*store.table("HistTbl"));
    CodedFrameRules status(store, *store.table("StTbl"), "STATUS");
    testutil::ScriptedMessages messages;

    int histories = 0, subaccessions = 0, years = 0, flags = 0;
    for (const std::string& file : testutil::CorpusFiles()) {
        for (const auto& [keyword, text] : BibTexts(file)) {
            const std::string coded = Parenthesis(text);
            KeywordText memo;
            // Eleven characters are "(", eight date digits, one code and ")", and the digit check
            // keeps other parenthesized texts out. For "(20071105C)", the year comes from
            // positions 1 to 4, the month from 5 and 6, the day from 7 and 8, and the code from 9.
            if (keyword == "HISTORY" && coded.size() == 11 && std::isdigit(static_cast<unsigned char>(coded[1]))) {
                // (YYYYMMDDC): the date picker's day and a code of dictionary 15.
                const Date d { std::stoi(coded.substr(1, 4)), std::stoi(coded.substr(5, 2)), std::stoi(coded.substr(7, 2)) };
                ASSERT_TRUE(history.NewCode(coded.substr(9, 1), d, memo, messages)) << file << ": " << text;
                EXPECT_EQ(memo.Lines, std::vector<std::string> { coded }) << file;
                ++histories;
            } else if (keyword == "STATUS" && coded.size() > 9 && coded[coded.size() - 10] == ','
                && coded.find(',') == coded.size() - 10) {
                // (CODE,SUBENTRY): a status code and an 8-character subaccession.
                const std::string code = coded.substr(1, coded.size() - 11);
                const std::string subentry = coded.substr(coded.size() - 9, 8);
                ASSERT_TRUE(NewSubaccessionRecord(status, code, subentry, memo, messages)) << file << ": " << text;
                EXPECT_EQ(memo.Lines, std::vector<std::string> { coded }) << file;
                ++subaccessions;
            } else if (keyword == "EXP-YEAR" && coded.size() == 6) {
                ASSERT_TRUE(AddYearRecord(coded.substr(1, 4), memo));
                EXPECT_EQ(memo.Lines, std::vector<std::string> { coded }) << file;
                ++years;
            } else if (keyword == "FLAG" && coded.size() > 3 && coded[coded.size() - 2] == '.') {
                // stoi reads the leading digits and stops at the '.'; for example, "(12.)" gives
                // 12.
                const int value = std::stoi(coded.substr(1));
                // The comment is the text after the parenthesis, trimmed, as a user would type it.
                const std::string_view rest = Trim(std::string_view(text).substr(coded.size()));
                AddFlag(value, rest, memo);
                // The dialog writes one blank after the flag; some entries hold more.
                EXPECT_EQ(TrimRight(memo.Lines[0]), rest.empty() ? coded : coded + " " + std::string(rest)) << file;
                ++flags;
            }
        }
    }
    // These lower bounds stop the test from passing when the patterns match nothing in the corpus.
    EXPECT_GT(histories, 100);
    EXPECT_GT(subaccessions, 10);
    EXPECT_GE(years, 4); // the corpus holds four EXP-YEAR records of a single year
    EXPECT_GT(flags, 5);
    // No record of the library may raise an error in any dialog rule.
    EXPECT_TRUE(messages.errors.empty());
}

} // namespace
