// The rules of MONITOR, ASSUMED, EN-SEC and MOM-SEC: records from the
// compact reaction frame's boxes, pointers and headings, the heading lists
// of the real dictionary and what one dialog's search text leaves to the next.
#include "reactions/fullstore.h"

#include "exfor/keywords/codedframe.h"
#include "exfor/reactions/monitor.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Linear search: true only when some element equals item exactly, with case and spaces counting.
bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Only the SF1 to SF4, SF6 and quantity boxes are filled from the arguments; the other boxes keep
// what the constructor gives them. The nuclide list passed to the constructor holds every nuclide
// the cases type.
CompactReaction Reaction(const char* sf1, const char* sf2, const char* sf3, const char* sf4, const char* sf6,
    const char* quantity = "")
{
    CompactReaction r(0, { { "6-C-12", "25-MN-56", "26-FE-56", "24-CR-51" }, {} });
    r.boxes[RctBox::SF1] = sf1;
    r.boxes[RctBox::SF2] = sf2;
    r.boxes[RctBox::SF3] = sf3;
    r.boxes[RctBox::SF4] = sf4;
    r.boxes[RctBox::SF6] = sf6;
    r.boxes[RctBox::Qnt] = quantity;
    return r;
}

// In these examples at most two trailing commas are cut: a single one goes, two go, and of three
// one is left. Commas followed by text stay.
TEST(TrimmedReaction, EmptyTailRemoved)
{
    EXPECT_EQ(TrimmedReaction("26-FE-56(N,P)25-MN-56,,"), "26-FE-56(N,P)25-MN-56");
    EXPECT_EQ(TrimmedReaction("26-FE-56(N,P)25-MN-56,,SIG"), "26-FE-56(N,P)25-MN-56,,SIG");
    EXPECT_EQ(TrimmedReaction("26-FE-56(N,P)25-MN-56,"), "26-FE-56(N,P)25-MN-56");
    EXPECT_EQ(TrimmedReaction("26-FE-56(N,P)25-MN-56,,,"), "26-FE-56(N,P)25-MN-56,");
}

// ---- MONITOR "New Record"

struct MonitorCase {
    CompactReaction reaction;
    // Value put in rules.pointer before NewRecord runs.
    const char* pointer;
    // When a record is written with the pointer, the pointer counts up by one: 1 becomes 2, 3
    // becomes 4.
    bool usePointer;
    // When false, the heading text is ignored and headingTaken ends false, as in the third case.
    bool useHeading;
    // Either a typed code or a shown list name. The code is read before " - " and upper-cased, so
    // monit and "MONIT - Normalization value" both give MONIT.
    const char* heading;
    const char* line; // nullptr: nothing written
    // Expected pointer after the call; unchanged when the pointer was not used or nothing was
    // written.
    const char* pointerAfter;
    // Expected value of the out flag, which the test presets to true.
    bool headingTaken;
    // The single error expected, or nullptr for none.
    const char* error;
};

class MonitorRecords : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorRecords, ComposeFromTheReactionFrame)
{
    REQUIRE_FULL_STORE(store);
    const MonitorCase& c = GetParam();
    // The second argument false keeps pointerFlag off at the start, so it can only turn on through
    // a record written with the pointer.
    MonitorRules rules(*store, false);
    rules.pointer = c.pointer;
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // Preset to true so that a case expecting false proves NewRecord clears it rather than leaving
    // it alone.
    bool taken = true;
    const bool written = rules.NewRecord(c.reaction, c.usePointer, c.useHeading, c.heading, memo, messages, &taken);
    EXPECT_EQ(written, c.line != nullptr);
    EXPECT_EQ(memo.Lines, c.line ? Lines { c.line } : Lines {});
    EXPECT_EQ(rules.pointer, c.pointerAfter);
    EXPECT_EQ(rules.pointerFlag(), written && c.usePointer);
    EXPECT_EQ(taken, c.headingTaken);
    EXPECT_EQ(messages.errors, c.error ? Lines { c.error } : Lines {});
}

// Trace of the second case: pointer 1 is used and heading monit is taken, so the line is
// 1((MONIT)26-FE-56(N,P)25-MN-56,,SIG) and the pointer moves to 2.
INSTANTIATE_TEST_SUITE_P(Cases, MonitorRecords, ::testing::Values(
    MonitorCase { Reaction("26-FE-56", "N", "P", "25-MN-56", "SIG"), "1", false, true, "MONIT - Normalization value",
        "((MONIT)26-FE-56(N,P)25-MN-56,,SIG)", "1", true, nullptr },
    MonitorCase { Reaction("26-FE-56", "N", "P", "25-MN-56", "SIG"), "1", true, true, "monit",
        "1((MONIT)26-FE-56(N,P)25-MN-56,,SIG)", "2", true, nullptr },
    MonitorCase { Reaction("26-FE-56", "N", "P", "25-MN-56", "SIG"), "3", true, false, "MONIT",
        "3(26-FE-56(N,P)25-MN-56,,SIG)", "4", false, nullptr },
    // No quantity at all: the empty tail goes.
    MonitorCase { Reaction("26-FE-56", "N", "P", "25-MN-56", ""), "1", false, false, "", "(26-FE-56(N,P)25-MN-56)", "1", false,
        nullptr },
    MonitorCase { Reaction("24-CR-51", "N", "G", "24-CR-51", "", "HL"), "1", false, false, "", "(24-CR-51(N,G)24-CR-51,HL)", "1",
        false, nullptr },
    // A typed heading that does not exist is said and left out; the record is still written.
    MonitorCase { Reaction("26-FE-56", "N", "P", "25-MN-56", "SIG"), "1", false, true, "NOHEAD", "(26-FE-56(N,P)25-MN-56,,SIG)",
        "1", false, "Code NOHEAD does not exist" },
    // SF3 empty: nothing, and the pointer stays.
    MonitorCase { Reaction("26-FE-56", "N", "", "25-MN-56", "SIG"), "3", true, false, "", nullptr, "3", false,
        kReactionFieldsNotDetermined }));

// With true the pointer flag is on from construction. Each button appends to the memo, and Close
// decides whether the last line gets its closing parenthesis.
TEST(MonitorButtons, PointerHeadingAndClosing)
{
    REQUIRE_FULL_STORE(store);
    MonitorRules rules(*store, true);
    EXPECT_TRUE(rules.pointerFlag());
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // Writes the current pointer followed by an opening parenthesis, then counts the pointer up.
    rules.AddPointer(memo);
    EXPECT_EQ(memo.Lines, Lines { "1(" });
    EXPECT_EQ(rules.pointer, "2");
    // Only the code before " - " of the shown name goes into the heading record.
    EXPECT_TRUE(rules.AddHeading("MONIT1 - 1st monitor", memo, messages));
    EXPECT_EQ(memo.Lines.back(), "((MONIT1)");
    // A bare unknown code is reported with the code in the message.
    EXPECT_FALSE(rules.AddHeading("NOHEAD", memo, messages));
    EXPECT_EQ(messages.errors, Lines { "Code NOHEAD does not exist" });
    // A shown name of no heading is refused silently.
    EXPECT_FALSE(rules.AddHeading("NOHEAD - x", memo, messages));
    EXPECT_EQ(messages.errors.size(), 1u);

    memo.Lines = { "((MONIT)26-FE-56(N,P)25-MN-56,,SIG  " };
    // With true the last line is left open, trailing spaces included.
    MonitorRules::Close(memo, true);
    EXPECT_EQ(memo.Lines.back(), "((MONIT)26-FE-56(N,P)25-MN-56,,SIG  ");
    // With false one closing parenthesis is appended after the trailing spaces.
    MonitorRules::Close(memo, false);
    EXPECT_EQ(memo.Lines.back(), "((MONIT)26-FE-56(N,P)25-MN-56,,SIG  )");
    // Closing a second time adds nothing, so Close may be called again on a finished line.
    MonitorRules::Close(memo, false);
    EXPECT_EQ(memo.Lines.back(), "((MONIT)26-FE-56(N,P)25-MN-56,,SIG  )");
    // A monitor given as text after its record keeps its text.
    memo.Lines = { "((MONIT)92-U-238(N,TOT),,SIG) Flux normalization" };
    MonitorRules::Close(memo, false);
    EXPECT_EQ(memo.Lines.back(), "((MONIT)92-U-238(N,TOT),,SIG) Flux normalization");
}

// ---- Heading lists of the real dictionary

TEST(HeadingLists, MonitorEnergyAndMomentumHeadingsWithoutUncertainties)
{
    REQUIRE_FULL_STORE(store);
    // Each list pairs display names with codes index by index.
    const NamedCodes monitor = MonitorHeadings(*store);
    const NamedCodes energy = SecondaryHeadings(*store, SecondaryMode::Energy);
    const NamedCodes momentum = SecondaryHeadings(*store, SecondaryMode::Momentum);
    // For all three lists: something found, names and codes of equal length, and no uncertainty
    // heading, recognised by ERR in its name.
    for (const NamedCodes* l : { &monitor, &energy, &momentum }) {
        ASSERT_FALSE(l->Codes.empty());
        ASSERT_EQ(l->Names.size(), l->Codes.size());
        for (const std::string& name : l->Names)
            EXPECT_EQ(name.find("ERR"), std::string::npos) << name;
    }
    for (const char* code : { "MONIT", "MONIT1", "MONIT2" })
        EXPECT_TRUE(Has(monitor.Codes, code)) << code;
    EXPECT_FALSE(Has(monitor.Codes, "MONIT-ERR"));
    for (const char* code : { "E", "E1", "E2", "E-LVL" })
        EXPECT_TRUE(Has(energy.Codes, code)) << code;
    EXPECT_FALSE(Has(energy.Codes, "EN")); // the incident energy
    for (const char* code : { "MOM-SEC", "MOM-SEC1" })
        EXPECT_TRUE(Has(momentum.Codes, code)) << code;
    EXPECT_FALSE(Has(momentum.Codes, "MOM")); // the incident momentum
    // No code sits in both the energy and the momentum list.
    for (const std::string& code : momentum.Codes)
        EXPECT_FALSE(Has(energy.Codes, code)) << code;
}

TEST(HeadingLists, AssumedListIsSortedAndLeavesNoSearchTextBehind)
{
    REQUIRE_FULL_STORE(store);
    const NamedCodes before = SecondaryHeadings(*store, SecondaryMode::Energy);
    store->FindText = "MONIT"; // a text another dialog left
    const NamedCodes assumed = AssumedHeadings(*store);
    // AssumedHeadings leaves the shared search text empty, so the leftover MONIT cannot narrow
    // what the next dialog reads.
    EXPECT_EQ(store->FindText, "");
    // The names come back in sorted order.
    EXPECT_TRUE(std::is_sorted(assumed.Names.begin(), assumed.Names.end()));
    for (const char* code : { "ASSUM", "ASSUM1", "ASSUM2", "ASSUM-MAX" })
        EXPECT_TRUE(Has(assumed.Codes, code)) << code;
    EXPECT_FALSE(Has(assumed.Codes, "ASSUM1-ERR"));
    EXPECT_FALSE(Has(assumed.Codes, "MONIT"));
    // EN-SEC opened next offers its full list.
    EXPECT_EQ(SecondaryHeadings(*store, SecondaryMode::Energy).Codes, before.Codes);
    // and every heading is found again, not only those holding "ASSUM".
    testutil::ScriptedMessages messages;
    // E1 holds no ASSUM, yet it resolves without an error, so the search runs over all headings
    // again.
    EXPECT_EQ(HeadingCode(*store, "E1", messages), std::optional<std::string>("E1"));
    EXPECT_TRUE(messages.errors.empty());
}

// ---- ASSUMED

TEST(AssumedRecords, HeadingTargetAndNewRecord)
{
    // Built from parallel name and code lists alone, with no store.
    const AssumedRules rules({ { "ASSUM - Assumed value", "ASSUM1 - 1st assumed value" }, { "ASSUM", "ASSUM1" } });
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // The typed code is upper-cased and opens the record as the code followed by a comma.
    EXPECT_TRUE(rules.AddHeading("assum1", memo, messages));
    EXPECT_EQ(memo.Lines, Lines { "(ASSUM1," });
    // The target goes on the same open line, followed by the opening parenthesis of the reaction.
    AssumedRules::AddTarget("6-C-12", memo);
    EXPECT_EQ(memo.Lines, Lines { "(ASSUM1,6-C-12(" });

    // NewRecord takes the shown name and the frame and writes the whole record as a new last line,
    // after the line the buttons left open.
    EXPECT_TRUE(rules.NewRecord("ASSUM1 - 1st assumed value", Reaction("6-C-12", "N", "EL", "6-C-12", "SIG"), memo, messages));
    EXPECT_EQ(memo.Lines.back(), "(ASSUM1,6-C-12(N,EL)6-C-12,,SIG)");
    EXPECT_TRUE(messages.errors.empty());

    // A heading not in the list, typed bare.
    EXPECT_FALSE(rules.AddHeading("MONIT", memo, messages));
    // ASSUM9 is refused because only ASSUM and ASSUM1 were given to the rules.
    EXPECT_FALSE(rules.NewRecord("ASSUM9", Reaction("6-C-12", "N", "EL", "6-C-12", "SIG"), memo, messages));
    // An empty SF1 is reported as reaction fields not determined.
    EXPECT_FALSE(rules.NewRecord("ASSUM1", Reaction("", "N", "EL", "6-C-12", "SIG"), memo, messages));
    EXPECT_EQ(messages.errors, (Lines { kCodeDoesNotExist, kCodeDoesNotExist, kReactionFieldsNotDetermined }));
    // The three refusals wrote nothing: the memo still holds its two lines.
    EXPECT_EQ(memo.Lines.size(), 2u);
}

// ---- EN-SEC and MOM-SEC

TEST(SecondaryRecords, ParticleAndNucleusEachOptional)
{
    // Particle and nucleus are joined with + when both are given; otherwise whichever is given
    // follows the heading and a comma.
    EXPECT_EQ(SecondaryRecord("E1", "G", ""), "(E1,G)");
    EXPECT_EQ(SecondaryRecord("E2", "P", "3-LI-7"), "(E2,P+3-LI-7)");
    EXPECT_EQ(SecondaryRecord("E1", "", "3-LI-7"), "(E1,3-LI-7)");
    EXPECT_TRUE(SecondaryRules::NewRecordEnabled("E1", "G", ""));
    EXPECT_TRUE(SecondaryRules::NewRecordEnabled("E1", "", "3-LI-7"));
    // A particle of spaces counts as empty, so with no nucleus there is nothing to record. Without
    // a heading nothing is enabled, whatever else is filled.
    EXPECT_FALSE(SecondaryRules::NewRecordEnabled("E1", " ", ""));
    EXPECT_FALSE(SecondaryRules::NewRecordEnabled("", "G", "3-LI-7"));
}

struct SecondaryCase {
    SecondaryMode mode;
    // Passed to the rules' constructor. In the cases, with 1 a nucleus typed as LI-7 is written
    // 3-LI-7, and with 0 it is given in full.
    int elementSort;
    const char* heading;
    const char* particle;
    const char* nucleus;
    const char* line; // nullptr: nothing written
    const char* error;
};

class SecondaryNewRecord : public ::testing::TestWithParam<SecondaryCase> {};

TEST_P(SecondaryNewRecord, FromTheRealLists)
{
    REQUIRE_FULL_STORE(store);
    const SecondaryCase& c = GetParam();
    SecondaryRules rules(*store, c.mode, c.elementSort);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // The return says whether a line was written.
    EXPECT_EQ(rules.NewRecord(c.heading, c.particle, c.nucleus, memo, messages), c.line != nullptr);
    EXPECT_EQ(memo.Lines, c.line ? Lines { c.line } : Lines {});
    EXPECT_EQ(messages.errors, c.error ? Lines { c.error } : Lines {});
}

// The first two cases read the code before " - " and upper-case a typed e1. The last one, an
// unknown code, writes nothing and names the code in its error.
INSTANTIATE_TEST_SUITE_P(Cases, SecondaryNewRecord, ::testing::Values(
    SecondaryCase { SecondaryMode::Energy, 0, "E1 - 1st outgoing", "G - Gammas", "", "(E1,G)", nullptr },
    SecondaryCase { SecondaryMode::Energy, 0, "e1", "", "3-LI-7", "(E1,3-LI-7)", nullptr },
    SecondaryCase { SecondaryMode::Energy, 1, "E2", "p", "LI-7", "(E2,P+3-LI-7)", nullptr },
    SecondaryCase { SecondaryMode::Momentum, 0, "MOM-SEC", "N", "", "(MOM-SEC,N)", nullptr },
    SecondaryCase { SecondaryMode::Energy, 0, "EX9", "G", "", nullptr, "Code EX9 does not exist" }));

TEST(SecondaryButtons, HeadingParticleAndNucleusIntoTheRecord)
{
    REQUIRE_FULL_STORE(store);
    SecondaryRules rules(*store, SecondaryMode::Energy, 1);
    EXPECT_FALSE(rules.particles().Codes.empty());
    // Every nuclide, isomers too, then the compounds.
    EXPECT_TRUE(Has(rules.nuclei().Codes.NuclideCodes, "27-CO-58-M"));
    EXPECT_FALSE(rules.nuclei().Codes.CompoundCodes.empty());
    // There is one display name per nuclide code and per compound code.
    EXPECT_EQ(rules.nuclei().Names.size(), rules.nuclei().Codes.NuclideCodes.size() + rules.nuclei().Codes.CompoundCodes.size());
    testutil::ScriptedMessages messages;
    KeywordText memo;
    EXPECT_TRUE(rules.AddHeading("E1", memo, messages));
    // The particle's shown name gives G, which is added to the open line with no separator after
    // it.
    rules.AddParticle("G - Gammas", memo);
    EXPECT_EQ(memo.Lines, Lines { "(E1,G" });
    // The nucleus gets its element number and a leading comma, so LI-7 adds ,3-LI-7 to the same
    // line.
    rules.AddNucleus("LI-7", memo);
    EXPECT_EQ(memo.Lines, Lines { "(E1,G,3-LI-7" });
}

} // namespace
