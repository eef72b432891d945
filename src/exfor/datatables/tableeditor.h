#pragma once
// The rules of the "Data Table" editor (TNewDtDlg): the column and row
// operations with their refusals, one level of undo, Clear and Clear Data
// Table, and the questions on saving and closing. The window asks for the
// numbers and titles an operation needs and hands them to these.
#include "exfor/base/messages.h"
#include "exfor/core/numberformat.h"
#include "exfor/datatables/datatable.h"

#include <optional>
#include <string>

namespace exfor {

inline constexpr const char* kColumnQuantity = "Column qunatity should be less than ";
inline constexpr const char* kNoColumnsToCopy = " There are no columns to be copied.";
inline constexpr const char* kNoColumnsToDelete = " There are no columns to be deleted.";
inline constexpr const char* kNoColumnsToRename = "There are no columns to be renamed.";
inline constexpr const char* kNoMoveLeft = "There is no way to move left.";
inline constexpr const char* kNoMoveRight = "There is no way to move right.";
inline constexpr const char* kErrorColumnCount = "Error in number of columns";
inline constexpr const char* kAddColumnFirst = "Add any column to Data Table at first";
inline constexpr const char* kAddColumns = "Add columns to Data Table";
inline constexpr const char* kNoRowsToCopy = " There are no rows to be copied";
inline constexpr const char* kNoRowsToDelete = " There are no Rows to be deleted";
inline constexpr const char* kNoMoveUp = "There is no way to move up";
inline constexpr const char* kNoMoveDown = "There is no way to move down";
inline constexpr const char* kErrorRowCount = "Error in number of rows";
inline constexpr const char* kClearValues = "Clear all numeric data from data table?";
inline constexpr const char* kClearTable = "Clear data table?";
inline constexpr const char* kNoDataToInsert = "There is no data to insert";
inline constexpr const char* kCloseWithoutSaving = "Close without Data Table Saving?";
inline constexpr const char* kRowsToInsertRange = "Number of Rows to Insert should be from 1 to 1000";
inline constexpr int kMaxRowsToAdd = 1000;

// "Column qunatity should be less than 18".
std::string ColumnQuantityMessage();

class DataTableEditor {
public:
    explicit DataTableEditor(DataTable table = DataTable::Blank());

    const DataTable& table() const { return table_; }
    bool isEmpty() const { return table_.IsEmpty; }
    int columnCount() const { return table_.ColumnCount(); }
    int rowCount() const { return table_.RowCount(); }
    bool modified() const { return modified_; }
    bool canUndo() const { return snapshot_.has_value(); }

    // The current cell in data rows and columns from 1 (row 0: not on a data row).
    int currentRow() const { return row_; }
    int currentColumn() const { return column_; }
    void setCurrent(int row, int column);

    // A cell set as it is (a value already checked, a test's table).
    void setCell(int row, int column, std::string text);
    // A value typed into a cell: stored with its point when it is a number
    // that fits its field, rounded after a question when it does not; refused
    // with a message naming the cell otherwise. True when stored.
    bool enterCell(int row, int column, const std::string& typed, const PrecisionRecord& precision, Messages& messages);
    // "data row 2, column 1 (EN)".
    std::string cellName(int row, int column) const;

    // Columns. The checks show their refusal and say whether the operation
    // may go on to its dialog.
    bool canAddColumn(Messages& messages) const; // Add and Insert
    void addColumn(const std::string& heading, const std::string& unit);
    void insertColumn(const std::string& heading, const std::string& unit);
    bool copyColumn(Messages& messages);
    bool canDeleteColumns(Messages& messages) const;
    // Columns from the current one to the last: the most Delete may remove.
    int deletableColumns() const;
    // The count of the "Delete Columns" dialog: all up to the last, or the
    // number typed; a number that is not an integer says so.
    static std::optional<int> ColumnsToDelete(const std::string& typed, bool toLast, int deletable, Messages& messages);
    void deleteColumns(int count);
    bool canRenameColumn(Messages& messages) const;
    // Rename takes a snapshot; the double click on a title does not.
    void renameColumn(int column, const std::string& heading, const std::string& unit, bool snapshot = true);
    bool moveLeft(Messages& messages);
    bool moveRight(Messages& messages);

    // Rows.
    bool canAddRows(Messages& messages) const;
    void addRows(int count);
    bool canInsertRows(Messages& messages) const;
    // The count of "Insert Rows": a whole number from 1 to 1000; anything
    // else says why.
    static std::optional<int> RowsToInsert(const std::string& typed, Messages& messages);
    // A count that is not an integer inserts nothing.
    void insertRows(const std::string& typed);
    // Copy takes its snapshot before its dialog asks how often.
    bool beginCopyRow(Messages& messages);
    void copyRow(int repeats);
    bool canDeleteRows(Messages& messages) const;
    int deletableRows() const;
    static std::optional<int> RowsToDelete(const std::string& typed, bool toEnd, int deletable, Messages& messages);
    void deleteRows(int count);
    bool moveUp(Messages& messages);
    bool moveDown(Messages& messages);

    // Table.
    bool clearValues(Messages& messages);
    bool clearTable(Messages& messages);
    void undo();

    // "Add Data Table": refused while the table is empty or holds a value
    // that is not a number or cannot be written in its field (the current
    // cell goes there); a value that can be rounded into its field is, after
    // a question, in one undo step.
    bool canSave(Messages& messages, const PrecisionRecord& precision = GlobalPrecisionDefault());
    // Closing otherwise: asks after a change.
    bool mayClose(Messages& messages) const;

private:
    void snapshot();
    void changed() { modified_ = true; }
    void clampCurrent();

    DataTable table_;
    std::optional<DataTable> snapshot_;
    bool modified_ = false;
    int row_ = 1;
    int column_ = 1;
};

} // namespace exfor
