// The detection, level and heading keyword dialogs, registered with the launcher.
#include "app/reactions/detectordialogs.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/nuclidefield.h"
#include "app/keywords/textframe.h"
#include "app/reactions/reactiondialogs.h"
#include "app/reactions/reactionframe.h"
#include "app/ui/namedwidgets.h"

#include "exfor/base/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>
#include <QTextBlock>
#include <QVBoxLayout>

namespace app {

using exfor::RctBox;

namespace {

// Widgets hold UTF-8 QStrings, while the rules and the keyword text work in Windows-1251; these
// helpers convert at that boundary.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }
std::string Text(const QComboBox* box) { return ToCp1251(box->currentText()); }
std::string Text(const QLineEdit* edit) { return ToCp1251(edit->text()); }



QCheckBox* Check(const char* name, const char* caption)
{
    auto* c = new QCheckBox(QString::fromLatin1(caption));
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A spin box for flag numbers from 1 to 1000, starting at 1.
QSpinBox* FlagBox(const char* name)
{
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(name));
    s->setAccessibleName(QStringLiteral("Flag value"));
    s->setRange(1, 1000);
    s->setValue(1);
    return s;
}


// Fills an editable box; a string model, since nuclide lists run to thousands.
void Fill(QComboBox* box, const std::vector<std::string>& items, bool sorted = false)
{
    // Items are converted to UTF-8 before sorting, so the sort follows QString order.
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        list << FromCp1251(item);
    if (sorted)
        list.sort();
    // Signals are blocked so that swapping the model and clearing the text do not fire
    // editTextChanged while the box is half filled; the callers then update their buttons
    // themselves.
    const QSignalBlocker quiet(box);
    box->setModel(new QStringListModel(list, box));
    // A filled box starts with no item chosen and empty edit text.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// The box is editable with NoInsert, so typed text never enters the list, and its case-insensitive
// completion fills in the rest of a matching item inline.
QComboBox* Box(const char* name, const char* accessibleName, const std::vector<std::string>& items, bool sorted = false)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    Fill(box, items, sorted);
    return box;
}

// Signals are not blocked here, so clearing a box fires editTextChanged and the dialog's buttons
// follow.
void Empty(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// Text made only of spaces counts as not given.
bool Given(const QComboBox* box) { return !box->currentText().trimmed().isEmpty(); }
bool Given(const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); }

// A negative line is clamped to 0, and the column moves right by that many characters from the
// start of the block.
void MoveCaret(TTtlFr* frame, exfor::TextCaret at)
{
    QPlainTextEdit* memo = frame->memo();
    QTextCursor c(memo->document()->findBlockByNumber(std::max(at.line, 0)));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, at.column);
    memo->setTextCursor(c);
}

// The text back in the memo, the caret at the end of its last line.
void ApplyAtEnd(TTtlFr* frame, const exfor::KeywordText& t)
{
    frame->apply(t);
    // The caret goes after the last character of the last line, so t.Lines must not be empty.
    MoveCaret(frame, { static_cast<int>(t.Lines.size()) - 1, static_cast<int>(t.Lines.back().size()) });
}

TTtlFr* TextFrame(exfor::Messages& messages, const char* label)
{
    auto* frame = new TTtlFr(messages);
    frame->setLabel(QString::fromLatin1(label));
    frame->setFrameEnabled(true);
    return frame;
}

// The new layout is returned through the reference, with zero margins so the body sits flush in
// the dialog.
QWidget* Body(const char* name, QVBoxLayout*& layout)
{
    auto* body = new QWidget;
    body->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    return body;
}

NuclideField* MakeNuclideField(KeywordDialogContext& context)
{
    auto* field = new NuclideField(context.store, context.settings.ElementSort, context.searchNuclide);
    field->setObjectName(QStringLiteral("NclBx"));
    field->setAccessibleName(QStringLiteral("Nuclide"));
    return field;
}

// "Find Text" over the particles, the box's text to start from.
void SearchParticle(KeywordDialogContext& context, QComboBox* box, QWidget* parent)
{
    // Without the "IncTbl" table the search does nothing, and the box changes only when the search
    // is accepted with a name.
    exfor::DictTable* table = context.store.table("IncTbl");
    if (!table)
        return;
    TSrchDlg search(context.store, *table, box->currentText(), context.messages, parent);
    if (search.exec() == QDialog::Accepted && !search.selectedName().isEmpty())
        box->setEditText(search.selectedName());
}

} // namespace

// ---- RAD-DET

TRdDetDlg::TRdDetDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent), rules_(exfor::DecayRadiations(context.store), context.pointerInUse)
{
    // rules_ is built in the initializer from the decay radiations in the store and from whether a
    // pointer is already in use.
    setObjectName(QStringLiteral("RdDetDlg"));
    setWindowTitle(QStringLiteral("Information about Decay Radiation and Nuclides in Reaction"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("RdDetFrm", layout);
    frame_ = TextFrame(context.messages, "RAD-DET");
    layout->addWidget(frame_, 1);

    useFlag_ = Check("FlgChBx", "Use Flag");
    usePointer_ = Check("PntChBx", "Use Pointer");
    flag_ = FlagBox("FlgSpn");
    flagAdd_ = Button("FlgAddBtn", "Add", "Add flag to a new line");
    pointer_ = Edit("PntEdt", "Pointer", "1");
    pointerAdd_ = Button("PntAddBtn", "Add", "Add pointer value to a new line");
    auto* options = new QHBoxLayout;
    options->addWidget(Group("FlgGrpBx", "Flag", { useFlag_, flag_, flagAdd_ }));
    options->addWidget(Group("PntGrpBx", "Pointer", { usePointer_, pointer_, pointerAdd_ }));
    layout->addLayout(options);

    nuclide_ = MakeNuclideField(context);
    QPushButton* nuclideSearch = Button("NclSrchBtn", "Search");
    nuclideAdd_ = Button("NclAddBtn", "Add");
    std::vector<std::string> radiations = rules_.radiations().Names;
    radiation_ = Box("RadBx", "Radiation", radiations);
    QPushButton* radiationSearch = Button("RadSrchBtn", "Search");
    radiationAdd_ = Button("RadAddBtn", "Add");
    new_ = Button("NewBtn", "New RAD-DET Record");
    auto* fields = new QHBoxLayout;
    fields->addWidget(Group("NclGrpBx", "Nuclide Field", { nuclide_, nuclideSearch, nuclideAdd_ }), 1);
    fields->addWidget(Group("RadGrpBx", "Radiation Field", { radiation_, radiationSearch, radiationAdd_ }), 1);
    fields->addWidget(new_);
    layout->addLayout(fields);
    setBody(body);
    setTopics(QStringLiteral("detectors.html#Rad-Det"), QStringLiteral("Rad_Det1"));

    connect(useFlag_, &QCheckBox::toggled, this, &TRdDetDlg::updateButtons);
    // Toggling the pointer box also updates the rules' own pointer flag before the buttons are
    // refreshed.
    connect(usePointer_, &QCheckBox::toggled, this, [this](bool on) {
        rules_.setPointerFlag(on);
        updateButtons();
    });
    connect(pointer_, &QLineEdit::textChanged, this, &TRdDetDlg::updateButtons);
    connect(nuclide_, &QComboBox::editTextChanged, this, &TRdDetDlg::updateButtons);
    connect(radiation_, &QComboBox::editTextChanged, this, &TRdDetDlg::updateButtons);
    // The rules read the spin box's value, write the flag line, and leave their flag value in the
    // spin box for the next Add.
    connect(flagAdd_, &QPushButton::clicked, this, [this] {
        rules_.flag.value = flag_->value();
        exfor::KeywordText t = frame_->text();
        rules_.AddFlag(t);
        ApplyAtEnd(frame_, t);
        flag_->setValue(rules_.flag.value);
    });
    // In the same way, the pointer edit then shows whatever pointer the rules hold after adding.
    connect(pointerAdd_, &QPushButton::clicked, this, [this] {
        rules_.pointer = Text(pointer_);
        exfor::KeywordText t = frame_->text();
        rules_.AddPointer(t);
        ApplyAtEnd(frame_, t);
        pointer_->setText(FromCp1251(rules_.pointer));
    });
    connect(nuclideSearch, &QPushButton::clicked, nuclide_, &NuclideField::search);
    connect(nuclideAdd_, &QPushButton::clicked, this, &TRdDetDlg::addNuclide);
    connect(radiationSearch, &QPushButton::clicked, this, &TRdDetDlg::searchRadiation);
    connect(radiationAdd_, &QPushButton::clicked, this, &TRdDetDlg::addRadiation);
    connect(new_, &QPushButton::clicked, this, &TRdDetDlg::newRecord);
    // The buttons start out matching the initial empty fields and unchecked boxes.
    updateButtons();
}

std::vector<std::string> TRdDetDlg::lines() const { return frame_->lines(); }
void TRdDetDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }
QComboBox* TRdDetDlg::nuclideBox() const { return nuclide_; }

// setChecked emits toggled only when the state changes, so the rules are also told directly in
// case the box already had that state.
void TRdDetDlg::setPointerFlag(bool on)
{
    usePointer_->setChecked(on);
    rules_.setPointerFlag(on);
}

void TRdDetDlg::updateButtons()
{
    flag_->setEnabled(useFlag_->isChecked());
    flagAdd_->setEnabled(useFlag_->isChecked());
    pointer_->setEnabled(usePointer_->isChecked());
    // Adding a pointer needs both the check box and a non-blank pointer text.
    pointerAdd_->setEnabled(usePointer_->isChecked() && Given(pointer_));
    nuclideAdd_->setEnabled(Given(nuclide_));
    radiationAdd_->setEnabled(Given(radiation_));
    // A new record needs at least a nuclide; the radiation may be left blank.
    new_->setEnabled(Given(nuclide_));
}

void TRdDetDlg::addNuclide()
{
    exfor::KeywordText t = frame_->text();
    // The rules insert the nuclide code relative to the memo's caret and return where the caret
    // should go next.
    const exfor::TextCaret at = rules_.AddNuclide(nuclide_->code(), t, frame_->caret());
    frame_->apply(t);
    MoveCaret(frame_, at);
    Empty(nuclide_);
}

void TRdDetDlg::addRadiation()
{
    exfor::KeywordText t = frame_->text();
    // If the rules reject the radiation, the memo and the box are left as they were.
    if (!rules_.AddRadiation(Text(radiation_), t, frame_->caret(), context_.messages))
        return;
    frame_->apply(t);
    Empty(radiation_);
}

void TRdDetDlg::searchRadiation() { SearchParticle(context_, radiation_, this); }

void TRdDetDlg::newRecord()
{
    // The pointer and flag values are copied into the rules before the record is built, since
    // NewRecord reads them from there.
    rules_.pointer = Text(pointer_);
    rules_.flag.value = flag_->value();
    exfor::KeywordText t = frame_->text();
    if (!rules_.NewRecord(nuclide_->code(), Text(radiation_), usePointer_->isChecked(), useFlag_->isChecked(), t, context_.messages))
        return;
    frame_->apply(t);
    // The spin box shows the flag value the rules hold after building the record.
    flag_->setValue(rules_.flag.value);
    Empty(nuclide_);
    Empty(radiation_);
}

// ---- PART-DET

TPrtDetDlg::TPrtDetDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent),
      rules_(exfor::LoadPartDetLists(context.store, context.settings.ElementSort), context.settings.ElementSort)
{
    // The particle list is loaded in the element sort order chosen in the settings.
    setObjectName(QStringLiteral("PrtDetDlg"));
    setWindowTitle(QStringLiteral("Information about Particles Detected in Experiment"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("PrtDetFrm", layout);
    frame_ = TextFrame(context.messages, "PART-DET");
    layout->addWidget(frame_, 1);
    box_ = Box("PrtBx", "Particle", rules_.lists().Names);
    newCode_ = Button("NewCodeBtn", "New code", "Insert Particle to a new record");
    addToString_ = Button("AddStrBtn", "Add to string", "Add Particle to the same parenthesis");
    QPushButton* search = Button("SrchBtn", "Search", "Find detected particles");
    layout->addWidget(Group("PrtGrpBx", "Particles", { box_, search, newCode_, addToString_ }));
    setBody(body);
    setTopics(QStringLiteral("detectors.html#Part-Det"), QStringLiteral("Part_Det1"));

    // Both buttons need a non-blank particle; the lambda is also called once at the end to set the
    // starting state.
    auto update = [this] {
        newCode_->setEnabled(Given(box_));
        addToString_->setEnabled(Given(box_));
    };
    connect(box_, &QComboBox::editTextChanged, this, update);
    connect(newCode_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        if (rules_.NewCode(Text(box_), t, context_.messages)) {
            frame_->apply(t);
            Empty(box_);
        }
    });
    connect(addToString_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        // Unlike NewCode, AddToString uses the memo's caret to decide where the particle goes.
        if (rules_.AddToString(Text(box_), t, frame_->caret(), context_.messages)) {
            frame_->apply(t);
            Empty(box_);
        }
    });
    connect(search, &QPushButton::clicked, this, &TPrtDetDlg::search);
    update();
}

std::vector<std::string> TPrtDetDlg::lines() const { return frame_->lines(); }
void TPrtDetDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }

void TPrtDetDlg::search()
{
    // The picker's combinations widget is hidden through its parent, which is taken to be its
    // group box.
    TSf7Dlg dialog(context_.store, this);
    // A detected particle is one code: no combinations.
    if (QWidget* group = dialog.combinations()->parentWidget())
        group->hide();
    if (dialog.exec() == QDialog::Accepted && !dialog.pickedText().isEmpty())
        box_->setEditText(dialog.pickedText());
}

// ---- LEVEL-PROP

TLvlPrpDlg::TLvlPrpDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    // rules_ is default-constructed here, holding only flag state; the other operations are static
    // functions of LevelPropRules.
    setObjectName(QStringLiteral("LvlPrpDlg"));
    setWindowTitle(QStringLiteral("Information on Spin and Parity of Excited States"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("LvlPrpFrm", layout);
    frame_ = TextFrame(context.messages, "LEVEL-PROP");
    layout->addWidget(frame_, 1);

    useFlag_ = Check("FlgChBx", "Use Flag");
    flag_ = FlagBox("FlgSpn");
    QPushButton* flagAdd = Button("FlgAddBtn", "Add", "Add flag to a new line");
    nuclide_ = MakeNuclideField(context);
    QPushButton* nuclideSearch = Button("NclSrchBtn", "Search");
    nuclideAdd_ = Button("NclAddBtn", "Add");
    auto* top = new QHBoxLayout;
    top->addWidget(Group("FlgGrpBx", "Flag", { useFlag_, flag_, flagAdd }));
    top->addWidget(Group("NclGrpBx", "Nuclide Field", { nuclide_, nuclideSearch, nuclideAdd_ }), 1);
    layout->addLayout(top);

    energy_ = Edit("ElvlEdt", "E-LVL=");
    number_ = Edit("LvlNmbEdt", "LVL-NUMB=");
    ias_ = Edit("IasNmbEdt", "IAS-NUMB=");
    identificationAdd_ = Button("IdAddBtn", "Add");
    spin_ = Edit("SpinEdt", "SPIN=");
    parity_ = new QComboBox;
    parity_->setObjectName(QStringLiteral("PrtBx"));
    parity_->setAccessibleName(QStringLiteral("PARITY="));
    parity_->setEditable(true);
    for (const char* item : exfor::kParityItems)
        parity_->addItem(QString::fromLatin1(item));
    // Choosing none of the parity items leaves PARITY= blank at the start.
    Empty(parity_);
    propertiesAdd_ = Button("PrpAddBtn", "Add");
    new_ = Button("NewBtn", "New Record");
    // This wraps a caption and its field in one row, so they are added to a group as a single
    // widget.
    auto label = [](const char* text, QWidget* w) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QString::fromLatin1(text)));
        row->addWidget(w, 1);
        return box;
    };
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Group("IdGrpBx", "Level Identification Field",
        { label("E-LVL=", energy_), label("LVL-NUMB=", number_), label("IAS-NUMB=", ias_), identificationAdd_ }), 3);
    bottom->addWidget(Group("PrpGrpBx", "Level Properties Field", { label("SPIN=", spin_), label("PARITY=", parity_), propertiesAdd_ }), 2);
    bottom->addWidget(Group("NewGrpBx", "New Record", { new_ }));
    layout->addLayout(bottom);
    setBody(body);
    setTopics(QStringLiteral("detectors.html#Level_Prop"), QStringLiteral("Level_Prop1"));

    for (QLineEdit* e : { energy_, number_, ias_, spin_ })
        connect(e, &QLineEdit::textChanged, this, &TLvlPrpDlg::updateButtons);
    connect(parity_, &QComboBox::editTextChanged, this, &TLvlPrpDlg::updateButtons);
    connect(nuclide_, &QComboBox::editTextChanged, this, &TLvlPrpDlg::updateButtons);
    connect(useFlag_, &QCheckBox::toggled, this, &TLvlPrpDlg::updateButtons);
    // This button is a local and not a member, so updateButtons never disables it; only the spin
    // box follows the Use Flag box.
    connect(flagAdd, &QPushButton::clicked, this, [this] {
        rules_.flag.value = flag_->value();
        exfor::KeywordText t = frame_->text();
        rules_.AddFlag(t);
        ApplyAtEnd(frame_, t);
        flag_->setValue(rules_.flag.value);
    });
    connect(nuclideSearch, &QPushButton::clicked, nuclide_, &NuclideField::search);
    connect(nuclideAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        const exfor::TextCaret at = exfor::LevelPropRules::AddNuclide(nuclide_->code(), t, frame_->caret());
        frame_->apply(t);
        MoveCaret(frame_, at);
        Empty(nuclide_);
    });
    connect(identificationAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        const exfor::TextCaret at = exfor::LevelPropRules::AddIdentification(fields(), t, frame_->caret());
        frame_->apply(t);
        MoveCaret(frame_, at);
        // Only the identification fields are cleared; spin and parity are kept for a later
        // properties Add.
        for (QLineEdit* e : { energy_, number_, ias_ })
            e->clear();
    });
    connect(propertiesAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        const exfor::TextCaret at = exfor::LevelPropRules::AddProperties(fields(), t, frame_->caret());
        frame_->apply(t);
        MoveCaret(frame_, at);
        spin_->clear();
        Empty(parity_);
    });
    connect(new_, &QPushButton::clicked, this, [this] {
        rules_.flag.value = flag_->value();
        exfor::KeywordText t = frame_->text();
        // NewRecord returns nothing that is checked here, so the memo is always applied and every
        // field is cleared.
        rules_.NewRecord(nuclide_->code(), useFlag_->isChecked(), fields(), t);
        frame_->apply(t);
        flag_->setValue(rules_.flag.value);
        Empty(nuclide_);
        for (QLineEdit* e : { energy_, number_, ias_, spin_ })
            e->clear();
        Empty(parity_);
    });
    updateButtons();
}

std::vector<std::string> TLvlPrpDlg::lines() const
{
    // Close works on a copy of the text, so the memo keeps the unclosed text and only the returned
    // lines are closed.
    exfor::KeywordText t = frame_->text();
    exfor::LevelPropRules::Close(t);
    return t.Lines;
}

void TLvlPrpDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }
QComboBox* TLvlPrpDlg::nuclideBox() const { return nuclide_; }

exfor::LevelFields TLvlPrpDlg::fields() const
{
    // The order is E-LVL, LVL-NUMB, IAS-NUMB, SPIN, PARITY, matching the LevelFields fields.
    return { Text(energy_), Text(number_), Text(ias_), Text(spin_), Text(parity_) };
}

void TLvlPrpDlg::updateButtons()
{
    // Which Add and New Record buttons are enabled is decided by LevelPropRules::Enabled from the
    // nuclide, the flag choice and the five fields.
    const exfor::LevelPropButtons b = exfor::LevelPropRules::Enabled(Text(nuclide_), useFlag_->isChecked(), fields());
    flag_->setEnabled(useFlag_->isChecked());
    nuclideAdd_->setEnabled(Given(nuclide_));
    identificationAdd_->setEnabled(b.AddIdentification);
    propertiesAdd_->setEnabled(b.AddProperties);
    new_->setEnabled(b.NewRecord);
}

// ---- MONITOR

TMntDlg::TMntDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent), rules_(context.store, context.pointerInUse)
{
    setObjectName(QStringLiteral("MntDlg"));
    setWindowTitle(QStringLiteral("Standard Reference Data (Monitor)"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("MntFrm", layout);
    frame_ = TextFrame(context.messages, "MONITOR");
    layout->addWidget(frame_, 1);

    usePointer_ = Check("PntChBx", "Use Pointer");
    useHeading_ = Check("HdChBx", "Use Heading Field");
    freeText_ = Check("FreeChBx", "Only Free Text");
    pointer_ = Edit("PntEdt", "Pointer", "1");
    QPushButton* pointerAdd = Button("PntAddBtn", "Add", "Add pointer value to new line");
    heading_ = Box("HdBx", "Heading", rules_.headings().Names);
    QPushButton* headingAdd = Button("HdAddBtn", "Add", "Add Heading at cursor position");
    auto* top = new QHBoxLayout;
    top->addWidget(Group("OptGrpBx", "Options", { usePointer_, useHeading_, freeText_ }));
    auto* valueLabel = new QLabel(QStringLiteral("Value:"));
    pointerGroup_ = Group("PntGrpBx", "Pointer", { valueLabel, pointer_, pointerAdd });
    headingGroup_ = Group("HdGrpBx", "Heading Field", { heading_, headingAdd });
    top->addWidget(pointerGroup_);
    top->addWidget(headingGroup_, 1);
    layout->addLayout(top);

    // The reaction frame writes into this dialog's memo, and its own pointer group and New Record
    // button are hidden because the dialog provides both.
    reaction_ = new TInpReactFrm(context.store, context.messages, context.settings.ElementSort);
    reaction_->setTextFrame(frame_);
    reaction_->setPointerGroupVisible(false);
    reaction_->newRecordButton()->hide();
    reactionGroup_ = Group("RctGrpBx", "Reaction Field", { reaction_ });
    QPushButton* newRecord = Button("MntNewBtn", "New Record", "Create Monitor record on input data");
    codeGroup_ = Group("CodeGrpBx", "Monitor Code", { newRecord });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(reactionGroup_, 1);
    bottom->addWidget(codeGroup_);
    layout->addLayout(bottom);
    setBody(body);
    setTopics(QStringLiteral("detectors.html#Monitor"), QStringLiteral("Monitor1"));

    // Both groups start hidden and appear only when their check box is ticked.
    pointerGroup_->setVisible(false);
    headingGroup_->setVisible(false);
    connect(usePointer_, &QCheckBox::toggled, this, [this](bool on) {
        pointerGroup_->setVisible(on);
        rules_.setPointerFlag(on);
    });
    connect(useHeading_, &QCheckBox::toggled, headingGroup_, &QWidget::setVisible);
    connect(freeText_, &QCheckBox::toggled, this, [this](bool on) {
        reactionGroup_->setVisible(!on);
        codeGroup_->setVisible(!on);
        // Unchecking the two boxes also hides their groups through the toggled connections and
        // clears the rules' pointer flag.
        if (on) {
            usePointer_->setChecked(false);
            useHeading_->setChecked(false);
        }
        usePointer_->setEnabled(!on);
        useHeading_->setEnabled(!on);
    });
    connect(pointerAdd, &QPushButton::clicked, this, [this] {
        rules_.pointer = Text(pointer_);
        exfor::KeywordText t = frame_->text();
        rules_.AddPointer(t);
        ApplyAtEnd(frame_, t);
        pointer_->setText(FromCp1251(rules_.pointer));
    });
    connect(headingAdd, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        if (rules_.AddHeading(Text(heading_), t, context_.messages)) {
            ApplyAtEnd(frame_, t);
            Empty(heading_);
        }
    });
    connect(newRecord, &QPushButton::clicked, this, &TMntDlg::newRecord);
    // Checked after the connections, so the pointer group shows with it.
    usePointer_->setChecked(context.pointerInUse);
    // When pointerInUse is false the box stays unchecked and toggled never fires, so the rules are
    // set directly.
    rules_.setPointerFlag(context.pointerInUse);
}

std::vector<std::string> TMntDlg::lines() const
{
    exfor::KeywordText t = frame_->text();
    // Close is told whether the record is free text only; the memo itself is left unchanged.
    exfor::MonitorRules::Close(t, freeText_->isChecked());
    return t.Lines;
}

void TMntDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }

void TMntDlg::setPointerFlag(bool on)
{
    usePointer_->setChecked(on);
    rules_.setPointerFlag(on);
}

void TMntDlg::newRecord()
{
    rules_.pointer = Text(pointer_);
    exfor::KeywordText t = frame_->text();
    // NewRecord reports through this flag whether it used the heading, and the heading box is
    // cleared only in that case.
    bool headingTaken = false;
    if (!rules_.NewRecord(reaction_->reaction(), usePointer_->isChecked(), useHeading_->isChecked(), Text(heading_), t,
            context_.messages, &headingTaken))
        return;
    frame_->apply(t);
    pointer_->setText(FromCp1251(rules_.pointer));
    if (headingTaken)
        Empty(heading_);
    // After a successful record, the reaction frame's boxes are emptied for the next reaction.
    reaction_->clearBoxes();
}

// ---- ASSUMED

TAssmDlg::TAssmDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent), rules_(exfor::AssumedHeadings(context.store))
{
    setObjectName(QStringLiteral("AssmDlg"));
    setWindowTitle(QStringLiteral("Information about Assumed Values"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("AssmFrm", layout);
    frame_ = TextFrame(context.messages, "ASSUMED");
    layout->addWidget(frame_, 1);
    // Unlike the other dialogs, the heading list here is sorted.
    heading_ = Box("HdBx", "Heading", rules_.headings().Names, true);
    QPushButton* headingAdd = Button("HdAddBtn", "Add");
    layout->addWidget(Group("HdGrpBx", "Heading Field", { heading_, headingAdd }));
    reaction_ = new TInpReactFrm(context.store, context.messages, context.settings.ElementSort);
    reaction_->setTextFrame(frame_);
    reaction_->setPointerGroupVisible(false);
    // The SF9 row is hidden and the frame does not type the target into the memo itself; its New
    // Record button calls this dialog's newRecord instead.
    reaction_->setRowVisible(RctBox::SF9, false);
    reaction_->setInsertTargetText(false);
    reaction_->setNewRecordHandler([this] { newRecord(); });
    layout->addWidget(reaction_);
    setBody(body);
    setTopics(QStringLiteral("detectors.html#Assumed"), QStringLiteral("Assumed1"));

    // The button starts disabled because the box starts empty; after that it follows the box's
    // text.
    headingAdd->setEnabled(false);
    connect(heading_, &QComboBox::editTextChanged, headingAdd, [this, headingAdd] { headingAdd->setEnabled(Given(heading_)); });
    connect(headingAdd, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        if (rules_.AddHeading(Text(heading_), t, context_.messages))
            frame_->apply(t);
        // The heading box is emptied even when AddHeading rejects the heading.
        Empty(heading_);
    });
    // Only an added target (SF1) adds text here, through AssumedRules::AddTarget, with the caret
    // left at the end.
    connect(reaction_, &TInpReactFrm::pieceAdded, this, [this](RctBox b) {
        if (b != RctBox::SF1)
            return;
        exfor::KeywordText t = frame_->text();
        exfor::AssumedRules::AddTarget(reaction_->lastTarget(), t);
        ApplyAtEnd(frame_, t);
    });
}

std::vector<std::string> TAssmDlg::lines() const { return frame_->lines(); }
void TAssmDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }

void TAssmDlg::newRecord()
{
    exfor::KeywordText t = frame_->text();
    if (!rules_.NewRecord(Text(heading_), reaction_->reaction(), t, context_.messages))
        return;
    frame_->apply(t);
    Empty(heading_);
    reaction_->clearBoxes();
}

// ---- EN-SEC and MOM-SEC

TSecDlg::TSecDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setObjectName(QStringLiteral("SecDlg"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = Body("SecFrm", layout);
    frame_ = TextFrame(context.messages, "EN-SEC");
    layout->addWidget(frame_, 1);
    // The three boxes start empty; setMode fills them at the end of the constructor.
    heading_ = Box("HdBx", "Heading", {});
    headingAdd_ = Button("HdAddBtn", "Add");
    particle_ = Box("PrtBx", "Particle", {});
    particleAdd_ = Button("PrtAddBtn", "Add");
    nucleus_ = Box("NclBx", "Nucleus", {});
    QPushButton* nucleusSearch = Button("NclSrchBtn", "Search");
    nucleusAdd_ = Button("NclAddBtn", "Add");
    new_ = Button("NewBtn", "New Record");
    auto* particleField = new QGroupBox(QStringLiteral("Particle Field"));
    particleField->setObjectName(QStringLiteral("PrtFldGrpBx"));
    auto* p = new QHBoxLayout(particleField);
    p->addWidget(Group("PrtGrpBx", "Particle", { particle_, particleAdd_ }), 1);
    p->addWidget(Group("NclGrpBx", "Nucleus", { nucleus_, nucleusSearch, nucleusAdd_ }), 1);
    auto* row = new QHBoxLayout;
    row->addWidget(Group("HdGrpBx", "Heading", { heading_, headingAdd_ }));
    row->addWidget(particleField, 1);
    row->addWidget(new_);
    layout->addLayout(row);
    setBody(body);

    for (QComboBox* b : { heading_, particle_, nucleus_ })
        connect(b, &QComboBox::editTextChanged, this, &TSecDlg::updateButtons);
    connect(headingAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        if (rules_->AddHeading(Text(heading_), t, context_.messages)) {
            frame_->apply(t);
            Empty(heading_);
        }
    });
    connect(particleAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        // AddParticle and AddNucleus return nothing here, so the memo is always applied and the
        // box cleared.
        rules_->AddParticle(Text(particle_), t);
        frame_->apply(t);
        Empty(particle_);
    });
    connect(nucleusAdd_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        rules_->AddNucleus(Text(nucleus_), t);
        frame_->apply(t);
        Empty(nucleus_);
    });
    connect(nucleusSearch, &QPushButton::clicked, this, [this] {
        TElmDlg picker(context_.store, QStringLiteral("Target"), exfor::PickerMode::Target, this);
        if (picker.exec() == QDialog::Accepted && !picker.pickedText().isEmpty())
            nucleus_->setEditText(picker.pickedText());
    });
    connect(new_, &QPushButton::clicked, this, &TSecDlg::newRecord);
    // rules_ is created only in setMode, and every handler above dereferences it, so this call
    // must stay in the constructor before the dialog can be used.
    setMode(exfor::SecondaryMode::Energy);
}

// The keyword follows the mode of the current rules, which also sets the memo's label.
std::string TSecDlg::keyword() const { return rules_->mode() == exfor::SecondaryMode::Energy ? "EN-SEC" : "MOM-SEC"; }
std::vector<std::string> TSecDlg::lines() const { return frame_->lines(); }
void TSecDlg::setLines(const std::vector<std::string>& lines) { frame_->setLines(lines); }

void TSecDlg::setMode(exfor::SecondaryMode mode)
{
    const bool energy = mode == exfor::SecondaryMode::Energy;
    // Switching mode replaces the rules outright, so any state held by the old rules is dropped.
    rules_ = std::make_unique<exfor::SecondaryRules>(context_.store, mode, context_.settings.ElementSort);
    setWindowTitle(energy ? QStringLiteral("Information about Secondary Energies") : QStringLiteral("Information about Secondary Linear Momentum"));
    setTopics(energy ? QStringLiteral("detectors.html#En_Sec") : QStringLiteral("detectors.html#Mom_Sec"),
        energy ? QStringLiteral("En_Sec1") : QStringLiteral("Mom_Sec1"));
    frame_->setLabel(QString::fromStdString(keyword()));
    // Refilling all three lists also empties their edit text; Fill blocks their signals, so the
    // buttons are updated explicitly afterwards.
    Fill(heading_, rules_->headings().Names);
    Fill(particle_, rules_->particles().Names);
    Fill(nucleus_, rules_->nuclei().Names);
    updateButtons();
}

void TSecDlg::updateButtons()
{
    headingAdd_->setEnabled(Given(heading_));
    particleAdd_->setEnabled(Given(particle_));
    nucleusAdd_->setEnabled(Given(nucleus_));
    // Whether New Record is enabled is decided by the rules from all three texts, not just from
    // whether they are blank.
    new_->setEnabled(exfor::SecondaryRules::NewRecordEnabled(Text(heading_), Text(particle_), Text(nucleus_)));
}

void TSecDlg::newRecord()
{
    exfor::KeywordText t = frame_->text();
    if (!rules_->NewRecord(Text(heading_), Text(particle_), Text(nucleus_), t, context_.messages))
        return;
    frame_->apply(t);
    for (QComboBox* b : { heading_, particle_, nucleus_ })
        Empty(b);
}

// ---- The launcher's table

void RegisterDetectorDialogs(KeywordLauncher& launcher)
{
    // Each keyword maps to a factory that builds its dialog with the launcher's context and
    // parent.
    launcher.add("RAD-DET", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TRdDetDlg>(c, p); });
    launcher.add("PART-DET", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TPrtDetDlg>(c, p); });
    launcher.add("LEVEL-PROP", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TLvlPrpDlg>(c, p); });
    launcher.add("MONITOR", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TMntDlg>(c, p); });
    launcher.add("ASSUMED", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TAssmDlg>(c, p); });
    launcher.add("EN-SEC", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TSecDlg>(c, p); });
    launcher.add("MOM-SEC", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> {
        // The EN-SEC dialog, switched before it shows.
        auto d = std::make_unique<TSecDlg>(c, p);
        // setMode refills the lists and relabels the memo, so the momentum dialog is complete
        // before it is returned.
        d->setMode(exfor::SecondaryMode::Momentum);
        return d;
    });
}

} // namespace app
