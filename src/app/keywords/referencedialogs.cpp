// The reference keyword dialogs, registered with the launcher.
#include "app/keywords/referencedialogs.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/textframe.h"

#include "exfor/base/codepage.h"
#include "exfor/base/text.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// These helpers convert between the exfor layer's Windows-1251 strings and Qt's text, which goes
// through UTF-8 std::string.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }
std::string Text(const QComboBox* box) { return ToCp1251(box->currentText()); }
std::string Text(const QLineEdit* edit) { return ToCp1251(edit->text()); }

// Builds an editable box that never adds typed text as an item; completion pops up matches
// case-insensitively.
QComboBox* CodeBox(const char* name, const QString& accessibleName)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(12);
    box->setAccessibleName(accessibleName);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return box;
}

// Signals are blocked while the items are replaced, so callers that need dependent state refreshed
// do it themselves, as typeChanged does with updateFields.
void Fill(QComboBox* box, const std::vector<std::string>& names)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& n : names)
        box->addItem(FromCp1251(n));
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// Unlike Fill, this does not block signals, so currentTextChanged still fires for listeners.
void Empty(QComboBox* box)
{
    box->setCurrentIndex(-1);
    box->clearEditText();
}

QPushButton* Button(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A line edit with its label; the label names it for assistive tools too.
QLineEdit* Edit(const char* name, const char* caption, QLabel** label = nullptr)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto* l = new QLabel(QString::fromLatin1(caption));
    l->setBuddy(edit);
    edit->setAccessibleName(QString::fromLatin1(caption).trimmed());
    // The label is kept as a dynamic property, so LabelOf and SetEnabled can reach it from the
    // edit alone; the label has no parent until a layout takes it.
    edit->setProperty("label", QVariant::fromValue(static_cast<QObject*>(l)));
    if (label)
        *label = l;
    return edit;
}

// Returns null for an edit that Edit did not make, because its property is then invalid.
QLabel* LabelOf(QLineEdit* edit) { return qobject_cast<QLabel*>(edit->property("label").value<QObject*>()); }

void SetEnabled(QLineEdit* edit, bool on)
{
    edit->setEnabled(on);
    if (QLabel* l = LabelOf(edit))
        l->setEnabled(on);
}

// Opens "Find Text" on a table and puts the chosen name into the box.
void SearchInto(exfor::TDtMd& store, exfor::Messages& messages, const std::string& table, const std::string& initial,
    QComboBox* box, QWidget* parent)
{
    // An unknown table name opens no dialog and leaves the box unchanged.
    exfor::DictTable* t = store.table(table);
    if (!t)
        return;
    TSrchDlg dialog(store, *t, FromCp1251(initial), messages, parent);
    // A cancelled dialog or an empty choice keeps the box's current text.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedName().isEmpty())
        box->setEditText(dialog.selectedName());
}

} // namespace

TRfrnBsFrm::TRfrnBsFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages), rules_(&store)
{
    setObjectName(QStringLiteral("RfrnBsFrm"));
    auto* grid = new QGridLayout(this);
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("RfrTpBx"));
    auto* typeLabel = new QLabel(QStringLiteral("Reference Type :"));
    typeLabel->setBuddy(type_);
    type_->setAccessibleName(QStringLiteral("Reference Type"));
    code_ = CodeBox("CmbBx", QStringLiteral("Edition (or Code)"));
    codeLabel_ = new QLabel(QStringLiteral("Edition (or Code) :"));
    codeLabel_->setBuddy(code_);
    find_ = Button("FndBtn", "Search");
    volume_ = Edit("VlEdt", "Vol:");
    issue_ = Edit("IssEdt", "Issue (Part):");
    page_ = Edit("PgEdt", "Page (Paper#):");
    date_ = Edit("YearEdt", "Date:");
    author_ = Edit("AuthEdt", "Author :");
    number_ = Edit("NmbEdt", "Number( Reports/Preprint):");
    new_ = Button("NewBtn", "New Record");

    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(type_, 0, 1, 1, 3);
    grid->addWidget(codeLabel_, 1, 0);
    grid->addWidget(code_, 1, 1, 1, 4);
    grid->addWidget(find_, 1, 5);
    // Volume, issue and page each take a label column and an edit column on row 2: columns 0-1,
    // 2-3 and 4-5.
    int column = 0;
    for (QLineEdit* e : { volume_, issue_, page_ }) {
        grid->addWidget(LabelOf(e), 2, column);
        grid->addWidget(e, 2, column + 1);
        column += 2;
    }
    grid->addWidget(LabelOf(date_), 3, 0);
    grid->addWidget(date_, 3, 1);
    grid->addWidget(LabelOf(author_), 3, 2);
    grid->addWidget(author_, 3, 3, 1, 3);
    grid->addWidget(LabelOf(number_), 4, 0, 1, 2);
    grid->addWidget(number_, 4, 2, 1, 2);
    grid->addWidget(new_, 4, 5);

    // A type change refills the code list, while a code text change only re-evaluates which fields
    // apply.
    connect(type_, &QComboBox::currentIndexChanged, this, &TRfrnBsFrm::typeChanged);
    connect(code_, &QComboBox::currentTextChanged, this, [this] { updateFields(); });
    connect(find_, &QPushButton::clicked, this, &TRfrnBsFrm::search);
    connect(new_, &QPushButton::clicked, this, &TRfrnBsFrm::newRecord);
}

void TRfrnBsFrm::initialise()
{
    // The types are reloaded on every call, and the type box is filled with signals blocked so
    // that typeChanged runs exactly once, explicitly, after the index is set.
    rules_.LoadTypes();
    const QSignalBlocker quiet(type_);
    type_->clear();
    for (const exfor::ReferenceType& t : rules_.types())
        type_->addItem(FromCp1251(t.Display));
    // If the list reaches index kInitialReferenceType, that entry is chosen; otherwise the first
    // is. With no types at all, the index becomes -1.
    const int initial = type_->count() > exfor::kInitialReferenceType ? exfor::kInitialReferenceType : 0;
    type_->setCurrentIndex(type_->count() > 0 ? initial : -1);
    typeChanged(type_->currentIndex());
}

int TRfrnBsFrm::dictNum() const
{
    const int i = type_->currentIndex();
    // Any index outside the loaded types, including -1 for an empty box, gives dictionary 0.
    return i >= 0 && i < static_cast<int>(rules_.types().size()) ? rules_.types()[static_cast<std::size_t>(i)].DictNum : 0;
}

void TRfrnBsFrm::typeChanged(int)
{
    // Switching type discards every field typed for the previous type before the new dictionary's
    // code names are loaded.
    for (QLineEdit* e : { volume_, issue_, page_, date_, author_, number_ })
        e->clear();
    Fill(code_, rules_.codeNames(dictNum()));
    updateFields();
}

void TRfrnBsFrm::updateFields()
{
    // The enabled fields depend on the dictionary and on whether the code text is blank. Issue
    // follows Volume's flag, and page and date are never disabled here.
    const exfor::ReferenceFields f = exfor::ReferenceFieldsFor(dictNum(), code_->currentText().trimmed().isEmpty());
    code_->setEnabled(f.Code);
    codeLabel_->setEnabled(f.Code);
    find_->setEnabled(f.Code);
    SetEnabled(volume_, f.Volume);
    SetEnabled(issue_, f.Volume);
    SetEnabled(author_, f.Author);
    SetEnabled(number_, f.Number);
    new_->setEnabled(f.NewRecord);
}

void TRfrnBsFrm::search()
{
    const int d = dictNum();
    // The search starts from a text derived from the dictionary number and the typed code; the
    // fields are re-evaluated afterwards because the box's text may have changed.
    SearchInto(store_, messages_, exfor::ReferenceSearchTableName(d), rules_.SearchText(d, Text(code_)), code_, this);
    updateFields();
}

bool TRfrnBsFrm::compose()
{
    const int i = type_->currentIndex();
    // Without a valid type selected, nothing is composed and no message is produced here.
    if (i < 0 || i >= static_cast<int>(rules_.types().size()))
        return false;
    const exfor::ReferenceType& t = rules_.types()[static_cast<std::size_t>(i)];
    exfor::ReferenceInput in;
    in.Type = t.Code;
    in.DictNum = t.DictNum;
    in.CodeText = Text(code_);
    in.Volume = Text(volume_);
    in.Issue = Text(issue_);
    in.Page = Text(page_);
    in.Date = Text(date_);
    in.Author = Text(author_);
    in.Number = Text(number_);
    // The composer decides which of the passed fields it uses and reports problems to messages_.
    // The composed reference is then read through rules().reference().
    return rules_.Compose(in, &messages_);
}

TDtLbrFrm::TDtLbrFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages), rules_(store)
{
    setObjectName(QStringLiteral("DtLbrFrm"));
    auto* grid = new QGridLayout(this);
    code_ = CodeBox("CmbBx", QStringLiteral("Code"));
    auto* codeLabel = new QLabel(QStringLiteral("Code:"));
    codeLabel->setBuddy(code_);
    auto* find = Button("FndBtn", "Search");
    version_ = Edit("VrsEdt", "Version:");
    material_ = Edit("MtrlEdt", "Material Number: ");
    date_ = Edit("DtEdt", "Date:");
    new_ = Button("NewBtn", "New Record");
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(code_, 0, 1, 1, 4);
    grid->addWidget(find, 0, 5);
    int column = 0;
    for (QLineEdit* e : { version_, material_, date_ }) {
        grid->addWidget(LabelOf(e), 1, column);
        grid->addWidget(e, 1, column + 1);
        column += 2;
    }
    grid->addWidget(new_, 2, 5);
    // A stretch row below the fields keeps them at the top when the tab is taller.
    grid->setRowStretch(3, 1);
    // The library names are loaded once, here; this frame has no initialise to reload them.
    Fill(code_, rules_.names());

    // Choosing a library brings its date.
    connect(code_, &QComboBox::textActivated, this, [this](const QString& name) { date_->setText(FromCp1251(rules_.DateOf(ToCp1251(name)))); });
    connect(find, &QPushButton::clicked, this, &TDtLbrFrm::search);
    connect(new_, &QPushButton::clicked, this, &TDtLbrFrm::newRecord);
}

// Searches the LbrTbl table, starting from a text derived from the typed code.
void TDtLbrFrm::search() { SearchInto(store_, messages_, "LbrTbl", rules_.SearchText(Text(code_)), code_, this); }

bool TDtLbrFrm::compose()
{
    // The fields are passed in the order code, version, material, date; the result is read back
    // through reference().
    return rules_.Compose({ Text(code_), Text(version_), Text(material_), Text(date_) }, messages_);
}

TInfRefFrm::TInfRefFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfRefFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGroupBox;
    auto* grid = new QGridLayout(fields);
    QLabel* subLabel = nullptr;
    QLabel* authorLabel = nullptr;
    sub_ = Edit("SbAcEdt", "Subaccession# Field:", &subLabel);
    author_ = Edit("AuthEdt", "Author(Evaluator) Field:", &authorLabel);
    auto* subAdd = Button("SubAddBtn", "Add");
    auto* authorAdd = Button("AuthAddBtn", "Add");
    grid->addWidget(subLabel, 0, 0);
    grid->addWidget(sub_, 0, 1);
    grid->addWidget(subAdd, 0, 2);
    grid->addWidget(authorLabel, 1, 0);
    grid->addWidget(author_, 1, 1);
    grid->addWidget(authorAdd, 1, 2);
    layout->addWidget(fields);

    auto* group = new QGroupBox(QStringLiteral("Reference Field"));
    auto* gl = new QVBoxLayout(group);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PgCntrl"));
    // Both composers share the dialog's store and messages, and the tab widget takes them as
    // children once they are added.
    standard_ = new TRfrnBsFrm(store, messages);
    library_ = new TDtLbrFrm(store, messages);
    pages_->addTab(standard_, QStringLiteral("Standard Reference"));
    pages_->addTab(library_, QStringLiteral("Data Library"));
    gl->addWidget(pages_);
    layout->addWidget(group, 1);

    // Each Add emits a piece built from its own field only; the dialog decides where that piece
    // goes.
    connect(subAdd, &QPushButton::clicked, this, [this] { emit pieceAdded(exfor::SubaccessionPiece(Text(sub_))); });
    connect(authorAdd, &QPushButton::clicked, this, [this] { emit pieceAdded(exfor::AuthorPiece(Text(author_))); });
    // The flag tells which page's New Record was pressed (false for standard, true for library),
    // and composePiece takes the same flag.
    connect(standard_, &TRfrnBsFrm::newRecord, this, [this] { emit newRecord(false); });
    connect(library_, &TDtLbrFrm::newRecord, this, [this] { emit newRecord(true); });
}

void TInfRefFrm::initialise()
{
    // The two edits are cleared and the standard page is shown. Only the standard composer reloads
    // its types; the library list stays as it was built.
    sub_->clear();
    author_->clear();
    pages_->setCurrentIndex(0);
    standard_->initialise();
}

std::optional<std::string> TInfRefFrm::composePiece(bool library)
{
    // Clearing first means a failed composition leaves piece() empty rather than holding the
    // previous piece.
    piece_.clear();
    const bool composed = library ? library_->compose() : standard_->compose();
    if (!composed)
        return std::nullopt;
    // The piece joins the current subaccession and author fields with the reference just composed
    // on the chosen page.
    piece_ = exfor::ReferencePiece(Text(sub_), Text(author_), library ? library_->reference() : standard_->rules().reference());
    return piece_;
}

namespace {

// The keyword's text frame, labelled with the keyword.
TTtlFr* KeywordFrame(KeywordDialogContext& context, const char* keyword, QWidget* parent)
{
    auto* frame = new TTtlFr(context.messages, parent);
    frame->setLabel(QString::fromLatin1(keyword));
    return frame;
}

// Runs a rule on the frame's lines and shows the result.
template <class Rule>
bool Change(TTtlFr* frame, Rule rule)
{
    // Works on a copy, so a rule returning false leaves the frame's shown lines untouched.
    exfor::KeywordText t = frame->text();
    if (!rule(t))
        return false;
    frame->apply(t);
    return true;
}

// A code box with its "Add" in a titled group.
QGroupBox* CodeGroup(const char* title, QComboBox* box, QPushButton* add)
{
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* row = new QHBoxLayout(group);
    row->addWidget(box, 1);
    row->addWidget(add);
    return group;
}

} // namespace

TRfrnDlg::TRfrnDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QStringLiteral("Reference Input"));
    setObjectName(QStringLiteral("RfrnDlg"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = KeywordFrame(context, "REFERENCE", body);
    layout->addWidget(frame_, 1);
    composer_ = new TRfrnBsFrm(context.store, context.messages);
    layout->addWidget(composer_);
    auto* row = new QHBoxLayout;
    QLabel* doiLabel = nullptr;
    doi_ = Edit("DoiEdt", "#doi:", &doiLabel);
    addDoi_ = Button("NewBtn", "Add DOI");
    // Add DOI stays disabled until the DOI field holds non-blank text, through the textChanged
    // connection below.
    addDoi_->setEnabled(false);
    row->addWidget(doiLabel);
    row->addWidget(doi_, 1);
    row->addWidget(addDoi_);
    layout->addLayout(row);
    setBody(body);
    // The composer loads its reference types and selects the initial one once the body is in
    // place.
    composer_->initialise();

    connect(doi_, &QLineEdit::textChanged, this, [this](const QString& t) { addDoi_->setEnabled(!t.trimmed().isEmpty()); });
    connect(addDoi_, &QPushButton::clicked, this, [this] {
        // AddDoiRecord's result decides whether the frame shows the changed lines.
        Change(frame_, [this](exfor::KeywordText& t) { return exfor::AddDoiRecord(t, Text(doi_)); });
        doi_->clear();
    });
    connect(composer_, &TRfrnBsFrm::newRecord, this, [this] {
        // A failed composition keeps the lines and the DOI as they are.
        if (!composer_->compose())
            return;
        Change(frame_, [this](exfor::KeywordText& t) {
            // The typed DOI goes into the same record as the reference, and the field is then
            // cleared, so one DOI attaches to one reference.
            exfor::AddReferenceRecord(t, composer_->rules().reference(), Text(doi_));
            return true;
        });
        doi_->clear();
    });
}

std::vector<std::string> TRfrnDlg::lines() const { return frame_->lines(); }

TPrefixRefDlg::TPrefixRefDlg(KeywordDialogContext& context, const Layout& l, QWidget* parent) : KeywordDialog(context, parent)
{
    setWindowTitle(QString::fromLatin1(l.title));
    setObjectName(QString::fromLatin1(l.objectName));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = KeywordFrame(context, l.keyword, body);
    layout->addWidget(frame_, 1);
    // box_ and add_ are protected so the derived dialogs can expose them under their own names.
    box_ = CodeBox(l.boxName, QString::fromLatin1(l.boxAccessible));
    add_ = Button(l.buttonName, "Add");
    layout->addWidget(CodeGroup(l.group, box_, add_));
    fields_ = new TInfRefFrm(context.store, context.messages);
    layout->addWidget(fields_);
    setBody(body);
    // Connections to box_ and add_ wait for start(), because they call addPrefix and line, which
    // the derived class supplies along with its rules.
    fields_->initialise();
}

void TPrefixRefDlg::start(const std::vector<std::string>& names)
{
    Fill(box_, names);
    // Any text change in the box enables Add again.
    connect(box_, &QComboBox::currentTextChanged, this, [this] { add_->setEnabled(true); });
    connect(add_, &QPushButton::clicked, this, [this] {
        // Only when the prefix was accepted is the box emptied and Add disabled. Empty fires
        // currentTextChanged, which enables Add, so the disabling has to come after it.
        if (Change(frame_, [this](exfor::KeywordText& t) { return addPrefix(Text(box_), t); })) {
            Empty(box_);
            add_->setEnabled(false);
        }
    });
    // Subaccession and author pieces are appended to the frame's text as they arrive, with no
    // prefix check.
    connect(fields_, &TInfRefFrm::pieceAdded, this, [this](const std::string& piece) {
        Change(frame_, [&piece](exfor::KeywordText& t) {
            exfor::AppendPiece(t, piece);
            return true;
        });
    });
    connect(fields_, &TInfRefFrm::newRecord, this, [this](bool library) {
        // The prefix first: an unknown one is said and nothing is composed.
        const std::string boxText = Text(box_);
        // Calling line with an empty piece only checks the prefix, so an unknown prefix is
        // reported before composePiece can report problems with the fields.
        if (!line(boxText, std::string()))
            return;
        const std::optional<std::string> piece = fields_->composePiece(library);
        if (!piece)
            return;
        // The line is rebuilt from the same box text with the composed piece, then added as one
        // record.
        const std::optional<std::string> l = line(boxText, *piece);
        Change(frame_, [&](exfor::KeywordText& t) {
            t.AddRecord(*l);
            return true;
        });
    });
}

std::vector<std::string> TPrefixRefDlg::lines() const { return frame_->lines(); }

TRelRefDlg::TRelRefDlg(KeywordDialogContext& context, QWidget* parent)
    : TPrefixRefDlg(context,
          { "REL-REF", "Input of Related Reference Information", "RelRefDlg", "RelCmbBx", "Relation code", "RelAddBtn", "Code Field" },
          parent),
      rules_(context.store)
{
    // start() is called here because only now does rules_ exist; the relation names become the
    // box's items.
    start(rules_.relationNames());
}

bool TRelRefDlg::addPrefix(const std::string& boxText, exfor::KeywordText& memo)
{
    // The relation rules resolve the box text and either write into memo or report to the dialog's
    // messages.
    return rules_.AddRelation(boxText, memo, context_.messages);
}

std::optional<std::string> TRelRefDlg::line(const std::string& boxText, const std::string& piece)
{
    // An unresolved relation is reported by the rules and yields nullopt; a resolved one is joined
    // with the piece by RelatedReferenceRules::Line.
    const std::optional<std::string> relation = rules_.Relation(boxText, context_.messages);
    if (!relation)
        return std::nullopt;
    return exfor::RelatedReferenceRules::Line(*relation, piece);
}

TMntRefDlg::TMntRefDlg(KeywordDialogContext& context, QWidget* parent)
    : TPrefixRefDlg(context,
          { "MONIT-REF", "Information Input about Source Reference for Standrad Data", "MntRefDlg", "HdCmbBx", "Heading", "AddHdBtn",
              "Heading Field" },
          parent),
      rules_(context.store)
{
    // As in TRelRefDlg, start() runs after rules_ is built, here with the heading names.
    start(rules_.headingNames());
}

bool TMntRefDlg::addPrefix(const std::string& boxText, exfor::KeywordText& memo)
{
    // The heading rules resolve the box text and either write into memo or report to the dialog's
    // messages.
    return rules_.AddHeading(boxText, memo, context_.messages);
}

std::optional<std::string> TMntRefDlg::line(const std::string& boxText, const std::string& piece)
{
    // No heading gives a line without one; a heading typed but unknown is
    // said and nothing is added, rather than a line without the heading asked for.
    std::string heading;
    // For example, box text of only spaces trims to empty, so heading stays empty and Line
    // receives an empty heading.
    if (!exfor::Trim(boxText).empty()) {
        const std::optional<std::string> code = rules_.Heading(boxText, context_.messages);
        if (!code)
            return std::nullopt;
        heading = *code;
    }
    return exfor::MonitorReferenceRules::Line(heading, piece);
}

// The three reference keywords: dialog, section of the help page and LEXFOR topic.
void RegisterReferenceDialogs(KeywordLauncher& launcher)
{
    using Make = std::unique_ptr<KeywordDialog> (*)(KeywordDialogContext&, QWidget*);
    // The rows hold captureless lambdas converted to plain function pointers of type Make.
    const struct {
        const char* keyword;
        Make make;
        const char* anchor;
        const char* lexfor;
    } rows[] = {
        { "REFERENCE", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TRfrnDlg>(c, p); },
            "Reference", "Reference1" },
        { "REL-REF", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TRelRefDlg>(c, p); },
            "Rel-Ref", "Rel_Ref1" },
        { "MONIT-REF", [](KeywordDialogContext& c, QWidget* p) -> std::unique_ptr<KeywordDialog> { return std::make_unique<TMntRefDlg>(c, p); },
            "Monit_Ref", "Monit_Ref1" },
    };
    // Each factory captures its row by value, so the row data outlives this local array.
    for (const auto& r : rows)
        launcher.add(r.keyword, [r](KeywordDialogContext& context, QWidget* parent) {
            std::unique_ptr<KeywordDialog> d = r.make(context, parent);
            // For REL-REF this sets Help to "references.html#Rel-Ref" and EXFOR-Help to
            // "Rel_Ref1".
            d->panel()->setTopics(QStringLiteral("references.html#") + QString::fromLatin1(r.anchor), QString::fromLatin1(r.lexfor));
            return d;
        });
}

} // namespace app
