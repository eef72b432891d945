/*
 * Builds the error dock, whose stacked widget holds two pages. Page 0 is a read-only memo with the
 * filtered CHEX report. Page 1 is a table of findings backed by ErrorRowsModel, beside the error
 * and warning counts. showChexReport and showTable set mode_ and the caption, pick the page and
 * then show the dock. Clicks reach ErrMemClick through an event filter on the memo's viewport, and
 * XGrdClick through the table's pressed signal; both record the jump target in
 * lastSubentry_/lastLine_ and emit a signal so the window moves the caret. Closing in table mode
 * deletes the JANIS result file.
 */
#include "app/tools/errorlist.h"

#include "exfor/base/codepage.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Header labels in the model's column order; "SUBENTRY " keeps its trailing space as written.
const char* const kColumns[] = { "Error Type", "SUBENTRY ", "Error Message", "Details", "Line" };

// Rows typed EXCEPTION or ERROR get the red background; any other type, such as WARNING, stays
// uncoloured.
bool IsError(const exfor::ErrorRow& r) { return r.type == "EXCEPTION" || r.type == "ERROR"; }

// A 'Line' cell that holds a number; 0 otherwise.
int LineOf(const std::string& cell)
{
    // A cell of " 42 " trims to "42" and gives 42; "" or any text that is not a number fails toInt
    // and gives 0, which XGrdClick treats as having no line.
    bool ok = false;
    const int n = QString::fromStdString(cell).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void ErrorRowsModel::setRows(std::vector<exfor::ErrorRow> rows)
{
    // The reset pair tells attached views that every row changed, so the table fetches the counts
    // and cells again after the move.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// A flat table: only the invalid root index has children.
int ErrorRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }

int ErrorRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant ErrorRowsModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid or out-of-range indexes before rows_ is indexed.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const exfor::ErrorRow& r = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // Maps columns 0 to 4 onto the row's fields in kColumns order; columnCount is 5, so the
        // column stays in range. The tooltip repeats the cell so long messages can be read on
        // hover.
        const std::string* cells[] = { &r.type, &r.subentry, &r.message, &r.details, &r.line };
        // The report text is held in Windows-1251 and converted to UTF-8 only for display.
        return QString::fromStdString(exfor::Cp1251ToUtf8(*cells[index.column()]));
    }
    if (role == Qt::BackgroundRole && IsError(r))
        return QColor(255, 214, 214);
    return {};
}

QVariant ErrorRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display labels come from kColumns; all other roles and the vertical header
    // fall back to the base class.
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 5)
        return QString::fromLatin1(kColumns[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

TErrFrm::TErrFrm(QWidget* parent) : QDockWidget(QStringLiteral("Errors"), parent)
{
    setObjectName(QStringLiteral("ErrFrm"));
    // Without DockWidgetClosable the title bar offers no close button, so closing goes through
    // ClsBtn, which also releases the JANIS file.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* inner = new QWidget(this);
    auto* outer = new QVBoxLayout(inner);
    outer->setContentsMargins(2, 2, 2, 2);
    box_ = new QGroupBox(inner);
    box_->setObjectName(QStringLiteral("ErrBx"));
    outer->addWidget(box_);
    auto* layout = new QGridLayout(box_);
    pages_ = new QStackedWidget(box_);
    layout->addWidget(pages_, 0, 0);
    auto* close = new QToolButton(box_);
    close->setObjectName(QStringLiteral("ClsBtn"));
    close->setText(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close CHEX Results"));
    layout->addWidget(close, 0, 1, Qt::AlignTop);
    connect(close, &QToolButton::clicked, this, &TErrFrm::ClsBtnClick);

    memo_ = new QPlainTextEdit(pages_);
    memo_->setObjectName(QStringLiteral("ErrMem"));
    memo_->setAccessibleName(QStringLiteral("CHEX Results"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(QFont(QStringLiteral("Monospace")));
    // A read-only QPlainTextEdit has no click signal, so clicks on the memo text are caught by
    // eventFilter.
    memo_->viewport()->installEventFilter(this);
    pages_->addWidget(memo_);

    auto* tablePage = new QWidget(pages_);
    auto* tableLayout = new QHBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableView(tablePage);
    grid_->setObjectName(QStringLiteral("XGrd"));
    grid_->setAccessibleName(QStringLiteral("Findings"));
    grid_->setModel(&model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(false);
    // Only the Error Message column stretches; showTable fits columns 0 and 1 to their contents.
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Fires on mouse press and passes the pressed row to XGrdClick.
    connect(grid_, &QTableView::pressed, this, [this](const QModelIndex& i) { XGrdClick(i.row()); });
    tableLayout->addWidget(grid_, 1);
    auto* stats = new QGroupBox(QStringLiteral("Statistics"), tablePage);
    stats->setObjectName(QStringLiteral("StatBx"));
    auto* statsLayout = new QGridLayout(stats);
    statsLayout->addWidget(new QLabel(QStringLiteral("ERRORS: "), stats), 0, 0);
    errors_ = new QLabel(QStringLiteral("0"), stats);
    errors_->setObjectName(QStringLiteral("ErrLbl"));
    statsLayout->addWidget(errors_, 0, 1);
    statsLayout->addWidget(new QLabel(QStringLiteral("WARNINGS:"), stats), 1, 0);
    warnings_ = new QLabel(QStringLiteral("0"), stats);
    warnings_->setObjectName(QStringLiteral("WrnLbl"));
    statsLayout->addWidget(warnings_, 1, 1);
    // showTable shows this label only when the report was read and nothing was counted.
    ok_ = new QLabel(QStringLiteral("It's OK!"), stats);
    ok_->setObjectName(QStringLiteral("OKLbl"));
    statsLayout->addWidget(ok_, 2, 0, 1, 2);
    tableLayout->addWidget(stats);
    pages_->addWidget(tablePage);
    setWidget(inner);
}

QString TErrFrm::caption() const { return box_->title(); }

QStringList TErrFrm::memoLines() const
{
    QStringList out;
    // Each QTextBlock is one memo line, so the list index matches the blockNumber that eventFilter
    // passes to ErrMemClick.
    for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void TErrFrm::showChexReport(const QString& file, const std::vector<std::string>& lines)
{
    mode_ = MemoMode;
    box_->setTitle(QStringLiteral("Errors for ") + file);
    QStringList text;
    // Only lines kept by FilterChexResult reach the memo, so click indexes refer to the filtered
    // text, which ErrMemClick parses again.
    for (const std::string& l : exfor::FilterChexResult(lines))
        text << QString::fromStdString(exfor::Cp1251ToUtf8(l));
    memo_->setPlainText(text.join(QLatin1Char('\n')));
    pages_->setCurrentIndex(0);
    // Clears the old jump target, so lastSubentry and lastLine report -1 until the next click.
    lastSubentry_ = lastLine_ = -1;
    show();
}

void TErrFrm::showTable(const QString& file, std::vector<exfor::ErrorRow> rows, int errors, int warnings, const QString& xmlFile,
    bool failed)
{
    mode_ = TableMode;
    // Kept so that ClsBtnClick in table mode can remove this file.
    xmlFile_ = xmlFile;
    box_->setTitle(QStringLiteral("Errors for ") + file);
    model_.setRows(std::move(rows));
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(1);
    errors_->setText(QString::number(errors));
    warnings_->setText(QString::number(warnings));
    // failed hides "It's OK!" even when both counts are zero. With 0 errors and 2 warnings the
    // label hides and the grid shows.
    ok_->setVisible(!failed && errors == 0 && warnings == 0);
    // With no findings the grid hides, leaving only the statistics box.
    grid_->setVisible(errors > 0 || warnings > 0);
    pages_->setCurrentIndex(1);
    // Only lastLine_ is reset, because table clicks never set lastSubentry_.
    lastLine_ = -1;
    show();
}

void TErrFrm::releaseXmlFile()
{
    // An empty name means there is no file to delete; clearing the name afterwards makes a second
    // call do nothing.
    if (!xmlFile_.isEmpty())
        QFile::remove(xmlFile_);
    xmlFile_.clear();
}

void TErrFrm::ErrMemClick(int index)
{
    std::vector<std::string> lines;
    // Memo text goes back to Windows-1251, so ParseChexClick sees the encoding the report came in.
    for (const QString& l : memoLines())
        lines.push_back(exfor::Utf8ToCp1251(l.toStdString()));
    const exfor::ChexClick c = exfor::ParseChexClick(lines, index);
    // Stored whatever the outcome, so the target can be read after the signal.
    lastSubentry_ = c.subentry;
    lastLine_ = c.line;
    switch (c.outcome) {
    case exfor::ChexClick::GoToLine:
        emit goToSubentryLine(c.subentry, c.line);
        break;
    case exfor::ChexClick::FocusEditor:
        emit focusEditor();
        break;
    case exfor::ChexClick::FirstLine:
        emit goToLine(1);
        break;
    }
}

void TErrFrm::XGrdClick(int row)
{
    // Rejects -1 from an invalid index and any row beyond the model.
    if (row < 0 || row >= model_.rowCount())
        return;
    const int line = LineOf(model_.rows()[static_cast<std::size_t>(row)].line);
    // A Line cell of "17" records 17 and emits goToLine(17); an empty cell gives 0, records -1 and
    // only focuses the editor.
    lastLine_ = line > 0 ? line : -1;
    if (line > 0)
        emit goToLine(line);
    else
        emit focusEditor();
}

void TErrFrm::ClsBtnClick()
{
    // Memo mode has no result file to delete.
    if (mode_ == TableMode)
        releaseXmlFile();
    hide();
}

bool TErrFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts only to a left-button release over the memo viewport; cursorForPosition turns the
    // point into the block number, which is the memo line index.
    if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            ErrMemClick(memo_->cursorForPosition(mouse->position().toPoint()).blockNumber());
    }
    // The event is never consumed, so the memo still handles the release itself.
    return QDockWidget::eventFilter(watched, event);
}

} // namespace app
