/*
 * Maps view rows to dictionary table records without copying them: show() stores the table pointer
 * and a list of record numbers, and data() reads each cell from the table when the view asks for
 * it. A cell is found by taking the record number at the view row in rows_ and the column name at
 * the view column in names_. "Name" is read through the table's name(); any other column is read
 * through value(), which gives an empty text when the record has no value. Header captions come
 * from titles_.
 */
#include "app/dictionaries/dictionarytablemodel.h"

namespace app {

DictionaryTableModel::DictionaryTableModel(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), titles_(columns_)
{
    // names_ is filled once here and stays parallel to columns_ by index, so data() does no
    // QString conversion per cell.
    for (const QString& c : columns_)
        names_.push_back(c.toStdString());
}

void DictionaryTableModel::show(const exfor::DictTable* table, std::vector<int> rows)
{
    // The reset makes attached views drop every index they hold, since row positions now point at
    // other records.
    beginResetModel();
    table_ = table;
    // With a null table any passed rows are dropped, so rowCount() is 0 and the view shows
    // nothing.
    rows_ = table ? std::move(rows) : std::vector<int>();
    endResetModel();
}

int DictionaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DictionaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DictionaryTableModel::data(const QModelIndex& index, int role) const
{
    if (!table_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // index.row() is a position in rows_, not a record number; with rows_ {7, 2}, view row 1 shows
    // record 2.
    const int row = rows_[static_cast<std::size_t>(index.row())];
    const std::string& column = names_[static_cast<std::size_t>(index.column())];
    // The store's text is UTF-8 (ASCII for transmission files).
    const std::string text = column == "Name" ? table_->name(row) : table_->value(row, column).value_or(std::string());
    return QString::fromStdString(text);
}

QVariant DictionaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
    // Vertical headers count from 1, so view row 0 is captioned 1.
    return section + 1;
}

} // namespace app
