// The experiment keyword dialogs, registered with the launcher.
#include "app/keywords/experimentdialogs.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/codedframe.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/textframe.h"
#include "app/keywords/nuclidefield.h"
#include "app/ui/namedwidgets.h"

#include "exfor/base/codepage.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace app {

namespace {

// The widgets hold UTF-8 text and the rules use CP1251, so values crossing between them pass
// through these two.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

// Replaces the box's items with the converted list, sorted after conversion when asked, and leaves
// the box empty. Signals are blocked, so no text-change handler sees the intermediate states.
void Fill(QComboBox* box, const std::vector<std::string>& items, bool sorted)
{
    QStringList list;
    for (const std::string& item : items)
        list << FromCp1251(item);
    if (sorted)
        list.sort();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(list);
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// An editable box of dictionary entries that completes what is typed.
QComboBox* CodeBox(const char* name, const char* accessibleName, const std::vector<std::string>& items, bool sorted)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(12);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // A box built here starts empty with no selection.
    Fill(box, items, sorted);
    return box;
}




// Clearing an editable box needs both steps, because index -1 only drops the selection.
void Empty(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// Reads the shown text, not the selected item, so typed text that matches no entry is passed on as
// it is.
std::string Text(const QComboBox* box) { return ToCp1251(box->currentText()); }

} // namespace

// ---- FACILITY

TFacDlg::TFacDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent),
      rules_(context.store, exfor::EntryInstituteCodes(context.document, context.subentries, context.caret.Subent))
{
    setObjectName(QStringLiteral("FacDlg"));
    // Unlike the decay dialogs, the frame sits inside a plain body widget with a title label above
    // it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("FclFrm"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Facility Dictionary")));
    // The coded frame gets the store and messages here, but its keyword only from setKeyword
    // below.
    frame_ = new TCodFrm(context.store, context.messages);
    frame_->setObjectName(QStringLiteral("CdFrm"));
    // Without a FacilTbl table setKeyword never runs, so the coded frame has no rules and its
    // buttons do nothing.
    if (exfor::DictTable* t = context.store.table("FacilTbl"))
        frame_->setKeyword("FACILITY", *t);
    layout->addWidget(frame_, 1);
    // Unsorted, so the institutes keep the order the rules hold them in, built from
    // EntryInstituteCodes for the caret's subentry.
    institute_ = CodeBox("CmbBx", "Institute code", rules_.institutes(), false);
    QPushButton* find = Button("FndBtn", "Search");
    add_ = Button("AddBtn", "Add to string");
    layout->addWidget(Group("InstGrpBx", "Institute Dictionary", { institute_, find, add_ }));
    setBody(body);

    // Disabled until the box holds something other than blanks; the change handler keeps that
    // rule.
    add_->setEnabled(false);
    connect(institute_, &QComboBox::currentTextChanged, this,
        [this](const QString& t) { add_->setEnabled(!t.trimmed().isEmpty()); });
    connect(find, &QPushButton::clicked, this, &TFacDlg::searchInstitute);
    connect(add_, &QPushButton::clicked, this, &TFacDlg::addInstitute);
}

std::vector<std::string> TFacDlg::lines() const { return frame_->textFrame()->lines(); }

void TFacDlg::addInstitute()
{
    TTtlFr* text = frame_->textFrame();
    exfor::KeywordText t = text->text();
    // The caret decides where the institute code goes; the box is emptied only when the rules
    // accept.
    if (rules_.AddInstitute(Text(institute_), t, text->caret(), context_.messages)) {
        text->apply(t);
        Empty(institute_);
    }
}

void TFacDlg::searchInstitute()
{
    // SearchText gives the dialog's starting text; only an accepted, non-empty choice replaces the
    // box text.
    const std::string initial = rules_.SearchText(Text(institute_));
    TSrchDlg dialog(context_.store, rules_.table(), FromCp1251(initial), context_.messages, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedName().isEmpty())
        institute_->setEditText(dialog.selectedName());
}

// ---- SAMPLE

TSmplDlg::TSmplDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent),
      rules_(exfor::LoadNuclides(context.store, context.settings.ElementSort), context.settings.ElementSort)
{
    setObjectName(QStringLiteral("SmplDlg"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("SmplFrm"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TTtlFr(context.messages);
    frame_->setLabel(QStringLiteral("SAMPLE:"));
    layout->addWidget(frame_, 1);

    // Built from the names and codes the rules loaded, not from the store as in the decay dialogs.
    nuclide_ = new NuclideField(
        exfor::NuclideFieldRules(rules_.nuclides().Names, rules_.nuclides().Codes, context.settings.ElementSort),
        context.searchNuclide);
    nuclide_->setObjectName(QStringLiteral("NclBx"));
    nuclide_->setAccessibleName(QStringLiteral("Nuclide"));
    QPushButton* find = Button("NclFndBtn", "Search");
    addNuclide_ = Button("NclAddBtn", "Add");
    modifier_ = new QComboBox;
    modifier_->setObjectName(QStringLiteral("AbCmbBx"));
    modifier_->setAccessibleName(QStringLiteral("Natural or enriched"));
    // A fixed, non-editable list from kAbundanceModifiers, so the modifier can be picked from
    // those values only.
    for (const char* m : exfor::kAbundanceModifiers)
        modifier_->addItem(QString::fromLatin1(m));
    value_ = Edit("ValEdt", "Abundance value");
    addAbundance_ = Button("AbdAddBtn", "Add");
    new_ = Button("NewBtn", "New Record");

    auto* modifierGroup = new QGroupBox(QStringLiteral("Data Modifier = RAB (SF8 under REACTION Keyword)"));
    modifierGroup->setObjectName(QStringLiteral("RabGrpBx"));
    auto* row = new QHBoxLayout(modifierGroup);
    row->addWidget(Group("NclGrpBx", "Nuclide Field", { nuclide_, find, addNuclide_ }), 1);
    row->addWidget(Group("AbdGrpBx", "Abundance Field", { modifier_, value_, addAbundance_ }), 1);
    row->addWidget(new_);
    layout->addWidget(modifierGroup);
    setBody(body);

    connect(nuclide_, &QComboBox::currentTextChanged, this, &TSmplDlg::updateButtons);
    connect(value_, &QLineEdit::textChanged, this, &TSmplDlg::updateButtons);
    connect(find, &QPushButton::clicked, this, &TSmplDlg::searchNuclide);
    connect(addNuclide_, &QPushButton::clicked, this, &TSmplDlg::addNuclide);
    connect(addAbundance_, &QPushButton::clicked, this, &TSmplDlg::addAbundance);
    connect(new_, &QPushButton::clicked, this, &TSmplDlg::newRecord);
    updateButtons();
}

std::vector<std::string> TSmplDlg::lines() const { return frame_->lines(); }

void TSmplDlg::updateButtons()
{
    // The buttons depend only on the nuclide box's shown text and the abundance value; the
    // modifier has no effect on them.
    const exfor::SampleButtons b = exfor::SampleRules::Enabled(Text(nuclide_), ToCp1251(value_->text()));
    addNuclide_->setEnabled(b.AddNuclide);
    addAbundance_->setEnabled(b.AddAbundance);
    new_->setEnabled(b.NewRecord);
}

// Returned as QComboBox, the base that NuclideField derives from.
QComboBox* TSmplDlg::nuclideBox() const { return nuclide_; }

// Searching is left to the nuclide field itself.
void TSmplDlg::searchNuclide()
{
    nuclide_->search();
}

void TSmplDlg::addNuclide()
{
    exfor::KeywordText t = frame_->text();
    // The nuclide box is emptied only on success; AddNuclide gets no messages object.
    if (rules_.AddNuclide(Text(nuclide_), t)) {
        frame_->apply(t);
        Empty(nuclide_);
    }
}

void TSmplDlg::addAbundance()
{
    exfor::KeywordText t = frame_->text();
    // Only the value is cleared on success; the modifier choice stays for the next abundance.
    if (rules_.AddAbundance(Text(modifier_), ToCp1251(value_->text()), t, context_.messages)) {
        frame_->apply(t);
        value_->clear();
    }
}

void TSmplDlg::newRecord()
{
    exfor::KeywordText t = frame_->text();
    // Takes the nuclide, modifier and value together; on success the nuclide and value are cleared
    // and the modifier is kept.
    if (rules_.NewRecord(Text(nuclide_), Text(modifier_), ToCp1251(value_->text()), t, context_.messages)) {
        frame_->apply(t);
        Empty(nuclide_);
        value_->clear();
    }
}

// ---- ERR-ANALYS

TErrAnlDlg::TErrAnlDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent), rules_(std::make_unique<exfor::ErrorAnalysisRules>(context.store))
{
    setObjectName(QStringLiteral("ErrAnlDlg"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("ErrAnlFrm"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The coded frame's rules are built on the same table as rules_, through the table()
    // reference.
    frame_ = new TCodFrm(context.store, context.messages);
    // This must precede the Fill below: setKeyword refills the box with the whole table, and the
    // Fill then replaces that list.
    frame_->setKeyword("ERR-ANALYS", rules_->table());
    // The frame lists the whole table; the dialog offers the uncertainty headings its filter shows.
    Fill(frame_->box(), rules_->names(), true);
    layout->addWidget(frame_, 1);

    minimum_ = Edit("MinVlEdt", "Minimum value, %");
    maximum_ = Edit("MaxVlEdt", "Maximum value, %");
    QPushButton* addMin = Button("AddBtn", "Add");
    QPushButton* addMax = Button("AddMxBtn", "Add");
    correlation_ = new QComboBox;
    correlation_->setObjectName(QStringLiteral("CrlBx"));
    correlation_->setAccessibleName(QStringLiteral("Correlation property"));
    for (const char* item : exfor::kCorrelationItems)
        correlation_->addItem(QString::fromLatin1(item));
    QPushButton* addCorrelation = Button("CfBtn", "Add");
    QPushButton* newRecord = Button("NewErrBtn", "New Record");
    auto* row = new QHBoxLayout;
    row->addWidget(Group("MinGrpBx", "Minimum Value, %", { minimum_, addMin }));
    row->addWidget(Group("MaxGrpBx", "Maximum Value, %", { maximum_, addMax }));
    row->addWidget(Group("CrlGrpBx", "Correlation Property", { correlation_, addCorrelation }));
    row->addWidget(newRecord);
    layout->addLayout(row);
    setBody(body);

    // Each Add button stays disabled until its edit holds something other than blanks.
    addMin->setEnabled(false);
    addMax->setEnabled(false);
    // The button is the connection's context, so the lambda's captured pointer is used only while
    // the button exists.
    connect(minimum_, &QLineEdit::textChanged, addMin, [addMin](const QString& t) { addMin->setEnabled(!t.trimmed().isEmpty()); });
    connect(maximum_, &QLineEdit::textChanged, addMax, [addMax](const QString& t) { addMax->setEnabled(!t.trimmed().isEmpty()); });
    connect(addMin, &QPushButton::clicked, this, &TErrAnlDlg::addMinimum);
    connect(addMax, &QPushButton::clicked, this, &TErrAnlDlg::addMaximum);
    connect(addCorrelation, &QPushButton::clicked, this, &TErrAnlDlg::addCorrelation);
    connect(newRecord, &QPushButton::clicked, this, &TErrAnlDlg::newRecord);
}

std::vector<std::string> TErrAnlDlg::lines() const { return frame_->textFrame()->lines(); }

// rules_ is released only when the dialog has actually closed after KeywordDialog::done; while the
// dialog stays visible, the rules remain in use.
void TErrAnlDlg::done(int result)
{
    KeywordDialog::done(result);
    // Still shown: a question kept it open.
    if (!isVisible())
        rules_->release();
}

void TErrAnlDlg::insertPercentage(const QLineEdit* edit)
{
    // Nothing is inserted when PercentageText returns no text; the edit keeps its value either
    // way.
    if (const auto text = rules_->PercentageText(ToCp1251(edit->text()), context_.messages))
        frame_->textFrame()->insertAtCaret(*text);
}

// Both limits go through the same percentage check and insertion.
void TErrAnlDlg::addMinimum() { insertPercentage(minimum_); }
void TErrAnlDlg::addMaximum() { insertPercentage(maximum_); }

void TErrAnlDlg::addCorrelation()
{
    // Inserted at the caret like the percentages, and only when CorrelationText returns a text.
    if (const auto text = rules_->CorrelationText(Text(correlation_), context_.messages))
        frame_->textFrame()->insertAtCaret(*text);
}

void TErrAnlDlg::newRecord()
{
    exfor::KeywordText t = frame_->textFrame()->text();
    // The heading comes from the coded frame's box; on success the text is applied and no input is
    // cleared.
    if (rules_->NewRecord(Text(frame_->box()), ToCp1251(minimum_->text()), ToCp1251(maximum_->text()), Text(correlation_), t,
            context_.messages))
        frame_->textFrame()->apply(t);
}

// ---- MISC-COL

TMscDlg::TMscDlg(KeywordDialogContext& context, QWidget* parent)
    : KeywordDialog(context, parent), rules_(exfor::LoadMiscHeadings(context.store))
{
    setObjectName(QStringLiteral("MscDlg"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("MscColFrm"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TTtlFr(context.messages);
    frame_->setLabel(QStringLiteral("MISC-COL"));
    layout->addWidget(frame_, 1);
    // Sorted, unlike the institute box.
    heading_ = CodeBox("CmbBx", "Heading", rules_.headings().Names, true);
    add_ = Button("AddBtn", "Add");
    layout->addWidget(Group("HdGrpBx", "Heading Field", { heading_, add_ }));
    setBody(body);

    // Follows the same non-blank rule as the other single Add buttons.
    add_->setEnabled(false);
    connect(heading_, &QComboBox::currentTextChanged, this, [this](const QString& t) { add_->setEnabled(!t.trimmed().isEmpty()); });
    connect(add_, &QPushButton::clicked, this, &TMscDlg::add);
}

std::vector<std::string> TMscDlg::lines() const { return frame_->lines(); }

void TMscDlg::add()
{
    exfor::KeywordText t = frame_->text();
    // The heading box is emptied only when Add accepts.
    if (rules_.Add(Text(heading_), t, context_.messages)) {
        frame_->apply(t);
        Empty(heading_);
    }
}

void RegisterExperimentDialogs(KeywordLauncher& launcher)
{
    // Adds the four dialogs under "experiment.html". Each row gives the keyword, a title, two
    // further names and the dialog factory.
    AddDialogs(launcher, "experiment.html", {
        { "FACILITY", "Facility Description", "Facility", "Facility1", &MakeDialog<TFacDlg> },
        { "SAMPLE", "Target Description", "Sample", "Sample1", &MakeDialog<TSmplDlg> },
        { "ERR-ANALYS", "Error Souce Description", "Err-Analysis", "Err-Analysis1", &MakeDialog<TErrAnlDlg> },
        { "MISC-COL", "Description of  Miscellaneous Fields", "Misc_col", "Misc_col1", &MakeDialog<TMscDlg> },
    });
}

} // namespace app
