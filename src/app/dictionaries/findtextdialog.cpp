/*
 * Wraps exfor::FindTextRules in a Qt dialog: the rules hold the search, the row list and the
 * chosen record, and the dialog only forwards input and redraws. The grid shows the statFlag and
 * Name columns through DictionaryTableModel, refilled by showRows() from rules_.rows() after each
 * change. The calls to the rules run in a fixed order: activate() on the first show, find() for
 * each search, and close() from done(). close() also sets selected_, and it runs before the base
 * class ends the modal loop, on accept and on reject alike.
 */
#include "app/dictionaries/findtextdialog.h"

#include "app/dictionaries/dictionarytablemodel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

TSrchDlg::TSrchDlg(exfor::TDtMd& store, exfor::DictTable& table, const QString& initialText, exfor::Messages& messages,
    QWidget* parent)
    : QDialog(parent), rules_(store, table, initialText.toStdString(), messages)
{
    setObjectName(QStringLiteral("SrchDlg"));
    setWindowTitle(QStringLiteral("Find Text"));
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("Text to Find"), this);
    auto* row = new QHBoxLayout(group);
    text_ = new QLineEdit(initialText, group);
    text_->setObjectName(QStringLiteral("FindEdt"));
    text_->setAccessibleName(QStringLiteral("Text to Find"));
    find_ = new QPushButton(QStringLiteral("Find"), group);
    find_->setObjectName(QStringLiteral("FindBtn"));
    find_->setToolTip(QStringLiteral("Search combination in dictionary"));
    row->addWidget(text_, 1);
    row->addWidget(find_);
    layout->addWidget(group);

    // Column 0 is statFlag and column 1 the display name; setColumnHidden(0) and the current index
    // set in showRows() rely on this order.
    model_ = new DictionaryTableModel({ QStringLiteral("statFlag"), QStringLiteral("Name") }, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("TblGrd"));
    grid_->setAccessibleName(QStringLiteral("Dictionary records"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    // Each row is one text line high plus 4 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The status column is hidden unless the rules say to show it.
    grid_->setColumnHidden(0, !rules_.statusColumnShown());
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    select_ = new QPushButton(QStringLiteral("Select"), this);
    select_->setObjectName(QStringLiteral("SelectBtn"));
    select_->setToolTip(QStringLiteral("Choose highlighted code"));
    // Select starts disabled; showRows() sets it from rules_.selectEnabled() each time the rows
    // change.
    select_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(find_, &QPushButton::clicked, this, &TSrchDlg::find);
    connect(text_, &QLineEdit::returnPressed, this, &TSrchDlg::find);
    connect(select_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts only while Select is enabled, so it follows the same rule as the
    // button.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (select_->isEnabled())
            accept();
    });
    // Return in the text box finds; it does not close the dialog.
    find_->setAutoDefault(false);
    select_->setAutoDefault(false);
    cancel->setAutoDefault(false);
}

// The first activation shows the table with its filter on.
void TSrchDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; activated_ limits activate() to the first one.
    if (activated_)
        return;
    activated_ = true;
    rules_.activate();
    showRows();
}

void TSrchDlg::find()
{
    // The rules filter by the typed text, and showRows() then redraws from their new row list.
    rules_.find(text_->text().toStdString());
    showRows();
}

void TSrchDlg::showRows()
{
    model_->show(&rules_.table(), rules_.rows());
    select_->setEnabled(rules_.selectEnabled());
    // The first row's Name cell is made current, so Select or Return acts on a record without a
    // click.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 1));
}

void TSrchDlg::done(int result)
{
    // done() is the single exit for Select, Cancel, double click and Escape, so close() runs on
    // every path.
    const QModelIndex current = grid_->currentIndex();
    // The view row is passed, or -1 when no cell is current. close() also learns whether the
    // dialog was accepted, and its result is kept for selectedName().
    selected_ = QString::fromStdString(rules_.close(result == QDialog::Accepted, current.isValid() ? current.row() : -1));
    // The base done() is called last, so selected_ is already set when exec() returns.
    QDialog::done(result);
}

} // namespace app
