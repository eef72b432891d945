#pragma once
// A grid over the shown records of a dictionary table, one column per named
// column of the table ("Name" is the computed display name). It keeps no
// copy of the records: the table is read as the grid is drawn.
#include "exfor/dictionaries/dicttable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace app {

class DictionaryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DictionaryTableModel(QStringList columns, QObject* parent = nullptr);

    // Shows rows of table (null: nothing) in the given order.
    void show(const exfor::DictTable* table, std::vector<int> rows);
    void setColumnTitles(const QStringList& titles) { titles_ = titles; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList columns_;
    QStringList titles_;
    std::vector<std::string> names_; // columns_ as the table names them
    const exfor::DictTable* table_ = nullptr;
    std::vector<int> rows_;
};

} // namespace app
