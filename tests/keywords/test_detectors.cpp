// The rules of RAD-DET, PART-DET and LEVEL-PROP: the records the buttons
// compose, the flags and pointers they count on, the lists from the real
// dictionary and the codes taken from the boxes.
#include "reactions/fullstore.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/text.h"
#include "exfor/keywords/keywordedit.h"
#include "exfor/reactions/detectors.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// A small fixed list for rules that need no store. Names and codes are parallel, so each name's
// index gives its code.
NamedCodes Radiations() { return { { "A - Alphas", "B- - Electrons from decay", "DG - Decay gammas" }, { "A", "B-", "DG" } }; }

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// ---- RAD-DET "New RAD-DET Record"

struct RadDetCase {
    // The main-window pointer text, which only the pointer Add counts on.
    const char* pointer;
    bool usePointer;
    int flag;
    bool useFlag;
    const char* nuclide;
    const char* radiation;
    // error is nullptr when no message is expected.
    const char* line; // nullptr: nothing written
    int flagAfter;
    bool pointerFlagAfter;
    const char* error;
};

class RadDetRecords : public ::testing::TestWithParam<RadDetCase> {};

TEST_P(RadDetRecords, ComposeCountAndRefuse)
{
    const RadDetCase& c = GetParam();
    RadDetRules rules(Radiations(), false);
    rules.pointer = c.pointer;
    rules.flag.value = c.flag;
    testutil::ScriptedMessages messages;
    KeywordText memo;
    memo.AddRecord("(26-FE-59,DG)");
    // When nothing is written, the line must not be appended and the flag must not count on.
    const bool written = rules.NewRecord(c.nuclide, c.radiation, c.usePointer, c.useFlag, memo, messages);
    EXPECT_EQ(written, c.line != nullptr);
    if (c.line)
        EXPECT_EQ(memo.Lines, (Lines { "(26-FE-59,DG)", c.line }));
    else
        EXPECT_EQ(memo.Lines, Lines { "(26-FE-59,DG)" });
    EXPECT_EQ(rules.flag.value, c.flagAfter);
    // Only the pointer "Add" counts the pointer on.
    EXPECT_EQ(rules.pointer, c.pointer);
    EXPECT_EQ(rules.pointerFlag(), c.pointerFlagAfter);
    EXPECT_EQ(messages.errors, c.error ? Lines { c.error } : Lines {});
}

// Traced: the pointer goes before the record and the flag after it, as in "2((1.)26-FE-59,DG)". A
// listed name "DG - Decay gammas" is cut to DG, and "dg" is upper-cased. An empty radiation gives
// "(26-FE-59)". Flag 1000 is written but stays 1000. N and "XX - unknown" are refused with
// kReactionTypeCodeDoesNotExist, leaving flag and pointer flag unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RadDetRecords, ::testing::Values(
    RadDetCase { "1", false, 1, false, "26-FE-59", "DG - Decay gammas", "(26-FE-59,DG)", 1, false, nullptr },
    RadDetCase { "2", true, 1, true, "26-FE-59", "dg", "2((1.)26-FE-59,DG)", 2, true, nullptr },
    RadDetCase { "1", false, 2, true, "27-CO-60", "DG", "((2.)27-CO-60,DG)", 3, false, nullptr },
    RadDetCase { "1", true, 1, false, "26-FE-59", "DG", "1(26-FE-59,DG)", 1, true, nullptr },
    RadDetCase { "1", false, 1, false, "26-FE-59", "", "(26-FE-59)", 1, false, nullptr },
    RadDetCase { "1", false, 1000, true, "26-FE-59", "B-", "((1000.)26-FE-59,B-)", 1000, false, nullptr },
    // A particle that is no decay radiation.
    RadDetCase { "1", false, 1, true, "26-FE-59", "N", nullptr, 1, false, kReactionTypeCodeDoesNotExist },
    RadDetCase { "3", true, 1, false, "26-FE-59", "XX - unknown", nullptr, 1, false, kReactionTypeCodeDoesNotExist }));

TEST(RadDetButtons, PointerFlagNuclideAndRadiationAdd)
{
    RadDetRules rules(Radiations(), true);
    EXPECT_TRUE(rules.pointerFlag()); // the main window's PointerInUse
    rules.setPointerFlag(false);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // An empty text: the nuclide starts a record, the radiation one of its own.
    TextCaret at = rules.AddNuclide("26-FE-59", memo, {});
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-59" });
    EXPECT_EQ(at.column, 9);
    KeywordText other;
    EXPECT_TRUE(rules.AddRadiation("DG", other, {}, messages));
    EXPECT_EQ(other.Lines, Lines { "DG," });
    // Otherwise at the caret.
    EXPECT_FALSE(rules.AddRadiation("N", memo, { 0, 9 }, messages));
    EXPECT_EQ(messages.errors, Lines { kReactionTypeCodeDoesNotExist });
    // The comma is appended first, so the caret at column 10 follows it and DG is inserted without
    // a comma of its own.
    memo.Lines[0] += ",";
    EXPECT_TRUE(rules.AddRadiation("DG - Decay gammas", memo, { 0, 10 }, messages));
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-59,DG" });

    // A numeric pointer is written as "7(" and counted on to "8", which also turns the pointer
    // flag on. A non-numeric "A" is written but not counted.
    rules.pointer = "7";
    rules.AddPointer(memo);
    EXPECT_EQ(memo.Lines.back(), "7(");
    EXPECT_EQ(rules.pointer, "8");
    EXPECT_TRUE(rules.pointerFlag());
    rules.pointer = "A";
    rules.AddPointer(memo);
    EXPECT_EQ(memo.Lines.back(), "A(");
    EXPECT_EQ(rules.pointer, "A");

    rules.AddFlag(memo);
    EXPECT_EQ(memo.Lines.back(), "((1.)");
    EXPECT_EQ(rules.flag.value, 2);
    rules.AddNuclide("27-CO-60", memo, { 3, 5 });
    EXPECT_EQ(memo.Lines.back(), "((1.)27-CO-60");
}

TEST(DecayRadiationList, RealDictionaryGivesTheTransmittedDecayParticlesInCodeOrder)
{
    REQUIRE_FULL_STORE(store);
    // Names and codes are parallel lists. The first name belongs to the first sorted code, "A".
    const NamedCodes r = DecayRadiations(*store);
    ASSERT_EQ(r.Names.size(), r.Codes.size());
    // 38 particles of Dictionary033 are allowed in "D"; RCL is obsolete.
    EXPECT_EQ(r.Codes.size(), 37u);
    for (const char* code : { "A", "B+", "B-", "DG", "G", "XR", "SF" })
        EXPECT_TRUE(Has(r.Codes, code)) << code;
    EXPECT_FALSE(Has(r.Codes, "RCL"));
    EXPECT_FALSE(Has(r.Codes, "HE4")); // not in "D"
    EXPECT_TRUE(std::is_sorted(r.Codes.begin(), r.Codes.end()));
    // rfind with position 0 checks the prefix only.
    EXPECT_EQ(r.Names[0].rfind("A - ", 0), 0u) << r.Names[0];
}

// ---- PART-DET

struct PartDetCase {
    // Passed to both the list loader and the rules. With 0 a short nuclide such as "FE-56" is kept
    // as typed, with 1 it gets its Z prefix.
    int elementSort;
    const char* text;
    const char* code;
};

class PartDetCodes : public ::testing::TestWithParam<PartDetCase> {};

TEST_P(PartDetCodes, RealListsTakeTheCode)
{
    REQUIRE_FULL_STORE(store);
    const PartDetCase& c = GetParam();
    const PartDetRules rules(LoadPartDetLists(*store, c.elementSort), c.elementSort);
    EXPECT_EQ(rules.Code(c.text), c.code) << c.text;
}

// Traced: with 1, "fe-56" gives "26-FE-56". With 0, a listed "26-FE-56 - Fe-56" is cut at " - " to
// its code.
INSTANTIATE_TEST_SUITE_P(Cases, PartDetCodes, ::testing::Values(
    PartDetCase { 1, "A - Alphas", "A" },
    PartDetCase { 0, "A", "A" },
    // A decay particle with "-" is no piece of a nuclide (5-B-10).
    PartDetCase { 1, "B- - Electrons from decay", "B-" },
    PartDetCase { 1, "FE-56", "26-FE-56" },
    PartDetCase { 1, "fe-56", "26-FE-56" },
    PartDetCase { 0, "FE-56", "FE-56" },
    // The isomers are in the code list, though the box does not show them.
    PartDetCase { 1, "CO-58-M", "27-CO-58-M" },
    PartDetCase { 0, "26-FE-56 - Fe-56", "26-FE-56" }));

TEST(PartDetLists, DecayParticlesFirstThenRestrictedNuclidesCodesWithIsomers)
{
    REQUIRE_FULL_STORE(store);
    const PartDetLists l = LoadPartDetLists(*store, 0);
    const NamedCodes radiations = DecayRadiations(*store);
    const NamedCodes restricted = RestrictedNuclides(*store, 0);
    // The box shows the decay radiations first and then the restricted nuclides, so the first
    // nuclide sits right after the last radiation.
    ASSERT_EQ(l.Names.size(), radiations.Names.size() + restricted.Names.size());
    EXPECT_TRUE(std::equal(radiations.Names.begin(), radiations.Names.end(), l.Names.begin()));
    EXPECT_EQ(l.Names[radiations.Names.size()], restricted.Names[0]);
    // NuclideCodes is larger than the shown nuclide list because it also holds isomers such as
    // 27-CO-58-M.
    EXPECT_GT(l.NuclideCodes.size(), restricted.Codes.size());
    EXPECT_TRUE(Has(l.NuclideCodes, "27-CO-58-M"));
    EXPECT_FALSE(Has(restricted.Codes, "27-CO-58-M"));
}

TEST(PartDetButtons, NewCodeAndAddToString)
{
    // Built from names, parallel codes and nuclide codes, with elementSort 0.
    const PartDetRules rules({ { "N - Neutrons", "P - Protons" }, { "N", "P" }, { "26-FE-56" } }, 0);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    EXPECT_TRUE(rules.NewCode("n - Neutrons", memo, messages));
    // The code given at column 2 lands between "(n" and ")", upper-cased and with its separating
    // comma.
    EXPECT_TRUE(rules.AddToString("p", memo, { 0, 2 }, messages));
    EXPECT_EQ(memo.Lines, Lines { "(n,P)" }); // a listed name keeps its case
    // A blank code is refused and adds no line.
    EXPECT_FALSE(rules.NewCode("  ", memo, messages));
    EXPECT_EQ(memo.Lines.size(), 1u);
}

// ---- LEVEL-PROP

struct NumberCase {
    const char* value;
    const char* withPoint;
    const char* cut;
};

class LevelNumberForms : public ::testing::TestWithParam<NumberCase> {};

// WithPoint trims and adds a point only to whole numbers. CutAfterPoint keeps the part up to and
// including the point, so "3.5" gives "3." and "0.847" gives "0.".
TEST_P(LevelNumberForms, PointAddedOrCut)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(WithPoint(c.value), c.withPoint);
    EXPECT_EQ(CutAfterPoint(c.value), c.cut);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelNumberForms, ::testing::Values(
    NumberCase { "0.847", "0.847", "0." },
    NumberCase { "2", "2.", "2." },
    NumberCase { "3.5", "3.5", "3." },
    NumberCase { "4.7", "4.7", "4." },
    NumberCase { "+1.", "+1.", "+1." },
    NumberCase { " 12 ", "12.", "12." },
    NumberCase { "", "", "" }));

// enabled is whether New Record is offered. The record is still written in every case, so what
// NewRecord composes is checked apart from the button.
struct LevelCase {
    bool useFlag;
    int flag;
    const char* nuclide;
    LevelFields fields;
    const char* record;
    bool enabled;
};

class LevelPropRecords : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelPropRecords, RecordAndItsButton)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(LevelPropRules::Enabled(c.nuclide, c.useFlag, c.fields).NewRecord, c.enabled);
    LevelPropRules rules;
    rules.flag.value = c.flag;
    KeywordText memo;
    rules.NewRecord(c.nuclide, c.useFlag, c.fields, memo);
    EXPECT_EQ(memo.Lines, Lines { c.record });
    // The flag counts on only when it was used.
    EXPECT_EQ(rules.flag.value, c.useFlag ? c.flag + 1 : c.flag);
}

// In the order used here the fields are E-LVL, LVL-NUMB, IAS-NUMB, SPIN and PARITY. E-LVL is kept
// as typed, LVL-NUMB is cut ("4.7" gives "4."), and SPIN gets a point ("2" gives "2."). Without an
// E-LVL, LVL-NUMB or IAS-NUMB, and without the flag, or with no nuclide, the button is off.
INSTANTIATE_TEST_SUITE_P(Cases, LevelPropRecords, ::testing::Values(
    LevelCase { false, 1, "26-FE-56", { "0.847", "", "", "2", "+1." }, "(26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1.)", true },
    LevelCase { false, 1, "26-FE-56", { "1.2", "3", "", "2", "" }, "(26-FE-56,E-LVL=1.2,LVL-NUMB=3.,SPIN=2.)", true },
    LevelCase { false, 1, "26-FE-56", { "", "4.7", "", "", "" }, "(26-FE-56,LVL-NUMB=4.)", true },
    LevelCase { false, 1, "82-PB-208", { "", "", "2", "", "-1." }, "(82-PB-208,IAS-NUMB=2.,PARITY=-1.)", true },
    LevelCase { true, 3, "26-FE-56", { "", "", "", "2", "" }, "((3.)26-FE-56,SPIN=2.)", true },
    // A nuclide alone: only with the flag.
    LevelCase { false, 1, "26-FE-56", { "", "", "", "2", "+1." }, "(26-FE-56,SPIN=2.,PARITY=+1.)", false },
    LevelCase { true, 1, "26-FE-56", {}, "((1.)26-FE-56)", true },
    LevelCase { false, 1, "", { "1.2", "", "", "", "" }, "(,E-LVL=1.2)", false }));

TEST(LevelPropButtons, PiecesAtTheCaretAndClosing)
{
    LevelPropRules rules;
    KeywordText memo;
    // AddFlag writes "((1.)" and counts on to 2. The nuclide then follows it at column 5.
    rules.AddFlag(memo);
    EXPECT_EQ(memo.Lines, Lines { "((1.)" });
    EXPECT_EQ(rules.flag.value, 2);
    TextCaret at = LevelPropRules::AddNuclide("26-FE-56", memo, { 0, 5 });
    LevelFields f { "0.847", "", "", "", "" };
    // E-LVL alone enables the identification Add but not the properties Add.
    EXPECT_TRUE(LevelPropRules::Enabled("", false, f).AddIdentification);
    EXPECT_FALSE(LevelPropRules::Enabled("", false, f).AddProperties);
    at = LevelPropRules::AddIdentification(f, memo, at);
    f = { "", "", "", "2", "+1." };
    LevelPropRules::AddProperties(f, memo, at);
    EXPECT_EQ(memo.Lines, Lines { "((1.)26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1." });
    LevelPropRules::Close(memo);
    EXPECT_EQ(memo.Lines, Lines { "((1.)26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1.)" });
    // Close adds ")" only to an open record, so a second call leaves one parenthesis.
    LevelPropRules::Close(memo); // once only
    EXPECT_EQ(memo.Lines.back().back(), ')');
    EXPECT_NE(memo.Lines.back().substr(memo.Lines.back().size() - 2), "))");

    KeywordText fresh;
    LevelPropRules::AddNuclide("26-FE-56", fresh, {});
    EXPECT_EQ(fresh.Lines, Lines { "(26-FE-56," });
}

// ---- Closing at OK (LEVEL-PROP, MONITOR)

struct CloseCase {
    Lines lines;
    Lines closed;
};

class CloseOpenRecords : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseOpenRecords, OnlyAnOpenRecordIsClosed)
{
    KeywordText memo;
    memo.Lines = GetParam().lines;
    CloseOpenRecord(memo);
    EXPECT_EQ(memo.Lines, GetParam().closed);
    // Running the LEVEL-PROP Close after CloseOpenRecord must change nothing, as a second OK
    // would.
    LevelPropRules::Close(memo);
    EXPECT_EQ(memo.Lines, GetParam().closed); // a second OK changes nothing
}

// Only a last line that is still inside a record is closed. Free text, whether after a closed
// record, alone, or on a line of its own, is left as it is, and so is a trailing empty line after
// a closed record.
INSTANTIATE_TEST_SUITE_P(Cases, CloseOpenRecords, ::testing::Values(
    CloseCase { { "(26-FE-56,E-LVL=0.847,SPIN=2." }, { "(26-FE-56,E-LVL=0.847,SPIN=2.)" } },
    CloseCase { { "(38-SR-84,E-LVL=0.793,SPIN=2.0,PARITY=+1.)", "(38-SR-84,E-LVL=2.447" },
        { "(38-SR-84,E-LVL=0.793,SPIN=2.0,PARITY=+1.)", "(38-SR-84,E-LVL=2.447)" } },
    // Free text after a closed record, and a record with its text on the next line, stay.
    CloseCase { { "((MONIT)92-U-238(N,TOT),,SIG) Flux normalization" }, { "((MONIT)92-U-238(N,TOT),,SIG) Flux normalization" } },
    CloseCase { { "(20-CA-42(P,T)20-CA-40,PAR,SIG) Normalized to cross", " section to ground state of Seth et al (1974)." },
        { "(20-CA-42(P,T)20-CA-40,PAR,SIG) Normalized to cross", " section to ground state of Seth et al (1974)." } },
    CloseCase { { "252Cf source calibrated in manganese sulfate bath" }, { "252Cf source calibrated in manganese sulfate bath" } },
    // A record opened on one line and continued on the next.
    CloseCase { { "((1.)26-FE-56,", "E-LVL=0.847" }, { "((1.)26-FE-56,", "E-LVL=0.847)" } },
    CloseCase { { "(26-FE-56,SPIN=2.)", "" }, { "(26-FE-56,SPIN=2.)", "" } },
    CloseCase { {}, {} }));

// Every LEVEL-PROP and MONITOR block of the library, read back as the edit
// command reads it, is taken unchanged at OK: a ")" added after free text
// (103 MONITOR and 10 LEVEL-PROP blocks end so) would change the entry.
TEST(CloseOpenRecords, LibraryBlocksAreTakenUnchanged)
{
    // Blocks found and blocks changed, counted per keyword.
    std::map<std::string, int> blocks, changed;
    for (const std::string& path : testutil::CorpusFiles()) {
        const std::string text = testutil::ReadText(path);
        const BufferLines doc(text);
        for (int n = 1; n <= doc.lineCount(); ++n) {
            // The keyword is the first ten columns, trimmed. Lines shorter than ten are read
            // whole.
            const std::string keyword(Trim(doc.line(n).substr(0, std::min<std::size_t>(10, doc.line(n).size()))));
            if (keyword != "LEVEL-PROP" && keyword != "MONITOR")
                continue;
            int last = n;
            // The block goes on while the next line is longer than ten characters and its keyword
            // field is blank.
            while (last < doc.lineCount() && doc.line(last + 1).size() > 10 && Trim(doc.line(last + 1).substr(0, 10)).empty())
                ++last;
            KeywordText memo;
            memo.Lines = ReadBlock(doc, n, last);
            const Lines before = memo.Lines;
            CloseOpenRecord(memo);
            ++blocks[keyword];
            if (memo.Lines != before)
                ++changed[keyword];
            // The scan resumes after the block, so its lines are never taken for keywords.
            n = last;
        }
    }
    // No block at all means no corpus was found, and the test is skipped rather than failed.
    if (blocks.empty())
        GTEST_SKIP() << "shared library not found";
    EXPECT_GT(blocks["MONITOR"], 300);
    EXPECT_GT(blocks["LEVEL-PROP"], 50);
    EXPECT_EQ(changed["MONITOR"], 0);
    EXPECT_EQ(changed["LEVEL-PROP"], 0);
}

} // namespace
