// Values typed for the 11-column fields of COMMON and DATA: numbers only, and
// a number wider than its field is rounded into it (after a question) only
// when the rounding keeps the digits the precision settings keep.
#include "exfor/datatables/commonframe.h"
#include "exfor/datatables/datatable.h"
#include "exfor/datatables/fieldvalue.h"
#include "exfor/datatables/tableeditor.h"

#include "support/testutil.h"

#include <cmath>

using namespace exfor;

namespace {

// One row of the table below: the text typed, the precision setting and the kind, text and digit
// count that FitFieldValue is expected to return for it.
struct FitCase {
    const char* typed;
    int mean; // significant digits the precision settings keep
    FieldValue::Kind kind;
    const char* text;
    int digits = 0; // Rounded: significant digits kept; TooLong: those the settings ask for
};

class FieldValueFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FieldValueFit, NumbersThatTheirFieldHolds)
{
    const FitCase& c = GetParam();
    PrecisionRecord precision;
    precision.Mean = c.mean;
    // FitFieldValue gets both the typed text and NormalizeValue's form of it, so a Fits result can
    // be the normalized text: "5" comes back as "5.".
    const FieldValue v = FitFieldValue(c.typed, NormalizeValue(c.typed), precision);
    EXPECT_EQ(v.kind, c.kind) << c.typed;
    EXPECT_EQ(v.text, c.text) << c.typed;
    // The digit count is only compared for Rounded and TooLong, because the table leaves it at 0
    // for the other kinds.
    if (v.kind == FieldValue::Rounded || v.kind == FieldValue::TooLong) {
        EXPECT_EQ(v.digits, c.digits) << c.typed;
    }
    if (v.kind == FieldValue::Rounded) {
        // What is offered fits, and is the typed number to the digits kept.
        EXPECT_LE(v.text.size(), 11u);
        const double typed = *ParseExforNumber(c.typed), rounded = *ParseExforNumber(v.text);
        // The tolerance is one unit in the last kept digit. For "12345678901234" with 6 digits it
        // is about 1.23E13 * 1E-5 = 1.23E8, and 1.23457E+13 lies about 1.1E7 from the typed value.
        EXPECT_NEAR(rounded, typed, std::abs(typed) * std::pow(10.0, 1 - v.digits)) << c.typed;
    }
}

// In these rows only Rounded and TooLong change with the precision setting. Mean 6 lets
// "12345678901234" become 1.23457E+13, but Mean 7 cannot be met, since the exponent leaves six
// mantissa digits in 11 columns.
INSTANTIATE_TEST_SUITE_P(Cases, FieldValueFit, ::testing::Values(
    FitCase { "2.5", 6, FieldValue::Fits, "2.5" },
    FitCase { "5", 6, FieldValue::Fits, "5." },
    FitCase { "", 6, FieldValue::Fits, "" },
    FitCase { "1.5-3", 6, FieldValue::Fits, "1.5-3" },
    // The point the writer adds is dropped again when only it overflows.
    FitCase { "12345678901", 6, FieldValue::Fits, "12345678901." },
    FitCase { "-1.23456789", 6, FieldValue::Fits, "-1.23456789" },
    FitCase { "abc", 6, FieldValue::NotNumber, "" },
    FitCase { "1,5", 6, FieldValue::NotNumber, "" },
    FitCase { "1.2.3", 6, FieldValue::NotNumber, "" },
    FitCase { "2.5 MeV", 6, FieldValue::NotNumber, "" },
    FitCase { "1.234567890123", 6, FieldValue::Rounded, "1.23456789", 10 },
    FitCase { "12345678901234", 6, FieldValue::Rounded, "1.23457E+13", 6 },
    FitCase { "-0.000000001234", 6, FieldValue::Rounded, "-1.234E-09", 4 },
    FitCase { "123456789012.5", 6, FieldValue::Rounded, "1.23457E+11", 6 },
    // Seven digits kept: the exponent leaves room for six only.
    FitCase { "12345678901234", 7, FieldValue::TooLong, "", 7 },
    FitCase { "-1.23456789012E-100", 6, FieldValue::TooLong, "", 6 }));

TEST(FieldValueMessages, RefusalsNameTheCellAndRoundingAsks)
{
    testutil::ScriptedMessages messages;
    const PrecisionRecord precision;
    // A non-number is refused at once, with no question, and the error names the cell label passed
    // in.
    EXPECT_EQ(AcceptFieldValue("abc", "abc.", precision, "data row 2, column 1 (EN)", messages), std::nullopt);
    EXPECT_EQ(messages.errors, std::vector<std::string> { "ATTENTION! Correct wrong value (Error digital format): abc in data row 2, column 1 (EN)" });
    // Answers are used in order: the first rounding question gets No, so that call returns
    // nothing, and the second gets Yes and returns the rounded text.
    messages.answers = { Answer::No, Answer::Yes };
    EXPECT_EQ(AcceptFieldValue("12345678901234", "12345678901234.", precision, "data row 1, column 2 (DATA)", messages), std::nullopt);
    EXPECT_EQ(AcceptFieldValue("12345678901234", "12345678901234.", precision, "data row 1, column 2 (DATA)", messages), "1.23457E+13");
    // Each call that could round asks exactly once, so two calls give two questions.
    ASSERT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(messages.questions[0],
        "12345678901234 in data row 1, column 2 (DATA) does not fit in 11 columns. Write it rounded as 1.23457E+13?");
    PrecisionRecord seven;
    seven.Mean = 7;
    // With Mean 7 the value cannot be rounded into the field, so it becomes a second error, after
    // the "abc" one, instead of a question.
    EXPECT_EQ(AcceptFieldValue("12345678901234", "12345678901234.", seven, "data row 1, column 2 (DATA)", messages), std::nullopt);
    EXPECT_EQ(messages.errors.size(), 2u);
    EXPECT_NE(messages.errors.back().find("data row 1, column 2 (DATA)"), std::string::npos);
    EXPECT_NE(messages.errors.back().find("fewer than 7 significant digits"), std::string::npos);
}

// A two-by-two table whose cells all fit, used both to build editors and as the unchanged state to
// compare against.
DataTable TwoColumns()
{
    DataTable t;
    t.Headings = { "EN", "DATA" };
    t.Units = { "MEV", "MB" };
    t.Rows = { { "1.", "2.5" }, { "2.", "3.5" } };
    t.IsEmpty = false;
    return t;
}

TEST(FieldValueInTheDataEditor, TypedCellsAreCheckedAndTheWrittenRowsKeepTheirFields)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(TwoColumns());
    const PrecisionRecord precision;
    // Row and column are 1-based here: (1, 2) is reported as "data row 1, column 2 (DATA)".
    EXPECT_FALSE(e.enterCell(1, 2, "abc", precision, messages));
    EXPECT_FALSE(e.enterCell(2, 1, "1,5", precision, messages));
    EXPECT_EQ(messages.errors, (std::vector<std::string> { "ATTENTION! Correct wrong value (Error digital format): abc in data row 1, column 2 (DATA)",
                                   "ATTENTION! Correct wrong value (Error digital format): 1,5 in data row 2, column 1 (EN)" }));
    // Refused entries leave every cell as it was and do not mark the editor modified.
    EXPECT_EQ(e.table(), TwoColumns());
    EXPECT_FALSE(e.modified());
    messages.answers = { Answer::Yes };
    // The single Yes answers the rounding question for the first entry; "7" fits, so the second
    // entry needs no answer.
    ASSERT_TRUE(e.enterCell(1, 1, "1.234567890123", precision, messages));
    ASSERT_TRUE(e.enterCell(2, 1, "7", precision, messages));
    EXPECT_EQ(e.table().cell(1, 1), "1.23456789");
    EXPECT_EQ(e.table().cell(2, 1), "7.");
    // Every field of every written row stays in its 11 columns.
    for (const std::string& line : FormatDataSection(e.table(), false))
        EXPECT_EQ(line.size(), 22u) << line;
}

TEST(FieldValueInTheDataEditor, SavingRoundsOrRefusesWhatDoesNotFit)
{
    testutil::ScriptedMessages messages;
    DataTable t = TwoColumns();
    // The over-wide value goes into the table directly, so the editor's per-cell check is bypassed
    // and only canSave meets it.
    t.Rows[1][1] = "12345678901234"; // from a paste or an older table
    DataTableEditor e(t);
    messages.answers = { Answer::No };
    // Declining the rounding blocks the save, makes the offending cell (row 2, column 2) current
    // and leaves the table untouched.
    EXPECT_FALSE(e.canSave(messages));
    EXPECT_EQ(e.currentRow(), 2);
    EXPECT_EQ(e.currentColumn(), 2);
    EXPECT_EQ(e.table(), t);
    messages.answers = { Answer::Yes };
    ASSERT_TRUE(e.canSave(messages));
    EXPECT_EQ(e.table().cell(2, 2), "1.23457E+13");
    // Undo takes the table back to the pasted value, so the rounding done on save counts as one
    // undoable change.
    e.undo();
    EXPECT_EQ(e.table(), t);

    t.Rows[0][0] = "1.0 MeV";
    DataTableEditor text(t);
    // A cell holding text cannot be rounded. The save fails with an error for it, and that cell at
    // row 1, column 1 becomes current.
    EXPECT_FALSE(text.canSave(messages));
    EXPECT_EQ(messages.errors.back(), "ATTENTION! Correct wrong value (Error digital format): 1.0 MeV in data row 1, column 1 (EN)");
    EXPECT_EQ(text.currentRow(), 1);
    EXPECT_EQ(text.currentColumn(), 1);
}

TEST(FieldValueInTheCommonFrame, ValuesThatAreNoNumberOrTooWideAreNotAdded)
{
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(testutil::SampleDb()).ok);
    HeadingFrameRules frame(store);
    testutil::ScriptedMessages messages;
    CommonFrameRules rules;
    // A refused value adds no field: holdsField stays false after the "abc" attempt.
    EXPECT_FALSE(rules.add("EN", "MEV", "abc", frame, messages));
    EXPECT_FALSE(rules.holdsField());
    ASSERT_TRUE(rules.add("EN", "MEV", "5", frame, messages));
    messages.answers = { Answer::Yes };
    // insert puts the new field ahead of the EN field already there, as the grid order below
    // shows. Its value is rounded after the one Yes answer.
    ASSERT_TRUE(rules.insert("HL", "SEC", "12345678901234", frame, messages));
    EXPECT_EQ(rules.grid(), (std::vector<TCmnRec> { { "HL", "SEC", "1.23457E+13" }, { "EN", "MEV", "5." } }));
    // The COMMON frame labels a cell as "COMMON field" with its 1-based position, not by row and
    // column.
    EXPECT_EQ(messages.errors, std::vector<std::string> { "ATTENTION! Correct wrong value (Error digital format): abc in COMMON field 1 (EN)" });
    EXPECT_EQ(messages.questions.size(), 1u);
}

} // namespace
