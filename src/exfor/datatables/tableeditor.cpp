/*
 * Holds the table being edited, a current cell and one saved copy for undo, and carries out each
 * column, row and table operation on it. Most changing operations first copy the table into
 * snapshot_, so undo returns to the state before the last such operation, and each change marks
 * the editor modified. The can… checks and the static count parsers show refusals through
 * Messages, while the changing methods clamp counts and positions instead of refusing. Rows and
 * columns count from 1; row 0 means no data row is current.
 */
#include "exfor/datatables/tableeditor.h"

#include "exfor/base/text.h"
#include "exfor/datatables/fieldvalue.h"

#include <algorithm>

namespace exfor {

namespace {

// Accepts whole numbers from 0 to 1,000,000; a negative, non-integer or larger count gives
// nullopt.
std::optional<int> TypedCount(const std::string& typed)
{
    long long n = 0;
    if (!ParseInt(typed, n) || n < 0 || n > 1'000'000)
        return std::nullopt;
    return static_cast<int>(n);
}

template <class T>
void Erase(std::vector<T>& v, int from, int count)
{
    v.erase(v.begin() + from, v.begin() + from + count);
}

} // namespace

std::string ColumnQuantityMessage() { return kColumnQuantity + std::to_string(kMaxDataColumns); }

// A table without columns becomes the blank table, and one without rows gets a single empty row so
// that row 1 exists.
DataTableEditor::DataTableEditor(DataTable table) : table_(std::move(table))
{
    if (table_.ColumnCount() == 0)
        table_ = DataTable::Blank();
    if (table_.Rows.empty())
        table_.Rows.push_back(std::vector<std::string>(static_cast<std::size_t>(table_.ColumnCount())));
}

void DataTableEditor::setCurrent(int row, int column)
{
    row_ = row;
    column_ = column;
    clampCurrent();
}

void DataTableEditor::clampCurrent()
{
    // Row may be 0 (off the data rows) up to rowCount(); column stays at least 1 even with no
    // columns.
    row_ = std::clamp(row_, 0, rowCount());
    column_ = std::clamp(column_, 1, std::max(columnCount(), 1));
}

void DataTableEditor::snapshot() { snapshot_ = table_; }

void DataTableEditor::setCell(int row, int column, std::string text)
{
    // Storing the same text again does not mark the editor modified.
    if (table_.cell(row, column) == text)
        return;
    table_.setCell(row, column, std::move(text));
    changed();
}

std::string DataTableEditor::cellName(int row, int column) const
{
    std::string name = "data row " + std::to_string(row) + ", column " + std::to_string(column);
    if (column >= 1 && column <= columnCount() && !table_.Headings[static_cast<std::size_t>(column - 1)].empty())
        name += " (" + table_.Headings[static_cast<std::size_t>(column - 1)] + ")";
    return name;
}

bool DataTableEditor::enterCell(int row, int column, const std::string& typed, const PrecisionRecord& precision, Messages& messages)
{
    // The typed text and its normalized form go to AcceptFieldValue, which may round after a
    // question or refuse with a message; a refused value leaves the cell unchanged.
    const std::optional<std::string> v = AcceptFieldValue(typed, NormalizeValue(typed), precision, cellName(row, column), messages);
    if (!v)
        return false;
    setCell(row, column, *v);
    return true;
}

bool DataTableEditor::canAddColumn(Messages& messages) const
{
    // An empty table may always take a column because its blank column is reused; otherwise the
    // count must stay below kMaxDataColumns.
    if (!isEmpty() && columnCount() > kMaxDataColumns - 1) {
        messages.error(ColumnQuantityMessage());
        return false;
    }
    return true;
}

void DataTableEditor::addColumn(const std::string& heading, const std::string& unit)
{
    if (isEmpty()) {
        // The first column takes the place of the blank one, without a snapshot.
        table_.Headings[0] = heading;
        table_.Units[0] = unit;
        // The table stays marked empty while the new unit is blank.
        table_.IsEmpty = unit.empty();
        column_ = 1;
        changed();
        return;
    }
    snapshot();
    table_.Headings.push_back(heading);
    table_.Units.push_back(unit);
    for (auto& r : table_.Rows)
        r.resize(static_cast<std::size_t>(columnCount()));
    column_ = columnCount();
    changed();
}

void DataTableEditor::insertColumn(const std::string& heading, const std::string& unit)
{
    if (isEmpty()) {
        addColumn(heading, unit);
        return;
    }
    snapshot();
    // The new column goes before the current one, which then is the new column. Each row is first
    // brought to the old column count (the headings have already grown) so the insert position
    // exists.
    const auto at = static_cast<std::size_t>(column_ - 1);
    table_.Headings.insert(table_.Headings.begin() + static_cast<long>(at), heading);
    table_.Units.insert(table_.Units.begin() + static_cast<long>(at), unit);
    for (auto& r : table_.Rows) {
        r.resize(static_cast<std::size_t>(columnCount() - 1));
        r.insert(r.begin() + static_cast<long>(at), std::string());
    }
    changed();
}

bool DataTableEditor::copyColumn(Messages& messages)
{
    if (!canAddColumn(messages))
        return false;
    if (isEmpty()) {
        messages.error(kNoColumnsToCopy);
        return false;
    }
    snapshot();
    const auto at = static_cast<long>(column_ - 1);
    // The copy goes in at the current position, so the current column is the copy and the original
    // moves one right.
    table_.Headings.insert(table_.Headings.begin() + at, table_.Headings[static_cast<std::size_t>(at)]);
    table_.Units.insert(table_.Units.begin() + at, table_.Units[static_cast<std::size_t>(at)]);
    for (auto& r : table_.Rows) {
        r.resize(static_cast<std::size_t>(columnCount() - 1));
        r.insert(r.begin() + at, r[static_cast<std::size_t>(at)]);
    }
    changed();
    return true;
}

bool DataTableEditor::canDeleteColumns(Messages& messages) const
{
    if (isEmpty()) {
        messages.error(kNoColumnsToDelete);
        return false;
    }
    return true;
}

// Columns from the current one to the last: with 5 columns and column 2 current, 4.
int DataTableEditor::deletableColumns() const { return columnCount() - column_ + 1; }

std::optional<int> DataTableEditor::ColumnsToDelete(const std::string& typed, bool toLast, int deletable, Messages& messages)
{
    if (toLast)
        return deletable;
    const std::optional<int> n = TypedCount(typed);
    if (!n) {
        messages.error(kErrorColumnCount);
        return std::nullopt;
    }
    return std::clamp(*n, 0, deletable);
}

void DataTableEditor::deleteColumns(int count)
{
    count = std::clamp(count, 0, deletableColumns());
    if (count == 0)
        return;
    snapshot();
    // Removing every column leaves the blank table. Otherwise rows are padded to the old count so
    // the erase range exists; 5 columns, current 2, count 3 removes columns 2 to 4.
    if (count >= columnCount()) {
        table_ = DataTable::Blank();
    } else {
        const int from = column_ - 1;
        Erase(table_.Headings, from, count);
        Erase(table_.Units, from, count);
        for (auto& r : table_.Rows) {
            r.resize(static_cast<std::size_t>(columnCount() + count));
            Erase(r, from, count);
        }
    }
    clampCurrent();
    changed();
}

bool DataTableEditor::canRenameColumn(Messages& messages) const
{
    if (isEmpty()) {
        messages.error(kNoColumnsToRename);
        return false;
    }
    return true;
}

void DataTableEditor::renameColumn(int column, const std::string& heading, const std::string& unit, bool takeSnapshot)
{
    // A column out of range is ignored without a message.
    if (column < 1 || column > columnCount())
        return;
    if (takeSnapshot)
        snapshot();
    table_.Headings[static_cast<std::size_t>(column - 1)] = heading;
    table_.Units[static_cast<std::size_t>(column - 1)] = unit;
    changed();
}

bool DataTableEditor::moveLeft(Messages& messages)
{
    if (isEmpty() || columnCount() < 2 || column_ <= 1) {
        messages.error(kNoMoveLeft);
        return false;
    }
    snapshot();
    // Swaps the current column with its left neighbour in headings, units and every row (rows
    // padded first), and the current column follows it.
    const auto a = static_cast<std::size_t>(column_ - 2), b = a + 1;
    std::swap(table_.Headings[a], table_.Headings[b]);
    std::swap(table_.Units[a], table_.Units[b]);
    for (auto& r : table_.Rows) {
        r.resize(static_cast<std::size_t>(columnCount()));
        std::swap(r[a], r[b]);
    }
    --column_;
    changed();
    return true;
}

bool DataTableEditor::moveRight(Messages& messages)
{
    if (isEmpty() || columnCount() < 2 || column_ >= columnCount()) {
        messages.error(kNoMoveRight);
        return false;
    }
    // The current column moves first, so a and b are its old and new positions.
    ++column_;
    snapshot();
    const auto a = static_cast<std::size_t>(column_ - 2), b = a + 1;
    std::swap(table_.Headings[a], table_.Headings[b]);
    std::swap(table_.Units[a], table_.Units[b]);
    for (auto& r : table_.Rows) {
        r.resize(static_cast<std::size_t>(columnCount()));
        std::swap(r[a], r[b]);
    }
    changed();
    return true;
}

bool DataTableEditor::canAddRows(Messages& messages) const
{
    if (isEmpty()) {
        messages.error(kAddColumnFirst);
        return false;
    }
    return true;
}

void DataTableEditor::addRows(int count)
{
    // At most kMaxRowsToAdd rows are appended; the current cell goes to the first of them, column
    // 1.
    count = std::clamp(count, 0, kMaxRowsToAdd);
    if (count == 0)
        return;
    snapshot();
    const int first = rowCount() + 1;
    table_.Rows.resize(table_.Rows.size() + static_cast<std::size_t>(count),
        std::vector<std::string>(static_cast<std::size_t>(columnCount())));
    row_ = first;
    column_ = 1;
    changed();
}

bool DataTableEditor::canInsertRows(Messages& messages) const
{
    if (isEmpty()) {
        messages.error(kAddColumns);
        return false;
    }
    return true;
}

std::optional<int> DataTableEditor::RowsToInsert(const std::string& typed, Messages& messages)
{
    long long n = 0;
    if (!ParseInt(typed, n)) {
        messages.error(kErrorRowCount);
        return std::nullopt;
    }
    if (n < 1 || n > kMaxRowsToAdd) {
        messages.error(kRowsToInsertRange);
        return std::nullopt;
    }
    return static_cast<int>(n);
}

void DataTableEditor::insertRows(const std::string& typed)
{
    const std::optional<int> n = TypedCount(typed);
    if (!n || *n == 0)
        return;
    snapshot();
    // Blank rows go in before the current row, before row 1 when row 0 is current; the current row
    // number then points at the first inserted row.
    const int at = std::clamp(row_, 1, rowCount()) - 1;
    table_.Rows.insert(table_.Rows.begin() + at, static_cast<std::size_t>(*n),
        std::vector<std::string>(static_cast<std::size_t>(columnCount())));
    changed();
}

bool DataTableEditor::beginCopyRow(Messages& messages)
{
    if (isEmpty()) {
        messages.error(kNoRowsToCopy);
        return false;
    }
    if (row_ < 1 || row_ > rowCount()) {
        messages.error("Row " + std::to_string(row_ + 1) + " cannot be copied");
        return false;
    }
    // The snapshot is taken here, before the dialog, so copyRow takes none and all its copies undo
    // in one step.
    snapshot();
    return true;
}

void DataTableEditor::copyRow(int repeats)
{
    if (row_ < 1 || row_ > rowCount())
        return;
    // Each repeat inserts a copy after the current row and moves onto it: row 3 copied twice gives
    // rows 4 and 5 with row 5 current. Zero repeats mark nothing modified.
    for (int k = 0; k < std::clamp(repeats, 0, kMaxRowsToAdd); ++k) {
        std::vector<std::string> copy = table_.Rows[static_cast<std::size_t>(row_ - 1)];
        table_.Rows.insert(table_.Rows.begin() + row_, std::move(copy));
        ++row_;
        changed();
    }
}

bool DataTableEditor::canDeleteRows(Messages& messages) const
{
    if (isEmpty()) {
        messages.error(kNoRowsToDelete);
        return false;
    }
    return true;
}

int DataTableEditor::deletableRows() const { return row_ >= 1 ? rowCount() - row_ + 1 : 0; }

std::optional<int> DataTableEditor::RowsToDelete(const std::string& typed, bool toEnd, int deletable, Messages& messages)
{
    if (toEnd)
        return deletable;
    const std::optional<int> n = TypedCount(typed);
    if (!n) {
        messages.error(kErrorRowCount);
        return std::nullopt;
    }
    return std::clamp(*n, 0, deletable);
}

void DataTableEditor::deleteRows(int count)
{
    count = std::clamp(count, 0, deletableRows());
    if (count == 0)
        return;
    snapshot();
    Erase(table_.Rows, row_ - 1, count);
    // A table left with no rows keeps one empty row; the current row is clamped and kept at least
    // 1, so deleting 2 rows from row 3 of 4 leaves row 2 current.
    if (table_.Rows.empty())
        table_.Rows.push_back(std::vector<std::string>(static_cast<std::size_t>(columnCount())));
    clampCurrent();
    if (row_ == 0)
        row_ = 1;
    changed();
}

bool DataTableEditor::moveUp(Messages& messages)
{
    if (isEmpty() || row_ <= 1 || row_ > rowCount()) {
        messages.error(kNoMoveUp);
        return false;
    }
    snapshot();
    std::swap(table_.Rows[static_cast<std::size_t>(row_ - 1)], table_.Rows[static_cast<std::size_t>(row_ - 2)]);
    --row_;
    changed();
    return true;
}

bool DataTableEditor::moveDown(Messages& messages)
{
    if (isEmpty() || row_ < 1 || row_ >= rowCount()) {
        messages.error(kNoMoveDown);
        return false;
    }
    snapshot();
    std::swap(table_.Rows[static_cast<std::size_t>(row_ - 1)], table_.Rows[static_cast<std::size_t>(row_)]);
    ++row_;
    changed();
    return true;
}

bool DataTableEditor::clearValues(Messages& messages)
{
    if (messages.confirm(kClearValues) != Answer::Yes)
        return false;
    snapshot();
    // Only cell texts are emptied; headings, units and the row count stay.
    for (auto& r : table_.Rows)
        for (auto& c : r)
            c.clear();
    changed();
    return true;
}

bool DataTableEditor::clearTable(Messages& messages)
{
    if (messages.confirm(kClearTable) != Answer::Yes)
        return false;
    snapshot();
    table_ = DataTable::Blank();
    clampCurrent();
    changed();
    return true;
}

void DataTableEditor::undo()
{
    // One level only: the snapshot is used up, so a second undo does nothing until another
    // operation takes one. The modified flag stays set.
    if (!snapshot_)
        return;
    table_ = std::move(*snapshot_);
    snapshot_.reset();
    clampCurrent();
    changed();
}

bool DataTableEditor::canSave(Messages& messages, const PrecisionRecord& precision)
{
    if (isEmpty()) {
        messages.error(kNoDataToInsert);
        return false;
    }
    // Cells that fit are skipped; the others go to AcceptFieldValue. A refusal moves the current
    // cell there and stops, keeping roundings already made. The snapshot is taken before the first
    // rounding, so all roundings undo together.
    bool snapshotTaken = false;
    for (int r = 1; r <= rowCount(); ++r)
        for (int c = 1; c <= columnCount(); ++c) {
            const std::string& text = table_.cell(r, c);
            const FieldValue v = FitFieldValue(text, NormalizeValue(text), precision);
            if (v.kind == FieldValue::Fits)
                continue;
            const std::optional<std::string> accepted = AcceptFieldValue(text, NormalizeValue(text), precision, cellName(r, c), messages);
            if (!accepted) {
                setCurrent(r, c);
                return false;
            }
            if (!snapshotTaken)
                snapshot();
            snapshotTaken = true;
            setCell(r, c, *accepted);
        }
    return true;
}

bool DataTableEditor::mayClose(Messages& messages) const
{
    // An unmodified editor closes without asking.
    return !modified_ || messages.confirm(kCloseWithoutSaving) == Answer::Yes;
}

} // namespace exfor
