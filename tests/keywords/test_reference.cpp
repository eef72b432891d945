// The reference rules on a small dictionary: the type list, the fields each
// type offers, dates, the composed reference and its messages, the data
// library, the REFERENCE, REL-REF and MONIT-REF lines, and real references of
// the shared library read back and composed again.
#include "exfor/keywords/reference.h"

#include "exfor/base/memorydocument.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/dictionaries/sqlitedb.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/keywords/codedinfo.h"

#include "keywords/referencedictionary.h"

#include <map>

using namespace exfor;

namespace {

// The question text expected when an obsolete journal code is chosen; only the first recorded
// question is compared with it.
const char* const kObsoleteQuestion = "OBS code not to be used on EXFOR exchange file. Continue to insert?";

// The composer is given the address of the base's store, so it reads the small test dictionary.
// LoadTypes runs in SetUp only after the base has prepared that store, so every test starts with
// the type list loaded.
class Reference : public testutil::ReferenceDictionary {
protected:
    void SetUp() override
    {
        testutil::ReferenceDictionary::SetUp();
        composer.LoadTypes();
    }
    testutil::ScriptedMessages messages;
    ReferenceComposer composer { &store };
    KeywordText memo;
};

TEST_F(Reference, TypeListSkipsTheDataLibraryTypesAndBooksUseTheirOwnDictionary)
{
    std::vector<std::string> codes;
    for (const ReferenceType& t : composer.types())
        codes.push_back(t.Code + ":" + std::to_string(t.DictNum) + ":" + t.Display);
    EXPECT_EQ(codes, (std::vector<std::string> { "B:207:Book", "C:7:Conference", "J:5:Journal",
                         "R:6:Report other than progress report", "T:0:Thesis or dissertation",
                         "Q:9:A type of no known dictionary" }));
    // The fourth entry is the one selected first (J in the full dictionary, where A comes before B).
    EXPECT_EQ(composer.types()[kInitialReferenceType].Code, "R");
    EXPECT_EQ(composer.codeNames(5), (std::vector<std::string> { "XJ/A - Test Journal A", "XOLD - Old test journal" }));
    // Report names are cut to 20 characters: the code is read up to " -".
    EXPECT_EQ(composer.codeNames(6), (std::vector<std::string> { "XREP- - Test laborat", "XREP-L- - Test labor" }));
    // The thesis type has dictionary 0, so it offers no code names.
    EXPECT_TRUE(composer.codeNames(0).empty());
}

struct FieldsCase {
    // Dictionary number of the type: 0 for a thesis, 5 journals, 6 reports, 207 books.
    int dictNum;
    // Whether the code box is still empty; with dictionaries 5 and 207 New Record stays off until
    // a code is there.
    bool boxEmpty;
    bool code, volume, author, number, newRecord;
};

class ReferenceFieldsTable : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReferenceFieldsTable, FollowTheTypesDictionary)
{
    const FieldsCase& c = GetParam();
    const ReferenceFields f = ReferenceFieldsFor(c.dictNum, c.boxEmpty);
    EXPECT_EQ(f.Code, c.code);
    EXPECT_EQ(f.Volume, c.volume);
    EXPECT_EQ(f.Author, c.author);
    EXPECT_EQ(f.Number, c.number);
    EXPECT_EQ(f.NewRecord, c.newRecord);
}

// Trace: a journal (5) offers code and volume, and a report (6) adds its number. A thesis (0)
// offers only the author and allows New Record even with the box empty.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceFieldsTable, ::testing::Values(
    FieldsCase { 0, true, false, false, true, false, true },
    FieldsCase { 5, true, true, true, false, false, false },
    FieldsCase { 5, false, true, true, false, false, true },
    FieldsCase { 6, false, true, true, false, true, true },
    FieldsCase { 207, true, true, true, false, false, false }));

struct DateCase {
    const char* typed;
    // Expected normalised date, or null when the input must be refused.
    const char* date; // null: "Error in Date field"
};

class ReferenceDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ReferenceDate, GetsItsCentury)
{
    const DateCase& c = GetParam();
    const std::optional<std::string> d = NormaliseReferenceDate(c.typed);
    if (c.date)
        EXPECT_EQ(d, std::optional<std::string>(c.date)) << c.typed;
    else
        EXPECT_EQ(d, std::nullopt) << c.typed;
}

// Two-digit years of 41 and above get 19 and those up to 40 get 20, so 41 is 1941 and 40 is 2040.
// Four digits such as 9912 or 0305 become a year and month, while 1994 stays as it is. Eight
// digits are kept, spaces are trimmed, and letters or a single digit fail.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceDate, ::testing::Values(
    DateCase { "1", nullptr }, DateCase { "x5", nullptr }, DateCase { "", nullptr }, DateCase { "4x", nullptr },
    DateCase { "41", "1941" }, DateCase { "40", "2040" }, DateCase { "94", "1994" }, DateCase { "85", "1985" },
    DateCase { "9912", "199912" }, DateCase { "0305", "200305" }, DateCase { "1994", "1994" },
    DateCase { "20050314", "20050314" }, DateCase { " 1999 ", "1999" }));

struct ComposeCase {
    const char* name;
    const char* type;
    const char* code;
    const char* volume;
    const char* issue;
    const char* page;
    const char* number;
    const char* author;
    const char* date;
    // Expected reference, or null when Compose must fail and leave it empty.
    const char* reference; // null: nothing composed
    std::vector<std::string> errors;
    // Answers given in turn to the questions the composer asks; their count must equal the number
    // of questions asked.
    std::vector<Answer> answers = {};
};

class ReferenceCompose : public Reference, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(ReferenceCompose, BuildsTheReferenceOrSaysWhyNot)
{
    const ComposeCase& c = GetParam();
    const ReferenceType* type = composer.typeOf(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    messages.answers.assign(c.answers.begin(), c.answers.end());
    // The input puts date before author and number, unlike the case's field order, so each case
    // lists volume, issue, page, number, author, date.
    const ReferenceInput in { type->Code, type->DictNum, c.code, c.volume, c.issue, c.page, c.date, c.author, c.number };
    EXPECT_EQ(composer.Compose(in, &messages), c.reference != nullptr) << c.name;
    // succeeded() and reference() must agree with the return value: a failure leaves the reference
    // empty.
    EXPECT_EQ(composer.succeeded(), c.reference != nullptr);
    EXPECT_EQ(composer.reference(), c.reference ? c.reference : "") << c.name;
    EXPECT_EQ(messages.errors, c.errors) << c.name;
    EXPECT_EQ(messages.questions.size(), c.answers.size()) << c.name;
    if (!c.answers.empty()) {
        EXPECT_EQ(messages.questions[0], kObsoleteQuestion);
    }
}

// Traces: the issue is written in parentheses, as in (2), and a typed 94 becomes 1994. A report's
// number is joined to its code, as in XREP-123. A blank number is refused. A thesis puts the
// author where a code would be.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceCompose, ::testing::Values(
    ComposeCase { "journal", "J", "XJ/A", "50", "2", "1234", "", "", "94", "J,XJ/A,50,(2),1234,1994", {} },
    ComposeCase { "journal from the list", "J", "XJ/A - Test Journal A", "50", "", "1234", "", "", "1994",
        "J,XJ/A,50,1234,1994", {} },
    ComposeCase { "journal typed in lower case", "J", " xj/a ", "", "", "17", "", "", "2001", "J,XJ/A,,17,2001", {} },
    ComposeCase { "conference without volume", "C", "94XCONF", "", "", "123", "", "", "1994", "C,94XCONF,,123,1994", {} },
    ComposeCase { "book", "B", "XBOOK", "", "", "", "", "", "2006", "B,XBOOK,,2006", {} },
    ComposeCase { "report", "R", "XREP-", "", "", "", "123", "", "1999", "R,XREP-123,1999", {} },
    ComposeCase { "report from its cut name", "R", "XREP-L- - Test labor", "", "", "7", "12", "", "1999",
        "R,XREP-L-12,7,1999", {} },
    // A report's part is a field of its own, as the library writes it: INDC(CCP)-456,(1),341.
    ComposeCase { "report with volume", "R", "XREP-", "2", "", "", "123", "", "1999", "R,XREP-123,(2),1999", {} },
    ComposeCase { "report with part", "R", "XREP-", "", "3", "45", "123", "", "1999", "R,XREP-123,(3),45,1999", {} },
    ComposeCase { "report without number", "R", "XREP-", "", "", "", " ", "", "1999", nullptr, { kNumberFieldIsNeed } },
    ComposeCase { "thesis", "T", "", "", "", "", "", "J.SMITH", "1995", "T,J.SMITH,1995", {} },
    ComposeCase { "thesis with pages", "T", "", "", "", "120", "", "J.SMITH", "95", "T,J.SMITH,120,1995", {} },
    ComposeCase { "short date", "J", "XJ/A", "50", "", "1", "", "", "1", nullptr, { kErrorInDateField } },
    ComposeCase { "date not a number", "T", "", "", "", "", "", "J.SMITH", "x5", nullptr, { kErrorInDateField } },
    ComposeCase { "unknown typed code", "J", "NOPE", "1", "", "1", "", "", "1994", nullptr, { kCodeDoesNotExist } },
    // A list entry that is not found says nothing.
    ComposeCase { "unknown list entry", "J", "NOPE - No journal", "1", "", "1", "", "", "1994", nullptr, {} },
    ComposeCase { "empty code", "C", "", "", "", "1", "", "", "1994", nullptr, { kCodeDoesNotExist } },
    ComposeCase { "type of no known dictionary", "Q", "XJ/A", "1", "", "1", "", "", "1994", nullptr, {} },
    ComposeCase { "obsolete journal declined", "J", "XOLD", "3", "", "4", "", "", "1960", nullptr, {}, { Answer::No } },
    ComposeCase { "obsolete journal accepted", "J", "XOLD", "3", "", "4", "", "", "1960", "J,XOLD,3,4,1960", {},
        { Answer::Yes } }));

TEST_F(Reference, ReportCodesAreTheLongestKnownPrefix)
{
    // The longest code known to the dictionary wins, so XREP-L-12 gives XREP-L- rather than XREP-.
    EXPECT_EQ(composer.ReportCodeOf("XREP-L-12"), "XREP-L-");
    EXPECT_EQ(composer.ReportCodeOf("XREP-123"), "XREP-");
    // Unknown series: up to the first hyphen, as without a dictionary.
    EXPECT_EQ(composer.ReportCodeOf("JAERI-M-5624"), "JAERI-");
    // Without a store the same first-hyphen rule applies, and parentheses stay part of the code.
    EXPECT_EQ(ReferenceComposer(nullptr).ReportCodeOf("INDC(NDS)-334"), "INDC(NDS)-");
    // In these examples a text that is a known code gives an empty search text, while free words
    // are returned to search the names with.
    EXPECT_EQ(composer.SearchText(6, "XREP-"), "");
    EXPECT_EQ(composer.SearchText(6, "laboratory"), "laboratory");
    // A type without dictionary searches the journals.
    EXPECT_EQ(composer.SearchText(0, "xj/a"), "");
}

TEST_F(Reference, ReferenceLinesAndDoi)
{
    // The reference is wrapped in parentheses and the DOI is trimmed and written on its own #doi:
    // line after it. A DOI of spaces writes no line.
    AddReferenceRecord(memo, "J,XJ/A,50,1234,1994", " 10.9999/xj.50.1234 ");
    AddReferenceRecord(memo, "T,J.SMITH,1995", "  ");
    // An empty DOI is refused and adds nothing; a given one is appended as the next line.
    EXPECT_FALSE(AddDoiRecord(memo, ""));
    EXPECT_TRUE(AddDoiRecord(memo, "10.1/x"));
    EXPECT_EQ(memo.Lines, (std::vector<std::string> { "(J,XJ/A,50,1234,1994)", "#doi:10.9999/xj.50.1234", "(T,J.SMITH,1995)",
                              "#doi:10.1/x" }));
}

TEST_F(Reference, RelatedReferenceLines)
{
    RelatedReferenceRules rules(store);
    EXPECT_EQ(rules.relationNames(),
        (std::vector<std::string> { "A - Reference with which data agree", "R - Reference from which data were used" }));
    // Empty input gives the empty-code message, and a bare unknown code is named upper-cased. An
    // unknown shown name returns nothing silently, so only two errors are recorded.
    EXPECT_EQ(rules.Relation("", messages), std::nullopt);
    EXPECT_EQ(rules.Relation("z", messages), std::nullopt);
    EXPECT_EQ(rules.Relation("z - Not a relation", messages), std::nullopt); // said nothing
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kRelRefCodeIsEmpty, "RELREF Code Z does not exist" }));
    // A shown name typed in lower case still resolves to its upper-case code.
    EXPECT_EQ(rules.Relation("r - Reference from which data were used", messages), std::optional<std::string>("R"));

    // Step by step: the open line, then the pieces inside it.
    ASSERT_TRUE(rules.AddRelation(" a ", memo, messages));
    AppendPiece(memo, SubaccessionPiece(" 12345002 "));
    // The author is recased: a.smith becomes A.Smith.
    AppendPiece(memo, AuthorPiece(" a.smith "));
    EXPECT_EQ(memo.Lines, std::vector<std::string> { "(A,12345002,A.Smith," });
    KeywordText empty;
    // On an empty memo the piece starts a line of its own.
    AppendPiece(empty, SubaccessionPiece("12345002"));
    EXPECT_EQ(empty.Lines, std::vector<std::string> { "12345002," });

    const std::string piece = ReferencePiece("12345002", "a.smith", "J,XJ/A,50,1234,1994");
    EXPECT_EQ(RelatedReferenceRules::Line("R", piece), "(R,12345002,A.Smith,J,XJ/A,50,1234,1994)");
    // An empty subaccession leaves an empty field. Capitals follow the start, spaces and hyphens,
    // so lu han-lin+ becomes Lu Han-Lin+.
    EXPECT_EQ(RelatedReferenceRules::Line("D", ReferencePiece("", "lu han-lin+", "J,CNP,6,76,1984")), "(D,,Lu Han-Lin+,J,CNP,6,76,1984)");
}

TEST_F(Reference, MonitorHeadingsWithoutDataTypesAreTheMonitorValues)
{
    MonitorReferenceRules rules(store);
    // With no data types in the dictionary, the list holds the monitor values and no
    // uncertainties.
    EXPECT_EQ(rules.headingNames(), (std::vector<std::string> { "MONIT - Normalization value for reaction given under MONITOR",
                                        "MONIT1 - 1st normalization value, see MONITOR" }));
    EXPECT_EQ(rules.Heading("monit1", messages), std::optional<std::string>("MONIT1"));
    EXPECT_EQ(rules.Heading("NOHEAD", messages), std::nullopt);
    EXPECT_EQ(messages.errors, std::vector<std::string> { "Code NOHEAD does not exist" });
    // Only the code before " - " goes into the heading record ((MONIT).
    ASSERT_TRUE(rules.AddHeading("MONIT - Normalization value", memo, messages));
    EXPECT_EQ(memo.Lines, std::vector<std::string> { "((MONIT)" });

    const std::string piece = ReferencePiece("12345002", "A.SMITH", "J,XJ/A,50,1234,1994");
    EXPECT_EQ(MonitorReferenceRules::Line("MONIT", piece), "((MONIT)12345002,A.Smith,J,XJ/A,50,1234,1994)");
    // With no heading the line is just the piece in parentheses.
    EXPECT_EQ(MonitorReferenceRules::Line("", piece), "(12345002,A.Smith,J,XJ/A,50,1234,1994)");
}

TEST_F(Reference, MonitorHeadingsFollowTheDataTypesWhenTheDatabaseHasThem)
{
    // The store is closed first and reopened after the data types are written through a separate
    // connection, so the rules are built from the edited file; the inner scope ends that
    // connection before the reopen.
    store.CloseStore();
    {
        SqliteDb db;
        ASSERT_TRUE(db.open(path, false).ok);
        ASSERT_TRUE(db.exec("UPDATE Dictionary024 SET DataType='1', DataSubtype='1' WHERE Code IN ('EN-NRM','MONIT-ERR');"
                            "UPDATE Dictionary024 SET DataType='1', DataSubtype='2' WHERE Code='MONIT';"
                            "UPDATE Dictionary024 SET DataType='1' WHERE Code='MONIT1';")
                        .ok);
    }
    ASSERT_TRUE(store.OpenStore(path).ok);
    // Subtype 2 and a missing subtype are left out, and so are uncertainties.
    EXPECT_EQ(MonitorReferenceRules(store).headingNames(),
        std::vector<std::string> { "EN-NRM - Incident projectile energy used for normalization" });
}

// Data library references are composed from a library code, two further fields and a date.
TEST_F(Reference, DataLibraryReferences)
{
    LibraryComposer library(store);
    EXPECT_EQ(library.names(), (std::vector<std::string> { "XLIB- - Test evaluated library", "XOLDLIB- - Obsolete test library" }));
    // The date recorded in the dictionary for the library.
    EXPECT_EQ(library.DateOf("XLIB- - Test evaluated library"), "202212");

    // With no date typed, the library's own date 202212 is used; the result begins with type 3 and
    // the code joined to the version.
    ASSERT_TRUE(library.Compose({ "xlib-", "2.1", "9237", "" }, messages));
    EXPECT_EQ(library.reference(), "3,XLIB-2.1,9237,202212");
    // A typed date 2006 takes the place of the library's date, and the empty third field stays
    // empty.
    ASSERT_TRUE(library.Compose({ "XLIB- - Test evaluated library", "VII.0", "", "2006" }, messages));
    // As the library writes them: (,,3,ENDF/B-VII.0,,2006) and ((MONIT1),,3,ENDF/B-V,,1986).
    EXPECT_EQ(MonitorReferenceRules::Line("", ReferencePiece("", "", library.reference())), "(,,3,XLIB-VII.0,,2006)");
    EXPECT_EQ(MonitorReferenceRules::Line("MONIT1", ReferencePiece("", "", library.reference())), "((MONIT1),,3,XLIB-VII.0,,2006)");

    // An unknown code fails, is reported, and clears the reference composed before.
    EXPECT_FALSE(library.Compose({ "NOLIB", "", "", "" }, messages));
    EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeDoesNotExist });
    EXPECT_TRUE(library.reference().empty());
    messages.answers = { Answer::No };
    // The obsolete library asks a question without the OBS prefix of the journal question, and
    // answering No composes nothing.
    EXPECT_FALSE(library.Compose({ "XOLDLIB-", "1", "", "" }, messages));
    EXPECT_EQ(messages.questions, std::vector<std::string> { "Code not to be used on EXFOR exchange file. Continue to insert?" });
    EXPECT_EQ(library.SearchText("evaluated"), "evaluated");
    EXPECT_EQ(library.SearchText("xlib-"), "");
}

struct RebuildCase {
    const char* coded;
    // Whether the rebuilt text equals the reference without its outer parentheses.
    bool identical;
    // Label of the first difference found, empty when identical.
    const char* problem;
    // Text the composer gives back, empty when the reference cannot be read into it.
    const char* rebuilt;
};

class ReferenceRebuildTable : public ::testing::TestWithParam<RebuildCase> {};

// Real references of the shared library (and a few made wrong on purpose).
TEST_P(ReferenceRebuildTable, ReadsBackIntoTheComposer)
{
    const RebuildCase& c = GetParam();
    // Built with no store, so the rebuild works from the built-in types alone.
    ReferenceComposer composer(nullptr);
    composer.LoadTypes();
    const ReferenceRebuild b = RebuildReference(c.coded, composer);
    EXPECT_EQ(b.identical, c.identical) << c.coded;
    EXPECT_EQ(b.problem, c.problem) << c.coded;
    EXPECT_EQ(b.rebuilt, c.rebuilt) << c.coded;
}

// Two-digit-year dates come back with their century, and an empty volume of a report is dropped. A
// lower-case code is rebuilt in capitals but counts as different. Multi-part references and type 3
// give nothing back.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRebuildTable, ::testing::Values(
    RebuildCase { "(J,PR,174,(4),1147,1968)", true, "", "J,PR,174,(4),1147,1968" },
    RebuildCase { "(J,YK,,(5/49),13,1982)", true, "", "J,YK,,(5/49),13,1982" },
    RebuildCase { "(J,BAP,8,60(R7),1963)", true, "", "J,BAP,8,60(R7),1963" },
    RebuildCase { "(C,77NBS,,156,197703)", true, "", "C,77NBS,,156,197703" },
    RebuildCase { "(R,INDC(NDS)-334,39,199505)", true, "", "R,INDC(NDS)-334,39,199505" },
    RebuildCase { "(S,EANDC-50-S,(2),(136),1965)", true, "", "S,EANDC-50-S,(2),(136),1965" },
    RebuildCase { "(B,NEUT.RES,,2006)", true, "", "B,NEUT.RES,,2006" },
    RebuildCase { "(T,SAKAKURA,1949)", true, "", "T,SAKAKURA,1949" },
    RebuildCase { "(W,BRANDENBERGER,6801)", false, "date written with its century", "W,BRANDENBERGER,196801" },
    RebuildCase { "(J,PR,89,1165,5303)", false, "date written with its century", "J,PR,89,1165,195303" },
    RebuildCase { "(R,CEA-R-4634,,7411)", false, "empty field dropped", "R,CEA-R-4634,197411" },
    RebuildCase { "(J,ZP/A,302,4,323,8110)", false, "more fields than the type's layout", "" },
    RebuildCase { "((R,CU-189,1959)=(T,DESJARDINS,1959))", false, "multi-part reference", "" },
    RebuildCase { "(3,ENDF/B-VII.0,,2006)", false, "type 3 not offered by the composer", "" },
    RebuildCase { "(J,PR)", false, "too few fields", "" },
    RebuildCase { "(J,PR,1,2,19xx)", false, "last field is no date", "" },
    RebuildCase { "(R,NOHYPHEN,1970)", false, "report without number", "" },
    RebuildCase { "(J,pr,1,2,1970)", false, "code not in upper case", "J,PR,1,2,1970" }));

// Each part separated by = comes back without its parentheses; a single reference gives one part.
TEST(ReferenceParts, SplitsReferencesGivenInSeveralPublications)
{
    EXPECT_EQ(ReferenceParts("((R,ANL-76-90,333,197606)=(C,76ANL,,333,197606))"),
        (std::vector<std::string> { "R,ANL-76-90,333,197606", "C,76ANL,,333,197606" }));
    EXPECT_EQ(ReferenceParts("(J,NSE,68,128,1978)"), std::vector<std::string> { "J,NSE,68,128,1978" });
}

// Every REFERENCE of the shared library, and the real dictionary.
class ReferenceCorpus : public ::testing::Test {
protected:
    // Gathers the REFERENCE coded strings from the BIB sections of every file of the shared
    // library.
    static std::vector<CodedString> References()
    {
        std::vector<CodedString> refs;
        const KeywordLookup lookup = BuiltinKeywordLookup();
        for (const std::string& file : testutil::CorpusFiles()) {
            const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(file));
            for (CodedString& s : BibCodedStrings(doc, ScanStructure(doc, lookup)))
                if (s.keyword == "REFERENCE")
                    refs.push_back(std::move(s));
        }
        return refs;
    }
};

TEST_F(ReferenceCorpus, NineInTenRebuildAsTheyStand)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    ReferenceComposer composer(nullptr);
    composer.LoadTypes();
    int total = 0, identical = 0;
    std::map<std::string, int> kinds;
    for (const CodedString& s : References()) {
        ++total;
        const ReferenceRebuild b = RebuildReference(s.text, composer);
        if (b.identical)
            ++identical;
        else
            ++kinds[b.problem];
        // Any text the rebuild gives back must itself parse.
        if (b.identical || !b.rebuilt.empty()) {
            EXPECT_EQ(ParseReference(b.rebuilt, composer).ok, true) << b.rebuilt;
        }
    }
    // Measured on the 385 entries: 501 of 559; the others are multi-part
    // references, dates of two-digit years, two empty page fields and one
    // issue without its parentheses.
    EXPECT_GE(total, 559);
    EXPECT_GE(identical, 501);
    // At least 89 in 100 must be identical: 501 of 559 gives 50100 against 49751.
    EXPECT_GE(identical * 100, total * 89);
    // No reference may fail for the layout label.
    EXPECT_EQ(kinds.count("layout differs"), 0u);
    EXPECT_LE(kinds["multi-part reference"], 21);
    EXPECT_LE(kinds["more fields than the type's layout"] + kinds["empty field dropped"], 3);
}

TEST_F(ReferenceCorpus, TheRealDictionaryHoldsTheirCodes)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_SHARED(testutil::CorpusDir());
    testutil::TempDir dir("kestrel-reference-real");
    const std::string db = (dir.path() / "d4acc1.db").string();
    // Builds the real dictionary into a SQLite file in a temporary directory, then opens it as the
    // store.
    ASSERT_TRUE(BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()), db).status.ok);
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(db).ok);
    ReferenceComposer composer(&store);
    composer.LoadTypes();
    // The built-in list is the one of the real dictionary.
    ASSERT_EQ(composer.types().size(), StandardReferenceTypes().size());
    for (std::size_t k = 0; k < composer.types().size(); ++k) {
        EXPECT_EQ(composer.types()[k].Code, StandardReferenceTypes()[k].Code);
        EXPECT_EQ(composer.types()[k].DictNum, StandardReferenceTypes()[k].DictNum);
    }
    // With the real dictionary, index kInitialReferenceType selects the journal type.
    EXPECT_EQ(composer.types()[kInitialReferenceType].Code, "J");

    int looked = 0;
    std::vector<std::string> unknown;
    for (const CodedString& s : References())
        for (const std::string& part : ReferenceParts(s.text)) {
            const ParsedReference p = ParseReference(part, composer);
            // Parts that do not parse and types with no dictionary, such as a thesis, have no code
            // to look up.
            if (!p.ok || p.input.DictNum == 0)
                continue;
            ++looked;
            // With no messages object nothing is shown; on failure code() holds the code that was
            // tried.
            if (!composer.ResolveCode(p.input.DictNum, p.input.CodeText, nullptr))
                unknown.push_back(composer.code());
        }
    // Multi-part references are split first, so more parts are looked up than references were
    // read.
    EXPECT_GE(looked, 561);
    // Two journals that came after this dictionary (Frontiers in Physics, in Chemistry).
    EXPECT_EQ(unknown, (std::vector<std::string> { "FRPH", "FRCH" }));
}

} // namespace
