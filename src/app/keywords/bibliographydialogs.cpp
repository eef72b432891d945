// The bibliography keyword dialogs, registered with the launcher.
#include "app/keywords/bibliographydialogs.h"

#include "app/keywords/codedframe.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/textframe.h"

#include "exfor/base/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

// The store and the exfor rules use CP1251 text; these two helpers convert to and from QString by
// way of UTF-8.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
// Every text typed in these frames passes through here before an exfor rule sees it.
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

// The button is created without a parent; the layout it is added to reparents it. The object name
// allows lookup by name.
QPushButton* Button(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QGroupBox* Group(const char* name, const char* caption)
{
    auto* g = new QGroupBox(QString::fromLatin1(caption));
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// An input with the caption before it; the caption is also its accessible name.
template <class W>
W* Input(W* w, const char* name, const char* caption, QFormLayout* form)
{
    // The accessible name is the caption with surrounding spaces trimmed, while the visible label
    // keeps them.
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(QString::fromLatin1(caption).trimmed());
    // addRow with a text creates the caption label for w in the form.
    form->addRow(QString::fromLatin1(caption), w);
    return w;
}

// Creates a text frame and sets its label to the keyword it edits, e.g. "TITLE".
TTtlFr* TextFrame(exfor::Messages& messages, const char* label, QWidget* parent)
{
    auto* f = new TTtlFr(messages, parent);
    f->setLabel(QString::fromLatin1(label));
    return f;
}

// The layout has zero margins, so the frame's content reaches the widget's edges whether it sits
// in a dialog or is embedded elsewhere.
QVBoxLayout* Column(QWidget* w)
{
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The title and comment frames share one place in the layout, and only one of them is shown at a
// time. The NO TITLE box switches between them; the comment frame starts hidden to match the
// unchecked box.
TTitFrm::TTitFrm(exfor::Messages& messages, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitFrm"));
    auto* layout = Column(this);
    noTitle_ = new QCheckBox(QStringLiteral("NO TITLE"));
    noTitle_->setObjectName(QStringLiteral("NoTtlChBx"));
    layout->addWidget(noTitle_);
    title_ = TextFrame(messages, "TITLE", this);
    comment_ = TextFrame(messages, "COMMENT", this);
    comment_->setObjectName(QStringLiteral("CmntTtlFr"));
    comment_->hide();
    layout->addWidget(title_, 1);
    layout->addWidget(comment_, 1);
    // toggled fires on changes made from code too, so checking noTitleBox() programmatically also
    // swaps the frames.
    connect(noTitle_, &QCheckBox::toggled, this, [this](bool on) {
        comment_->setVisible(on);
        title_->setVisible(!on);
    });
}

// Both frames' lines are returned, whichever is visible, together with the box state.
exfor::TitleInput TTitFrm::input() const { return { title_->lines(), comment_->lines(), noTitle_->isChecked() }; }

TAuthFrm::TAuthFrm(exfor::Messages& messages, exfor::Settings& settings, std::function<void()> saveSettings, QWidget* parent)
    : QWidget(parent), settings_(settings), saveSettings_(std::move(saveSettings))
{
    setObjectName(QStringLiteral("AuthFrm"));
    auto* layout = Column(this);
    frame_ = TextFrame(messages, "AUTHOR", this);
    // The frame starts with the stored spacing choice, the same value the checkbox gets below.
    frame_->setSpaceAfterComma(settings.UseSpaceInAuthorList);
    // The text frame's spelling button is found by its object name and hidden if present; under
    // any other name it would stay visible.
    if (auto* spell = frame_->findChild<QPushButton*>(QStringLiteral("SplChckBtn")))
        spell->hide();
    layout->addWidget(frame_, 1);

    auto* row = new QHBoxLayout;
    QPushButton* convert = Button("TrnclBtn", "Convert Cyrillic Name");
    auto* spaces = new QCheckBox(QStringLiteral("Use spaces between Authors"));
    spaces->setObjectName(QStringLiteral("SpcChBx"));
    spaces->setChecked(settings.UseSpaceInAuthorList);
    row->addWidget(convert);
    row->addWidget(spaces);
    row->addStretch();
    layout->addLayout(row);

    QGroupBox* group = Group("ClbrGrpBx", "Name of Collaboration");
    auto* g = new QHBoxLayout(group);
    // The collaboration field starts with kDefaultCollaboration.
    collaboration_ = new QLineEdit(QString::fromLatin1(exfor::kDefaultCollaboration));
    collaboration_->setObjectName(QStringLiteral("ClbrEdt"));
    collaboration_->setAccessibleName(group->title());
    QPushButton* add = Button("AddBtn", "Add");
    g->addWidget(collaboration_, 1);
    g->addWidget(add);
    layout->addWidget(group);

    connect(convert, &QPushButton::clicked, this, &TAuthFrm::convertCyrillic);
    connect(add, &QPushButton::clicked, this, &TAuthFrm::addCollaboration);
    // The setting is written at once: the composer and the next dialogs read it.
    connect(spaces, &QCheckBox::clicked, this, [this](bool on) {
        settings_.UseSpaceInAuthorList = on;
        frame_->setSpaceAfterComma(on);
        // saveSettings may be empty; the change then stays in the in-memory settings only.
        if (saveSettings_)
            saveSettings_();
    });
}

std::vector<std::string> TAuthFrm::lines() const { return frame_->lines(); }

void TAuthFrm::convertCyrillic()
{
    // Every button slot in these frames works the same way: copy the frame's text, let an exfor
    // rule edit the copy, then apply it back.
    exfor::KeywordText t = frame_->text();
    exfor::TransliterateLines(t);
    frame_->apply(t);
}

void TAuthFrm::addCollaboration()
{
    exfor::KeywordText t = frame_->text();
    // When AddCollaboration returns false the frame is left as it was.
    if (exfor::AddCollaboration(ToCp1251(collaboration_->text()), t))
        frame_->apply(t);
}

TYearFrm::TYearFrm(exfor::Messages& messages, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("YearFrm"));
    auto* layout = Column(this);
    frame_ = TextFrame(messages, "EXP-YEAR", this);
    layout->addWidget(frame_, 1);
    QGroupBox* group = Group("YGrpBx", "Year of Experiment");
    auto* row = new QHBoxLayout(group);
    auto* form = new QFormLayout;
    year_ = Input(new QLineEdit, "YEdt", "Code in Format YYYY:", form);
    new_ = Button("NewBtn", "New Record");
    // New Record is re-evaluated by YearRecordEnabled on every text change and starts disabled.
    new_->setEnabled(false);
    row->addLayout(form, 1);
    row->addWidget(new_);
    layout->addWidget(group);
    connect(year_, &QLineEdit::textChanged, this,
        [this](const QString& text) { new_->setEnabled(exfor::YearRecordEnabled(ToCp1251(text))); });
    connect(new_, &QPushButton::clicked, this, &TYearFrm::newRecord);
}

std::vector<std::string> TYearFrm::lines() const { return frame_->lines(); }

void TYearFrm::newRecord()
{
    exfor::KeywordText t = frame_->text();
    // On failure the typed year stays in the field for correction.
    if (!exfor::AddYearRecord(ToCp1251(year_->text()), t))
        return;
    frame_->apply(t);
    // Clearing the field also disables New Record again through textChanged.
    year_->clear();
}

THistFrm::THistFrm(exfor::Messages& messages, exfor::DictTable* table, QWidget* parent) : QWidget(parent), messages_(messages)
{
    setObjectName(QStringLiteral("HistFrm"));
    // Without a table rules_ stays null: the combo box gets no names and newCode returns at once.
    if (table)
        rules_ = std::make_unique<exfor::HistoryRules>(*table);
    auto* layout = Column(this);
    frame_ = TextFrame(messages, "HISTORY", this);
    layout->addWidget(frame_, 1);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    // The picker starts on the current date.
    date_ = Input(new QDateEdit(QDate::currentDate()), "DtTmPck", "Date :", form);
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box_ = Input(new QComboBox, "CmbBx", "Code:", form);
    box_->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list holds only the table's names.
    box_->setInsertPolicy(QComboBox::NoInsert);
    if (rules_)
        for (const std::string& name : rules_->names())
            box_->addItem(FromCp1251(name));
    // No code is preselected and the edit text is empty, so the box starts blank.
    box_->setCurrentIndex(-1);
    box_->clearEditText();
    new_ = Button("NewBtn", "New code");
    new_->setEnabled(false);
    row->addLayout(form, 1);
    row->addWidget(new_, 0, Qt::AlignBottom);
    layout->addLayout(row);
    connect(box_, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { new_->setEnabled(exfor::HistoryRules::NewCodeEnabled(ToCp1251(text))); });
    connect(new_, &QPushButton::clicked, this, &THistFrm::newCode);
}

std::vector<std::string> THistFrm::lines() const { return frame_->lines(); }

void THistFrm::newCode()
{
    if (!rules_)
        return;
    const QDate d = date_->date();
    exfor::KeywordText t = frame_->text();
    // The picked date is passed as three integers: year, month and day.
    if (!rules_->NewCode(ToCp1251(box_->currentText()), { d.year(), d.month(), d.day() }, t, messages_))
        return;
    frame_->apply(t);
    // After a code is added, the box is cleared and New code disabled, ready for the next code.
    box_->setCurrentIndex(-1);
    box_->clearEditText();
    new_->setEnabled(false);
}

TStatFrm::TStatFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    setObjectName(QStringLiteral("StatFrm"));
    auto* layout = Column(this);
    coded_ = new TCodFrm(store, messages, this);
    coded_->setObjectName(QStringLiteral("CdFrm"));
    // The status table is optional: without StTbl the coded frame gets no keyword, and rules_
    // stays null, so newSubaccessionRecord does nothing.
    if (exfor::DictTable* table = store.table("StTbl")) {
        coded_->setKeyword("STATUS", *table);
        // The rules are built on the same table and keyword as the coded frame.
        rules_ = std::make_unique<exfor::CodedFrameRules>(store, *table, "STATUS");
    }
    layout->addWidget(coded_, 1);

    QGroupBox* source = Group("SrcGrpBx", "Additional Information about Data Source");
    auto* s = new QHBoxLayout(source);
    auto* label = new QLabel(QStringLiteral("Data were obtained from "));
    label->setObjectName(QStringLiteral("SrcLbl"));
    source_ = new QComboBox;
    source_->setObjectName(QStringLiteral("SrcBx"));
    // The item order is significant, because the current index is cast to exfor::DataSource both
    // in the slot below and in addInformation.
    source_->addItems({ QStringLiteral("AUTHOR"), QStringLiteral("FIGURE"), QStringLiteral("TABLE") });
    label->setBuddy(source_);
    source_->setAccessibleName(label->text().trimmed());
    number_ = new QSpinBox;
    number_->setObjectName(QStringLiteral("NmbEdt"));
    number_->setRange(exfor::kSourceNumberMin, exfor::kSourceNumberMax);
    number_->setAccessibleName(QStringLiteral("Figure or table number"));
    // The number box starts hidden and is shown only after an index change for which
    // SourceNumberShown is true.
    number_->hide();
    QPushButton* info = Button("NewBtn", "Add Information");
    for (QWidget* w : std::initializer_list<QWidget*> { label, source_, number_ })
        s->addWidget(w);
    s->addStretch();
    s->addWidget(info);
    layout->addWidget(source);

    QGroupBox* sub = Group("SbntGrpBx", "Subaccession");
    auto* b = new QHBoxLayout(sub);
    auto* form = new QFormLayout;
    subentry_ = Input(new QLineEdit, "SbntEdt", "Subentry Number (8-character):", form);
    toString_ = Button("AddBtn", "Add to String");
    record_ = Button("NewCdBtn", "New Record");
    b->addLayout(form, 1);
    b->addWidget(toString_);
    b->addWidget(record_);
    layout->addWidget(sub);
    // The subentry field starts empty with both subaccession buttons disabled; textChanged enables
    // the buttons only while SubaccessionEnabled accepts the text.
    subentry_->clear();
    toString_->setEnabled(false);
    record_->setEnabled(false);

    connect(source_, &QComboBox::currentIndexChanged, this,
        [this](int i) { number_->setVisible(exfor::SourceNumberShown(static_cast<exfor::DataSource>(i))); });
    connect(info, &QPushButton::clicked, this, &TStatFrm::addInformation);
    connect(subentry_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool on = exfor::SubaccessionEnabled(ToCp1251(text));
        toString_->setEnabled(on);
        record_->setEnabled(on);
    });
    connect(toString_, &QPushButton::clicked, this, &TStatFrm::addSubaccessionToString);
    connect(record_, &QPushButton::clicked, this, &TStatFrm::newSubaccessionRecord);
}

// The lines are those of the text frame inside the coded frame.
std::vector<std::string> TStatFrm::lines() const { return coded_->textFrame()->lines(); }

void TStatFrm::addInformation()
{
    exfor::KeywordText t = coded_->textFrame()->text();
    // The spin box value is passed for every source, whether or not the number box is visible.
    exfor::AddSourceInformation(static_cast<exfor::DataSource>(source_->currentIndex()), number_->value(), t);
    coded_->textFrame()->apply(t);
}

void TStatFrm::addSubaccessionToString()
{
    TTtlFr* frame = coded_->textFrame();
    exfor::KeywordText t = frame->text();
    // The frame's caret position is passed along with the text copy.
    if (exfor::AddSubaccessionToString(ToCp1251(subentry_->text()), t, frame->caret(), messages_))
        frame->apply(t);
}

void TStatFrm::newSubaccessionRecord()
{
    if (!rules_)
        return;
    exfor::KeywordText t = coded_->textFrame()->text();
    // The code shown in the coded frame's box and the subentry are both converted to CP1251 before
    // the rule sees them.
    if (exfor::NewSubaccessionRecord(*rules_, ToCp1251(coded_->box()->currentText()), ToCp1251(subentry_->text()), t, messages_))
        coded_->textFrame()->apply(t);
}

TFlgFrm::TFlgFrm(exfor::Messages& messages, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FlgFrm"));
    auto* layout = Column(this);
    frame_ = TextFrame(messages, "FLAG", this);
    layout->addWidget(frame_, 1);
    QGroupBox* group = Group("FlgGrpBx", "Flag");
    auto* row = new QHBoxLayout(group);
    auto* form = new QFormLayout;
    flag_ = Input(new QSpinBox, "FlgEdt", "Flag Value:", form);
    // The flag value is held to the range kFlagMin..kFlagMax.
    flag_->setRange(exfor::kFlagMin, exfor::kFlagMax);
    comment_ = Input(new QLineEdit, "CmntEdt", "Comment:", form);
    QPushButton* add = Button("FlgAddBtn", "Add");
    row->addLayout(form, 1);
    row->addWidget(add, 0, Qt::AlignBottom);
    layout->addWidget(group);
    connect(add, &QPushButton::clicked, this, &TFlgFrm::addFlag);
}

std::vector<std::string> TFlgFrm::lines() const { return frame_->lines(); }

void TFlgFrm::addFlag()
{
    exfor::KeywordText t = frame_->text();
    // AddFlag's result becomes the spin box value for the next flag, and the comment is cleared.
    const int next = exfor::AddFlag(flag_->value(), ToCp1251(comment_->text()), t);
    frame_->apply(t);
    flag_->setValue(next);
    comment_->clear();
}

TTtlDlg::TTtlDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Title Input"));
    setObjectName(QStringLiteral("TtlDlg"));
    // The frame is a Qt child of the dialog and becomes its body above the panel.
    frame_ = new TTitFrm(context.messages, this);
    setBody(frame_);
}

std::vector<std::string> TTtlDlg::lines() const { return frame_->titleFrame()->lines(); }
bool TTtlDlg::noTitle() const { return frame_->input().noTitle; }

std::vector<exfor::KeywordRequest> TTtlDlg::requests() const
{
    // The requests depend on the title input and on the insert option chosen in the panel.
    return exfor::TitleRequests(frame_->input(), panel()->insertOption());
}

// Text in either frame counts, including the hidden one.
bool TTtlDlg::holdsText() const
{
    const exfor::TitleInput in = frame_->input();
    return !in.title.empty() || !in.comment.empty();
}

void TTtlDlg::done(int result)
{
    // An accept is refused with an error while TitleDefined fails, and because the base done() is
    // skipped the dialog stays open; a reject always closes.
    if (result == QDialog::Accepted && !exfor::TitleDefined(frame_->input())) {
        context_.messages.error(exfor::kTitleNotDefined);
        return;
    }
    KeywordDialog::done(result);
}

TAuthDlg::TAuthDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Author List Input"));
    setObjectName(QStringLiteral("AuthDlg"));
    // The settings and their save callback go to the frame, which writes the author spacing
    // choice.
    frame_ = new TAuthFrm(context.messages, context.settings, context.saveSettings, this);
    setBody(frame_);
}

TYearDlg::TYearDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Year of Experiment Performance"));
    setObjectName(QStringLiteral("YearDlg"));
    frame_ = new TYearFrm(context.messages, this);
    setBody(frame_);
}

THistDlg::THistDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Handling of Entry"));
    setObjectName(QStringLiteral("HistDlg"));
    // The history codes are read only while the dialog is open.
    const bool opened = context.store.openTable("HistTbl").ok;
    // table() is asked only after openTable succeeds; otherwise the frame gets null and works
    // without codes.
    frame_ = new THistFrm(context.messages, opened ? context.store.table("HistTbl") : nullptr, this);
    setBody(frame_);
}

// HistTbl is closed here whether or not openTable succeeded in the constructor.
THistDlg::~THistDlg() { context_.store.closeTable("HistTbl"); }

TStatDlg::TStatDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Input of data status and actual value source"));
    setObjectName(QStringLiteral("StatDlg"));
    // TStatFrm looks up StTbl in the store itself.
    frame_ = new TStatFrm(context.store, context.messages, this);
    setBody(frame_);
}

TFlgDlg::TFlgDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Flags"));
    setObjectName(QStringLiteral("FlgDlg"));
    frame_ = new TFlgFrm(context.messages, this);
    setBody(frame_);
}

namespace {

// Make<T> turns a dialog type into a factory with the launcher's signature.
template <class T>
KeywordDialogFactory Make()
{
    return [](KeywordDialogContext& context, QWidget* parent) -> std::unique_ptr<KeywordDialog> {
        return std::make_unique<T>(context, parent);
    };
}

} // namespace

void RegisterBibliographyDialogs(KeywordLauncher& launcher)
{
    // Each row gives a keyword, its dialog factory, a help anchor and a topic passed as the
    // panel's second topic.
    const struct {
        const char* keyword;
        KeywordDialogFactory make;
        const char* help; // anchor of the bibliography page
        const char* lexfor;
    } rows[] = {
        { "TITLE", Make<TTtlDlg>(), "Title", "Title1" },
        { "AUTHOR", Make<TAuthDlg>(), "Author", "Author1" },
        { "EXP-YEAR", Make<TYearDlg>(), "Year", "Year1" },
        { "HISTORY", Make<THistDlg>(), "History", "History" },
        { "STATUS", Make<TStatDlg>(), "Status", "Status1" },
        { "FLAG", Make<TFlgDlg>(), "Flag", "Flags" },
    };
    // Each keyword gets a wrapper that builds the dialog and then sets its help topics, so the
    // dialog constructors need not know them.
    for (const auto& r : rows)
        launcher.add(r.keyword, [r](KeywordDialogContext& context, QWidget* parent) {
            std::unique_ptr<KeywordDialog> d = r.make(context, parent);
            // For TITLE this gives the topics "bibliography.html#Title" and "Title1".
            d->panel()->setTopics(QStringLiteral("bibliography.html#") + QString::fromLatin1(r.help), QString::fromLatin1(r.lexfor));
            return d;
        });
}

} // namespace app

namespace app {

// Only the title frame is filled; the comment frame and the NO TITLE box are left as they are.
void TTtlDlg::setLines(const std::vector<std::string>& lines) { frame_->titleFrame()->setLines(lines); }

} // namespace app
