/*
 * Builds the "Dictionary Browser" dialog around exfor::DictionaryBrowserRules: a grid of all
 * dictionaries, a grid of the chosen dictionary's codes, a find box and the Insert Code and EXIT
 * buttons. A change of current row in the left grid calls chooseDictionary, which hands the row to
 * the rules and refills the right grid through showContext; find does the same after a text
 * search. insertCode passes the current and selected rows of the right grid to the rules, keeps
 * the returned codes in result_ and accepts. Every close runs through done, which empties both
 * grids.
 */
#include "app/dictionaries/dictionarybrowser.h"

#include "app/dictionaries/dictionarytablemodel.h"

#include "exfor/dictionaries/findtext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

namespace {

// Shared set-up of both grids: whole rows are selected, nothing is editable, row numbers are
// hidden, rows are one font line plus 4 pixels high, and the last column fills the remaining
// width.
QTableView* Grid(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Wraps a grid in a titled box with 4-pixel margins; the box gets its parent when the splitter
// takes it.
QGroupBox* Group(const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return group;
}

} // namespace

TDictBrwDlg::TDictBrwDlg(exfor::TDtMd& store, bool documentOpen, QWidget* parent)
    : QDialog(parent), rules_(store, documentOpen)
{
    setObjectName(QStringLiteral("DictBrwDlg"));
    setWindowTitle(QStringLiteral("Dictionary Browser"));
    // The status of opening is only kept: the widgets are built either way, and the caller looks
    // at opened() before showing the dialog.
    opened_ = rules_.open();

    dictionaryModel_ = new DictionaryTableModel({ QStringLiteral("Name") }, this);
    dictionaryModel_->show(store.table("Dic950Tbl"), rules_.dictionaryRows());
    dictionaries_ = Grid(this, QStringLiteral("DicGrd"), dictionaryModel_);
    dictionaries_->setSelectionMode(QAbstractItemView::SingleSelection);
    dictionaries_->setAccessibleName(QStringLiteral("All Dictionaries"));
    contextModel_ = new DictionaryTableModel({ QStringLiteral("statFlag"), QStringLiteral("Name") }, this);
    context_ = Grid(this, QStringLiteral("TblGrd"), contextModel_);
    context_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    context_->setAccessibleName(QStringLiteral("Dictionary Context"));
    // Column 0 of the context grid holds statFlag; the rules decide whether it is visible.
    context_->setColumnHidden(0, !rules_.statusColumnShown());

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Group(QStringLiteral("All Dictionaries"), dictionaries_));
    split->addWidget(Group(QStringLiteral("Dictionary Context"), context_));
    // Extra width is shared 1:2, so the context grid takes two thirds of it.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);

    findGroup_ = new QGroupBox(QStringLiteral("Text to Find"), this);
    auto* findRow = new QHBoxLayout(findGroup_);
    text_ = new QLineEdit(findGroup_);
    text_->setObjectName(QStringLiteral("FindEdt"));
    text_->setAccessibleName(QStringLiteral("Text to Find"));
    auto* find = new QPushButton(QStringLiteral("Find"), findGroup_);
    find->setObjectName(QStringLiteral("FindBtn"));
    find->setToolTip(QStringLiteral("Find symbol combination in dictionary"));
    // No button is auto-default, so Return in the find box only runs find through returnPressed
    // and does not also press Insert Code or EXIT.
    find->setAutoDefault(false);
    findRow->addWidget(text_, 1);
    findRow->addWidget(find);

    insert_ = new QPushButton(QStringLiteral("Insert Code"), this);
    insert_->setObjectName(QStringLiteral("InsertBtn"));
    insert_->setToolTip(QStringLiteral("Insert highlighted code from dictionary into EXFOR file"));
    insert_->setAutoDefault(false);
    // Stays disabled until showContext asks the rules.
    insert_->setEnabled(false);
    auto* exit = new QPushButton(QStringLiteral("EXIT"), this);
    exit->setObjectName(QStringLiteral("ExitBtn"));
    exit->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(findGroup_, 1);
    bottom->addWidget(insert_);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    resize(900, 560);

    connect(find, &QPushButton::clicked, this, &TDictBrwDlg::find);
    connect(text_, &QLineEdit::returnPressed, this, &TDictBrwDlg::find);
    connect(insert_, &QPushButton::clicked, this, &TDictBrwDlg::insertCode);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(dictionaries_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { chooseDictionary(current.row()); });
    // Making the first row current emits currentRowChanged, which fills the context grid on
    // opening; with no dictionaries both grids stay empty.
    if (dictionaryModel_->rowCount() > 0)
        dictionaries_->setCurrentIndex(dictionaryModel_->index(0, 0));
}

// Called with a row other than the grid's current one, it only moves the grid; the resulting
// currentRowChanged calls it again with k now current, and that pass does the work. Example: grid
// on row 0, chooseDictionary(3) sets row 3 current, the signal calls chooseDictionary(3), and
// rules_.choose(3) runs once.
void TDictBrwDlg::chooseDictionary(int k)
{
    if (dictionaries_->currentIndex().row() != k) {
        // Through the grid, so that what is highlighted and what is shown agree.
        dictionaries_->setCurrentIndex(dictionaryModel_->index(k, 0));
        return;
    }
    rules_.choose(k);
    // A new dictionary starts with an empty search text, and the find box is shown only where the
    // rules allow a search.
    text_->clear();
    findGroup_->setVisible(rules_.findShown());
    showContext();
}

void TDictBrwDlg::find()
{
    rules_.find(text_->text().toStdString());
    showContext();
}

void TDictBrwDlg::showContext()
{
    contextModel_->show(rules_.context(), rules_.contextRows());
    insert_->setEnabled(rules_.insertEnabled());
    // Column 1 (Name) is made current because column 0 may be hidden.
    if (contextModel_->rowCount() > 0)
        context_->setCurrentIndex(contextModel_->index(0, 1));
}

void TDictBrwDlg::insertCode()
{
    const QModelIndex current = context_->currentIndex();
    std::vector<int> selected;
    for (const QModelIndex& row : context_->selectionModel()->selectedRows())
        selected.push_back(row.row());
    // A current row of -1 tells the rules there is none; the selected rows are passed in the order
    // the selection model returns them.
    result_ = QString::fromStdString(rules_.insertCode(current.isValid() ? current.row() : -1, std::move(selected)));
    accept();
}

void TDictBrwDlg::done(int result)
{
    // Accept, reject, Escape and closing the window all end here; only a close without "Insert
    // Code" tells the rules to exit and drops any result.
    if (result != QDialog::Accepted) {
        rules_.exit();
        result_.clear();
    }
    // The browsing tables are closed: the grids show nothing of them any more.
    contextModel_->show(nullptr, {});
    dictionaryModel_->show(nullptr, {});
    QDialog::done(result);
}

} // namespace app
