// The experiment keywords' rules on a small dictionary: FACILITY's institute
// list and institute codes, SAMPLE's nuclide and abundance, ERR-ANALYS's
// percentages and records with its filtered headings, MISC-COL's headings;
// the institute list also against the real entries.
#include "exfor/keywords/experiment.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/sqlitedb.h"

#include "dictionaries/smalldictionary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

using namespace exfor;

namespace {

// Builds one dictionary block: a DICTION header with the number right-aligned in 11 columns and
// the title, one record per text and flag pair, and an ENDDICTION trailer carrying the record
// count. Every line goes through TransRecord.
std::string Block(int number, const char* title, const std::vector<std::pair<std::string, char>>& records)
{
    // Each header is formatted into these 80 bytes, and snprintf truncates a longer one rather
    // than writing past the buffer.
    char head[80];
    std::snprintf(head, sizeof head, "DICTION    %11d     202212 %s", number, title);
    std::string t = testutil::TransRecord(head);
    for (const auto& [body, flag] : records)
        t += testutil::TransRecord(body, flag);
    // %zu matches records.size(), which is a size_t.
    std::snprintf(head, sizeof head, "ENDDICTION %11zu          0", records.size());
    return t + testutil::TransRecord(head);
}

// Builds a small dictionary with identifiers, institutes (one flagged 'X'), facilities, data
// headings (two flagged 'O') and nuclides (one flagged 'O'). The tests below depend on these exact
// records and their order.
std::string ExperimentTransmission()
{
    std::string t = testutil::TransRecord("TRANS             9127     202212");
    t += Block(2, "Information identifiers", { { "INSTITUTE  (Institute)", ' ' } });
    t += Block(3, "Institutes", { { "1USABNL    (Brookhaven National Laboratory)", ' ' },
                                     { "1USAORL    (Oak Ridge National Laboratory)", ' ' },
                                     { "1ZZZABC    (First institute)", ' ' },
                                     { "2YYYDEF    (Second institute)", ' ' },
                                     { "2FR SAC    (CEA Saclay)", ' ' },
                                     { "3OLDINS    (Closed institute)", 'X' } });
    t += Block(18, "Facilities", { { "CYCLO      (Cyclotron)", ' ' }, { "LINAC      (Linear accelerator)", ' ' } });
    // Eleven headings, which is the recordCount the filter tests expect once the table is
    // unfiltered again.
    t += Block(24, "Data headings", { { "ANG        Angle", ' ' },
                                        { "DATA-ERR   Uncertainty of the value", ' ' },
                                        { "ERR-S      Statistical uncertainty", ' ' },
                                        { "ERR-T      Total uncertainty", ' ' },
                                        { "OLD-ERR    Retired uncertainty", 'O' },
                                        { "MISC       Miscellaneous, defined under MISC-COL", ' ' },
                                        { "MISC-ERR   Error in miscellaneous value", ' ' },
                                        { "MISC1      1st miscellaneous field", ' ' },
                                        { "MISC2      2nd miscellaneous field", ' ' },
                                        { "MISC3      3rd miscellaneous field", 'O' },
                                        { "MISC4      4th miscellaneous field", ' ' } });
    // The nuclides in this table order, so a search for "FE-5" meets 26-FE-54 before 26-FE-56.
    t += Block(227, "Nuclides", { { "    1-H-1", ' ' },
                                    { " 26-FE-54", ' ' },
                                    { " 26-FE-56", ' ' },
                                    { " 26-FE-60", 'O' },
                                    { " 92-U-235", ' ' } });
    return t + testutil::TransRecord("ENDTRANS             0          5");
}

class Experiment : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is built fresh in a temporary directory for each test, so changes made to
        // the store do not carry over.
        const DictionaryBuildReport built = BuildDictionaryDatabase(ExperimentTransmission(), path);
        ASSERT_TRUE(built.status.ok) << built.status.message;
        // A proposed heading, which the status filter never passes.
        SqliteDb db;
        ASSERT_TRUE(db.open(path, false).ok);
        ASSERT_TRUE(db.exec("UPDATE Dictionary024 SET statFlag = 'PRO' WHERE Code = 'MISC4';").ok);
        db.close();
        // The store is opened after the update, so it sees MISC4 as proposed.
        const Status opened = store.OpenStore(path);
        ASSERT_TRUE(opened.ok) << opened.message;
    }
    testutil::TempDir temp { "kestrel-experiment" };
    std::string path = (temp.path() / "d4acc1.db").string();
    TDtMd store;
    testutil::ScriptedMessages messages;
    KeywordText memo;
};

using Lines = std::vector<std::string>;

// ---- FACILITY

struct InstituteCase {
    const char* name;
    // The INSTITUTE record and any records that continue it.
    Lines block;
    // The expected codes, in order.
    Lines codes;
};

class InstituteParse : public ::testing::TestWithParam<InstituteCase> {};

// In the identification case, "INSTITUTE  (1USABNL," is 20 characters and 46 blanks follow it, so
// "(A,B) 1" starts at column 67.
TEST_P(InstituteParse, TakesTheCodesOfTheFirstParenthesis)
{
    // InstituteCodes reads the records alone, without a dictionary.
    EXPECT_EQ(InstituteCodes(GetParam().block), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstituteParse, ::testing::Values(
    InstituteCase { "two", { "INSTITUTE  (1ZZZABC,2YYYDEF)" }, { "1ZZZABC", "2YYYDEF" } },
    InstituteCase { "one", { "INSTITUTE  (1ZZZABC)" }, { "1ZZZABC" } },
    // A code with a blank inside stays whole; the list goes on past a comma at the end of a record.
    InstituteCase { "continued", { "INSTITUTE  (1USABNL,1USAORL,", "            2FR SAC)" }, { "1USABNL", "1USAORL", "2FR SAC" } },
    InstituteCase { "stops after the closing record", { "INSTITUTE  (1USABNL,1USAORL)", "           (2ZZZGEL) Geel" },
        { "1USABNL", "1USAORL" } },
    InstituteCase { "free text after", { "INSTITUTE  (1USABNL) Upton, (NY)" }, { "1USABNL" } },
    InstituteCase { "no parenthesis", { "INSTITUTE  Brookhaven, Upton" }, {} },
    // Columns 67-80 carry the record's identification, never codes.
    InstituteCase { "identification", { "INSTITUTE  (1USABNL," + std::string(46, ' ') + "(A,B) 1" }, { "1USABNL" } }),
    [](const auto& test) {
        // gtest test names allow only letters, digits and underscores, so every other character
        // becomes '_'; "free text after" becomes "free_text_after".
        std::string n = test.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// Builds one entry of two subentries: 16 lines with an INSTITUTE record, or 15 when the institute
// argument is empty and the record is left out.
Lines Entry(const char* number, const char* institute)
{
    const std::string n(number);
    Lines l = { "ENTRY            " + n + "   20120309", "SUBENT        " + n + "001   20120309", "BIB" };
    if (*institute)
        l.push_back(std::string("INSTITUTE  ") + institute);
    for (const char* r : { "TITLE      A title", "ENDBIB", "NOCOMMON", "ENDSUBENT" })
        l.emplace_back(r);
    l.push_back("SUBENT        " + n + "002   20120309");
    for (const char* r : { "BIB", "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY" })
        l.emplace_back(r);
    return l;
}

struct FacilityListCase {
    const char* institute;
    // Whether the rules list the entry's institutes instead of the dictionary's.
    bool fromEntry;
    Lines listed; // empty: the whole institute dictionary
};

class FacilityList : public Experiment, public ::testing::WithParamInterface<FacilityListCase> {};

TEST_P(FacilityList, EntryInstitutesOrTheWholeDictionary)
{
    const FacilityListCase& c = GetParam();
    const MemoryDocument doc(Entry("12345", c.institute));
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.size(), 2);
    // Institutes come from subentry index 1, the second subentry of the only entry.
    const FacilityRules rules(store, EntryInstituteCodes(doc, list, 1));
    // Only the two-code entry lists its own institutes. A single code, free text after one code,
    // or no INSTITUTE record gives the whole dictionary as "code - name", the 'X' institute
    // included.
    EXPECT_EQ(rules.listsEntryInstitutes(), c.fromEntry);
    const Lines whole = { "1USABNL - Brookhaven National Laboratory", "1USAORL - Oak Ridge National Laboratory",
        "1ZZZABC - First institute", "2YYYDEF - Second institute", "2FR SAC - CEA Saclay", "3OLDINS - Closed institute" };
    EXPECT_EQ(rules.institutes(), c.listed.empty() ? whole : c.listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FacilityList, ::testing::Values(
    FacilityListCase { "(1ZZZABC,2YYYDEF)", true, { "1ZZZABC", "2YYYDEF" } },
    FacilityListCase { "(1ZZZABC)", false, {} },
    FacilityListCase { "(1ZZZABC) Free text, (with) commas", false, {} },
    FacilityListCase { "", false, {} }));

TEST(EntryInstitutes, ComeFromTheFirstSubentryOfTheCurrentEntry)
{
    Lines text = Entry("12345", "(1ZZZABC,2YYYDEF)");
    const Lines second = Entry("22222", "(1USABNL,1USAORL,");
    text.insert(text.end(), second.begin(), second.end());
    // The second entry's list continues on the next record.
    text.insert(text.begin() + 20, "           2FR SAC)");
    const MemoryDocument doc(text);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    // Four subentries: indices 0 and 1 are in the first entry, 2 and 3 in the second, and either
    // subentry of the second entry gives that entry's codes.
    ASSERT_EQ(list.size(), 4);
    const Lines first = { "1ZZZABC", "2YYYDEF" };
    const Lines other = { "1USABNL", "1USAORL", "2FR SAC" };
    EXPECT_EQ(EntryInstituteCodes(doc, list, 1), first);
    EXPECT_EQ(EntryInstituteCodes(doc, list, 3), other);
    EXPECT_EQ(EntryInstituteCodes(doc, list, 2), other);
    EXPECT_EQ(EntryInstituteCodes(doc, list, -1), first); // no current subentry: the file's first entry
    // An empty subentry list gives no codes.
    EXPECT_TRUE(EntryInstituteCodes(doc, SubentList {}, 0).empty());
}

struct AddInstituteCase {
    const char* text;
    // Scripted answers to the question asked for the 'X' institute.
    std::vector<Answer> answers;
    bool added;
    const char* line;
    const char* error;
};

class FacilityAdd : public Experiment, public ::testing::WithParamInterface<AddInstituteCase> {};

TEST_P(FacilityAdd, ResolvesChecksAndAddsIntoTheParenthesis)
{
    const AddInstituteCase& c = GetParam();
    // No entry institutes are given, so codes are checked against the dictionary.
    FacilityRules rules(store, {});
    memo.Lines = { "(CYCLO)", "Cyclotron of the laboratory." };
    messages.answers.assign(c.answers.begin(), c.answers.end());
    // The caret on the free text: the code goes into the first parenthesis.
    EXPECT_EQ(rules.AddInstitute(c.text, memo, TextCaret { 1, 4 }, messages), c.added) << c.text;
    // The first line changes only when a code was added, and the free-text line never changes.
    EXPECT_EQ(memo.Lines, (Lines { c.line, "Cyclotron of the laboratory." }));
    EXPECT_EQ(messages.errors, *c.error ? Lines { c.error } : Lines {});
}

// Lower case is upper-cased, "code - name" keeps the code, and outer blanks go while the inner
// blank of "2FR SAC" stays. Unknown or empty text gives kInstituteCodeDoesNotExist. 3OLDINS brings
// a question and is added only on Yes, with no error either way.
INSTANTIATE_TEST_SUITE_P(Cases, FacilityAdd, ::testing::Values(
    AddInstituteCase { "1usabnl", {}, true, "(CYCLO,1USABNL)", "" },
    AddInstituteCase { "1USAORL - Oak Ridge National Laboratory", {}, true, "(CYCLO,1USAORL)", "" },
    AddInstituteCase { " 2fr sac ", {}, true, "(CYCLO,2FR SAC)", "" },
    AddInstituteCase { "NOSUCH", {}, false, "(CYCLO)", kInstituteCodeDoesNotExist },
    AddInstituteCase { "1XXXNON - an edited entry", {}, false, "(CYCLO)", kInstituteCodeDoesNotExist },
    AddInstituteCase { "", {}, false, "(CYCLO)", kInstituteCodeDoesNotExist },
    AddInstituteCase { "3OLDINS", { Answer::No }, false, "(CYCLO)", "" },
    AddInstituteCase { "3OLDINS", { Answer::Yes }, true, "(CYCLO,3OLDINS)", "" }));

TEST_F(Experiment, FacilitySearchStartsFromTextThatIsNoInstitute)
{
    FacilityRules rules(store, { "1ZZZABC", "2YYYDEF" });
    // Text that names a listed institute gives no search text, and any other text is trimmed.
    EXPECT_EQ(rules.SearchText("1USABNL - Brookhaven National Laboratory"), "");
    EXPECT_EQ(rules.SearchText(" Oak "), "Oak");
    EXPECT_EQ(rules.SearchText(""), "");
    EXPECT_TRUE(messages.errors.empty());
}

// ---- SAMPLE

struct AbundanceCase {
    const char* modifier;
    const char* value;
    const char* piece; // empty: refused with error
    const char* error;
};

// An abundance must parse as a number below one. "1" and "1.5" give kAbundanceNotNormalized, while
// "abc", "0,5" and empty text give kIncorrectAbundance. Outer blanks are dropped, ".5" is kept as
// typed, and the piece closes the record with ")".
const AbundanceCase kAbundanceCases[] = {
    { "NAT=", "1", "", kAbundanceNotNormalized },
    { "ENR=", "0.999", "ENR=0.999)", "" },
    { "NAT=", "abc", "", kIncorrectAbundance },
    { "NAT=", "1.5", "", kAbundanceNotNormalized },
    { "ENR=", " 0.95 ", "ENR=0.95)", "" },
    { "ENR=", ".5", "ENR=.5)", "" },
    { "NAT=", "0,5", "", kIncorrectAbundance },
    { "NAT=", "", "", kIncorrectAbundance },
};

// Fresh messages for each case, so one case's errors do not count in the next; the abundance check
// needs no nuclide list.
void CheckAbundance(const AbundanceCase& c)
{
    testutil::ScriptedMessages messages;
    const SampleRules rules({}, 0);
    const std::optional<std::string> piece = rules.AbundancePiece(c.modifier, c.value, messages);
    EXPECT_EQ(piece.value_or(""), c.piece) << c.value;
    EXPECT_EQ(messages.errors, *c.error ? Lines { c.error } : Lines {}) << c.value;
}

class SampleAbundance : public ::testing::TestWithParam<AbundanceCase> {};

TEST_P(SampleAbundance, IsANumberBelowOne) { CheckAbundance(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, SampleAbundance, ::testing::ValuesIn(kAbundanceCases));

struct NuclideCase {
    // The element sort passed both to LoadNuclides and to SampleRules.
    int elementSort;
    const char* text;
    const char* code;
};

class SampleNuclide : public Experiment, public ::testing::WithParamInterface<NuclideCase> {};

TEST_P(SampleNuclide, CodeOfTheBoxText)
{
    const NuclideCase& c = GetParam();
    const SampleRules rules(LoadNuclides(store, c.elementSort), c.elementSort);
    EXPECT_EQ(rules.NuclideCode(c.text), c.code) << c.elementSort << " " << c.text;
}

// With sort 0 the text is only trimmed and upper-cased, so "FE-56" stays as typed. With sort 1 a
// name resolves to its code, the text before " - " is used, a full code stays, and the unknown
// "XX-1" comes back as typed.
INSTANTIATE_TEST_SUITE_P(Cases, SampleNuclide, ::testing::Values(
    NuclideCase { 0, "26-FE-56", "26-FE-56" },
    NuclideCase { 0, " 26-fe-56 ", "26-FE-56" },
    NuclideCase { 0, "FE-56", "FE-56" },
    NuclideCase { 1, "FE-56", "26-FE-56" },
    NuclideCase { 1, "fe-56", "26-FE-56" },
    NuclideCase { 1, "u-235", "92-U-235" },
    // The first listed code holding the text, in table order.
    NuclideCase { 1, "FE-5", "26-FE-54" },
    NuclideCase { 1, "26-FE-56", "26-FE-56" },
    NuclideCase { 1, "XX-1", "XX-1" },
    NuclideCase { 1, "FE-56 - Iron", "26-FE-56" }));

TEST_F(Experiment, NuclideListFollowsElementSortAndTheStatusFilter)
{
    // The nuclide table starts closed, and LoadNuclides closes it again after reading.
    DictTable& nuclides = *store.table("IstpTbl");
    ASSERT_FALSE(nuclides.isOpen());
    // Sort 0 lists the codes as names; the 'O' nuclide 26-FE-60 is still listed here.
    const CodeList byCharge = LoadNuclides(store, 0);
    EXPECT_EQ(byCharge.Names, (Lines { "1-H-1", "26-FE-54", "26-FE-56", "26-FE-60", "92-U-235" }));
    EXPECT_EQ(byCharge.Codes, byCharge.Names);
    EXPECT_FALSE(nuclides.isOpen()); // opened for the list only

    // With ObsoleteUse off the 'O' nuclide drops out. Sort 1 names leave off the charge prefix,
    // and Codes keeps the full codes in the same order.
    store.ObsoleteUse = false;
    const CodeList byName = LoadNuclides(store, 1);
    EXPECT_EQ(byName.Names, (Lines { "H-1", "FE-54", "FE-56", "U-235" }));
    EXPECT_EQ(byName.Codes, (Lines { "1-H-1", "26-FE-54", "26-FE-56", "92-U-235" }));
}

TEST_F(Experiment, SampleRecordsFromNuclideAndAbundance)
{
    const SampleRules rules(LoadNuclides(store, 0), 0);
    // AddNuclide opens a record and AddAbundance closes it; the refused "1" leaves the record
    // untouched.
    ASSERT_TRUE(rules.AddNuclide("26-FE-56", memo));
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-56" });
    EXPECT_FALSE(rules.AddAbundance("ENR=", "1", memo, messages)); // refused: nothing changes
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-56" });
    ASSERT_TRUE(rules.AddAbundance("ENR=", "0.95", memo, messages));
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-56,ENR=0.95)" });

    // NewRecord writes a whole record. Refused calls and a blank nuclide add nothing, and only the
    // two abundance refusals report errors.
    ASSERT_TRUE(rules.NewRecord("92-U-235", "NAT=", "0.0072", memo, messages));
    EXPECT_FALSE(rules.NewRecord("92-U-235", "NAT=", "abc", memo, messages));
    EXPECT_FALSE(rules.AddNuclide("  ", memo));
    EXPECT_EQ(memo.Lines, (Lines { "(26-FE-56,ENR=0.95)", "(92-U-235,NAT=0.0072)" }));
    EXPECT_EQ(messages.errors, (Lines { kAbundanceNotNormalized, kIncorrectAbundance }));

    // The search text is empty for a known nuclide code and is otherwise the text given.
    EXPECT_EQ(rules.SearchText("26-FE-56"), "");
    EXPECT_EQ(rules.SearchText("iron"), "iron");
}

struct SampleButtonCase {
    const char* nuclide;
    const char* value;
    bool addNuclide, addAbundance, newRecord;
};

class SampleEnabling : public ::testing::TestWithParam<SampleButtonCase> {};

TEST_P(SampleEnabling, FollowsTheFields)
{
    const SampleButtonCase& c = GetParam();
    // Each add button depends on its own field and New Record on both; blank text counts as empty.
    const SampleButtons b = SampleRules::Enabled(c.nuclide, c.value);
    EXPECT_EQ(b.AddNuclide, c.addNuclide);
    EXPECT_EQ(b.AddAbundance, c.addAbundance);
    EXPECT_EQ(b.NewRecord, c.newRecord);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleEnabling, ::testing::Values(
    SampleButtonCase { "", "", false, false, false },
    SampleButtonCase { "26-FE-56", "", true, false, false },
    SampleButtonCase { "", "0.5", false, true, false },
    SampleButtonCase { "26-FE-56", "0.5", true, true, true },
    SampleButtonCase { " ", " ", false, false, false }));

// ---- ERR-ANALYS

struct PercentageCase {
    const char* value;
    const char* result; // empty: refused
    const char* error;
};

// Values above 100 are refused and 100 itself is allowed. A whole number gains a trailing point
// ("5" gives "5.") and a decimal stays as typed; each error quotes the value as it was typed.
const PercentageCase kPercentageCases[] = {
    { "150", "", "150 should be <= 100%" },
    { "5", "5.", "" },
    { "2.5", "2.5", "" },
    { "100", "100.", "" },
    { "100.01", "", "100.01 should be <= 100%" },
    { "abc", "", "Error in digital number abc" },
    { "2,5", "", "Error in digital number 2,5" },
};

// Fresh messages for each case, as in CheckAbundance.
void CheckPercentage(const PercentageCase& c)
{
    testutil::ScriptedMessages messages;
    EXPECT_EQ(Percentage(c.value, messages).value_or(""), c.result) << c.value;
    EXPECT_EQ(messages.errors, *c.error ? Lines { c.error } : Lines {}) << c.value;
}

class ErrorPercentage : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(ErrorPercentage, AtMostAHundredWithAPoint) { CheckPercentage(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, ErrorPercentage, ::testing::ValuesIn(kPercentageCases));

// A desktop whose decimal separator is a comma changes none of the answers.
TEST(ExperimentNumbers, AreReadWithAPointWhateverTheLocale)
{
    testutil::CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    // The same abundance and percentage cases run again under a decimal-comma locale and must give
    // the same results and errors.
    for (const AbundanceCase& c : kAbundanceCases)
        CheckAbundance(c);
    for (const PercentageCase& c : kPercentageCases)
        CheckPercentage(c);
}

struct CompositionCase {
    const char* minimum;
    const char* maximum;
    const char* letter;
    const char* line;
};

class ErrorComposition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(ErrorComposition, GivesTheRecord)
{
    const CompositionCase& c = GetParam();
    // Empty minimum and maximum are dropped at the end but kept as empty fields before a later
    // value, so "", "3.", "" gives "(ERR-S,,3.)".
    EXPECT_EQ(ErrorAnalysisRecord("ERR-S", c.minimum, c.maximum, c.letter), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorComposition, ::testing::Values(
    CompositionCase { "", "", "", "(ERR-S)" },
    CompositionCase { "1.", "", "", "(ERR-S,1.)" },
    CompositionCase { "", "3.", "", "(ERR-S,,3.)" },
    CompositionCase { "1.", "3.", "", "(ERR-S,1.,3.)" },
    CompositionCase { "", "", "U", "(ERR-S,,,U)" },
    CompositionCase { "1.", "", "U", "(ERR-S,1.,,U)" },
    CompositionCase { "1.", "3.", "U", "(ERR-S,1.,3.,U)" }));

struct NewErrorCase {
    const char* code;
    const char* minimum;
    const char* maximum;
    int item; // index into kCorrelationItems
    const char* line; // empty: nothing added
    const char* error;
};

class ErrorNewRecord : public Experiment, public ::testing::WithParamInterface<NewErrorCase> {};

TEST_P(ErrorNewRecord, ComposesOrRefuses)
{
    const NewErrorCase& c = GetParam();
    ErrorAnalysisRules rules(store);
    // The index is converted to size_t to pick from kCorrelationItems.
    const bool added = rules.NewRecord(c.code, c.minimum, c.maximum, kCorrelationItems[static_cast<std::size_t>(c.item)], memo, messages);
    // A record is added exactly when one is expected, and then the memo holds only that line.
    EXPECT_EQ(added, *c.line != '\0');
    EXPECT_EQ(memo.Lines, *c.line ? Lines { c.line } : Lines {});
    EXPECT_EQ(messages.errors, *c.error ? Lines { c.error } : Lines {});
}

// Codes are upper-cased and "code - name" is taken by its code; percentages gain a point; items 1
// and 3 give the letters U and P and item 0 none. A refused percentage or a heading outside the
// uncertainties adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorNewRecord, ::testing::Values(
    NewErrorCase { "ERR-S", "", "3", 0, "(ERR-S,,3.)", "" },
    NewErrorCase { "err-s", "1", "3", 1, "(ERR-S,1.,3.,U)", "" },
    NewErrorCase { "ERR-T - Total uncertainty", "2.5", "", 3, "(ERR-T,2.5,,P)", "" },
    NewErrorCase { "DATA-ERR", "", "", 0, "(DATA-ERR)", "" },
    NewErrorCase { "ERR-S", "1", "150", 1, "", "150 should be <= 100%" },
    NewErrorCase { "ERR-S", "x", "", 0, "", "Error in digital number x" },
    // A heading outside the uncertainties is not offered while the dialog is open.
    NewErrorCase { "ANG", "", "", 0, "", kCodeDoesNotExist },
    NewErrorCase { "", "1", "", 0, "", kCodeDoesNotExist }));

TEST_F(Experiment, ErrorHeadingsAreFilteredWhileTheRulesLive)
{
    DictTable& headings = *store.table("ErrAnlTbl");
    // FindText holds unrelated text, which must not narrow the list.
    store.FindText = "TOTAL"; // left over by another search
    {
        ErrorAnalysisRules rules(store);
        EXPECT_TRUE(headings.filtered());
        // No status condition: the obsolete one too.
        EXPECT_EQ(rules.names(), (Lines { "DATA-ERR - Uncertainty of the value", "ERR-S - Statistical uncertainty",
                                     "ERR-T - Total uncertainty", "OLD-ERR - Retired uncertainty",
                                     "MISC-ERR - Error in miscellaneous value" }));
        // release removes the filter and shows all 11 headings again; destroying rules that were
        // never released does the same.
        rules.release();
        EXPECT_FALSE(headings.filtered());
        EXPECT_EQ(headings.recordCount(), 11);
        ErrorAnalysisRules again(store);
        EXPECT_TRUE(headings.filtered());
    } // destroyed without release
    EXPECT_FALSE(headings.filtered());
    EXPECT_EQ(headings.recordCount(), 11);
}

TEST_F(Experiment, MinimumMaximumAndCorrelationCompleteTheOpenRecord)
{
    ErrorAnalysisRules rules(store);
    CodedFrameRules coded(store, rules.table(), "ERR-ANALYS");
    // The coded frame opens "(ERR-S" on the first line, and the caret is put at its end.
    ASSERT_TRUE(coded.AddErrorCode("ERR-S - Statistical uncertainty", memo, messages));
    TextCaret caret { 0, static_cast<int>(memo.Lines[0].size()) };
    // Each accepted percentage is inserted at the caret, which then moves past it. "150" is
    // refused with an error and "" adds nothing, so only 5. and 10. go in.
    for (const char* value : { "5", "150", "", "10" })
        if (const auto text = rules.PercentageText(value, messages))
            caret = memo.InsertAtCaret(*text, caret);
    // Item 0 gives no text and a notice rather than an error; item 4 gives the letter C that
    // closes the record.
    EXPECT_FALSE(rules.CorrelationText(kCorrelationItems[0], messages));
    const auto letter = rules.CorrelationText(kCorrelationItems[4], messages);
    ASSERT_TRUE(letter);
    memo.InsertAtCaret(*letter, caret);
    EXPECT_EQ(memo.Lines, Lines { "(ERR-S,5.,10.,C)" });
    EXPECT_EQ(messages.errors, Lines { "150 should be <= 100%" });
    EXPECT_EQ(messages.notices, Lines { kCorrelationNotGiven });
}

// ---- MISC-COL

TEST_F(Experiment, MiscHeadingsAreTheMiscellaneousFieldsTheFilterPasses)
{
    DictTable& headings = *store.table("HdTbl");
    store.FindText = "kept";
    // Only MISC, MISC1, MISC2 and MISC3 pass: MISC4 is proposed, MISC-ERR is not a miscellaneous
    // field, and the leftover FindText does not narrow the list.
    const CodeList list = LoadMiscHeadings(store);
    EXPECT_EQ(list.Names, (Lines { "MISC - Miscellaneous, defined under MISC-COL", "MISC1 - 1st miscellaneous field",
                              "MISC2 - 2nd miscellaneous field", "MISC3 - 3rd miscellaneous field" }));
    EXPECT_EQ(list.Codes, (Lines { "MISC", "MISC1", "MISC2", "MISC3" }));
    // The heading table and the search text are left as they were.
    EXPECT_EQ(store.FindText, "kept");
    EXPECT_FALSE(headings.filtered());
    EXPECT_EQ(headings.recordCount(), 11);

    // Turning ObsoleteUse off also drops the 'O' heading MISC3.
    store.ObsoleteUse = false;
    EXPECT_EQ(LoadMiscHeadings(store).Codes, (Lines { "MISC", "MISC1", "MISC2" }));
}

struct MiscCase {
    const char* text;
    const char* line; // empty: refused
};

class MiscColAdd : public Experiment, public ::testing::WithParamInterface<MiscCase> {};

TEST_P(MiscColAdd, TakesOnlyListedHeadings)
{
    const MiscCase& c = GetParam();
    const MiscColRules rules(LoadMiscHeadings(store));
    memo.Lines = { "(MISC1)" };
    // Add appends a new record line and returns true. Refused text leaves the memo as it was and
    // gives kCodeDoesNotExist.
    EXPECT_EQ(rules.Add(c.text, memo, messages), *c.line != '\0') << c.text;
    Lines expected = { "(MISC1)" };
    if (*c.line)
        expected.emplace_back(c.line);
    EXPECT_EQ(memo.Lines, expected);
    EXPECT_EQ(messages.errors, *c.line ? Lines {} : Lines { kCodeDoesNotExist });
}

// " misc " resolves to MISC, and MISC1 is added again though already present. ANG, MISC-ERR, the
// proposed MISC4 and empty text are refused.
INSTANTIATE_TEST_SUITE_P(Cases, MiscColAdd, ::testing::Values(
    MiscCase { "MISC2 - 2nd miscellaneous field", "(MISC2)" },
    MiscCase { " misc ", "(MISC)" },
    MiscCase { "MISC1", "(MISC1)" }, // no duplicate test
    // In the heading dictionary, but not a miscellaneous field.
    MiscCase { "ANG", "" },
    MiscCase { "MISC-ERR", "" },
    MiscCase { "MISC4", "" },
    MiscCase { "", "" }));

// ---- The institute lists of the real entries

// The codes of the INSTITUTE record of subentry 001 read on their own: the
// text of its records (columns 12-66) joined, the first parenthesis split at commas.
Lines CodesReadFromText(const LineSource& doc, int institute)
{
    // Field with 12 and 67 takes columns 12 to 66, the record's text without keyword or
    // identification; the records that follow are joined for as long as they carry no keyword.
    std::string text(Field(doc.line(institute), 12, 67));
    for (int n = institute + 1; n <= doc.lineCount() && RecordKeywordOf(doc.line(n)).empty(); ++n)
        text += std::string(Field(doc.line(n), 12, 67));
    // Only the first "(" and the first ")" after it count; if either is missing there are no
    // codes.
    const std::size_t open = text.find('('), close = text.find(')', open);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    Lines codes;
    std::stringstream pieces(text.substr(open + 1, close - open - 1));
    // Each comma piece is trimmed and empty pieces are skipped, so "(A,,B)" gives A and B.
    for (std::string piece; std::getline(pieces, piece, ',');)
        if (const std::string_view t = Trim(piece); !t.empty())
            codes.emplace_back(t);
    return codes;
}

TEST(InstituteCorpus, EveryEntryListsTheInstitutesOfItsFirstSubentry)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const std::vector<std::string> files = testutil::CorpusFiles();
    ASSERT_FALSE(files.empty());
    int several = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
        // Files in which no subentry is found are skipped.
        if (list.empty())
            continue;
        const TSubent& first = list.Items.front();
        int institute = 0;
        // Looks for the first INSTITUTE record in the first subentry's BIB. A BibLine of 0 or less
        // skips the search and leaves institute at 0, which means none.
        for (int n = first.BibLine; n > 0 && n < first.EndBibLine && institute == 0; ++n)
            if (RecordKeywordOf(doc.line(n)) == "INSTITUTE")
                institute = n;
        // Asked from the entry's last subentry, as the dialog is.
        const Lines codes = EntryInstituteCodes(doc, list, list.size() - 1);
        // With no INSTITUTE record, no codes are expected.
        const Lines expected = institute ? CodesReadFromText(doc, institute) : Lines {};
        EXPECT_EQ(codes, expected);
        // Counts the entries whose first subentry names more than one institute.
        several += expected.size() > 1;
    }
    EXPECT_GE(several, 90); // most real entries name several institutes
}

struct RealEntryCase {
    const char* file;
    std::size_t count;
    Lines some; // first, then others in order
};

class InstituteRealEntry : public ::testing::TestWithParam<RealEntryCase> {};

TEST_P(InstituteRealEntry, GivesItsCodes)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const RealEntryCase& c = GetParam();
    const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(testutil::CorpusDir() + "/" + c.file));
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_GT(list.size(), 1);
    const Lines codes = EntryInstituteCodes(doc, list, 1);
    ASSERT_EQ(codes.size(), c.count);
    std::size_t at = 0;
    // Each listed code must be found at or after the place of the one before, so some is checked
    // as an ordered subsequence of the codes read.
    for (const std::string& code : c.some) {
        const auto found = std::find(codes.begin() + static_cast<std::ptrdiff_t>(at), codes.end(), code);
        ASSERT_NE(found, codes.end()) << code;
        at = static_cast<std::size_t>(found - codes.begin());
    }
    // The first code of some must also be the first code read.
    EXPECT_EQ(codes.front(), c.some.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, InstituteRealEntry, ::testing::Values(
    RealEntryCase { "12342.x4", 2, { "1USAMTR", "1USAPPO" } },
    // The record after the closing one names one more institute, which is not read.
    RealEntryCase { "30844.x4", 3, { "3KORKNU", "3VN IPH", "3KORPUE" } },
    RealEntryCase { "23368.x4", 43, { "2SPNSEU", "2FR PAR", "2FR SAC", "3AULCBR" } }));

} // namespace
