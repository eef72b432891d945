/*
 * Provides the Qt widgets for editing EXFOR data tables and COMMON sections; the editing rules and
 * messages live in exfor objects. DataTableModel shows a DataTableEditor's table in a QTableView,
 * turning 0-based view indexes into the editor's 1-based cells. THdFrm lets the user pick a
 * heading and a unit code with completion and dictionary search. TClmnTitlDlg validates a
 * heading/unit pair, and TCountDlg asks for a count that the caller can check before the dialog
 * closes. TNewDtDlg wires each button to an editor call, then redraws through after(). TComnFrm
 * and TCmnDlg edit COMMON fields through CommonFrameRules, rebuilding the grid after each change.
 */
#include "app/datatables/datatabledialogs.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/keyworddialog.h"
#include "app/keywords/panel.h"

#include "exfor/datatables/fieldvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Q and S convert between Latin-1 std::string and QString, the two text forms used by the exfor
// layer and the widgets.
QString Q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toLatin1().toStdString(); }

// Creates a named button and adds it to the layout. The object name lets later code find it with
// findChild.
QPushButton* Button(QLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

} // namespace

// ---- grid model

int DataTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : editor_.rowCount(); }
// Flat table model: any valid parent has zero rows and columns, as a table model requires.
int DataTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : editor_.columnCount(); }

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    // Every cell is right-aligned, whatever its content.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The editor's cells are 1-based: view index (0,0) reads cell(1,1).
    return Q(editor_.table().cell(index.row() + 1, index.column() + 1));
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString typed = value.toString().trimmed();
    // Fits the trimmed text to the current precision, using both the raw text and its normalized
    // form.
    const exfor::FieldValue v = exfor::FitFieldValue(S(typed), exfor::NormalizeValue(S(typed)), precision_);
    // A value that does not fit is not stored here. The cell keeps its old text, and the typed
    // text is sent to TNewDtDlg's valueToCheck handler, which may show messages.
    if (v.kind != exfor::FieldValue::Fits) {
        // A message box inside the item editor's commit would close it twice.
        const int row = index.row() + 1, column = index.column() + 1;
        // A queued call runs after the item editor's commit has returned, so the check runs
        // outside it.
        QMetaObject::invokeMethod(this, [this, row, column, typed] { emit valueToCheck(row, column, typed); }, Qt::QueuedConnection);
        return false;
    }
    // Stores the fitted text, not the typed text, so the cell may show a reformatted value.
    editor_.setCell(index.row() + 1, index.column() + 1, v.text);
    emit dataChanged(index, index);
    return true;
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers show 1-based row numbers.
    if (orientation == Qt::Vertical)
        return section + 1;
    const exfor::DataTable& t = editor_.table();
    if (section < 0 || section >= t.ColumnCount())
        return {};
    // Column headers put the heading over the unit on two lines.
    return Q(t.Headings[static_cast<std::size_t>(section)]) + QLatin1Char('\n') + Q(t.Units[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const
{
    // Every cell in the grid is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void DataTableModel::reload()
{
    // An empty reset makes the views ask again for row and column counts; this is used after the
    // table's shape changes.
    beginResetModel();
    endResetModel();
}

// ---- heading frame

THdFrm::THdFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages), rules_(store)
{
    setObjectName(QStringLiteral("HdFrm"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Heading:")));
    heading_ = new QComboBox;
    heading_->setObjectName(QStringLiteral("HdCmbBx"));
    heading_->setAccessibleName(QStringLiteral("Heading"));
    heading_->setEditable(true);
    // Typed text is never added to the list of names.
    heading_->setInsertPolicy(QComboBox::NoInsert);
    heading_->setMaxVisibleItems(12);
    heading_->setMinimumContentsLength(30);
    layout->addWidget(heading_, 2);
    Button(layout, "SrchBtn", "Search");
    layout->addWidget(new QLabel(QStringLiteral("Units:")));
    unit_ = new QComboBox;
    unit_->setObjectName(QStringLiteral("UntCmbBx"));
    unit_->setAccessibleName(QStringLiteral("Units"));
    unit_->setEditable(true);
    unit_->setInsertPolicy(QComboBox::NoInsert);
    unit_->setMinimumContentsLength(20);
    layout->addWidget(unit_, 1);
    // Completion offers the names that start with the text; it never writes
    // into the box, so that a complete code (EN, E, HL) stays as typed.
    for (QComboBox* box : { heading_, unit_ }) {
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    }
    // Finds the Search button by the object name that Button gave it.
    connect(findChild<QPushButton*>(QStringLiteral("SrchBtn")), &QPushButton::clicked, this, &THdFrm::search);
    // Focus events on both line edits reach eventFilter, which reloads the units.
    heading_->lineEdit()->installEventFilter(this);
    unit_->lineEdit()->installEventFilter(this);
    // Choosing a heading from the list reloads the unit list for it.
    connect(heading_, &QComboBox::activated, this, [this] { LoadUnitsForHeading(); });
    // changed fires on every text edit in either box; dialogs use it to update their button
    // states.
    connect(heading_, &QComboBox::editTextChanged, this, &THdFrm::changed);
    connect(unit_, &QComboBox::editTextChanged, this, &THdFrm::changed);
}

void THdFrm::FillLists()
{
    // The rules fill their lists first; both boxes are then rebuilt from them with empty edit
    // texts.
    rules_.FillLists();
    heading_->clear();
    unit_->clear();
    for (const std::string& n : rules_.headingNames())
        heading_->addItem(Q(n));
    for (const std::string& n : rules_.unitNames())
        unit_->addItem(Q(n));
    heading_->setEditText({});
    unit_->setEditText({});
}

void THdFrm::LoadUnitsForHeading()
{
    const auto units = rules_.LoadUnitsForHeading(S(headingText()));
    // When the rules give no unit list for this heading, the unit box keeps its current items and
    // text.
    if (!units)
        return;
    unit_->clear();
    for (const std::string& n : *units)
        unit_->addItem(Q(n));
    // Clears the unit text, because a unit typed earlier may not belong to the new heading.
    unit_->setEditText({});
}

QString THdFrm::headingText() const { return heading_->currentText(); }
QString THdFrm::unitText() const { return unit_->currentText(); }

void THdFrm::setTexts(const QString& heading, const QString& unit)
{
    heading_->setEditText(heading);
    // Loading the units clears the unit text, so the unit must be set after this call.
    LoadUnitsForHeading();
    unit_->setEditText(unit);
}

void THdFrm::clear()
{
    heading_->setEditText({});
    unit_->setEditText({});
}

void THdFrm::search()
{
    // Stores the search text in the shared store_ before the search dialog opens.
    store_.FindText = rules_.SearchText(S(headingText()));
    exfor::DictTable* table = rules_.headingTable();
    // No dialog opens when the rules have no heading table.
    if (!table)
        return;
    TSrchDlg dialog(store_, *table, Q(store_.FindText), messages_, this);
    // Only an accepted dialog with a non-empty selection replaces the heading; the units are then
    // reloaded for it.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedName().isEmpty()) {
        heading_->setEditText(dialog.selectedName());
        LoadUnitsForHeading();
    }
}

bool THdFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the heading box or entering the unit box reloads the units, so a heading typed by
    // hand also gets its unit list.
    if ((watched == heading_->lineEdit() && event->type() == QEvent::FocusOut)
        || (watched == unit_->lineEdit() && event->type() == QEvent::FocusIn))
        LoadUnitsForHeading();
    // The event is passed on, never consumed, so the line edits still handle focus normally.
    return QWidget::eventFilter(watched, event);
}

// ---- column title dialog

TClmnTitlDlg::TClmnTitlDlg(exfor::TDtMd& store, exfor::Messages& messages, const QString& okCaption, QWidget* parent)
    : QDialog(parent), messages_(messages)
{
    setWindowTitle(QStringLiteral("Column Title for Data Table"));
    auto* layout = new QVBoxLayout(this);
    auto* old = new QWidget;
    old->setObjectName(QStringLiteral("OldPnl"));
    auto* oldRow = new QHBoxLayout(old);
    oldRow->addWidget(new QLabel(QStringLiteral("Old Heading :")));
    auto* oldHeading = new QLabel;
    oldHeading->setObjectName(QStringLiteral("OldHdLbl"));
    oldRow->addWidget(oldHeading);
    oldRow->addWidget(new QLabel(QStringLiteral("Old Units:")));
    auto* oldUnit = new QLabel;
    oldUnit->setObjectName(QStringLiteral("OldUntLbl"));
    oldRow->addWidget(oldUnit);
    // The old-heading panel stays hidden unless setOld is called, as it is for Rename.
    old->hide();
    layout->addWidget(old);
    frame_ = new THdFrm(store, messages, this);
    // Both lists must be filled before the frame is used.
    frame_->FillLists();
    layout->addWidget(frame_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = Button(buttons, "OKBtn", okCaption.toLatin1().constData());
    ok_->setDefault(true);
    // Connects to this class's accept, which validates the codes before closing.
    connect(ok_, &QPushButton::clicked, this, &TClmnTitlDlg::accept);
    connect(Button(buttons, "CnclBtn", "Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    // OK is enabled only when both the heading and the unit text are non-empty; the direct call
    // sets the initial, disabled state.
    const auto enable = [this] { ok_->setEnabled(!frame_->headingText().isEmpty() && !frame_->unitText().isEmpty()); };
    connect(frame_, &THdFrm::changed, this, enable);
    enable();
}

void TClmnTitlDlg::setOld(const QString& heading, const QString& unit)
{
    findChild<QWidget*>(QStringLiteral("OldPnl"))->show();
    findChild<QLabel*>(QStringLiteral("OldHdLbl"))->setText(heading);
    findChild<QLabel*>(QStringLiteral("OldUntLbl"))->setText(unit);
    // Relabels the OK button whatever caption the constructor was given.
    ok_->setText(QStringLiteral("Rename"));
}

void TClmnTitlDlg::accept()
{
    // Validates the heading first, then the unit. Either failure returns early and leaves the
    // dialog open.
    const auto h = frame_->rules().ValidateHeading(S(frame_->headingText()), &messages_);
    if (!h)
        return;
    const auto u = frame_->rules().ValidateUnit(S(frame_->unitText()), messages_);
    if (!u)
        return;
    // Keeps the validated codes for the caller to read after exec.
    heading_ = *h;
    unit_ = *u;
    QDialog::accept();
}

// ---- count dialogs

TCountDlg::TCountDlg(const QString& caption, const QString& currentLabel, int current, const QString& countLabel, Kind kind,
    int maximum, const QString& toEnd, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // A negative current hides the current-value row; Add Rows passes -1.
    if (current >= 0) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(currentLabel));
        auto* n = new QLabel(QString::number(current));
        n->setObjectName(QStringLiteral("CurLbl"));
        row->addWidget(n);
        layout->addLayout(row);
    }
    auto* group = new QGroupBox(countLabel);
    auto* g = new QHBoxLayout(group);
    if (kind == Spin) {
        spin_ = new QSpinBox;
        spin_->setObjectName(QStringLiteral("CountSpin"));
        spin_->setAccessibleName(countLabel);
        // std::max keeps the range valid: a maximum of 0 still gives a 1..1 spin box.
        spin_->setRange(1, std::max(maximum, 1));
        g->addWidget(spin_);
    } else {
        // In Typed mode the text is free-form, starting at "1"; the caller's check parses it.
        edit_ = new QLineEdit(QStringLiteral("1"));
        edit_->setObjectName(QStringLiteral("CountEdt"));
        edit_->setAccessibleName(countLabel);
        g->addWidget(edit_);
    }
    layout->addWidget(group);
    // The "to end" box exists only when a caption is given. Checking it disables the line edit; a
    // spin box stays enabled.
    if (!toEnd.isEmpty()) {
        toEnd_ = new QCheckBox(toEnd);
        toEnd_->setObjectName(QStringLiteral("ToEndChBx"));
        layout->addWidget(toEnd_);
        connect(toEnd_, &QCheckBox::toggled, this, [this](bool on) {
            if (edit_)
                edit_->setEnabled(!on);
        });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = Button(buttons, "OKBtn", "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TCountDlg::accept);
    connect(Button(buttons, "CnclBtn", "Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

// Returns the spin value as text, or the raw typed text, so both modes give the same form.
QString TCountDlg::typed() const { return spin_ ? QString::number(spin_->value()) : edit_->text(); }
// false when the dialog has no "to end" box.
bool TCountDlg::toEnd() const { return toEnd_ && toEnd_->isChecked(); }

void TCountDlg::accept()
{
    // When a check is set and returns false, the dialog stays open so the input can be corrected.
    if (check && !check())
        return;
    QDialog::accept();
}

// ---- "Data Table"

TNewDtDlg::TNewDtDlg(exfor::TDtMd& store, exfor::Messages& messages, exfor::DataTable table, bool editMode, bool currentEnabled,
    const QStringList& subentries, const QString& currentLabel, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), editor_(std::move(table))
{
    setWindowTitle(QStringLiteral("Data Table"));
    resize(1000, 640);
    auto* outer = new QVBoxLayout(this);
    auto* layout = new QHBoxLayout;
    outer->addLayout(layout, 1);
    model_ = new DataTableModel(editor_, this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("XGrd"));
    grid_->setModel(model_);
    grid_->horizontalHeader()->setDefaultSectionSize(90);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    auto* subentry = new QGroupBox(QStringLiteral("Current Subentry"));
    auto* subLabel = new QLabel(currentLabel);
    subLabel->setObjectName(QStringLiteral("SubentLbl"));
    (new QVBoxLayout(subentry))->addWidget(subLabel);
    side->addWidget(subentry);

    // Lays a group's buttons out two per row and names them, so the slot wiring below can find
    // them with findChild.
    const auto group = [&](const char* title, std::initializer_list<std::pair<const char*, const char*>> buttons) {
        auto* box = new QGroupBox(QString::fromLatin1(title));
        auto* grid = new QGridLayout(box);
        int i = 0;
        for (const auto& [name, caption] : buttons) {
            auto* b = new QPushButton(QString::fromLatin1(caption));
            b->setObjectName(QString::fromLatin1(name));
            grid->addWidget(b, i / 2, i % 2);
            ++i;
        }
        side->addWidget(box);
    };
    group("DATA", { { "ImportBtn", "Import" }, { "PasteBtn", "Paste" }, { "SortBtn", "Sort" }, { "ChartBtn", "Chart" },
                      { "CheckBtn", "Check" }, { "ExportBtn", "Export Data Table" } });
    group("Column", { { "ClmnAddBtn", "Add" }, { "ClmnInsBtn", "Insert" }, { "ClmnCopyBtn", "Copy" }, { "ClmnDelBtn", "Delete" },
                        { "ClmnRenBtn", "Rename" }, { "ClmnLeftBtn", "Move Left" }, { "ClmnRightBtn", "Move Right" },
                        { "CalcBtn", "Calculations" }, { "SetValueBtn", "Set Value" }, { "SetPrecBtn", "Set Precision" } });
    group("Row", { { "RowAddBtn", "Add" }, { "RowInsBtn", "Insert" }, { "RowCopyBtn", "Copy" }, { "RowDelBtn", "Delete" },
                     { "RowUpBtn", "Move Up" }, { "RowDownBtn", "Move Down" } });
    group("Undo", { { "UndoBtn", "Undo Last Action" } });
    group("Table", { { "ClearBtn", "Clear" }, { "ClearTblBtn", "Clear Data Table" }, { "TblPrecBtn", "Precision for Table" } });

    auto* save = new QGroupBox(QStringLiteral("Save Options"));
    save->setObjectName(QStringLiteral("SaveGrp"));
    auto* s = new QVBoxLayout(save);
    current_ = new QRadioButton(QStringLiteral("Current SUBENTRY"));
    current_->setObjectName(QStringLiteral("CurSubRB"));
    selected_ = new QRadioButton(QStringLiteral("Selected SUBENTRY"));
    selected_->setObjectName(QStringLiteral("SelSubRB"));
    subentries_ = new QComboBox;
    subentries_->setObjectName(QStringLiteral("SubLstBx"));
    subentries_->setAccessibleName(QStringLiteral("Subentry"));
    subentries_->addItems(subentries);
    endOfFile_ = new QRadioButton(QStringLiteral("End of File"));
    endOfFile_->setObjectName(QStringLiteral("EndFileRB"));
    for (QWidget* w : std::initializer_list<QWidget*> { current_, selected_, subentries_, endOfFile_ })
        s->addWidget(w);
    current_->setEnabled(currentEnabled);
    selected_->setEnabled(!subentries.isEmpty());
    // With no subentry to select (only the first), End of File: "Selected SUBENTRY" would name none.
    (currentEnabled ? current_ : !subentries.isEmpty() ? selected_ : endOfFile_)->setChecked(true);
    side->addWidget(save);
    // In edit mode the table is not placed anywhere new, so the save options are hidden.
    save->setVisible(!editMode);
    side->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* ok = Button(bottom, "OKBtn", "Add Data Table");
    QPushButton* cancel = Button(bottom, "CnclBtn", "Cancel");
    QPushButton* help = Button(bottom, "HlpBtn", "Help");
    QPushButton* exforHelp = Button(bottom, "ExfHlpBtn", "EXFOR-Help");
    outer->addLayout(bottom);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    columnStatus_ = new QLabel;
    columnStatus_->setObjectName(QStringLiteral("ColumnStatus"));
    rowStatus_ = new QLabel;
    rowStatus_->setObjectName(QStringLiteral("RowStatus"));
    status->addWidget(columnStatus_, 1);
    status->addWidget(rowStatus_, 1);
    outer->addWidget(status);

    // Connects a named button's clicked signal to a member or a lambda.
    const auto on = [this](const char* name, auto slot) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    on("ClmnAddBtn", &TNewDtDlg::addColumn);
    on("ClmnInsBtn", &TNewDtDlg::insertColumn);
    on("ClmnCopyBtn", &TNewDtDlg::copyColumn);
    on("ClmnDelBtn", &TNewDtDlg::deleteColumns);
    // A lambda is used because renameColumn takes parameters; this call uses their defaults.
    on("ClmnRenBtn", [this] { renameColumn(); });
    on("ClmnLeftBtn", &TNewDtDlg::moveLeft);
    on("ClmnRightBtn", &TNewDtDlg::moveRight);
    on("RowAddBtn", &TNewDtDlg::addRows);
    on("RowInsBtn", &TNewDtDlg::insertRows);
    on("RowCopyBtn", &TNewDtDlg::copyRow);
    on("RowDelBtn", &TNewDtDlg::deleteRows);
    on("RowUpBtn", &TNewDtDlg::moveUp);
    on("RowDownBtn", &TNewDtDlg::moveDown);
    on("UndoBtn", &TNewDtDlg::undo);
    on("ClearBtn", &TNewDtDlg::clearValues);
    on("ClearTblBtn", &TNewDtDlg::clearTable);
    // These buttons only show an information message naming the command.
    for (const char* later : { "ImportBtn", "PasteBtn", "SortBtn", "ChartBtn", "CheckBtn", "CalcBtn", "SetValueBtn", "SetPrecBtn",
             "TblPrecBtn", "ExportBtn" }) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(later));
        connect(b, &QPushButton::clicked, this, [this, b] {
            messages_.inform(S(b->text()) + ": this command is not available in this version of Kestrel yet.");
        });
    }
    connect(ok, &QPushButton::clicked, this, &TNewDtDlg::save);
    connect(cancel, &QPushButton::clicked, this, &TNewDtDlg::reject);
    // showHelp and showExforHelp are optional callbacks; when they are unset, the Help buttons do
    // nothing.
    connect(help, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(QStringLiteral("datatables.html#Data"));
    });
    connect(exforHelp, &QPushButton::clicked, this, [this] {
        if (showExforHelp)
            showExforHelp(QStringLiteral("Data1"));
    });
    undo_ = findChild<QPushButton*>(QStringLiteral("UndoBtn"));
    // Undo starts disabled; after() enables it once the editor can undo.
    undo_->setEnabled(false);

    // Moving the grid's current cell moves the editor's current cell and updates the status
    // labels.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { takeCurrent(); });
    connect(model_, &DataTableModel::valueToCheck, this, [this](int row, int column, const QString& typed) {
        // Runs the full cell check with messages. When the value is rejected, the editor's current
        // cell is set to that cell, so select() puts the cursor back there.
        const bool stored = editor_.enterCell(row, column, S(typed), precision_, messages_);
        if (!stored)
            editor_.setCurrent(row, column);
        after(false);
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // A click on a column header changes only the column and keeps the editor's current row.
        editor_.setCurrent(editor_.currentRow(), c + 1);
        columnStatus_->setText(QStringLiteral("Selected Column: ") + QString::number(c + 1));
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) {
        editor_.setCurrent(r + 1, editor_.currentColumn());
        rowStatus_->setText(QStringLiteral("Selected Row: ") + QString::number(r + 1));
    });
    // A double-click on a header renames that column (header index 2 is column 3) and passes false
    // as the snapshot argument; nothing happens on an empty table.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (!editor_.isEmpty())
            renameColumn(c + 1, false);
    });
    select();
}

exfor::DataTarget TNewDtDlg::target() const
{
    if (current_->isChecked())
        return exfor::DataTarget::CurrentSubentry;
    if (selected_->isChecked())
        return exfor::DataTarget::SelectedSubentry;
    if (endOfFile_->isChecked())
        return exfor::DataTarget::EndOfFile;
    // When no radio button is checked, CurrentSubentry is returned.
    return exfor::DataTarget::CurrentSubentry;
}

// An index into the subentry list given to the constructor, or -1 when that list is empty.
int TNewDtDlg::selectedSubentry() const { return subentries_->currentIndex(); }

void TNewDtDlg::setPrecision(const exfor::PrecisionRecord& precision)
{
    // The precision is kept both for editor calls and for the model, which fits typed values to
    // it.
    precision_ = precision;
    model_->setPrecision(precision);
}

void TNewDtDlg::takeCurrent()
{
    const QModelIndex i = grid_->currentIndex();
    // An invalid index leaves the editor's cell unchanged; the labels still show the editor's
    // values.
    if (i.isValid())
        editor_.setCurrent(i.row() + 1, i.column() + 1);
    columnStatus_->setText(QStringLiteral("Selected Column: ") + QString::number(editor_.currentColumn()));
    rowStatus_->setText(QStringLiteral("Selected Row: ") + QString::number(editor_.currentRow()));
}

void TNewDtDlg::select()
{
    // Row is raised to at least 1, so a current row of 0 selects the first row.
    const int row = std::max(editor_.currentRow(), 1), column = editor_.currentColumn();
    // Blocking the selection model keeps setCurrentIndex from calling takeCurrent back.
    const QSignalBlocker block(grid_->selectionModel());
    grid_->setCurrentIndex(model_->index(row - 1, column - 1));
    columnStatus_->setText(QStringLiteral("Selected Column: ") + QString::number(column));
    rowStatus_->setText(QStringLiteral("Selected Row: ") + QString::number(row));
}

void TNewDtDlg::after(bool changedShape)
{
    // A change of rows or columns needs a full reset. Value changes only repaint every cell
    // through dataChanged, which keeps the view's state.
    if (changedShape)
        model_->reload();
    else
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
    // The Undo button follows the editor's undo state after every action.
    undo_->setEnabled(editor_.canUndo());
    select();
}

void TNewDtDlg::addColumn()
{
    // Checks whether a column may be added before asking for its title. A cancelled title dialog
    // leaves the table unchanged.
    if (!editor_.canAddColumn(messages_))
        return;
    TClmnTitlDlg dialog(store_, messages_, QStringLiteral("Add Column"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.addColumn(dialog.headingCode(), dialog.unitCode());
    after();
}

void TNewDtDlg::insertColumn()
{
    if (!editor_.canAddColumn(messages_))
        return;
    TClmnTitlDlg dialog(store_, messages_, QStringLiteral("Insert Column"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.insertColumn(dialog.headingCode(), dialog.unitCode());
    after();
}

void TNewDtDlg::copyColumn()
{
    if (editor_.copyColumn(messages_))
        after();
}

void TNewDtDlg::deleteColumns()
{
    if (!editor_.canDeleteColumns(messages_))
        return;
    TCountDlg dialog(QStringLiteral("Delete Columns"), QStringLiteral("Current column :"), editor_.currentColumn(),
        QStringLiteral("Number of Columns to Delete"), TCountDlg::Typed, editor_.deletableColumns(),
        QStringLiteral("To the Last Column of Table"), this);
    // count is set inside the check lambda when OK is pressed, so invalid input keeps the dialog
    // open. The limit is the number of deletable columns.
    std::optional<int> count;
    dialog.check = [&] {
        count = exfor::DataTableEditor::ColumnsToDelete(S(dialog.typed()), dialog.toEnd(), editor_.deletableColumns(), messages_);
        return count.has_value();
    };
    // A dialog closed with Cancel, or with no valid count, deletes nothing.
    if (dialog.exec() != QDialog::Accepted || !count)
        return;
    editor_.deleteColumns(*count);
    after();
}

void TNewDtDlg::renameColumn(int column, bool snapshot)
{
    if (!editor_.canRenameColumn(messages_))
        return;
    // A column of 0 or less means the editor's current column.
    if (column <= 0)
        column = editor_.currentColumn();
    const exfor::DataTable& t = editor_.table();
    TClmnTitlDlg dialog(store_, messages_, QStringLiteral("Rename"), this);
    // Headings and Units are 0-based, while column is 1-based.
    dialog.setOld(Q(t.Headings[static_cast<std::size_t>(column - 1)]), Q(t.Units[static_cast<std::size_t>(column - 1)]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.renameColumn(column, dialog.headingCode(), dialog.unitCode(), snapshot);
    after();
}

void TNewDtDlg::moveLeft()
{
    if (editor_.moveLeft(messages_))
        after(false);
}

void TNewDtDlg::moveRight()
{
    if (editor_.moveRight(messages_))
        after(false);
}

void TNewDtDlg::addRows()
{
    if (!editor_.canAddRows(messages_))
        return;
    // -1 hides the current-row line. A spin box bounded by kMaxRowsToAdd always gives a valid
    // integer, so no check is set.
    TCountDlg dialog(QStringLiteral("Add Rows"), QStringLiteral("End of Table"), -1, QStringLiteral("Number of Rows to Add"),
        TCountDlg::Spin, exfor::kMaxRowsToAdd, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.addRows(dialog.typed().toInt());
    after();
}

void TNewDtDlg::insertRows()
{
    if (!editor_.canInsertRows(messages_))
        return;
    TCountDlg dialog(QStringLiteral("Insert Rows"), QStringLiteral("Current row :"), editor_.currentRow(),
        QStringLiteral("Number of Rows to Insert"), TCountDlg::Typed, exfor::kMaxRowsToAdd, {}, this);
    std::optional<int> count;
    dialog.check = [&] {
        count = exfor::DataTableEditor::RowsToInsert(S(dialog.typed()), messages_);
        return count.has_value();
    };
    if (dialog.exec() != QDialog::Accepted || !count)
        return;
    // The checked count is turned back into text for the editor's insertRows.
    editor_.insertRows(std::to_string(*count));
    after();
}

void TNewDtDlg::copyRow()
{
    // The copy begins before the dialog opens, so Undo is enabled at that point even if the dialog
    // is then cancelled.
    if (!editor_.beginCopyRow(messages_))
        return;
    undo_->setEnabled(true);
    TCountDlg dialog(QStringLiteral("Copy Row"), QStringLiteral("Current row :"), editor_.currentRow(),
        QStringLiteral("Number of Repeat Copies"), TCountDlg::Spin, exfor::kMaxRowsToAdd, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_.copyRow(dialog.typed().toInt());
    after();
}

void TNewDtDlg::deleteRows()
{
    if (!editor_.canDeleteRows(messages_))
        return;
    TCountDlg dialog(QStringLiteral("Delete Rows"), QStringLiteral("Current row :"), editor_.currentRow(),
        QStringLiteral("Number of Rows to Delete"), TCountDlg::Typed, editor_.deletableRows(), QStringLiteral("To the End of Table"),
        this);
    std::optional<int> count;
    dialog.check = [&] {
        // Same pattern as column deletion: the count is bounded by the deletable rows, or taken to
        // the end when the box is checked.
        count = exfor::DataTableEditor::RowsToDelete(S(dialog.typed()), dialog.toEnd(), editor_.deletableRows(), messages_);
        return count.has_value();
    };
    if (dialog.exec() != QDialog::Accepted || !count)
        return;
    editor_.deleteRows(*count);
    after();
}

void TNewDtDlg::moveUp()
{
    if (editor_.moveUp(messages_))
        after(false);
}

void TNewDtDlg::moveDown()
{
    if (editor_.moveDown(messages_))
        after(false);
}

void TNewDtDlg::clearValues()
{
    if (editor_.clearValues(messages_))
        after(false);
}

void TNewDtDlg::clearTable()
{
    if (editor_.clearTable(messages_))
        after();
}

void TNewDtDlg::undo()
{
    // Undo can change the table's shape, so after() rebuilds the whole grid.
    editor_.undo();
    after();
}

void TNewDtDlg::save()
{
    // canSave may post messages about the values. The grid is refreshed either way, and the dialog
    // closes only when the table can be saved.
    const bool ok = editor_.canSave(messages_, precision_);
    after(false);
    if (ok)
        QDialog::accept();
}

void TNewDtDlg::reject()
{
    // Cancel and Escape both come here; mayClose can keep the dialog open.
    if (editor_.mayClose(messages_))
        QDialog::reject();
}

// ---- COMMON

TComnFrm::TComnFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    setObjectName(QStringLiteral("ComnFrm"));
    auto* outer = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("COMMON section"));
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);
    frame_ = new THdFrm(store, messages, this);
    layout->addWidget(frame_);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Value :")));
    value_ = new QLineEdit;
    value_->setObjectName(QStringLiteral("ValEdt"));
    value_->setAccessibleName(QStringLiteral("Value"));
    valueRow->addWidget(value_, 1);
    layout->addLayout(valueRow);
    // One row each for heading, units and value; each COMMON field is a column.
    grid_ = new QTableWidget(3, 1);
    grid_->setObjectName(QStringLiteral("CmnGrd"));
    // Cells are read-only; fields change only through the action buttons.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalHeaderLabels({ QStringLiteral("Heading"), QStringLiteral("Units"), QStringLiteral("Value") });
    grid_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    grid_->setMinimumHeight(120);
    layout->addWidget(grid_);
    auto* actions = new QGroupBox(QStringLiteral("Actions with Columns"));
    auto* row = new QHBoxLayout(actions);
    add_ = Button(row, "AddBtn", "Add");
    insert_ = Button(row, "InsBtn", "Insert");
    delete_ = Button(row, "DelBtn", "Delete");
    left_ = Button(row, "LeftBtn", "Move Left");
    right_ = Button(row, "RightBtn", "Move Right");
    layout->addWidget(actions);
    connect(add_, &QPushButton::clicked, this, &TComnFrm::add);
    connect(insert_, &QPushButton::clicked, this, &TComnFrm::insert);
    connect(delete_, &QPushButton::clicked, this, &TComnFrm::remove);
    connect(left_, &QPushButton::clicked, this, &TComnFrm::moveLeft);
    connect(right_, &QPushButton::clicked, this, &TComnFrm::moveRight);
    // The button states are recomputed whenever the heading, unit or value text changes.
    connect(frame_, &THdFrm::changed, this, &TComnFrm::enable);
    connect(value_, &QLineEdit::textChanged, this, &TComnFrm::enable);
    // Keys, clicks on cells and on column titles all move the current column.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // showing_ blocks updates while showGrid rebuilds the grid, so the rules keep their
        // current column.
        if (!current.isValid() || showing_)
            return;
        // The rules count columns from 1.
        rules_.setCurrent(current.column() + 1);
        enable();
    });
}

void TComnFrm::InitCommonFrame(const exfor::CommonTable& preload)
{
    frame_->FillLists();
    // An empty preload starts from default rules; otherwise the rules start from the given
    // section.
    rules_ = preload.Items.empty() ? exfor::CommonFrameRules() : exfor::CommonFrameRules(preload);
    showGrid();
}

void TComnFrm::showGrid()
{
    const auto& g = rules_.grid();
    // The rebuild moves the grid's current cell on its way; the rules keep theirs.
    showing_ = true;
    // Each column gets new items for its three rows, replacing the previous ones.
    grid_->setColumnCount(static_cast<int>(g.size()));
    for (int c = 0; c < static_cast<int>(g.size()); ++c) {
        const exfor::TCmnRec& r = g[static_cast<std::size_t>(c)];
        const std::string texts[] = { r.Heading, r.Unit, r.Value };
        for (int k = 0; k < 3; ++k)
            grid_->setItem(k, c, new QTableWidgetItem(Q(texts[k])));
    }
    // The rules' 1-based current column becomes the grid's 0-based current cell.
    grid_->setCurrentCell(0, rules_.current() - 1);
    showing_ = false;
    enable();
}

void TComnFrm::enable()
{
    // The rules decide each button's state from whether the heading, unit and value texts are
    // non-empty.
    const exfor::CommonButtons b
        = rules_.buttons(!frame_->headingText().isEmpty(), !frame_->unitText().isEmpty(), !value_->text().isEmpty());
    add_->setEnabled(b.Add);
    insert_->setEnabled(b.Insert);
    delete_->setEnabled(b.Delete);
    left_->setEnabled(b.MoveLeft);
    right_->setEnabled(b.MoveRight);
}

void TComnFrm::add()
{
    // Only the value is trimmed. On failure the inputs stay as typed for correction; on success
    // they are cleared for the next field.
    if (!rules_.add(S(frame_->headingText()), S(frame_->unitText()), S(value_->text().trimmed()), frame_->rules(), messages_, precision_))
        return;
    frame_->clear();
    value_->clear();
    showGrid();
}

void TComnFrm::insert()
{
    if (!rules_.insert(S(frame_->headingText()), S(frame_->unitText()), S(value_->text().trimmed()), frame_->rules(), messages_,
            precision_))
        return;
    frame_->clear();
    value_->clear();
    showGrid();
}

void TComnFrm::remove()
{
    // The rules act on their current column, and the grid is rebuilt from them.
    rules_.remove();
    showGrid();
}

void TComnFrm::moveLeft()
{
    rules_.moveLeft();
    showGrid();
}

void TComnFrm::moveRight()
{
    rules_.moveRight();
    showGrid();
}

TCmnDlg::TCmnDlg(exfor::TDtMd& store, exfor::Messages& messages, const exfor::InsertOptions& options, const QString& position,
    QWidget* parent)
    : QDialog(parent), messages_(messages)
{
    setWindowTitle(QStringLiteral("Input of Common Data"));
    auto* layout = new QVBoxLayout(this);
    frame_ = new TComnFrm(store, messages, this);
    // Called without arguments, so the frame starts from its default, empty state.
    frame_->InitCommonFrame();
    layout->addWidget(frame_, 1);
    panel_ = new TPnl(this);
    // The panel provides the insert options, the help topics, the position text and the OK/Cancel
    // buttons.
    panel_->setInsertOptions(options);
    panel_->setTopics(QStringLiteral("datatables.html#Common"), QStringLiteral("Common1"));
    panel_->setPosition(position);
    layout->addWidget(panel_);
    connect(panel_, &TPnl::okClicked, this, &TCmnDlg::accept);
    connect(panel_, &TPnl::cancelClicked, this, &TCmnDlg::reject);
    // The panel's help requests reach the optional callbacks; nothing happens when they are unset.
    connect(panel_, &TPnl::helpRequested, this, [this](const QString& page) {
        if (showHelp)
            showHelp(page);
    });
    connect(panel_, &TPnl::lexforRequested, this, [this](const QString& topic) {
        if (showExforHelp)
            showExforHelp(topic);
    });
}

void TCmnDlg::setEditMode(const exfor::CommonTable& section)
{
    // Puts the panel in edit mode and reloads the frame from the given section.
    panel_->setEditMode();
    frame_->InitCommonFrame(section);
}

exfor::InsertOption TCmnDlg::insertOption() const { return panel_->insertOption(); }

void TCmnDlg::accept()
{
    // The rules decide whether the dialog may close; they report any problem through messages_.
    if (frame_->rules().canClose(messages_))
        QDialog::accept();
}

void TCmnDlg::reject()
{
    // When the rules report holdsField, the dialog closes only if the user answers Yes.
    if (frame_->rules().holdsField() && messages_.confirm(kCloseWithoutAdding) != exfor::Answer::Yes)
        return;
    QDialog::reject();
}

} // namespace app
