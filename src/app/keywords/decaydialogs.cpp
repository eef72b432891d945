// The decay keyword dialogs, registered with the launcher.
#include "app/keywords/decaydialogs.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/nuclidefield.h"
#include "app/keywords/textframe.h"
#include "app/ui/namedwidgets.h"

#include "exfor/base/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

// The widgets hold UTF-8 text and the exfor rules use CP1251, so every value crossing between them
// passes through these two.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

std::string Text(const QComboBox* box) { return ToCp1251(box->currentText()); }
std::string Text(const QLineEdit* edit) { return ToCp1251(edit->text()); }

// An editable box needs both steps: index -1 drops the selection, but the typed text stays until
// clearEditText.
void Empty(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// An editable box of dictionary entries that completes what is typed.
QComboBox* CodeBox(const char* name, const char* accessibleName, const std::vector<std::string>& items)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(12);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // No change signals are emitted while filling, and the box ends empty instead of showing its
    // first item.
    const QSignalBlocker quiet(box);
    for (const std::string& item : items)
        box->addItem(FromCp1251(item));
    Empty(box);
    return box;
}



// The range comes from kFirstFlag and kLastFlag, and QSpinBox clamps any value set outside it.
// Both the DECAY-DATA flag and the HALF-LIFE heading number use this counter.
QSpinBox* Counter(const char* name, const char* accessibleName)
{
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(name));
    s->setAccessibleName(QString::fromLatin1(accessibleName));
    s->setRange(exfor::kFirstFlag, exfor::kLastFlag);
    return s;
}


// Every nuclide box here is built from the context's store, its element sort setting and its
// nuclide search.
NuclideField* Nuclides(KeywordDialogContext& context)
{
    auto* box = new NuclideField(context.store, context.settings.ElementSort, context.searchNuclide);
    box->setObjectName(QStringLiteral("NclBx"));
    box->setAccessibleName(QStringLiteral("Nuclide"));
    return box;
}

} // namespace

// ---- TDecFrm

TDecFrm::TDecFrm(KeywordDialogContext& context, exfor::DecayKeyword keyword, QWidget* parent)
    : QWidget(parent), context_(context), rules_(exfor::DecayRules::Load(context.store, keyword))
{
    setObjectName(QStringLiteral("DecFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; adding it to the layout makes this widget its parent.
    text_ = new TTtlFr(context.messages);
    // Any keyword other than Data shows DECAY-MON.
    text_->setLabel(QString::fromLatin1(keyword == exfor::DecayKeyword::Data ? "DECAY-DATA" : "DECAY-MON"));
    layout->addWidget(text_, 1);

    nuclide_ = Nuclides(context);
    QPushButton* findNuclide = Button("NclFndBtn", "Search");
    addNuclide_ = Button("NclAddBtn", "Add");
    number_ = Edit("HlEdt", "Half-life value");
    // rules_ is initialised before the body runs, so its unit, radiation and heading lists are
    // ready for the boxes.
    unit_ = CodeBox("UntBx", "Half-life unit", rules_.units().Names);
    addHalfLife_ = Button("HlAddBtn", "Add");
    auto* row = new QHBoxLayout;
    row->addWidget(Group("NclGrpBx", "Nuclide Field", { nuclide_, findNuclide, addNuclide_ }), 1);
    row->addWidget(Group("HlGrpBx", "Half-Life Field", { number_, unit_, addHalfLife_ }), 1);
    layout->addLayout(row);

    type_ = CodeBox("Sf1Bx", "Type of radiation", rules_.radiations().Names);
    QPushButton* findType = Button("Sf1FndBtn", "Search", "Find Radiation type code in dictionary");
    addType_ = Button("Sf1AddBtn", "Add");
    energy_ = Edit("Sf2Edt", "Energy");
    addEnergy_ = Button("Sf2AddBtn", "Add");
    abundance_ = Edit("Sf3Edt", "Abundance");
    addAbundance_ = Button("Sf3AddBtn", "Add");
    addRadiation_ = Button("RadAddBtn", "Add", "Add Radiation record at cursor position");
    auto* radiation = new QGroupBox(QStringLiteral("Radiation"));
    radiation->setObjectName(QStringLiteral("RadGrpBx"));
    auto* radiationRow = new QHBoxLayout(radiation);
    radiationRow->addWidget(Group("Sf1GrpBx", "SF1. Type of Radiation", { type_, findType, addType_ }), 2);
    radiationRow->addWidget(Group("Sf2GrpBx", "SF2. Energy", { energy_, addEnergy_ }), 1);
    radiationRow->addWidget(Group("Sf3GrpBx", "SF3. Abundance", { abundance_, addAbundance_ }), 1);
    radiationRow->addWidget(addRadiation_);
    layout->addWidget(radiation);

    useFlag_ = new QCheckBox(QStringLiteral("Use Flag"));
    useFlag_->setObjectName(QStringLiteral("FlgChkBx"));
    flag_ = Counter("FlgSpn", "Flag value");
    addFlag_ = Button("FlgAddBtn", "Add", "Start new record with flag");
    flagGroup_ = Group("FlgGrpBx", "Flag", { useFlag_, flag_, addFlag_ });
    useHeading_ = new QCheckBox(QStringLiteral("Use Heading"));
    useHeading_->setObjectName(QStringLiteral("HdChkBx"));
    heading_ = CodeBox("HdBx", "Monitor heading", rules_.headings());
    addHeading_ = Button("HdAddBtn", "Add");
    headingGroup_ = Group("HdGrpBx", "Heading", { useHeading_, heading_, addHeading_ });
    new_ = Button("NewBtn", "New Record", "Create Decay-Data record on input data");
    auto* last = new QHBoxLayout;
    last->addWidget(flagGroup_, 1);
    last->addWidget(headingGroup_, 1);
    last->addWidget(new_);
    layout->addLayout(last);
    // Flag inputs belong to DECAY-DATA and heading inputs to DECAY-MON; the hidden group still
    // exists and still feeds fields().
    flagGroup_->setVisible(keyword == exfor::DecayKeyword::Data);
    headingGroup_->setVisible(keyword == exfor::DecayKeyword::Monitor);
    // This is set before the valueChanged connection below, so the start value is not written back
    // into rules_.
    flag_->setValue(rules_.flag());

    // NuclideField is cast to QComboBox only so that the braced list has one element type.
    for (QComboBox* box : { static_cast<QComboBox*>(nuclide_), unit_, type_, heading_ })
        connect(box, &QComboBox::currentTextChanged, this, &TDecFrm::updateButtons);
    for (QLineEdit* edit : { number_, energy_, abundance_ })
        connect(edit, &QLineEdit::textChanged, this, &TDecFrm::updateButtons);
    for (QCheckBox* box : { useFlag_, useHeading_ })
        connect(box, &QCheckBox::toggled, this, &TDecFrm::updateButtons);
    // Keeps rules_ in step with manual edits; when a slot resets the spin box from rules_.flag(),
    // this writes the same value back.
    connect(flag_, &QSpinBox::valueChanged, this, [this](int value) { rules_.setFlag(value); });
    connect(findNuclide, &QPushButton::clicked, nuclide_, &NuclideField::search);
    connect(findType, &QPushButton::clicked, this, &TDecFrm::searchRadiation);
    connect(new_, &QPushButton::clicked, this, &TDecFrm::newRecord);
    connect(addNuclide_, &QPushButton::clicked, this, &TDecFrm::addNuclide);
    connect(addHalfLife_, &QPushButton::clicked, this, &TDecFrm::addHalfLife);
    connect(addType_, &QPushButton::clicked, this, &TDecFrm::addType);
    connect(addEnergy_, &QPushButton::clicked, this, &TDecFrm::addEnergy);
    connect(addAbundance_, &QPushButton::clicked, this, &TDecFrm::addAbundance);
    connect(addRadiation_, &QPushButton::clicked, this, &TDecFrm::addRadiation);
    connect(addFlag_, &QPushButton::clicked, this, &TDecFrm::addFlag);
    connect(addHeading_, &QPushButton::clicked, this, &TDecFrm::addHeading);
    // Gives the buttons their state for the empty inputs.
    updateButtons();
}

std::vector<std::string> TDecFrm::lines() const { return text_->lines(); }
void TDecFrm::setLines(const std::vector<std::string>& lines) { text_->setLines(lines); }

exfor::DecayFields TDecFrm::fields() const
{
    exfor::DecayFields f;
    f.nuclide = nuclide_->code();
    f.number = Text(number_);
    f.unit = Text(unit_);
    f.type = Text(type_);
    f.energy = Text(energy_);
    f.abundance = Text(abundance_);
    // The check boxes are read even when their group is hidden for this keyword.
    f.useFlag = useFlag_->isChecked();
    f.useHeading = useHeading_->isChecked();
    f.heading = Text(heading_);
    return f;
}

void TDecFrm::updateButtons()
{
    // Enabled depends only on the field snapshot, so any input change recomputes every button at
    // once.
    const exfor::DecayButtons b = exfor::DecayRules::Enabled(fields());
    new_->setEnabled(b.NewRecord);
    addNuclide_->setEnabled(b.AddNuclide);
    addHalfLife_->setEnabled(b.AddHalfLife);
    addType_->setEnabled(b.AddType);
    addEnergy_->setEnabled(b.AddEnergy);
    addAbundance_->setEnabled(b.AddAbundance);
    addRadiation_->setEnabled(b.AddRadiation);
    addFlag_->setEnabled(b.AddFlag);
    addHeading_->setEnabled(b.AddHeading);
}

// An empty text gets the piece's newLine as a new record. Otherwise PieceAtCaret sees the part of
// the caret's line to the left of the caret: for a line "ABCDEFG" with the caret at column 3,
// before is "ABC".
void TDecFrm::place(const exfor::DecayPiece& piece)
{
    const std::vector<std::string> lines = text_->lines();
    if (lines.empty()) {
        text_->addRecord(piece.newLine);
        return;
    }
    const exfor::TextCaret at = text_->caret();
    std::string_view before;
    // A caret line outside the text leaves before empty, and a column past the line's end yields
    // the whole line, since substr clamps the count.
    if (at.line >= 0 && at.line < static_cast<int>(lines.size()))
        before = std::string_view(lines[static_cast<std::size_t>(at.line)]).substr(0, static_cast<std::size_t>(at.column));
    text_->insertAtCaret(exfor::PieceAtCaret(piece, before));
}

// Clears both half-life inputs after a half-life is added or a record is started.
void TDecFrm::emptyHalfLife()
{
    number_->clear();
    Empty(unit_);
}

// Clears the three inputs that an Add Radiation record is built from.
void TDecFrm::emptyRadiation()
{
    Empty(type_);
    energy_->clear();
    abundance_->clear();
}

void TDecFrm::newRecord()
{
    exfor::KeywordText t = text_->text();
    // Only the heading box depends on success; the text is applied and the other inputs are
    // emptied either way.
    if (rules_.NewRecord(fields(), t, context_.messages))
        Empty(heading_);
    text_->apply(t);
    // NewRecord may change the flag, so the spin box is reset from rules_.
    flag_->setValue(rules_.flag());
    Empty(nuclide_);
    emptyHalfLife();
    emptyRadiation();
}

void TDecFrm::addNuclide()
{
    // When NuclidePiece returns nothing, nothing is placed; the box is emptied in both cases.
    if (const auto piece = exfor::DecayRules::NuclidePiece(nuclide_->code()))
        place(*piece);
    Empty(nuclide_);
}

void TDecFrm::addHalfLife()
{
    // HalfLifePiece gets the messages object; the two half-life inputs are emptied whether or not
    // a piece came back.
    if (const auto piece = rules_.HalfLifePiece(Text(number_), Text(unit_), context_.messages))
        place(*piece);
    emptyHalfLife();
}

void TDecFrm::addType()
{
    if (const auto piece = rules_.TypePiece(Text(type_), context_.messages))
        place(*piece);
    Empty(type_);
}

void TDecFrm::addEnergy()
{
    // The energy and abundance pieces take no messages object, and each input is emptied after the
    // attempt.
    if (const auto piece = exfor::DecayRules::EnergyPiece(Text(energy_)))
        place(*piece);
    energy_->clear();
}

void TDecFrm::addAbundance()
{
    if (const auto piece = exfor::DecayRules::AbundancePiece(Text(abundance_)))
        place(*piece);
    abundance_->clear();
}

void TDecFrm::addRadiation()
{
    exfor::KeywordText t = text_->text();
    // On refusal nothing is applied or emptied, so the three radiation inputs stay for correction.
    if (!rules_.AddRadiation(Text(type_), Text(energy_), Text(abundance_), t, context_.messages))
        return;
    text_->apply(t);
    emptyRadiation();
}

void TDecFrm::addFlag()
{
    exfor::KeywordText t = text_->text();
    // AddFlag edits the text with no failure path and may move the flag, so both the text and the
    // spin box are refreshed.
    rules_.AddFlag(t);
    text_->apply(t);
    flag_->setValue(rules_.flag());
}

void TDecFrm::addHeading()
{
    exfor::KeywordText t = text_->text();
    // The heading box is emptied even when AddHeading refuses.
    if (rules_.AddHeading(Text(heading_), t, context_.messages))
        text_->apply(t);
    Empty(heading_);
}

void TDecFrm::searchRadiation()
{
    // RadiationSearchText turns the typed text into the dialog's starting text, and
    // RadiationSearch picks the dictionary table for it; without a table no dialog opens.
    const std::string initial = exfor::RadiationSearchText(rules_, Text(type_), context_.messages);
    const exfor::RadiationSearch search(context_.store, initial);
    if (!search.table())
        return;
    TSrchDlg dialog(context_.store, *search.table(), FromCp1251(initial), context_.messages, this);
    // Only an accepted, non-empty choice replaces the typed text; setEditText then fires
    // currentTextChanged, which refreshes the buttons.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedName().isEmpty())
        type_->setEditText(dialog.selectedName());
}

// ---- TDecDlg, TDecMonDlg

TDecDlg::TDecDlg(KeywordDialogContext& context, QWidget* parent) : TDecDlg(context, exfor::DecayKeyword::Data, parent) {}

// The object name follows the keyword, giving DecDlg or DecMonDlg.
TDecDlg::TDecDlg(KeywordDialogContext& context, exfor::DecayKeyword keyword, QWidget* parent) : KeywordDialog(context, parent)
{
    setObjectName(keyword == exfor::DecayKeyword::Data ? QStringLiteral("DecDlg") : QStringLiteral("DecMonDlg"));
    frame_ = new TDecFrm(context, keyword);
    setBody(frame_);
    resize(760, 480);
}

// Derived from the frame's rules, so TDecMonDlg reports DECAY-MON without overriding this.
std::string TDecDlg::keyword() const { return frame_->rules().keyword() == exfor::DecayKeyword::Data ? "DECAY-DATA" : "DECAY-MON"; }

std::vector<std::string> TDecDlg::lines() const { return frame_->lines(); }

// ClosedDecayLines runs only on acceptance with text present, and before KeywordDialog::done, so
// the frame holds the closed lines when the base class finishes; rejecting leaves the text as it
// was.
void TDecDlg::done(int result)
{
    // The record left open by the buttons is closed as the text goes.
    if (result == QDialog::Accepted && !lines().empty())
        frame_->setLines(exfor::ClosedDecayLines(lines()));
    KeywordDialog::done(result);
}

TDecMonDlg::TDecMonDlg(KeywordDialogContext& context, QWidget* parent) : TDecDlg(context, exfor::DecayKeyword::Monitor, parent) {}

// ---- THlfFrm, THlfDlg

THlfFrm::THlfFrm(KeywordDialogContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HlfFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new TTtlFr(context.messages);
    text_->setLabel(QStringLiteral("HALF-LIFE"));
    layout->addWidget(text_, 1);

    nuclide_ = Nuclides(context);
    QPushButton* find = Button("NclFndBtn", "Search");
    addNuclide_ = Button("NclAddBtn", "Add");
    auto* label = new QLabel(QStringLiteral("Heading Number:"));
    number_ = Counter("HdNmbSpn", "Heading number");
    label->setBuddy(number_);
    QPushButton* addHeading = Button("HdAddBtn", "Add");
    new_ = Button("NewBtn", "New HALF-LIFE Record");
    auto* row = new QHBoxLayout;
    row->addWidget(Group("NclGrpBx", "Nuclide field", { nuclide_, find, addNuclide_ }), 1);
    row->addWidget(Group("HdGrpBx", "Heading Field", { label, number_, addHeading }));
    row->addWidget(new_);
    layout->addLayout(row);
    // This is set before the valueChanged connection, so the start value from rules_ is not
    // written back.
    number_->setValue(rules_.heading());

    connect(nuclide_, &QComboBox::currentTextChanged, this, &THlfFrm::updateButtons);
    connect(number_, &QSpinBox::valueChanged, this, [this](int value) { rules_.setHeading(value); });
    connect(find, &QPushButton::clicked, nuclide_, &NuclideField::search);
    connect(addNuclide_, &QPushButton::clicked, this, &THlfFrm::addNuclide);
    connect(addHeading, &QPushButton::clicked, this, &THlfFrm::addHeading);
    connect(new_, &QPushButton::clicked, this, &THlfFrm::newRecord);
    updateButtons();
}

std::vector<std::string> THlfFrm::lines() const { return text_->lines(); }
void THlfFrm::setLines(const std::vector<std::string>& lines) { text_->setLines(lines); }

void THlfFrm::updateButtons()
{
    // Only the nuclide code decides these two buttons; the heading Add button is never disabled.
    const exfor::HalfLifeButtons b = exfor::HalfLifeRules::Enabled(nuclide_->code());
    addNuclide_->setEnabled(b.AddNuclide);
    new_->setEnabled(b.NewRecord);
}

void THlfFrm::addHeading()
{
    exfor::KeywordText t = text_->text();
    rules_.AddHeading(t);
    text_->apply(t);
    number_->setValue(rules_.heading());
}

void THlfFrm::addNuclide()
{
    if (const auto piece = exfor::HalfLifeRules::NuclidePiece(nuclide_->code()))
        text_->insertAtCaret(*piece);
    Empty(nuclide_);
}

void THlfFrm::newRecord()
{
    exfor::KeywordText t = text_->text();
    // The text changes only on success, but the heading number is re-read and the nuclide emptied
    // either way.
    if (rules_.NewRecord(nuclide_->code(), t))
        text_->apply(t);
    number_->setValue(rules_.heading());
    Empty(nuclide_);
}

THlfDlg::THlfDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setObjectName(QStringLiteral("HlfDlg"));
    frame_ = new THlfFrm(context);
    setBody(frame_);
}

std::vector<std::string> THlfDlg::lines() const { return frame_->lines(); }

void THlfDlg::done(int result)
{
    // Closes the open record the same way as TDecDlg::done before the base class finishes.
    if (result == QDialog::Accepted && !lines().empty())
        frame_->setLines(exfor::ClosedDecayLines(lines()));
    KeywordDialog::done(result);
}

// Adds the three dialogs under "decay.html". Each row gives the keyword, a title, two further
// names and the factory that builds the dialog.
void RegisterDecayDialogs(KeywordLauncher& launcher)
{
    AddDialogs(launcher, "decay.html", {
        { "DECAY-DATA", "Decay Data Description", "Decay-Data", "Decay_Data", &MakeDialog<TDecDlg> },
        { "DECAY-MON", "Decay Data Description", "Decay_Mon", "Decay_Mon1", &MakeDialog<TDecMonDlg> },
        { "HALF-LIFE", "Information about Half-Lives", "Half-Life", "Half_life1", &MakeDialog<THlfDlg> },
    });
}

} // namespace app
