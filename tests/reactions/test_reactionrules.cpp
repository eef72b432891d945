// The composing, splitting and enabling rules of the two reaction composers,
// ExtractCode, the picker's layout and the combination blocks: no dictionary.
#include "exfor/reactions/elementpicker.h"
#include "exfor/reactions/particleselection.h"
#include "exfor/reactions/quantitysearch.h"
#include "exfor/reactions/reactioncode.h"
#include "exfor/reactions/reactionform.h"

#include "support/testutil.h"

#include <fstream>
#include <set>

using namespace exfor;

namespace {

// Tests the composing and enabling rules that need no dictionary, using a small set of code lists:
// six nuclide codes and two compound codes. ExtractCode turns box text into codes. ReactionForm
// composes lines through New Record, through Add Head with Add Tail, and on its quantity page.
// CompactReaction composes whole lines, builds a line piece by piece at a caret, and adds
// pointers. Further tests cover the buttons each box state enables, the element picker's layout,
// captions and grid cells, the blocks of combination files, loading code lists with CRLF line
// ends, and CodeListSearch's find and select.
ReactionCodeLists Lists()
{
    return { { "26-FE-54", "26-FE-56", "26-FE-56-M", "26-FE-57", "92-U-235", "0-G-0" }, { "26-FE-OXI", "6-C-CMP" } };
}

// ---- ExtractCode

struct ExtractCase {
    const char* text;
    // The box decides which rules apply: compounds are looked up only outside particle boxes, and
    // SF7 names only in the compact frame.
    RctBox box;
    // Element sort passed to ExtractCode; only 1 maps names without Z back to codes.
    int elementSort;
    bool compact;
    const char* code;
};

class ExtractCodeCases : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractCodeCases, CodeOfBoxText)
{
    const ExtractCase& c = GetParam();
    // ExtractCode drops a " - name" display suffix and trims. Typed text is upper-cased and then
    // looked up in the code lists.
    EXPECT_EQ(ExtractCode(c.text, c.box, c.elementSort, Lists(), c.compact), c.code) << c.text;
}

// "FE-56" in SF5 is returned as typed even with sort 1, since only the nuclide boxes map names.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractCodeCases, ::testing::Values(
    ExtractCase { "26-FE-56 - Fe-56", RctBox::SF1, 0, false, "26-FE-56" },
    ExtractCase { "  sig  ", RctBox::SF6, 0, false, "SIG" },
    ExtractCase { "", RctBox::SF1, 1, false, "" },
    // A listed name keeps its case; only typed text is upper-cased.
    ExtractCase { "He3 - Helium-3", RctBox::SF2, 0, false, "He3" },
    // Names shown without Z go back to their codes only with Element Sort 1.
    ExtractCase { "fe-56", RctBox::SF1, 1, false, "26-FE-56" },
    ExtractCase { "FE-56 - Fe-56", RctBox::SF4, 1, false, "26-FE-56" },
    ExtractCase { "FE-56", RctBox::SF1, 0, false, "FE-56" },
    ExtractCase { "FE-56", RctBox::SF1, 2, false, "FE-56" },
    ExtractCase { "FE-56", RctBox::SF3, 1, false, "26-FE-56" },
    ExtractCase { "FE-56", RctBox::SF5, 1, false, "FE-56" },
    // The first code holding the text wins (26-FE-56 before 26-FE-56-M).
    ExtractCase { "FE-56-M", RctBox::SF1, 1, false, "26-FE-56-M" },
    ExtractCase { "FE-OXI", RctBox::SF4, 1, false, "26-FE-OXI" },
    // Particles are never compounds.
    ExtractCase { "FE-OXI", RctBox::SF2, 1, false, "FE-OXI" },
    ExtractCase { "G-0", RctBox::SF2, 1, false, "0-G-0" },
    // SF7 by name only in the compact frame.
    ExtractCase { "FE-56", RctBox::SF7, 1, false, "FE-56" },
    ExtractCase { "FE-56", RctBox::SF7, 1, true, "26-FE-56" },
    ExtractCase { "XX-99", RctBox::SF1, 1, false, "XX-99" },
    // A quantity's display name gives its SF5-SF8 part with inner commas.
    ExtractCase { ",SIG,,MXW - Maxwellian average", RctBox::Qnt, 0, false, ",SIG,,MXW" }));

// ---- Reaction form: composing

struct FormCase {
    const char* name;
    std::vector<std::pair<RctBox, const char*>> boxes;
    // With null, "Use" stays unticked and no pointer is written.
    const char* pointer; // null: "Use" unticked
    const char* line;    // "New Record" of the first page
};

class ReactionFormCompose : public ::testing::TestWithParam<FormCase> {};

TEST_P(ReactionFormCompose, NewRecordAndTwoClicksGiveTheSameLine)
{
    const FormCase& c = GetParam();
    // Element sort 1, so "FE-56 - Fe-56" in the last case becomes "26-FE-56".
    ReactionForm form(1, Lists());
    for (const auto& [box, text] : c.boxes)
        form.boxes[box] = text;
    if (c.pointer) {
        form.pointer.use = true;
        form.pointer.text = c.pointer;
    }
    ASSERT_TRUE(form.buttons().NewRecord);
    KeywordText one;
    form.NewRecord59(one);
    EXPECT_EQ(one.Lines, std::vector<std::string> { c.line });

    KeywordText two;
    // An existing record comes first, so the two-click path must append a new line after it rather
    // than change it.
    two.AddRecord("(1-H-1(N,EL),,SIG)");
    form.AddHead(two);
    form.AddTail59(two);
    EXPECT_EQ(two.Lines, (std::vector<std::string> { "(1-H-1(N,EL),,SIG)", c.line }));
}

// Trailing empty subfields are dropped, but empty ones before a filled one keep their commas, as
// in ",,,DERIV".
INSTANTIATE_TEST_SUITE_P(Cases, ReactionFormCompose, ::testing::Values(
    FormCase { "capture", { { RctBox::SF1, "26-FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF6, "SIG" } }, nullptr,
        "(26-FE-56(N,G),,SIG)" },
    FormCase { "pointer", { { RctBox::SF1, "26-FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF6, "SIG" } }, "2",
        "2(26-FE-56(N,G),,SIG)" },
    FormCase { "empty SF7 and SF8 before SF9",
        { { RctBox::SF1, "92-U-235" }, { RctBox::SF2, "N" }, { RctBox::SF3, "F" }, { RctBox::SF4, "ELEM/MASS" },
            { RctBox::SF5, "CUM - Cumulative" }, { RctBox::SF6, "SIG" }, { RctBox::SF9, "DERIV - Derived data" } },
        nullptr, "(92-U-235(N,F)ELEM/MASS,CUM,SIG,,,DERIV)" },
    FormCase { "every subfield, names turned into codes",
        { { RctBox::SF1, "FE-56 - Fe-56" }, { RctBox::SF2, "p" }, { RctBox::SF3, "n" }, { RctBox::SF4, "27-co-56" },
            { RctBox::SF5, "ind" }, { RctBox::SF6, "SIG - Cross section" }, { RctBox::SF7, "g" }, { RctBox::SF8, "rel" },
            { RctBox::SF9, "exp" } },
        "A", "A(26-FE-56(P,N)27-CO-56,IND,SIG,G,REL,EXP)" },
    // SF8 without SF7: the comma of SF7 stays, trailing ones go.
    FormCase { "modifier without particle",
        { { RctBox::SF1, "26-FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF6, "SIG" }, { RctBox::SF8, "MXW" } },
        nullptr, "(26-FE-56(N,G),,SIG,,MXW)" }),
    [](const auto& tc) {
        // Any character that is not a letter or digit becomes '_', so "empty SF7 and SF8 before
        // SF9" turns into "empty_SF7_and_SF8_before_SF9".
        std::string n;
        for (char ch : std::string(tc.param.name))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(ReactionForm, SecondPageComposesTheQuantityAndEmptiesItsBoxesOnAdd)
{
    ReactionForm form;
    form.boxes[RctBox::SF1] = "26-FE-56";
    form.boxes[RctBox::SF2] = "N";
    form.boxes[RctBox::SF3] = "G";
    form.boxes[RctBox::Qnt] = ",SIG,,MXW - Maxwellian-averaged cross section";
    form.boxes[RctBox::QntSF9] = "EXP - Experimental data";
    // The first page's SF9 plays no part on the second.
    form.boxes[RctBox::SF9] = "CALC";
    KeywordText text;
    // The line is SF1-SF3 as "(26-FE-56(N,G)", then the quantity's code part ",SIG,,MXW", then
    // ",EXP" from the quantity page's SF9.
    form.NewRecordQuantity(text);
    EXPECT_EQ(text.Lines, std::vector<std::string> { "(26-FE-56(N,G),,SIG,,MXW,EXP)" });

    form.AddHead(text);
    // AddQuantity appends the same line as NewRecordQuantity and then empties both quantity boxes,
    // which disables both quantity buttons.
    form.AddQuantity(text);
    EXPECT_EQ(text.Lines, (std::vector<std::string> { "(26-FE-56(N,G),,SIG,,MXW,EXP)", "(26-FE-56(N,G),,SIG,,MXW,EXP)" }));
    EXPECT_TRUE(form.boxes[RctBox::Qnt].empty());
    EXPECT_TRUE(form.boxes[RctBox::QntSF9].empty());
    EXPECT_FALSE(form.buttons().AddQuantity);
    EXPECT_FALSE(form.buttons().NewQuantityRecord);
    // The subfield boxes stay.
    EXPECT_EQ(form.boxes[RctBox::SF1], "26-FE-56");
}

// ---- Reaction form: enabling

struct FormEnableCase {
    // The five boxes that the enabling rules depend on; the other boxes are filled with "X" in
    // every case.
    bool sf1, sf2, sf3, sf6, qnt;
    ReactionFormButtons expected;
};

class ReactionFormEnabling : public ::testing::TestWithParam<FormEnableCase> {};

TEST_P(ReactionFormEnabling, OnlyTheseBoxesDecide)
{
    const FormEnableCase& c = GetParam();
    ReactionForm form;
    // Boxes that decide nothing are filled throughout.
    form.boxes[RctBox::SF4] = form.boxes[RctBox::SF5] = form.boxes[RctBox::SF7] = form.boxes[RctBox::SF8] = "X";
    form.boxes[RctBox::SF1] = c.sf1 ? "26-FE-56" : "";
    form.boxes[RctBox::SF2] = c.sf2 ? "N" : "";
    form.boxes[RctBox::SF3] = c.sf3 ? "G" : "";
    form.boxes[RctBox::SF6] = c.sf6 ? "SIG" : "";
    form.boxes[RctBox::Qnt] = c.qnt ? ",SIG" : "";
    const ReactionFormButtons b = form.buttons();
    EXPECT_EQ(b.AddHead, c.expected.AddHead);
    EXPECT_EQ(b.AddTail, c.expected.AddTail);
    EXPECT_EQ(b.NewRecord, c.expected.NewRecord);
    EXPECT_EQ(b.AddQuantity, c.expected.AddQuantity);
    EXPECT_EQ(b.NewQuantityRecord, c.expected.NewQuantityRecord);
}

// Within these rows, AddHead follows SF1-SF3 and AddTail follows SF6. NewRecord needs all four of
// those boxes. AddQuantity follows the quantity box alone, and NewQuantityRecord needs SF1-SF3
// together with the quantity box.
INSTANTIATE_TEST_SUITE_P(Cases, ReactionFormEnabling, ::testing::Values(
    FormEnableCase { true, true, true, true, true, { true, true, true, true, true } },
    FormEnableCase { false, false, false, false, false, { false, false, false, false, false } },
    FormEnableCase { true, true, false, true, true, { false, true, false, true, false } },
    FormEnableCase { false, true, true, true, false, { false, true, false, false, false } },
    FormEnableCase { true, true, true, false, true, { true, false, false, true, true } },
    FormEnableCase { true, true, true, true, false, { true, true, true, false, false } }));

// ---- Compact frame

struct CompactCase {
    const char* name;
    std::vector<std::pair<RctBox, const char*>> boxes;
    const char* line; // "New Record"
};

class CompactCompose : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactCompose, NewRecordWritesTheLineAndEmptiesEveryBox)
{
    const CompactCase& c = GetParam();
    CompactReaction frame(1, Lists());
    for (const auto& [box, text] : c.boxes)
        frame.boxes[box] = text;
    // productRule runs before the buttons are read. When SF2 is "0" it disables the product box
    // and empties SF4.
    frame.productRule();
    ASSERT_TRUE(frame.buttons().NewRecord);
    KeywordText text;
    frame.NewRecord(text);
    EXPECT_EQ(text.Lines, std::vector<std::string> { c.line });
    // New Record empties every box, which in turn disables New Record.
    for (const std::string& b : frame.boxes.text)
        EXPECT_TRUE(b.empty());
    EXPECT_FALSE(frame.buttons().NewRecord);
}

// With SF2 "0" the line has no product; with element sort 1, "FE-56" and "FE-57" become full
// codes.
INSTANTIATE_TEST_SUITE_P(Cases, CompactCompose, ::testing::Values(
    CompactCase { "SIG then EXP", { { RctBox::SF1, "26-FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF4, "26-FE-57" },
        { RctBox::SF6, "SIG" }, { RctBox::SF9, "EXP" } }, "(26-FE-56(N,G)26-FE-57,,SIG,,,EXP)" },
    CompactCase { "particle then EXP", { { RctBox::SF1, "26-FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "X" }, { RctBox::SF4, "0-NN-1" },
        { RctBox::SF6, "DE" }, { RctBox::SF7, "P" }, { RctBox::SF9, "EXP" } }, "(26-FE-56(N,X)0-NN-1,,DE,P,,EXP)" },
    CompactCase { "modifier only", { { RctBox::SF1, "FE-56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF4, "FE-57" },
        { RctBox::SF6, "SIG" }, { RctBox::SF8, "MXW" } }, "(26-FE-56(N,G)26-FE-57,,SIG,,MXW)" },
    // The quantity box wins over SF5-SF9.
    CompactCase { "quantity", { { RctBox::SF1, "92-U-235" }, { RctBox::SF2, "N" }, { RctBox::SF3, "F" }, { RctBox::SF4, "ELEM/MASS" },
        { RctBox::SF6, "SIG" }, { RctBox::SF9, "EXP" }, { RctBox::Qnt, "CUM,FY - Cumulative fission product yield" } },
        "(92-U-235(N,F)ELEM/MASS,CUM,FY)" },
    // No incident particle: no product, and none needed.
    CompactCase { "SF2 zero", { { RctBox::SF1, "92-U-235" }, { RctBox::SF2, "0" }, { RctBox::SF3, "F" }, { RctBox::SF4, "ELEM/MASS" },
        { RctBox::SF6, "NU" } }, "(92-U-235(0,F),,NU)" }),
    [](const auto& tc) {
        std::string n;
        for (char ch : std::string(tc.param.name))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

struct CompactEnableCase {
    const char* sf2;
    bool sf4, sf6, qnt;
    // newRecord and product are the expected NewRecord and ProductEnabled buttons.
    bool newRecord, product;
};

class CompactEnabling : public ::testing::TestWithParam<CompactEnableCase> {};

TEST_P(CompactEnabling, NewRecordNeedsProductUnlessSf2IsZero)
{
    const CompactEnableCase& c = GetParam();
    CompactReaction frame;
    frame.boxes[RctBox::SF1] = "26-FE-56";
    frame.boxes[RctBox::SF2] = c.sf2;
    frame.boxes[RctBox::SF3] = "G";
    frame.boxes[RctBox::SF4] = c.sf4 ? "26-FE-57" : "";
    frame.boxes[RctBox::SF6] = c.sf6 ? "SIG" : "";
    frame.boxes[RctBox::Qnt] = c.qnt ? ",SIG" : "";
    frame.productRule();
    const CompactButtons b = frame.buttons();
    EXPECT_EQ(b.NewRecord, c.newRecord);
    EXPECT_EQ(b.ProductEnabled, c.product);
    if (!c.product) {
        EXPECT_TRUE(frame.boxes[RctBox::SF4].empty());
        EXPECT_FALSE(b.Add[static_cast<std::size_t>(RctBox::SF4)]);
    }
}

// From the rows: New Record needs SF6 or the quantity box, and also SF4 unless SF2 is "0". An
// empty SF2 blocks it outright. The product box is enabled unless SF2 is "0".
INSTANTIATE_TEST_SUITE_P(Cases, CompactEnabling, ::testing::Values(
    CompactEnableCase { "N", true, true, false, true, true },
    CompactEnableCase { "N", false, true, false, false, true },
    CompactEnableCase { "N", true, false, true, true, true },
    CompactEnableCase { "N", true, false, false, false, true },
    CompactEnableCase { "0", false, true, false, true, false },
    CompactEnableCase { "0", true, true, false, true, false },
    CompactEnableCase { "0", false, false, false, false, false },
    CompactEnableCase { "", true, true, false, false, true }));

TEST(CompactReaction, PiecesAtTheCaretBuildTheSameLineAsNewRecord)
{
    CompactReaction frame(1, Lists());
    KeywordText text;
    text.AddRecord("");
    TextCaret caret { 0, 0 };
    const std::vector<std::pair<RctBox, const char*>> steps = { { RctBox::SF1, "FE-56 - Fe-56" }, { RctBox::SF2, "N" },
        { RctBox::SF3, "G" }, { RctBox::SF4, "FE-57" }, { RctBox::SF5, "ind" }, { RctBox::SF6, "SIG" }, { RctBox::SF7, "P" },
        { RctBox::SF8, "REL" }, { RctBox::SF9, "EXP" } };
    for (const auto& [box, t] : steps) {
        frame.boxes[box] = t;
        ASSERT_TRUE(frame.buttons().Add[static_cast<std::size_t>(box)]);
        // AddPiece inserts the box's piece at the caret, empties the box and returns the caret
        // after the insert. The next piece goes there.
        caret = frame.AddPiece(box, text, caret);
        EXPECT_TRUE(frame.boxes[box].empty());
        EXPECT_FALSE(frame.buttons().Add[static_cast<std::size_t>(box)]);
    }
    EXPECT_EQ(text.Lines, std::vector<std::string> { "(26-FE-56(N,G)26-FE-57,IND,SIG,P,REL,EXP)" });
    // The SF1 piece also leaves its code in LastTarget.
    EXPECT_EQ(frame.LastTarget, "26-FE-56");
}

TEST(CompactReaction, WithoutTargetTextTheTargetIsOnlyRemembered)
{
    CompactReaction frame;
    frame.InsertTargetText = false;
    KeywordText text;
    text.AddRecord("MONITOR");
    frame.boxes[RctBox::SF1] = "79-AU-197";
    // With InsertTargetText off, nothing is inserted. The caret stays at column 7, the end of
    // "MONITOR", but LastTarget is still set and the box is emptied.
    const TextCaret after = frame.AddPiece(RctBox::SF1, text, { 0, 7 });
    EXPECT_EQ(text.Lines, std::vector<std::string> { "MONITOR" });
    EXPECT_EQ(after.column, 7);
    EXPECT_EQ(frame.LastTarget, "79-AU-197");
    EXPECT_TRUE(frame.boxes[RctBox::SF1].empty());
}

struct PointerCase {
    const char* value;
    // The pointer text expected after the add: a whole number counts up by one, anything else
    // stays.
    const char* next;
};

class CompactPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(CompactPointer, AddWritesTheLineAndCountsIntegersOn)
{
    CompactReaction frame;
    frame.pointer.use = true;
    frame.pointer.text = GetParam().value;
    ASSERT_TRUE(frame.buttons().PointerAdd);
    KeywordText text;
    text.AddRecord("(1-H-1(N,EL),,SIG)");
    // The pointer goes on a new line after the existing record. The caret ends on that line, just
    // after the pointer.
    const TextCaret caret = frame.AddPointer(text);
    EXPECT_EQ(text.Lines.back(), GetParam().value);
    EXPECT_EQ(caret.line, 1);
    EXPECT_EQ(caret.column, static_cast<int>(std::string(GetParam().value).size()));
    EXPECT_EQ(frame.pointer.text, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactPointer, ::testing::Values(
    PointerCase { "1", "2" }, PointerCase { "9", "10" }, PointerCase { "A", "A" }, PointerCase { "1A", "1A" }));

TEST(CompactReaction, PointerAddNeedsUseAndAValue)
{
    CompactReaction frame;
    EXPECT_FALSE(frame.buttons().PointerAdd);
    frame.pointer.use = true;
    frame.pointer.text.clear();
    // Ticking "Use" is not enough; an empty pointer keeps Add disabled.
    EXPECT_FALSE(frame.buttons().PointerAdd);
}

// ---- Picker layout and buttons

struct LayoutCase {
    PickerMode mode;
    PickerLayout layout;
};

class PickerLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PickerLayouts, ModeShowsItsButtons)
{
    // l is the layout PickerLayoutOf gives for the mode, and e is the expected one.
    const PickerLayout l = PickerLayoutOf(GetParam().mode), e = GetParam().layout;
    EXPECT_EQ(l.Hydrogen, e.Hydrogen);
    EXPECT_EQ(l.Particles, e.Particles);
    EXPECT_EQ(l.ElemMass, e.ElemMass);
    EXPECT_EQ(l.Compounds, e.Compounds);
    EXPECT_EQ(l.MassElemNpart, e.MassElemNpart);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerLayouts, ::testing::Values(
    LayoutCase { PickerMode::NuclideField, { true, false, false, false, false } },
    LayoutCase { PickerMode::Target, { true, true, true, true, false } },
    LayoutCase { PickerMode::Product, { true, true, true, true, true } },
    LayoutCase { PickerMode::Subfield, { false, true, false, false, false } }));

struct CaptionCase {
    int z;
    const char* caption;
};

class ElementCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ElementCaptions, ButtonCaption) { EXPECT_EQ(ElementCaption(GetParam().z), GetParam().caption); }

// A caption is the symbol, two spaces and Z. Z 0 gives the padded "Particles" caption, and 106 and
// 107 show only the number.
INSTANTIATE_TEST_SUITE_P(Cases, ElementCaptions, ::testing::Values(
    CaptionCase { 0, "Particles               0" }, CaptionCase { 1, "H  1" }, CaptionCase { 2, "He  2" },
    CaptionCase { 26, "Fe  26" }, CaptionCase { 92, "U  92" }, CaptionCase { 103, "Lr  103" },
    CaptionCase { 104, "Ku  104" }, CaptionCase { 105, "Ns  105" }, CaptionCase { 106, "106" }, CaptionCase { 107, "107" }));

TEST(ElementPicker, EveryElementHasItsOwnCell)
{
    std::set<std::pair<int, int>> cells;
    // Every Z from 1 to kLastElement must fall inside the 9 by 18 grid, in a cell that no other Z
    // uses.
    for (int z = 1; z <= kLastElement; ++z) {
        const TableCell c = PeriodicCell(z);
        ASSERT_GE(c.row, 0) << z;
        ASSERT_LT(c.row, 9) << z;
        ASSERT_GE(c.column, 0) << z;
        ASSERT_LT(c.column, 18) << z;
        EXPECT_TRUE(cells.insert({ c.row, c.column }).second) << "Z " << z << " shares a cell";
    }
    EXPECT_EQ(PeriodicCell(26).row, 3);
    EXPECT_EQ(PeriodicCell(26).column, 7);
    EXPECT_EQ(PeriodicCell(92).row, 8);
    // A Z beyond the last element gets row -1.
    EXPECT_EQ(PeriodicCell(kLastElement + 1).row, -1);
}

// ---- Combination files

struct BlockCase {
    const char* particle;
    std::vector<std::string> block;
};

class CombinationBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CombinationBlocks, LinesUpToTheNextOpener)
{
    // "*-NN" is directly followed by "*-P", so the NN block is empty. "X*-Y" ends the P block, and
    // "ignored" belongs to no block.
    const std::vector<std::string> lines = { "*-N", "N,G", "N,F", "*-NN", "*-P", "P,G", "X*-Y", "ignored", "*-A", "A,N", "A,2N" };
    EXPECT_EQ(CombinationBlock(lines, GetParam().particle), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombinationBlocks, ::testing::Values(
    BlockCase { "N", { "N,G", "N,F" } },
    BlockCase { "NN", {} },
    // Any line holding "*-" ends a block.
    BlockCase { "P", { "P,G" } },
    // The last particle's block runs to the end of the file.
    BlockCase { "A", { "A,N", "A,2N" } },
    BlockCase { "D", {} },
    BlockCase { "", {} }));

TEST(CodeLists, LoadReadsCrLfLinesAndReportsAMissingFile)
{
    testutil::TempDir dir("kestrel-codelist");
    const std::string path = (dir.path() / "allSF3.txt").string();
    // Written in binary so the "\r\n" line ends reach the file as they are.
    std::ofstream(path, std::ios::binary) << "*-N\r\nN,G\r\n\r\n*-P\r\nP,N\r\n";
    std::vector<std::string> lines;
    ASSERT_TRUE(LoadCodeList(path, lines));
    // The CR of each line end is dropped, and the blank line stays as an empty entry.
    EXPECT_EQ(lines, (std::vector<std::string> { "*-N", "N,G", "", "*-P", "P,N" }));
    EXPECT_FALSE(LoadCodeList((dir.path() / "none.txt").string(), lines));
    // A missing file makes the load return false and leaves the output empty.
    EXPECT_TRUE(lines.empty());
}

// ---- Code-list search

class CodeListSearchTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before path is formed from it.
    testutil::TempDir dir { "kestrel-codelist-search" };
    std::string path = (dir.path() / "allSF6.txt").string();
    testutil::ScriptedMessages messages;
};

TEST_F(CodeListSearchTest, FindUpperCasesAndKeepsFileOrder)
{
    std::ofstream(path, std::ios::binary) << "SIG - Cross section\r\nDA - Differential\r\nRI - Resonance integral\r\nSIG/RAT - Ratio\r\n";
    CodeListSearch search(path);
    search.activate();
    EXPECT_EQ(search.shown().size(), 4u);
    EXPECT_TRUE(search.selectEnabled());
    // find upper-cases "sig" and returns it. The shown list keeps the matching entries in file
    // order and drops "DA" and "RI".
    EXPECT_EQ(search.find("sig", messages), "SIG");
    EXPECT_EQ(search.shown(), (std::vector<std::string> { "SIG - Cross section", "SIG/RAT - Ratio" }));
    EXPECT_EQ(search.select(1), "SIG/RAT - Ratio");
    // select returns the shown entry at the index, or an empty string past the end: only two
    // entries are shown.
    EXPECT_EQ(search.select(2), "");
    EXPECT_TRUE(messages.notices.empty());
    search.find("zzz", messages);
    EXPECT_FALSE(search.selectEnabled());
    // A search that matches nothing disables selection and posts the kNothingWasFound notice.
    EXPECT_EQ(messages.notices, std::vector<std::string> { kNothingWasFound });
}

TEST_F(CodeListSearchTest, AMissingFileLeavesTheListEmpty)
{
    CodeListSearch search(path);
    search.activate();
    // activate on a missing file leaves the search unloaded with nothing to select.
    EXPECT_FALSE(search.loaded());
    EXPECT_FALSE(search.selectEnabled());
    search.find("", messages);
    EXPECT_EQ(messages.notices, std::vector<std::string> { kNothingWasFound });
}

} // namespace
