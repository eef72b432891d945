/*
 * Builds the compact reaction composer: a grid of editable boxes, one per subfield and one for the
 * quantity, each with Add and, except SF9, Search, plus a pointer group and New Record. Every edit
 * copies all widget texts into state_ (read), state_ decides which buttons are enabled, and any
 * texts state_ changes are pushed back to the widgets (write). Add, pointer Add and New Record
 * edit a copy of the attached text frame's text through state_, apply it to the frame and move the
 * caret. TReacFrm stacks a "REACTION" text frame above this form and reports its lines and pointer
 * mode.
 */
#include "app/reactions/reactionframe.h"

#include "app/keywords/textframe.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/base/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTextBlock>
#include <QVBoxLayout>

namespace app {

using exfor::RctBox;

namespace {

// Box lists and state_ hold Cp1251 bytes, while Qt widgets hold Unicode, so every transfer between
// them goes through these two helpers.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

// Maps a box to its slot in the arrays sized exfor::kRctBoxCount.
std::size_t Index(RctBox b) { return static_cast<std::size_t>(b); }

QPushButton* Button(const QString& caption, const QString& name, const QString& hint = {})
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Column counts characters from the start of block at.line; the cursor moves right that many times
// from the block start.
void MoveCaret(TTtlFr* frame, exfor::TextCaret at)
{
    QPlainTextEdit* memo = frame->memo();
    QTextCursor c(memo->document()->findBlockByNumber(at.line));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, at.column);
    memo->setTextCursor(c);
}

} // namespace

// state_ is built from lists_.Codes, so lists_ must be initialised first, which C++ does only if
// lists_ is declared before state_.
TInpReactFrm::TInpReactFrm(exfor::TDtMd& store, exfor::Messages& messages, int elementSort, QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages),
      lists_(exfor::FillReactionLists(store, elementSort, exfor::ReactionFrameKind::Compact)), state_(elementSort, lists_.Codes)
{
    setObjectName(QStringLiteral("InpReactFrm"));
    auto* layout = new QGridLayout(this);
    // SF4 reuses the Target list. Each name is the box's object name and the stem of its "AddBtn"
    // and "SrchBtn" button names.
    const struct {
        RctBox box;
        const char* label;
        const char* name;
        const std::vector<std::string>* items;
    } rows[] = { { RctBox::SF1, "SF1 Target", "TgtBx", &lists_.Target }, { RctBox::SF2, "SF2 Incident particle", "IncBx", &lists_.Incident },
        { RctBox::SF3, "SF3 Process", "PrcBx", &lists_.Process }, { RctBox::SF4, "SF4 Reaction product", "PrdBx", &lists_.Target },
        { RctBox::SF5, "SF5 Branch", "Sf5Bx", &lists_.Branch }, { RctBox::SF6, "SF6 Parameter", "Sf6Bx", &lists_.Parameter },
        { RctBox::SF7, "SF7 Particle considered", "SF7Bx", &lists_.Considered }, { RctBox::SF8, "SF8 Modifier", "SF8Bx", &lists_.Modifier },
        { RctBox::SF9, "SF9 Data type", "Sf9Bx", &lists_.DataType }, { RctBox::Qnt, "All Quantity Fields", "QntBx", &lists_.Quantity } };
    int row = 0;
    for (const auto& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        auto* label = new QLabel(QString::fromLatin1(r.label));
        layout->addWidget(label, row, 0);
        layout->addWidget(makeBox(r.box, *r.items, name), row, 1);
        QPushButton* add = Button(QStringLiteral("Add"), name + QStringLiteral("AddBtn"));
        adds_[Index(r.box)] = add;
        layout->addWidget(add, row, 2);
        // boxes_ was filled by makeBox two lines above; rows_ keeps each row's widgets so
        // setRowVisible can show or hide them together.
        rows_[Index(r.box)] = { label, boxes_[Index(r.box)], add };
        connect(add, &QPushButton::clicked, this, [this, b = r.box] { this->add(b); });
        // SF9 gets no Search button, so its row holds only label, box and Add.
        if (r.box != RctBox::SF9) {
            QPushButton* s = Button(QStringLiteral("Search"), name + QStringLiteral("SrchBtn"));
            searches_[Index(r.box)] = s;
            rows_[Index(r.box)].push_back(s);
            layout->addWidget(s, row, 3);
            connect(s, &QPushButton::clicked, this, [this, b = r.box] { search(b); });
        }
        ++row;
    }
    auto* pointerGroup = new QGroupBox(QStringLiteral("Pointer"));
    pointerGroup_ = pointerGroup;
    auto* p = new QHBoxLayout(pointerGroup);
    use_ = new QCheckBox(QStringLiteral("Use"));
    use_->setObjectName(QStringLiteral("UseChBx"));
    // The pointer starts as "1" and stays disabled until Use is checked.
    pointer_ = new QLineEdit(QStringLiteral("1"));
    pointer_->setObjectName(QStringLiteral("PntEdt"));
    pointer_->setAccessibleName(QStringLiteral("Pointer"));
    pointerAdd_ = Button(QStringLiteral("Add"), QStringLiteral("PntAddBtn"), QStringLiteral("Add pointer to a new string"));
    p->addWidget(use_);
    p->addWidget(pointer_);
    p->addWidget(pointerAdd_);
    layout->addWidget(pointerGroup, row, 0, 1, 2);
    newRecord_ = Button(QStringLiteral("New Record"), QStringLiteral("NewBtn"));
    layout->addWidget(newRecord_, row, 2, 1, 2);

    pointer_->setEnabled(false);
    // Use changes state_.pointer.use, which feeds the button rules, so buttons are re-evaluated on
    // every toggle.
    connect(use_, &QCheckBox::toggled, this, [this](bool on) {
        pointer_->setEnabled(on);
        updateButtons();
    });
    connect(pointer_, &QLineEdit::textChanged, this, &TInpReactFrm::updateButtons);
    connect(pointerAdd_, &QPushButton::clicked, this, &TInpReactFrm::addPointer);
    connect(newRecord_, &QPushButton::clicked, this, &TInpReactFrm::newRecord);
    updateButtons();
}

QComboBox* TInpReactFrm::makeBox(RctBox b, const std::vector<std::string>& items, const QString& name)
{
    auto* box = new QComboBox;
    // NoInsert keeps typed text out of the list; the list only offers choices.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Measuring thousands of names for the width would cost more than the fill.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    box->setObjectName(name);
    box->setAccessibleName(name);
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items)
        list << FromCp1251(s);
    // A plain string model: thousands of nuclides fill far quicker than items.
    box->setModel(new QStringListModel(list, box));
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Starts the box empty rather than showing the first list entry; this runs before the handler
    // below is connected.
    box->setEditText({});
    boxes_[Index(b)] = box;
    // writing_ is set while write() pushes state_ into the boxes, so those programmatic edits do
    // not feed back. An SF2 edit runs productRule, which may change other box texts in state_, so
    // write() shows them.
    connect(box, &QComboBox::editTextChanged, this, [this, b] {
        if (writing_)
            return;
        read();
        if (b == RctBox::SF2) {
            state_.productRule();
            write();
        }
        updateButtons();
    });
    return box;
}

bool TInpReactFrm::pointerUsed() const { return use_->isChecked(); }

void TInpReactFrm::setPointerGroupVisible(bool on) { pointerGroup_->setVisible(on); }

void TInpReactFrm::setRowVisible(RctBox b, bool on)
{
    for (QWidget* w : rows_[Index(b)])
        w->setVisible(on);
}

// Builds a copy with fresh box texts without touching state_; the pointer fields are those of the
// last read().
exfor::CompactReaction TInpReactFrm::reaction() const
{
    exfor::CompactReaction r = state_;
    for (std::size_t k = 0; k < exfor::kRctBoxCount; ++k)
        r.boxes.text[k] = boxes_[k] ? ToCp1251(boxes_[k]->currentText()) : std::string();
    return r;
}

// Only box texts are cleared; the pointer settings stay.
void TInpReactFrm::clearBoxes()
{
    for (std::string& t : state_.boxes.text)
        t.clear();
    write();
    updateButtons();
}

void TInpReactFrm::setPointerUsed(bool on) { use_->setChecked(on); }

void TInpReactFrm::read()
{
    for (std::size_t k = 0; k < exfor::kRctBoxCount; ++k)
        state_.boxes.text[k] = boxes_[k] ? ToCp1251(boxes_[k]->currentText()) : std::string();
    state_.pointer.use = use_->isChecked();
    state_.pointer.text = ToCp1251(pointer_->text());
}

void TInpReactFrm::write()
{
    writing_ = true;
    // Only boxes whose text differs are set, so a box being typed in keeps its text and caret.
    for (std::size_t k = 0; k < exfor::kRctBoxCount; ++k)
        if (boxes_[k] && ToCp1251(boxes_[k]->currentText()) != state_.boxes.text[k])
            boxes_[k]->setEditText(FromCp1251(state_.boxes.text[k]));
    if (ToCp1251(pointer_->text()) != state_.pointer.text) {
        // Blocked because the pointer's textChanged goes straight to updateButtons, which would
        // read() while boxes may still be mid-write.
        const QSignalBlocker quiet(pointer_);
        pointer_->setText(FromCp1251(state_.pointer.text));
    }
    writing_ = false;
}

void TInpReactFrm::updateButtons()
{
    // Does nothing until the constructor has created New Record, so box signals during
    // construction skip it.
    if (!newRecord_)
        return;
    read();
    const exfor::CompactButtons b = state_.buttons();
    for (std::size_t k = 0; k < exfor::kRctBoxCount; ++k)
        if (adds_[k])
            adds_[k]->setEnabled(b.Add[k]);
    // The SF4 box and its Search button are enabled together by the same rule.
    box(RctBox::SF4)->setEnabled(b.ProductEnabled);
    searchButton(RctBox::SF4)->setEnabled(b.ProductEnabled);
    pointerAdd_->setEnabled(b.PointerAdd);
    newRecord_->setEnabled(b.NewRecord);
}

void TInpReactFrm::add(RctBox b)
{
    if (!frame_)
        return;
    read();
    exfor::KeywordText t = frame_->text();
    const QTextCursor c = frame_->memo()->textCursor();
    exfor::TextCaret at = frame_->caret();
    int selected = 0;
    // c.block() is the line holding the cursor position; a selection starting there sets the
    // column and length. Example: line at document position 100, selection 104 to 110 gives column
    // 4 and selected 6. A selection starting on an earlier line is ignored and the frame's caret
    // is used.
    if (c.hasSelection() && c.selectionStart() >= c.block().position()) {
        at.column = c.selectionStart() - c.block().position();
        selected = c.selectionEnd() - c.selectionStart();
    }
    const exfor::TextCaret after = state_.AddPiece(b, t, at, selected);
    frame_->apply(t);
    MoveCaret(frame_, after);
    // AddPiece may change state_'s box texts, so they are pushed back before buttons are
    // re-evaluated.
    write();
    updateButtons();
    emit pieceAdded(b);
}

void TInpReactFrm::addPointer()
{
    if (!frame_)
        return;
    read();
    exfor::KeywordText t = frame_->text();
    const exfor::TextCaret after = state_.AddPointer(t);
    frame_->apply(t);
    MoveCaret(frame_, after);
    write();
    updateButtons();
}

void TInpReactFrm::newRecord()
{
    // An installed handler replaces the default New Record behaviour entirely.
    if (newRecordHandler_) {
        newRecordHandler_();
        return;
    }
    if (!frame_)
        return;
    read();
    exfor::KeywordText t = frame_->text();
    state_.NewRecord(t);
    frame_->apply(t);
    write();
    updateButtons();
}

void TInpReactFrm::search(RctBox b)
{
    const QString result = SearchSubfield(store_, messages_, b, this);
    // An empty result leaves the box unchanged; setting text fires the box's edit handler, which
    // updates state_.
    if (!result.isEmpty())
        box(b)->setEditText(result);
    updateButtons();
}

TReacFrm::TReacFrm(exfor::TDtMd& store, exfor::Messages& messages, int elementSort, bool pointerInUse, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReacFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TTtlFr(messages);
    frame_->setLabel(QStringLiteral("REACTION"));
    frame_->setFrameEnabled(true);
    // The spell-check button is hidden only if the frame has one with that name.
    if (QPushButton* spell = frame_->findChild<QPushButton*>(QStringLiteral("SplChckBtn")))
        spell->hide();
    // Stretch 1 gives any extra height to the text frame, not the form.
    layout->addWidget(frame_, 1);
    form_ = new TInpReactFrm(store, messages, elementSort);
    form_->setTextFrame(frame_);
    layout->addWidget(form_);
    // Set after the frame is attached; checking Use fires toggled, enabling the pointer edit and
    // re-evaluating buttons.
    form_->setPointerUsed(pointerInUse);
}

std::vector<std::string> TReacFrm::lines() const { return frame_->lines(); }

bool TReacFrm::pointerMode() const { return form_->pointerUsed(); }

} // namespace app
