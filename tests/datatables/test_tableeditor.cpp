// The rules of the "Data Table" editor, the COMMON frame and the heading
// frame: refusals with their messages, what each operation does to the
// table, one level of undo, the questions on clearing and closing.
#include "exfor/datatables/commonframe.h"
#include "exfor/datatables/headingframe.h"
#include "exfor/datatables/tableeditor.h"

#include "support/testutil.h"

#include <functional>

using namespace exfor;

namespace {

// A table of n columns C1..Cn and m rows whose cells read "r,c".
DataTable Sized(int columns, int rows)
{
    // Sized(2, 3), for example, gives headings {C1, C2}, units {U1, U2}, and Rows[2] == {"3,1",
    // "3,2"}, so a test can tell from any cell which row and column it came from.
    DataTable t;
    for (int c = 1; c <= columns; ++c) {
        t.Headings.push_back("C" + std::to_string(c));
        t.Units.push_back("U" + std::to_string(c));
    }
    for (int r = 1; r <= rows; ++r) {
        t.Rows.emplace_back();
        for (int c = 1; c <= columns; ++c)
            t.Rows.back().push_back(std::to_string(r) + "," + std::to_string(c));
    }
    t.IsEmpty = columns == 0;
    // With no columns the table built above is dropped and DataTable::Blank() is returned, so a
    // rows count given with zero columns has no effect.
    return columns == 0 ? DataTable::Blank() : t;
}

// A refusal case: the size of the starting table, the current cell (row, then column), the
// operation to try and the one error message it must report.
struct RefusalCase {
    const char* name;
    int columns, rows, row, column;
    std::function<bool(DataTableEditor&, Messages&)> operation;
    std::string message;
};

class TableRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refused operation returns false, reports exactly its one message, and leaves the table equal,
// unmodified and with nothing to undo.
TEST_P(TableRefusals, SayWhyAndLeaveTheTable)
{
    const RefusalCase& c = GetParam();
    DataTableEditor e(Sized(c.columns, c.rows));
    // setCurrent takes the row first, so "right of last" puts the cursor on row 1, column 3 of a
    // three-column table.
    e.setCurrent(c.row, c.column);
    // A copy taken before the operation, so any change the refusal makes to the table shows up in
    // the comparison.
    const DataTable before = e.table();
    testutil::ScriptedMessages messages;
    EXPECT_FALSE(c.operation(e, messages)) << c.name;
    EXPECT_EQ(messages.errors, std::vector<std::string> { c.message }) << c.name;
    EXPECT_EQ(e.table(), before) << c.name;
    EXPECT_FALSE(e.modified()) << c.name;
    EXPECT_FALSE(e.canUndo()) << c.name;
}

// Adding and copying a column share the 18-column limit and its message, so two cases reuse these
// two lambdas.
const auto kAdd = [](DataTableEditor& e, Messages& m) { return e.canAddColumn(m); };
const auto kCopy = [](DataTableEditor& e, Messages& m) { return e.copyColumn(m); };

// Messages are compared character for character, leading blanks and spelling included; the cases
// with 0 columns start from DataTable::Blank(), and "copy a title row" sets current row 0 and
// expects the message to name row 1.
INSTANTIATE_TEST_SUITE_P(Cases, TableRefusals, ::testing::Values(
    RefusalCase { "add to 18", 18, 1, 1, 1, kAdd, "Column qunatity should be less than 18" },
    RefusalCase { "copy in 18", 18, 1, 1, 1, kCopy, "Column qunatity should be less than 18" },
    RefusalCase { "copy empty", 0, 0, 1, 1, kCopy, " There are no columns to be copied." },
    RefusalCase { "delete empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canDeleteColumns(m); }, " There are no columns to be deleted." },
    RefusalCase { "rename empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canRenameColumn(m); }, "There are no columns to be renamed." },
    RefusalCase { "left of first", 3, 1, 1, 1, [](DataTableEditor& e, Messages& m) { return e.moveLeft(m); }, "There is no way to move left." },
    RefusalCase { "left of one", 1, 1, 1, 1, [](DataTableEditor& e, Messages& m) { return e.moveLeft(m); }, "There is no way to move left." },
    RefusalCase { "right of last", 3, 1, 1, 3, [](DataTableEditor& e, Messages& m) { return e.moveRight(m); }, "There is no way to move right." },
    RefusalCase { "rows into empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canAddRows(m); }, "Add any column to Data Table at first" },
    RefusalCase { "insert into empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canInsertRows(m); }, "Add columns to Data Table" },
    RefusalCase { "copy row of empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.beginCopyRow(m); }, " There are no rows to be copied" },
    RefusalCase { "copy a title row", 2, 2, 0, 1, [](DataTableEditor& e, Messages& m) { return e.beginCopyRow(m); }, "Row 1 cannot be copied" },
    RefusalCase { "delete rows of empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canDeleteRows(m); }, " There are no Rows to be deleted" },
    RefusalCase { "up from row 1", 2, 3, 1, 1, [](DataTableEditor& e, Messages& m) { return e.moveUp(m); }, "There is no way to move up" },
    RefusalCase { "down from the last", 2, 3, 3, 1, [](DataTableEditor& e, Messages& m) { return e.moveDown(m); }, "There is no way to move down" },
    RefusalCase { "save empty", 0, 0, 1, 1, [](DataTableEditor& e, Messages& m) { return e.canSave(m); }, "There is no data to insert" }));

// The limit refuses only at 18 columns: with 17, copying column 3 puts a duplicate right after it,
// so columns 3 and 4 both read "C3", cell(2, 4) holds "2,3" and the count becomes 18.
TEST(TableEditor, SeventeenColumnsStillTakeOneMore)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(Sized(17, 2));
    e.setCurrent(1, 3);
    ASSERT_TRUE(e.canAddColumn(messages));
    ASSERT_TRUE(e.copyColumn(messages));
    EXPECT_EQ(e.columnCount(), 18);
    EXPECT_EQ(e.table().Headings[2], "C3");
    EXPECT_EQ(e.table().Headings[3], "C3");
    EXPECT_EQ(e.table().cell(2, 3), "2,3");
    EXPECT_EQ(e.table().cell(2, 4), "2,3");
    EXPECT_TRUE(messages.errors.empty());
}

// A default editor holds the blank table, and its first addColumn fills that blank column instead
// of adding one: one column, one row, modified, yet nothing to undo; only the second add stores a
// snapshot, and undoing it leaves one column.
TEST(TableEditor, FirstColumnFillsTheBlankOneWithoutSnapshot)
{
    DataTableEditor e;
    ASSERT_TRUE(e.isEmpty());
    e.addColumn("EN", "MEV");
    EXPECT_FALSE(e.isEmpty());
    EXPECT_EQ(e.columnCount(), 1);
    EXPECT_EQ(e.rowCount(), 1);
    EXPECT_FALSE(e.canUndo());
    EXPECT_TRUE(e.modified());
    e.addColumn("DATA", "MB");
    EXPECT_EQ(e.table().Headings, (std::vector<std::string> { "EN", "DATA" }));
    // The current column follows the column just added, here the second.
    EXPECT_EQ(e.currentColumn(), 2);
    ASSERT_TRUE(e.canUndo());
    e.undo();
    EXPECT_EQ(e.columnCount(), 1);
    EXPECT_FALSE(e.canUndo());
}

// Inserting with column 2 current puts the new column at position 2, shifts C2 and C3 right, and
// gives every row an empty cell there.
TEST(TableEditor, InsertGoesBeforeTheCurrentColumn)
{
    DataTableEditor e(Sized(3, 2));
    e.setCurrent(2, 2);
    e.insertColumn("ANG", "ADEG");
    EXPECT_EQ(e.table().Headings, (std::vector<std::string> { "C1", "ANG", "C2", "C3" }));
    EXPECT_EQ(e.table().Rows[1], (std::vector<std::string> { "2,1", "", "2,2", "2,3" }));
}

// A column-deletion case: table width, current column, the count as typed, the "to the last"
// choice, the count ColumnsToDelete must return, and the headings left afterwards.
struct DeleteCase {
    const char* name;
    int columns, current;
    std::string typed;
    bool toLast;
    std::optional<int> count;
    std::vector<std::string> headings; // after; empty: the table is empty again
};

class TableDeleteColumns : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(TableDeleteColumns, FromTheCurrentOne)
{
    const DeleteCase& c = GetParam();
    DataTableEditor e(Sized(c.columns, 2));
    e.setCurrent(1, c.current);
    testutil::ScriptedMessages messages;
    // ColumnsToDelete turns the typed text into a count limited by deletableColumns: with 5
    // columns and column 4 current, 2 can go, so a typed 9 yields 2, and "to the last" from column
    // 1 yields all 5.
    const std::optional<int> n = DataTableEditor::ColumnsToDelete(c.typed, c.toLast, e.deletableColumns(), messages);
    ASSERT_EQ(n, c.count) << c.name;
    // A count that is not a number yields no value and a single "Error in number of columns"
    // message, and the table is left alone.
    if (!n) {
        EXPECT_EQ(messages.errors, std::vector<std::string> { "Error in number of columns" });
        return;
    }
    e.deleteColumns(*n);
    EXPECT_EQ(e.isEmpty(), c.headings.empty()) << c.name;
    if (!c.headings.empty()) {
        EXPECT_EQ(e.table().Headings, c.headings) << c.name;
    } else {
        EXPECT_EQ(e.table(), DataTable::Blank());
    }
    // Emptying the table still leaves one blank column, so the expected width is never below 1.
    EXPECT_EQ(e.columnCount(), static_cast<int>(std::max<std::size_t>(c.headings.size(), 1)));
    // Every row must have exactly as many cells as there are columns after the deletion.
    for (const auto& r : e.table().Rows) {
        EXPECT_EQ(static_cast<int>(r.size()), e.columnCount());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableDeleteColumns, ::testing::Values(
    DeleteCase { "to the last from 1 empties", 5, 1, "", true, 5, {} },
    DeleteCase { "two from 2", 5, 2, "2", false, 2, { "C1", "C4", "C5" } },
    DeleteCase { "more than there are", 5, 4, "9", false, 2, { "C1", "C2", "C3" } },
    DeleteCase { "not a number", 5, 1, "two", false, std::nullopt, {} }));

// Each move swaps whole columns or rows, and the cursor goes with them: moveRight from column 2
// makes the headings C1, C3, C2 and puts "3,2" in cell (3, 3).
TEST(TableEditor, MovesSwapWholeColumnsAndRowsAndFollow)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(Sized(3, 3));
    e.setCurrent(2, 2);
    ASSERT_TRUE(e.moveRight(messages));
    EXPECT_EQ(e.currentColumn(), 3);
    EXPECT_EQ(e.table().Headings, (std::vector<std::string> { "C1", "C3", "C2" }));
    EXPECT_EQ(e.table().cell(3, 3), "3,2");
    ASSERT_TRUE(e.moveLeft(messages));
    ASSERT_TRUE(e.moveLeft(messages));
    // Two moveLeft calls go from column 3 to 1: the first undoes the swap, the second swaps C1 and
    // C2, so column 1 now holds C2's cells.
    EXPECT_EQ(e.table().Headings, (std::vector<std::string> { "C2", "C1", "C3" }));
    ASSERT_TRUE(e.moveDown(messages));
    EXPECT_EQ(e.currentRow(), 3);
    // moveDown swapped rows 2 and 3, so row 3 of column 1, which now holds C2, reads "2,2".
    EXPECT_EQ(e.table().cell(3, 1), "2,2");
    ASSERT_TRUE(e.moveUp(messages));
    ASSERT_TRUE(e.moveUp(messages));
    EXPECT_EQ(e.currentRow(), 1);
    EXPECT_EQ(e.table().cell(1, 3), "2,3");
    // One level: undo restores the table before the last move only.
    e.undo();
    EXPECT_EQ(e.table().cell(1, 3), "1,3");
    EXPECT_EQ(e.table().cell(2, 3), "2,3");
    EXPECT_FALSE(e.canUndo());
}

// addRows appends after the last row and makes the first new row (row 4 of 5) current in column 1.
TEST(TableEditor, RowsAddedInsertedCopiedAndDeleted)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(Sized(2, 3));
    e.addRows(2);
    EXPECT_EQ(e.rowCount(), 5);
    EXPECT_EQ(e.currentRow(), 4);
    EXPECT_EQ(e.currentColumn(), 1);
    e.setCurrent(2, 1);
    // A count that is not a number inserts nothing; "2" then puts two blank rows before row 2,
    // moving the old row 2 down to row 4.
    e.insertRows("x");
    EXPECT_EQ(e.rowCount(), 5);
    e.insertRows("2");
    EXPECT_EQ(e.rowCount(), 7);
    EXPECT_EQ(e.table().cell(2, 1), "");
    EXPECT_EQ(e.table().cell(4, 1), "2,1");
    e.setCurrent(4, 1);
    ASSERT_TRUE(e.beginCopyRow(messages));
    // Copying row 4 three times puts the copies right after it: 10 rows, current row 7 (the last
    // copy), rows 4 to 7 equal, and the old row 3 pushed down to row 8.
    e.copyRow(3);
    EXPECT_EQ(e.rowCount(), 10);
    EXPECT_EQ(e.currentRow(), 7);
    for (int r = 4; r <= 7; ++r) {
        EXPECT_EQ(e.table().cell(r, 2), "2,2");
    }
    EXPECT_EQ(e.table().cell(8, 2), "3,2");
    // All rows from the first: one blank row stays.
    e.setCurrent(1, 1);
    // "To the last" from row 1 counts all 10 rows, and deleting them leaves one blank row with one
    // empty cell per column.
    const std::optional<int> n = DataTableEditor::RowsToDelete("", true, e.deletableRows(), messages);
    ASSERT_EQ(n, 10);
    e.deleteRows(*n);
    EXPECT_EQ(e.rowCount(), 1);
    EXPECT_EQ(e.table().Rows[0], (std::vector<std::string> { "", "" }));
    EXPECT_EQ(DataTableEditor::RowsToDelete("1.5", false, 1, messages), std::nullopt);
    EXPECT_EQ(messages.errors, std::vector<std::string> { "Error in number of rows" });
}

// RowsToInsert trims the text and accepts whole numbers from 1 to 1000; text that is not a whole
// number ("abc", "1.5") reports kErrorRowCount, and one out of range ("0", "-1", "1001") reports
// kRowsToInsertRange, in the order the cases are tried.
TEST(TableEditor, RowsToInsertSaysWhyACountIsRefused)
{
    const std::vector<std::pair<std::string, std::optional<int>>> cases
        = { { "abc", std::nullopt }, { "0", std::nullopt }, { "-1", std::nullopt }, { "1.5", std::nullopt }, { "1001", std::nullopt },
              { "3", 3 }, { " 1000 ", 1000 } };
    testutil::ScriptedMessages messages;
    for (const auto& [typed, count] : cases)
        EXPECT_EQ(DataTableEditor::RowsToInsert(typed, messages), count) << typed;
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kErrorRowCount, kRowsToInsertRange, kRowsToInsertRange, kErrorRowCount,
                                   kRowsToInsertRange }));
}

// Undo right after beginCopyRow, with no copyRow, brings back the table exactly as it was,
// including the cell edit made before the copy began.
TEST(TableEditor, CancelledRowCopyStillUndoesToTheSameTable)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(Sized(2, 2));
    e.setCurrent(1, 1);
    e.setCell(1, 1, "9.");
    const DataTable before = e.table();
    ASSERT_TRUE(e.beginCopyRow(messages));
    e.undo();
    EXPECT_EQ(e.table(), before);
}

// A question case: the operation, the exact question it must ask, the scripted answer, the result
// expected and a check on the editor afterwards.
struct QuestionCase {
    const char* name;
    std::function<bool(DataTableEditor&, Messages&)> operation;
    std::string question;
    exfor::Answer answer;
    bool done;
    std::function<bool(const DataTableEditor&)> after;
};

class TableQuestions : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(TableQuestions, AskFirst)
{
    const QuestionCase& c = GetParam();
    DataTableEditor e(Sized(2, 2));
    // A changed cell makes the table modified before the operation runs, and the one scripted
    // answer replies to its one question.
    e.setCell(1, 1, "changed");
    testutil::ScriptedMessages messages;
    messages.answers = { c.answer };
    EXPECT_EQ(c.operation(e, messages), c.done) << c.name;
    EXPECT_EQ(messages.questions, std::vector<std::string> { c.question });
    EXPECT_TRUE(c.after(e)) << c.name;
}

// Yes to clearing values empties the cells but keeps the headings and the row count; No changes
// nothing and stores no snapshot; Yes to clearing the table empties it but leaves it undoable; No
// to closing after a change refuses and keeps the table modified.
INSTANTIATE_TEST_SUITE_P(Cases, TableQuestions, ::testing::Values(
    QuestionCase { "clear values", [](DataTableEditor& e, Messages& m) { return e.clearValues(m); }, "Clear all numeric data from data table?", Answer::Yes, true,
        [](const DataTableEditor& e) { return e.table().cell(1, 1).empty() && e.table().Headings[1] == "C2" && e.rowCount() == 2; } },
    QuestionCase { "clear values, no", [](DataTableEditor& e, Messages& m) { return e.clearValues(m); }, "Clear all numeric data from data table?", Answer::No, false,
        [](const DataTableEditor& e) { return e.table().cell(1, 1) == "changed" && !e.canUndo(); } },
    QuestionCase { "clear table", [](DataTableEditor& e, Messages& m) { return e.clearTable(m); }, "Clear data table?", Answer::Yes, true,
        [](const DataTableEditor& e) { return e.isEmpty() && e.canUndo(); } },
    QuestionCase { "close after a change", [](DataTableEditor& e, Messages& m) { return e.mayClose(m); }, "Close without Data Table Saving?", Answer::No, false,
        [](const DataTableEditor& e) { return e.modified(); } }));

TEST(TableEditor, ClosingUnchangedDoesNotAsk)
{
    testutil::ScriptedMessages messages;
    DataTableEditor e(Sized(2, 2));
    // Writing the text a cell already holds does not mark the table modified, so closing is
    // allowed without a question.
    e.setCell(1, 1, "1,1"); // the same text is no change
    EXPECT_TRUE(e.mayClose(messages));
    EXPECT_TRUE(messages.questions.empty());
}

// The heading frame and the COMMON frame on the sample dictionary.
class TableFrames : public ::testing::Test {
protected:
    // Each test opens the sample dictionary into its own store and stops at once if it cannot.
    void SetUp() override { ASSERT_TRUE(store.OpenStore(testutil::SampleDb()).ok); }
    TDtMd store;
    testutil::ScriptedMessages messages;
};

struct HeadingCase {
    const char* text;
    bool withMessages;
    std::optional<std::string> code;
    std::vector<std::string> errors;
};

// Joins the dictionary fixture with a parameter, so each heading case gets a freshly opened store.
class HeadingFrameValidation : public TableFrames, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingFrameValidation, ByCodeOrShownName)
{
    const HeadingCase& c = GetParam();
    HeadingFrameRules rules(store);
    // With a null Messages pointer a failing heading reports nothing, so the same unknown "ABC"
    // gives one error in one case and none in the other.
    EXPECT_EQ(rules.ValidateHeading(c.text, c.withMessages ? &messages : nullptr), c.code) << c.text;
    EXPECT_EQ(messages.errors, c.errors);
}

// A code is taken from before " - " and matched in upper case ("en" gives EN), and an unknown code
// written with a shown name ("ABC - shown") is refused without a message.
INSTANTIATE_TEST_SUITE_P(Cases, HeadingFrameValidation, ::testing::Values(
    HeadingCase { "EN - Energy", true, "EN", {} },
    HeadingCase { "en", true, "EN", {} },
    HeadingCase { "ABC", true, std::nullopt, { "Code ABC does not exist" } },
    HeadingCase { "ABC", false, std::nullopt, {} },
    HeadingCase { "ABC - shown", true, std::nullopt, {} }));

TEST_F(TableFrames, ListsAndUnitsOfTheHeading)
{
    HeadingFrameRules rules(store);
    store.FindText = "left over";
    // FillLists empties the store's leftover FindText before filling the heading and unit lists.
    rules.FillLists();
    EXPECT_TRUE(store.FindText.empty());
    ASSERT_FALSE(rules.headingNames().empty());
    EXPECT_EQ(rules.headingNames().front().rfind("ANG - ", 0), 0u);
    const std::size_t allUnits = rules.unitNames().size();
    EXPECT_GT(allUnits, 10u);
    // Units are loaded only when the heading changes: the first call returns a non-empty list no
    // longer than all units, and the same heading again, given only as "EN", returns nothing.
    const auto units = rules.LoadUnitsForHeading("EN - Incident energy, laboratory system");
    ASSERT_TRUE(units.has_value());
    EXPECT_FALSE(units->empty());
    EXPECT_LE(units->size(), allUnits);
    // The same heading again loads nothing.
    EXPECT_FALSE(rules.LoadUnitsForHeading("EN").has_value());
    EXPECT_EQ(rules.ValidateUnit("MEV", messages), "MEV");
    // An empty unit is refused without a message; an unknown one reports "Code FURLONG does not
    // exist".
    EXPECT_EQ(rules.ValidateUnit("", messages), std::nullopt);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(rules.ValidateUnit("FURLONG", messages), std::nullopt);
    EXPECT_EQ(messages.errors, std::vector<std::string> { "Code FURLONG does not exist" });
    // The code "EN" gives no search text, while the word "energy" is kept as it was typed.
    EXPECT_EQ(rules.SearchText("EN"), "");
    EXPECT_EQ(rules.SearchText("energy"), "energy");
}

struct ValueCase {
    const char* typed;
    const char* stored;
};

class CommonFrameValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CommonFrameValue, GetsAPointAtTheEnd)
{
    // StoredValue adds a point to a value that has none, whether it is a number ("5" becomes "5.",
    // "1E3" becomes "1E3.") or not ("abc" becomes "abc."); "2.5" already has one and is kept.
    EXPECT_EQ(CommonFrameRules::StoredValue(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonFrameValue, ::testing::Values(
    ValueCase { "5", "5." }, ValueCase { "1E3", "1E3." }, ValueCase { "abc", "abc." }, ValueCase { "2.5", "2.5" }));

TEST_F(TableFrames, CommonFrameAddsInsertsMovesAndDeletes)
{
    HeadingFrameRules frame(store);
    CommonFrameRules rules;
    // With an empty grid every button is off, and closing is refused with "Code is not
    // determined".
    EXPECT_EQ(rules.buttons(true, true, false), (CommonButtons { false, false, false, false, false }));
    EXPECT_FALSE(rules.canClose(messages));
    EXPECT_EQ(messages.errors, std::vector<std::string> { "Code is not determined" });
    messages.errors.clear();

    // add checks the heading through the heading frame and stores the code alone with the value's
    // point added, so "ANG - Angle, laboratory system" is stored as ANG, with value "30.".
    ASSERT_TRUE(rules.add("EN", "MEV", "5", frame, messages));
    EXPECT_EQ(rules.grid().size(), 1u);
    ASSERT_TRUE(rules.add("ANG - Angle, laboratory system", "ADEG", "30", frame, messages));
    EXPECT_EQ(rules.grid(), (std::vector<TCmnRec> { { "EN", "MEV", "5." }, { "ANG", "ADEG", "30." } }));
    EXPECT_FALSE(rules.add("ABC", "MEV", "1", frame, messages));
    EXPECT_EQ(messages.errors, std::vector<std::string> { "Code ABC does not exist" });
    rules.setCurrent(2);
    // Insert with entry 2 current puts HL before it: EN, HL, ANG.
    ASSERT_TRUE(rules.insert("HL", "SEC", "1.5", frame, messages));
    EXPECT_EQ(rules.grid()[1].Heading, "HL");
    EXPECT_EQ(rules.buttons(true, true, true), (CommonButtons { true, true, true, true, true }));
    ASSERT_TRUE(rules.moveLeft());
    EXPECT_EQ(rules.grid()[0].Heading, "HL");
    // After the move HL is first and current, so a second moveLeft is refused.
    EXPECT_FALSE(rules.moveLeft());
    rules.setCurrent(3);
    EXPECT_FALSE(rules.buttons(false, false, false).MoveRight);
    // Three removes from the third entry leave one entry in the grid and holdsField false, and
    // after that only the first two buttons are on.
    rules.remove();
    rules.remove();
    rules.remove();
    EXPECT_FALSE(rules.holdsField());
    EXPECT_EQ(rules.grid().size(), 1u);
    EXPECT_EQ(rules.buttons(true, true, true), (CommonButtons { true, true, false, false, false }));
}

// 18 entries are accepted; a 19th add or insert each reports the column-limit message, and the
// grid stays at 18.
TEST_F(TableFrames, CommonFrameRefusesTheNineteenthField)
{
    HeadingFrameRules frame(store);
    CommonFrameRules rules;
    for (int i = 0; i < 18; ++i)
        ASSERT_TRUE(rules.add("EN", "MEV", std::to_string(i), frame, messages));
    EXPECT_FALSE(rules.add("EN", "MEV", "19", frame, messages));
    EXPECT_FALSE(rules.insert("EN", "MEV", "19", frame, messages));
    EXPECT_EQ(messages.errors, (std::vector<std::string> { "Column qunatity should be less than 18", "Column qunatity should be less than 18" }));
    EXPECT_EQ(rules.grid().size(), 18u);
}

} // namespace
