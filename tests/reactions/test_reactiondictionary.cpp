// The reaction rules on the full dictionary built from the shared
// transmission file: the picker's isotope and compound lists, the lists of
// the reaction frames, the nuclide field, the subfield dialogs' tables and
// the quantity and example searches.
#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/reactionstring.h"
#include "exfor/reactions/elementpicker.h"
#include "exfor/reactions/nuclidefield.h"
#include "exfor/reactions/particleselection.h"
#include "exfor/reactions/quantitysearch.h"
#include "exfor/reactions/reactionlists.h"

#include "reactions/fullstore.h"

#include <algorithm>

using namespace exfor;

namespace {

// Exercises the reaction rules against the full dictionary store, which each test gets through
// REQUIRE_FULL_STORE and shares with the others. ShowElement is checked per picker mode and
// element number, FillReactionLists against ParticlesAllowedIn, and ParticlesAllowedIn against a
// direct count over IncTbl. NuclideFieldRules, ParticleSelection, ProcessSelection,
// QuantitySearch, ReactionExampleSearch and ReactionTypeSearch are driven as a dialog would drive
// them. Several tests also check what the store looks like afterwards: which tables are open or
// filtered, and the ProcessLinkOn and FindText fields. The two helpers are a case-insensitive
// substring test that upper-cases both sides with ToUpper1251, and a membership test on a string
// vector.
bool ContainsNoCase(std::string_view hay, std::string_view needle) { return ToUpper1251(hay).find(ToUpper1251(needle)) != std::string::npos; }

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// One picker case. Every code in listed must appear among the isotopes and no code in left may.
// The compounds flag must equal both CompoundSelect and whether the compound list is non-empty.
struct PickerCase {
    const char* name;
    PickerMode mode;
    // Element number passed to ShowElement; 0 gives the particle codes, which begin with "0-" as
    // the last case shows.
    int z;
    std::vector<std::string> listed, left;
    bool compounds;
};

class PickerElements : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PickerElements, IsotopesAndCompoundsOfTheElement)
{
    REQUIRE_FULL_STORE(store);
    const PickerCase& c = GetParam();
    // ShowElement fills both the isotope list and the compound list for one element in the given
    // mode.
    const ElementContent content = ShowElement(*store, c.mode, c.z);
    ASSERT_FALSE(content.Isotopes.empty());
    for (const std::string& code : content.Isotopes)
        EXPECT_EQ(code.rfind(std::to_string(c.z) + "-", 0), 0u) << code;
    for (const std::string& code : c.listed)
        EXPECT_TRUE(Has(content.Isotopes, code)) << code;
    for (const std::string& code : c.left)
        EXPECT_FALSE(Has(content.Isotopes, code)) << code;
    EXPECT_EQ(content.CompoundSelect, c.compounds);
    // The flag and the list must agree, so a mode cannot offer compound selection with nothing to
    // select.
    EXPECT_EQ(!content.Compounds.empty(), c.compounds);
    for (const std::string& name : content.Compounds)
        EXPECT_EQ(name.rfind(std::to_string(c.z) + "-", 0), 0u) << name;
}

// The naming lambda turns each case's name field into the test name, so names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PickerElements, ::testing::Values(
    // He-3 and He-4 are the particles HE3 and A in the subfield dialogs.
    PickerCase { "helium_subfield", PickerMode::Subfield, 2, { "2-HE-5", "2-HE-6", "2-HE-8", "2-HE-10" }, { "2-HE-0", "2-HE-3", "2-HE-4" }, false },
    PickerCase { "helium_target", PickerMode::Target, 2, { "2-HE-0", "2-HE-3", "2-HE-4", "2-HE-10" }, {}, false },
    PickerCase { "iron_target", PickerMode::Target, 26, { "26-FE-0", "26-FE-56", "26-FE-52-M" }, {}, true },
    PickerCase { "iron_product", PickerMode::Product, 26, { "26-FE-56" }, {}, true },
    // No compounds outside modes 0 and 1, though iron has some.
    PickerCase { "iron_nuclide_field", PickerMode::NuclideField, 26, { "26-FE-56", "26-FE-52-M" }, {}, false },
    PickerCase { "iron_subfield", PickerMode::Subfield, 26, { "26-FE-56" }, {}, false },
    PickerCase { "particles", PickerMode::Target, 0, { "0-G-0", "0-NN-1" }, {}, false }),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(PickerElements, IronCompoundsAreShownByName)
{
    REQUIRE_FULL_STORE(store);
    // Compound entries are display strings of the form "code - name", so the first entry starts
    // with the iron prefix and holds the separator.
    const ElementContent content = ShowElement(*store, PickerMode::Target, 26);
    ASSERT_FALSE(content.Compounds.empty());
    EXPECT_EQ(content.Compounds.front().rfind("26-FE-", 0), 0u);
    EXPECT_NE(content.Compounds.front().find(" - "), std::string::npos);
}

class ReactionListsTest : public ::testing::TestWithParam<ReactionFrameKind> {};

TEST_P(ReactionListsTest, ListsComeInTheirOrder)
{
    REQUIRE_FULL_STORE(store);
    // TpRctTbl stays open while the lists are filled and is closed at the end of the test.
    ASSERT_TRUE(store->openTable("TpRctTbl").ok);
    const ReactionLists l = FillReactionLists(*store, 0, GetParam());
    // Filling the lists must not leave the particle table filtered.
    EXPECT_FALSE(store->table("IncTbl")->filtered());

    // Targets: every nuclide the status filter passes, then every compound.
    ASSERT_FALSE(l.Codes.NuclideCodes.empty());
    ASSERT_FALSE(l.Codes.CompoundCodes.empty());
    // The targets are the nuclide codes followed by the compound codes, so the size is the sum of
    // the two. The last entry may carry a name after the code, so only its start is compared.
    EXPECT_EQ(l.Target.size(), l.Codes.NuclideCodes.size() + l.Codes.CompoundCodes.size());
    EXPECT_TRUE(Has(l.Codes.NuclideCodes, "26-FE-52-M"));
    EXPECT_EQ(l.Target.back().rfind(l.Codes.CompoundCodes.back(), 0), 0u);

    // Incident particles: allowed in SF2, TRA, in code order, then nuclides without isomers.
    const std::vector<std::string> sf2 = ParticlesAllowedIn(*store, '2');
    ASSERT_FALSE(sf2.empty());
    EXPECT_TRUE(std::is_sorted(sf2.begin(), sf2.end()));
    EXPECT_TRUE(std::any_of(sf2.begin(), sf2.end(), [](const std::string& n) { return CodeOfText(n) == "N"; }));
    // std::equal compares sf2 with the first entries of Incident, in order.
    EXPECT_TRUE(std::equal(sf2.begin(), sf2.end(), l.Incident.begin()));
    // The entries after the particles are nuclide codes. At most two dashes means there is no
    // isomer suffix: "26-FE-56" has two dashes and "26-FE-52-M" has three.
    for (auto it = l.Incident.begin() + static_cast<long>(sf2.size()); it != l.Incident.end(); ++it) {
        const std::string code = CodeOfText(*it);
        EXPECT_LE(std::count(code.begin(), code.end(), '-'), 2) << *it;
    }
    EXPECT_GT(l.Incident.size(), sf2.size() + 1000);

    // Processes: particles and processes in the form's order or the compact frame's.
    const std::vector<std::string> sf3 = ParticlesAllowedIn(*store, '3');
    const std::string firstProcess = l.Process.front();
    // In the form frame the process list starts with the SF3 particles. In the compact frame it
    // starts with a process code.
    if (GetParam() == ReactionFrameKind::Form) {
        EXPECT_EQ(firstProcess, sf3.front());
    } else {
        EXPECT_EQ(CodeOfText(firstProcess), "ABS") << firstProcess; // the first process of dictionary 30
    }
    EXPECT_FALSE(store->table("PrcTbl")->filtered());

    EXPECT_FALSE(l.Branch.empty());
    EXPECT_FALSE(l.Parameter.empty());
    EXPECT_FALSE(l.Modifier.empty());
    EXPECT_FALSE(l.DataType.empty());
    // Branch entries must already be trimmed.
    EXPECT_EQ(l.Branch.front(), std::string(Trim(l.Branch.front())));
    if (GetParam() == ReactionFrameKind::Compact) {
        // The quantity list is only checked for length in the compact frame.
        EXPECT_GT(l.Quantity.size(), 500u);
    }
    store->closeTable("TpRctTbl");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReactionListsTest, ::testing::Values(ReactionFrameKind::Form, ReactionFrameKind::Compact));

TEST(ReactionListsTest, ParticlesHonourTheDigitAndTheStatus)
{
    REQUIRE_FULL_STORE(store);
    // For each digit, the test counts by hand the IncTbl rows whose AllowedSF holds the digit and
    // whose trimmed statFlag is "TRA". ParticlesAllowedIn must return exactly that many names.
    for (char digit : { '2', '3', '7' }) {
        const std::vector<std::string> names = ParticlesAllowedIn(*store, digit);
        ASSERT_TRUE(store->openTable("IncTbl").ok);
        DictTable& t = *store->table("IncTbl");
        int expected = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "AllowedSF").value_or("").find(digit) != std::string::npos && Trim(t.value(r, "statFlag").value_or("")) == "TRA")
                ++expected;
        EXPECT_EQ(static_cast<int>(names.size()), expected) << digit;
    }
}

struct NuclideFieldCase {
    // elementSort goes to NuclideFieldRules. firstNameStart is how the display name of 26-FE-56
    // must begin. typed is fed to TakeCode, and code is what TakeCode must return.
    int elementSort;
    const char* firstNameStart;
    const char* typed;
    const char* code;
};

class NuclideFieldTest : public ::testing::TestWithParam<NuclideFieldCase> {};

TEST_P(NuclideFieldTest, ListsAndTakesCodes)
{
    REQUIRE_FULL_STORE(store);
    const NuclideFieldCase& c = GetParam();
    const NuclideFieldRules field(*store, c.elementSort);
    // names() and codes() are parallel, so the position of a code in codes() is the position of
    // its name in names().
    ASSERT_EQ(field.names().size(), field.codes().size());
    // Isomeric states are not listed.
    EXPECT_FALSE(Has(field.codes(), "26-FE-52-M"));
    const auto iron = std::find(field.codes().begin(), field.codes().end(), "26-FE-56");
    ASSERT_NE(iron, field.codes().end());
    // The iterator difference from begin() is the index into the parallel name list.
    const std::string& name = field.names()[static_cast<std::size_t>(iron - field.codes().begin())];
    EXPECT_EQ(name.rfind(c.firstNameStart, 0), 0u) << name;
    EXPECT_EQ(field.TakeCode(c.typed), c.code) << c.typed;
}

// With element sort 1, names drop the Z ("FE-56") and TakeCode maps typed text back to a full
// upper-case code. Text that matches no code, such as "XX-1", comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, NuclideFieldTest, ::testing::Values(
    NuclideFieldCase { 1, "FE-56", "FE-56", "26-FE-56" },
    NuclideFieldCase { 1, "FE-56", "fe-56", "26-FE-56" },
    NuclideFieldCase { 1, "FE-56", "26-fe-52-m", "26-FE-52-M" },
    NuclideFieldCase { 1, "FE-56", "XX-1", "XX-1" },
    NuclideFieldCase { 0, "26-FE-56", "26-FE-56", "26-FE-56" },
    // Without Element Sort 1 a name is not looked up.
    NuclideFieldCase { 0, "26-FE-56", "FE-56", "FE-56" },
    NuclideFieldCase { 2, "FE-56", "FE-56", "FE-56" }));

TEST(SubfieldDialogs, ParticleTableFilterHeldForTheDialogsLifetime)
{
    REQUIRE_FULL_STORE(store);
    {
        // While the selection exists, IncTbl is filtered to the particles allowed in subfield 7,
        // sorted by code.
        ParticleSelection sel(*store, "7");
        ASSERT_FALSE(sel.codes().empty());
        EXPECT_TRUE(std::is_sorted(sel.codes().begin(), sel.codes().end()));
        EXPECT_TRUE(store->table("IncTbl")->filtered());
        EXPECT_TRUE(Has(sel.codes(), "N"));
        // highlight moves the table's current row, so the table's Code column then matches the
        // second listed code.
        sel.highlight(1);
        EXPECT_EQ(Trim(store->table("IncTbl")->text("Code")), sel.codes()[1]);
    }
    // Once the selection is destroyed, the table is either closed or no longer filtered.
    EXPECT_FALSE(store->table("IncTbl")->isOpen() && store->table("IncTbl")->filtered());
}

TEST(SubfieldDialogs, ProcessDialogRefreshesCombinationsWhenTheParticleChanges)
{
    REQUIRE_FULL_STORE(store);
    // Each "*-X" line opens the block of particle X, and the lines after it up to the next opener
    // form that block.
    const std::vector<std::string> lines = { "*-A", "A,N", "*-N", "N,G", "N,F", "*-P", "P,N" };
    // The "earlier" placeholder shows whether the callback ran at all.
    std::vector<std::string> shown = { "earlier" };
    {
        // The callback receives the highlighted particle's code. Here it replaces shown with that
        // particle's block from lines.
        ProcessSelection sel(*store, [&](const std::string& particle) { shown = CombinationBlock(lines, particle); });
        // The process link is on only while the selection is alive.
        EXPECT_TRUE(store->ProcessLinkOn);
        ASSERT_FALSE(sel.processNames().empty());
        const auto& codes = sel.particles().codes();
        const auto n = std::find(codes.begin(), codes.end(), "N");
        ASSERT_NE(n, codes.end());
        // Highlighting N must call the callback, which yields the N block.
        sel.highlightParticle(static_cast<int>(n - codes.begin()));
        EXPECT_EQ(shown, (std::vector<std::string> { "N,G", "N,F" }));
        const auto p = std::find(codes.begin(), codes.end(), "P");
        ASSERT_NE(p, codes.end());
        sel.highlightParticle(static_cast<int>(p - codes.begin()));
        EXPECT_EQ(shown, std::vector<std::string> { "P,N" });
    }
    EXPECT_FALSE(store->ProcessLinkOn);
    // The link is gone: moving the table no longer refills.
    ASSERT_TRUE(store->openTable("IncTbl").ok);
    // With the selection gone, moving IncTbl to N must not call the callback, so shown still holds
    // the P block.
    store->table("IncTbl")->locate("N");
    EXPECT_EQ(shown, std::vector<std::string> { "P,N" });
    store->closeTable("IncTbl");
}

TEST(FindQuantities, EmptyTypeListsEveryQuantityTheStatusFilterPasses)
{
    REQUIRE_FULL_STORE(store);
    // With obsolete and extinct codes both excluded, only rows whose statFlag is "TRA" should pass
    // the status filter.
    store->ObsoleteUse = store->ExtinctUse = false;
    QuantitySearch search(*store);
    EXPECT_FALSE(search.reactionTypes().empty());
    EXPECT_FALSE(search.statusColumnShown());
    ASSERT_TRUE(search.selectEnabled());
    ASSERT_TRUE(store->openTable("RctCdTbl").ok);
    DictTable& all = *store->table("RctCdTbl");
    int transmitted = 0;
    for (int r = 0; r < all.rowCount(); ++r)
        transmitted += Trim(all.value(r, "statFlag").value_or("")) == "TRA";
    store->closeTable("RctCdTbl");
    EXPECT_EQ(static_cast<int>(search.rows().size()), transmitted);

    // A type shows only its own quantities; "Find" narrows the text.
    search.show("NO - No dimension");
    ASSERT_TRUE(search.selectEnabled());
    for (int i = 0; i < static_cast<int>(search.rows().size()); ++i)
        EXPECT_EQ(Trim(store->table("RctCdQr")->value(search.rows()[static_cast<std::size_t>(i)], "ReactionType").value_or("")), "NO");
    // Clearing the type first means find narrows the full list rather than one type's list.
    search.show("");
    search.find("maxwell");
    ASSERT_TRUE(search.selectEnabled());
    for (int i = 0; i < static_cast<int>(search.rows().size()); ++i)
        EXPECT_TRUE(ContainsNoCase(search.name(i), "maxwell")) << search.name(i);
    search.find("no such quantity text");
    // When the text matches nothing, selection is disabled.
    EXPECT_FALSE(search.selectEnabled());
}

TEST(ReactionExamples, TickedBoxesFilterTheStoredReactions)
{
    REQUIRE_FULL_STORE(store);
    // The five strings fill the search boxes. A box is enabled only when its string is non-empty,
    // so only the first two are.
    ReactionExampleSearch search(*store, { "26-FE-56", "N", "", "", "" });
    EXPECT_TRUE(search.enabled(0));
    EXPECT_TRUE(search.enabled(1));
    EXPECT_FALSE(search.enabled(2));
    // Nothing ticked: nothing shown.
    EXPECT_FALSE(search.find({ false, false, false, false, false }));
    EXPECT_TRUE(search.codes().empty());
    // A box without text cannot count as ticked.
    EXPECT_FALSE(search.find({ false, false, true, false, false }));

    // Ticking the target and particle boxes keeps the stored reactions whose SF1 holds "26-FE-56"
    // and whose SF2 holds "N". Each code is wrapped in parentheses and split again to check this.
    ASSERT_TRUE(search.find({ true, true, false, false, false }));
    ASSERT_FALSE(search.codes().empty());
    for (const std::string& code : search.codes()) {
        const std::vector<ReactionParts> parts = SplitReactions("(" + code + ")");
        ASSERT_FALSE(parts.empty()) << code;
        EXPECT_NE(parts[0].SF1.find("26-FE-56"), std::string::npos) << code;
        EXPECT_NE(parts[0].SF2.find('N'), std::string::npos) << code;
    }
    const std::vector<std::string> codes = search.codes();
    KeywordText text;
    // The indices are given as last, first, then 99999, which is out of range. The expected lines
    // are the first code and then the last, in list order. With a single code both indices are 0,
    // and only one line is expected.
    search.addSelected({ static_cast<int>(codes.size()) - 1, 0, 99999 }, text);
    std::vector<std::string> expected = { "(" + codes.front() + ")" };
    if (codes.size() > 1)
        expected.push_back("(" + codes.back() + ")");
    EXPECT_EQ(text.Lines, expected);
    // The search table must be closed when the search is done.
    EXPECT_FALSE(store->table("RctSrchTbl")->isOpen());
}

TEST(ReactionTypes, FindNarrowsTheTypesAndShowsTheFirstOnesQuantities)
{
    REQUIRE_FULL_STORE(store);
    ASSERT_TRUE(store->openTable("TpRctTbl").ok);
    ReactionTypeSearch types(*store);
    // start() fills the full type list, which find then narrows.
    types.start();
    const std::size_t all = types.types().size();
    types.find("fission");
    const auto found = types.types();
    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), all);
    for (const auto& t : found)
        EXPECT_TRUE(ContainsNoCase(t.expansion, "fission")) << t.expansion;
    // choose makes the chosen type current and fills quantities() with its quantities.
    types.choose(static_cast<int>(found.size()) - 1);
    EXPECT_EQ(types.current(), static_cast<int>(found.size()) - 1);
    for (const std::string& q : types.quantities())
        EXPECT_FALSE(q.empty());
    // FindText is cleared before the table is closed, so the search text does not stay on the
    // shared store.
    store->FindText.clear();
    store->closeTable("TpRctTbl");
}

} // namespace
