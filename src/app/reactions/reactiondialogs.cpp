/*
 * Implements REACTION entry and the pickers it opens: TElmFrm is a periodic-table picker, and
 * TSf2Dlg, TSf3Dlg and TSf7Dlg are particle and process subfield pickers. TQntSrchDlg and
 * TAllQntSrchDlg search code dictionaries, TSrchRctDlg and TExmpRctDlg offer example codes, and
 * TRctDlg is the main form. TRctDlg's combo boxes are read into a fresh exfor::ReactionForm by
 * form() on each action. The form edits a copy of the frame's KeywordText, which is then applied
 * back. Every string crosses between Qt and the exfor layer through the CP1251 helpers. The one
 * piece of shared state is the function-local folder used to locate the dictionary files.
 */
#include "app/reactions/reactiondialogs.h"

#include "app/keywords/decaydialogs.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/textframe.h"
#include "app/reactions/detectordialogs.h"
#include "app/ui/apppaths.h"

#include "exfor/base/codepage.h"
#include "exfor/base/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

using exfor::RctBox;

namespace {

// The exfor layer works in CP1251 bytes and Qt in UTF-16, so all text passes through UTF-8 in both
// directions here.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

// One folder per process, empty until SetReactionFilesFolder sets it; ReactionFilesFolder falls
// back to DataFolder while it is empty.
QString& FilesFolder()
{
    static QString folder;
    return folder;
}

QPushButton* Button(const QString& caption, const QString& name, const QString& hint = {})
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // An empty hint leaves the tooltip unset rather than setting a blank one.
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QListWidget* List(const QString& name, const QString& accessible)
{
    auto* l = new QListWidget;
    l->setObjectName(name);
    l->setAccessibleName(accessible);
    return l;
}

// Selecting row 0 after a refill lets Current return the first entry at once; an empty source
// leaves no current row.
void Fill(QListWidget* list, const std::vector<std::string>& items)
{
    list->clear();
    for (const std::string& s : items)
        list->addItem(FromCp1251(s));
    if (list->count() > 0)
        list->setCurrentRow(0);
}

QString Current(const QListWidget* list)
{
    // Returns an empty QString when the list has no current item, and callers such as finish then
    // pass that empty text on.
    return list->currentItem() ? list->currentItem()->text() : QString();
}

// The long lists (thousands of nuclides) go into a plain string model: far
// quicker to fill than one item object per row.
void SetItems(QComboBox* box, const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items)
        list << FromCp1251(s);
    // A combo box created fresh holds Qt's default model, so the first call installs a
    // QStringListModel owned by the box; later calls only swap its string list.
    if (auto* model = qobject_cast<QStringListModel*>(box->model()))
        model->setStringList(list);
    else
        box->setModel(new QStringListModel(list, box));
}

// Joins the folder and file name and converts to CP1251, because the exfor loaders take byte
// paths.
std::string FilePath(const QString& name) { return ToCp1251(ReactionFilesFolder() + name); }

} // namespace

QString ReactionFilesFolder() { return FilesFolder().isEmpty() ? DataFolder() : FilesFolder(); }
// Keeps a trailing slash so that names can be appended directly: "C:/data" is stored as
// "C:/data/", while "C:/data/" and "" are stored unchanged.
void SetReactionFilesFolder(const QString& folder) { FilesFolder() = folder.endsWith('/') || folder.isEmpty() ? folder : folder + '/'; }

// ---- TElmFrm

TElmFrm::TElmFrm(exfor::TDtMd& store, QWidget* parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("ElmFrm"));
    auto* layout = new QHBoxLayout(this);
    auto* table = new QGridLayout;
    table->setSpacing(1);
    // Button ids are atomic numbers, so idClicked hands showElement the z of the pressed element;
    // the group is exclusive, so only one element is shown as pressed.
    elements_ = new QButtonGroup(this);
    elements_->setExclusive(true);
    for (int z = 0; z <= exfor::kLastElement; ++z) {
        auto* b = new QToolButton;
        b->setCheckable(true);
        b->setText(QString::fromStdString(exfor::ElementCaption(z)));
        b->setObjectName(QStringLiteral("Elm%1").arg(z));
        elements_->addButton(b, z);
        // Id 0 is the extra button, stretched across row 9, columns 0 to 5; every other element is
        // placed at the cell PeriodicCell gives for its z.
        if (z == 0) {
            table->addWidget(b, 9, 0, 1, 6);
        } else {
            const exfor::TableCell c = exfor::PeriodicCell(z);
            table->addWidget(b, c.row, c.column);
        }
    }
    elements_->button(1)->setChecked(true);
    connect(elements_, &QButtonGroup::idClicked, this, &TElmFrm::showElement);
    layout->addLayout(table, 1);

    auto* lists = new QVBoxLayout;
    auto* isoBox = new QGroupBox(QStringLiteral("Isotopes"));
    auto* iso = new QVBoxLayout(isoBox);
    isotopes_ = List(QStringLiteral("IstpLst"), QStringLiteral("Isotopes"));
    isotopeSelect_ = Button(QStringLiteral("Select"), QStringLiteral("IstpSelBtn"));
    iso->addWidget(isotopes_);
    iso->addWidget(isotopeSelect_);
    lists->addWidget(isoBox);
    compoundBox_ = new QGroupBox(QStringLiteral("Chemical Compounds"));
    auto* cmp = new QVBoxLayout(compoundBox_);
    compounds_ = List(QStringLiteral("CmpndLst"), QStringLiteral("Chemical Compounds"));
    compoundSelect_ = Button(QStringLiteral("Select"), QStringLiteral("CmpndSelBtn"));
    cmp->addWidget(compounds_);
    cmp->addWidget(compoundSelect_);
    lists->addWidget(compoundBox_);
    auto* words = new QHBoxLayout;
    elemMass_ = Button(QStringLiteral("ELEM/MASS"), QStringLiteral("ElemMassBtn"));
    mass_ = Button(QStringLiteral("MASS"), QStringLiteral("MassBtn"));
    elem_ = Button(QStringLiteral("ELEM"), QStringLiteral("ElemBtn"));
    npart_ = Button(QStringLiteral("NPART"), QStringLiteral("NpartBtn"));
    for (QPushButton* b : { elemMass_, mass_, elem_, npart_ }) {
        words->addWidget(b);
        // b is captured so that the picked text is that button's own caption, for example
        // "ELEM/MASS".
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b->text()); });
    }
    lists->addLayout(words);
    layout->addLayout(lists);
    // The count check means an empty isotope list emits nothing and the dialog stays open.
    connect(isotopeSelect_, &QPushButton::clicked, this, [this] {
        if (isotopes_->count() > 0)
            pick(Current(isotopes_));
    });
    // A double-click goes through the Select button's click, so it shares the empty-list guard
    // above.
    connect(isotopes_, &QListWidget::itemDoubleClicked, isotopeSelect_, &QPushButton::click);
    connect(compoundSelect_, &QPushButton::clicked, this, [this] {
        if (compounds_->count() > 0)
            pick(Current(compounds_));
    });
    // Applies the layout for the member's starting mode; a dialog that calls setMode again redoes
    // both the layout and the helium listing.
    setMode(mode_);
}

void TElmFrm::setMode(exfor::PickerMode mode)
{
    mode_ = mode;
    const exfor::PickerLayout l = exfor::PickerLayoutOf(mode);
    // PickerLayoutOf decides which extras each mode shows: the hydrogen and particle buttons,
    // ELEM/MASS, the compound group, and the MASS/ELEM/NPART word buttons.
    elements_->button(1)->setVisible(l.Hydrogen);
    elements_->button(0)->setVisible(l.Particles);
    elemMass_->setVisible(l.ElemMass);
    compoundBox_->setVisible(l.Compounds);
    mass_->setVisible(l.MassElemNpart);
    elem_->setVisible(l.MassElemNpart);
    npart_->setVisible(l.MassElemNpart);
    // Every mode opens on helium with helium's button pressed, so that the
    // pressed button names the element listed (hydrogen's is hidden in mode 2).
    showElement(2);
}

void TElmFrm::showElement(int z)
{
    // button(z) is null for an id outside the group, and then the check step is skipped.
    if (QAbstractButton* b = elements_->button(z))
        b->setChecked(true);
    const exfor::ElementContent c = exfor::ShowElement(store_, mode_, z);
    Fill(isotopes_, c.Isotopes);
    // Only the target and product modes refill the compounds; in other modes the compound list
    // keeps what it held before.
    if (mode_ == exfor::PickerMode::Target || mode_ == exfor::PickerMode::Product) {
        Fill(compounds_, c.Compounds);
        compoundSelect_->setEnabled(c.CompoundSelect);
    }
}

void TElmFrm::pick(const QString& text)
{
    // picked_ is stored before the signal, so slots connected to picked, which close the dialog,
    // can already read pickedText.
    picked_ = text;
    emit picked();
}

TElmDlg::TElmDlg(exfor::TDtMd& store, const QString& caption, exfor::PickerMode mode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ElmDlg"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    picker_ = new TElmFrm(store);
    picker_->setMode(mode);
    layout->addWidget(picker_);
    auto* cancel = Button(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any pick accepts the dialog; Cancel rejects it and leaves the pick unused.
    connect(picker_, &TElmFrm::picked, this, &QDialog::accept);
}

QString SearchNuclide(exfor::TDtMd& store, QWidget* parent)
{
    TElmDlg dialog(store, QStringLiteral("Nuclide Field"), exfor::PickerMode::NuclideField, parent);
    // An empty result means the user cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.pickedText() : QString();
}

// ---- subfield dialogs

TSfDlg::TSfDlg(exfor::TDtMd& store, const QString& caption, const std::string& subfield, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    // The subfield code ("2", "3" or "7") selects which particle table the selection offers; the
    // base class creates the particle list and picker but no layout, leaving their placement to
    // each subclass.
    selection_ = std::make_unique<exfor::ParticleSelection>(store, subfield);
    particles_ = List(QStringLiteral("PrtGrd"), QStringLiteral("Particle"));
    Fill(particles_, selection_->names());
    picker_ = new TElmFrm(store);
    picker_->setMode(exfor::PickerMode::Subfield);
    // A pick from the periodic table ends the dialog just as a list selection does.
    connect(picker_, &TElmFrm::picked, this, [this] { finish(picker_->pickedText()); });
}

void TSfDlg::finish(const QString& text)
{
    // The text is stored before accept() so that pickedText is valid once exec returns.
    picked_ = text;
    accept();
}

TSf2Dlg::TSf2Dlg(exfor::TDtMd& store, QWidget* parent) : TSfDlg(store, QStringLiteral("Incident Particle"), "2", parent)
{
    setObjectName(QStringLiteral("Sf2Dlg"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Particle Code"));
    auto* g = new QVBoxLayout(group);
    g->addWidget(particles_);
    auto* select = Button(QStringLiteral("Select"), QStringLiteral("PrtSelBtn"), QStringLiteral("Take highlighted particle"));
    g->addWidget(select);
    layout->addWidget(group);
    layout->addWidget(picker_);
    connect(select, &QPushButton::clicked, this, [this] { finish(Current(particles_)); });
}

TSf3Dlg::TSf3Dlg(exfor::TDtMd& store, QWidget* parent) : TSfDlg(store, QStringLiteral("Process"), "3", parent)
{
    setObjectName(QStringLiteral("Sf3Dlg"));
    // The combination file is read before process_ exists, because the first highlightParticle
    // below already calls fillCombinations.
    exfor::LoadCodeList(FilePath(QStringLiteral("allSF3.txt")), fileLines_);
    combinations_ = List(QStringLiteral("CmbLst"), QStringLiteral("Combinations"));
    // The particle table drives the combinations while the dialog lives.
    selection_.reset();
    // The callback runs fillCombinations each time process_ highlights a particle, and
    // combinations_ is created above so that the callback finds it.
    process_ = std::make_unique<exfor::ProcessSelection>(store, [this](const std::string& p) { fillCombinations(p); });
    std::vector<std::string> names = process_->particles().names();
    // This replaces the base-class fill, which came from the selection that was just dropped.
    Fill(particles_, names);
    processes_ = List(QStringLiteral("PrcGrd"), QStringLiteral("Process"));
    Fill(processes_, process_->processNames());
    // Highlights only when there is a first row, so index 0 is never out of range.
    if (!names.empty())
        process_->highlightParticle(0);
    // Connected after the first Fill, so clearing and refilling here does not call
    // highlightParticle; the initial highlight is made explicitly above.
    connect(particles_, &QListWidget::currentRowChanged, this, [this](int row) { process_->highlightParticle(row); });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* prc = new QGroupBox(QStringLiteral("Process Code"));
    auto* p = new QVBoxLayout(prc);
    p->addWidget(processes_);
    auto* prcSelect = Button(QStringLiteral("Select"), QStringLiteral("PrcSelBtn"), QStringLiteral("Take highlighted process"));
    p->addWidget(prcSelect);
    auto* prt = new QGroupBox(QStringLiteral("Particle Code"));
    (new QVBoxLayout(prt))->addWidget(particles_);
    auto* cmb = new QGroupBox(QStringLiteral("Combinations"));
    (new QVBoxLayout(cmb))->addWidget(combinations_);
    top->addWidget(prc);
    top->addWidget(prt);
    top->addWidget(cmb);
    layout->addLayout(top);
    auto* select = Button(QStringLiteral("Select"), QStringLiteral("CmbSelBtn"), QStringLiteral("Take highlighted particle or combination of codes"));
    layout->addWidget(select);
    layout->addWidget(picker_);
    connect(prcSelect, &QPushButton::clicked, this, [this] { finish(Current(processes_)); });
    connect(select, &QPushButton::clicked, this, [this] {
        // Takes a highlighted combination when the list has any, otherwise the highlighted
        // particle.
        finish(combinations_->count() > 0 ? Current(combinations_) : Current(particles_));
    });
}

TSf3Dlg::~TSf3Dlg() = default;

void TSf3Dlg::fillCombinations(const std::string& particle)
{
    // Without the file the list keeps what it had.
    if (fileLines_.empty() || !combinations_)
        return;
    // Replaces the list with the part of the file that belongs to this particle.
    Fill(combinations_, exfor::CombinationBlock(fileLines_, particle));
}

TSf7Dlg::TSf7Dlg(exfor::TDtMd& store, QWidget* parent) : TSfDlg(store, QStringLiteral("Particle Concidered"), "7", parent)
{
    setObjectName(QStringLiteral("Sf7Dlg"));
    exfor::LoadCodeList(FilePath(QStringLiteral("allSf7.txt")), fileLines_);
    combinations_ = List(QStringLiteral("CmbLst"), QStringLiteral("Combinations"));
    // Unlike SF3, the full file is listed once, whichever particle is highlighted.
    Fill(combinations_, fileLines_);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* prt = new QGroupBox(QStringLiteral("Particle Code"));
    auto* p = new QVBoxLayout(prt);
    p->addWidget(particles_);
    auto* prtSelect = Button(QStringLiteral("Select"), QStringLiteral("PrtSelBtn"), QStringLiteral("Take highlighted particle"));
    p->addWidget(prtSelect);
    auto* cmb = new QGroupBox(QStringLiteral("Combinations"));
    auto* c = new QVBoxLayout(cmb);
    c->addWidget(combinations_);
    auto* cmbSelect = Button(QStringLiteral("Select"), QStringLiteral("CmbSelBtn"), QStringLiteral("Take highlighted combination of codes"));
    c->addWidget(cmbSelect);
    top->addWidget(prt);
    top->addWidget(cmb);
    layout->addLayout(top);
    layout->addWidget(picker_);
    connect(prtSelect, &QPushButton::clicked, this, [this] { finish(Current(particles_)); });
    // With no combinations (file missing) there is nothing to take: stay open.
    connect(cmbSelect, &QPushButton::clicked, this, [this] {
        if (combinations_->count() > 0)
            finish(Current(combinations_));
    });
}

// ---- TQntSrchDlg

TQntSrchDlg::TQntSrchDlg(exfor::Messages& messages, const QString& caption, const QString& fileName, QWidget* parent)
    : QDialog(parent), messages_(messages), search_(FilePath(fileName))
{
    setObjectName(QStringLiteral("QntSrchDlg"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Text to Find"));
    auto* g = new QHBoxLayout(group);
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("FindEdt"));
    text_->setAccessibleName(QStringLiteral("Text to Find"));
    auto* find = Button(QStringLiteral("Find"), QStringLiteral("FindBtn"), QStringLiteral("Find symbol combination in dictionary"));
    g->addWidget(text_);
    g->addWidget(find);
    layout->addWidget(group);
    list_ = List(QStringLiteral("CodeLst"), QStringLiteral("Codes"));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    select_ = Button(QStringLiteral("Select"), QStringLiteral("SelectBtn"), QStringLiteral("Take highlighted code"));
    auto* cancel = Button(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    buttons->addWidget(select_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The search is activated before the first fill, which reads its state.
    search_.activate();
    fill();
    connect(find, &QPushButton::clicked, this, [this] {
        // find may rewrite the search text, so the returned text replaces what the user typed;
        // messages_ lets it report problems.
        text_->setText(FromCp1251(search_.find(ToCp1251(text_->text()), messages_)));
        Fill(list_, search_.shown());
        select_->setEnabled(search_.selectEnabled());
    });
    connect(select_, &QPushButton::clicked, this, [this] {
        // Takes the highlighted code, or an empty string when nothing is highlighted.
        picked_ = Current(list_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TQntSrchDlg::fill()
{
    // fill passes the edit's current text and takes back the text to show, then refreshes the list
    // and the Select state in the same order as Find does.
    text_->setText(FromCp1251(search_.fill(ToCp1251(text_->text()))));
    Fill(list_, search_.shown());
    select_->setEnabled(search_.selectEnabled());
}

// ---- TAllQntSrchDlg

TAllQntSrchDlg::TAllQntSrchDlg(exfor::TDtMd& store, QWidget* parent)
    : QDialog(parent), search_(std::make_unique<exfor::QuantitySearch>(store))
{
    setObjectName(QStringLiteral("AllQntSrchDlg"));
    setWindowTitle(QStringLiteral("Find Quantities"));
    auto* layout = new QVBoxLayout(this);
    auto* typeGroup = new QGroupBox(QStringLiteral("Reaction Type"));
    types_ = new QComboBox;
    types_->setObjectName(QStringLiteral("RctTpBx"));
    types_->setAccessibleName(QStringLiteral("Reaction Type"));
    types_->setEditable(true);
    // NoInsert keeps typed text out of the list, and the cleared index and text mean no reaction
    // type is chosen at start.
    types_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& t : search_->reactionTypes())
        types_->addItem(FromCp1251(t));
    types_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    types_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    types_->setCurrentIndex(-1);
    types_->setEditText({});
    (new QVBoxLayout(typeGroup))->addWidget(types_);
    layout->addWidget(typeGroup);

    auto* quantityGroup = new QGroupBox(QStringLiteral("Quantity Field"));
    auto* q = new QVBoxLayout(quantityGroup);
    auto* findGroup = new QGroupBox(QStringLiteral("Text to Find"));
    auto* f = new QHBoxLayout(findGroup);
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("FindEdt"));
    text_->setAccessibleName(QStringLiteral("Text to Find"));
    auto* find = Button(QStringLiteral("Find"), QStringLiteral("FindBtn"), QStringLiteral("Search combination in 236 dictionary"));
    f->addWidget(text_);
    f->addWidget(find);
    q->addWidget(findGroup);
    grid_ = new QTreeWidget;
    grid_->setObjectName(QStringLiteral("QntGrd"));
    grid_->setAccessibleName(QStringLiteral("Quantities"));
    grid_->setRootIsDecorated(false);
    grid_->setHeaderLabels({ QStringLiteral("statFlag"), QStringLiteral("Name") });
    // The status column is hidden unless the search says it has statuses to show.
    grid_->setColumnHidden(0, !search_->statusColumnShown());
    q->addWidget(grid_);
    layout->addWidget(quantityGroup, 1);
    auto* buttons = new QHBoxLayout;
    select_ = Button(QStringLiteral("Select"), QStringLiteral("SelectBtn"), QStringLiteral("Take highlighted quantity code"));
    auto* cancel = Button(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    buttons->addWidget(select_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(640, 480);
    // Filled before the signals are connected, so the start-up clearing of the type box does not
    // trigger a search.
    fill();

    connect(types_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        search_->show(ToCp1251(text));
        fill();
    });
    connect(find, &QPushButton::clicked, this, [this] {
        search_->find(ToCp1251(text_->text()));
        fill();
    });
    connect(select_, &QPushButton::clicked, this, [this] {
        // indexOfTopLevelItem returns -1 when there is no current item, and the click then does
        // nothing.
        const int row = grid_->indexOfTopLevelItem(grid_->currentItem());
        if (row < 0)
            return;
        // Grid rows map one to one to search rows, because fill adds them in the search's own
        // order.
        picked_ = FromCp1251(search_->name(row));
        accept();
    });
    connect(grid_, &QTreeWidget::itemDoubleClicked, select_, &QPushButton::click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TAllQntSrchDlg::~TAllQntSrchDlg() = default;

void TAllQntSrchDlg::fill()
{
    grid_->clear();
    QList<QTreeWidgetItem*> items;
    const int n = static_cast<int>(search_->rows().size());
    items.reserve(n);
    for (int i = 0; i < n; ++i)
        items << new QTreeWidgetItem(QStringList { FromCp1251(search_->status(i)), FromCp1251(search_->name(i)) });
    grid_->addTopLevelItems(items);
    if (!items.isEmpty())
        grid_->setCurrentItem(items.front());
    // The Select state comes from the search, not from whether rows exist.
    select_->setEnabled(search_->selectEnabled());
}

QString SearchSubfield(exfor::TDtMd& store, exfor::Messages& messages, RctBox b, QWidget* parent)
{
    // The generic lambda serves every dialog type below, since each has exec and pickedText.
    auto run = [](auto& dialog) { return dialog.exec() == QDialog::Accepted ? dialog.pickedText() : QString(); };
    switch (b) {
    case RctBox::SF1:
    case RctBox::SF4: {
        TElmDlg d(store, b == RctBox::SF1 ? QStringLiteral("Target") : QStringLiteral("Reaction Product"),
            b == RctBox::SF1 ? exfor::PickerMode::Target : exfor::PickerMode::Product, parent);
        return run(d);
    }
    case RctBox::SF2: {
        TSf2Dlg d(store, parent);
        return run(d);
    }
    case RctBox::SF3: {
        TSf3Dlg d(store, parent);
        return run(d);
    }
    case RctBox::SF7: {
        TSf7Dlg d(store, parent);
        return run(d);
    }
    case RctBox::SF5:
    case RctBox::SF6:
    case RctBox::SF8: {
        // Maps the box to its subfield number and title; SF6, for example, gives "Find SF6
        // Parameter" over allSF6.txt.
        const int n = b == RctBox::SF5 ? 5 : b == RctBox::SF6 ? 6 : 8;
        const QString what = n == 5 ? QStringLiteral("Branch") : n == 6 ? QStringLiteral("Parameter") : QStringLiteral("Modifier");
        TQntSrchDlg d(messages, QStringLiteral("Find SF%1 %2").arg(n).arg(what), QStringLiteral("allSF%1.txt").arg(n), parent);
        return run(d);
    }
    case RctBox::Qnt: {
        TAllQntSrchDlg d(store, parent);
        return run(d);
    }
    // SF9, the SF9 box on the quantity page and any other box have no search dialog and return
    // empty text.
    default:
        return {};
    }
}

// ---- examples

TSrchRctDlg::TSrchRctDlg(exfor::TDtMd& store, std::array<std::string, 5> texts, TTtlFr* frame, QWidget* parent)
    : QDialog(parent), search_(store, std::move(texts)), frame_(frame)
{
    setObjectName(QStringLiteral("SrchRctDlg"));
    setWindowTitle(QStringLiteral("Search Reaction Parameters"));
    auto* layout = new QHBoxLayout(this);
    // One check box per search text, SF1 to SF4 plus the quantity, disabled when search_ reports
    // it cannot be used.
    for (int k = 0; k < 5; ++k) {
        boxes_[static_cast<std::size_t>(k)] = new QCheckBox(QString::fromLatin1(exfor::kReactionSearchBoxes[static_cast<std::size_t>(k)]));
        boxes_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("SF%1ChBx").arg(k + 1));
        boxes_[static_cast<std::size_t>(k)]->setEnabled(search_.enabled(k));
        layout->addWidget(boxes_[static_cast<std::size_t>(k)]);
    }
    auto* find = Button(QStringLiteral("Find"), QStringLiteral("FindBtn"));
    layout->addWidget(find);
    connect(find, &QPushButton::clicked, this, &TSrchRctDlg::find);
}

void TSrchRctDlg::find()
{
    std::array<bool, 5> ticked {};
    for (std::size_t k = 0; k < 5; ++k)
        ticked[k] = boxes_[k]->isChecked();
    // accept() runs first, so this dialog is already hidden when the examples list opens over
    // parentWidget().
    accept();
    // When find reports nothing, the method returns at once and no examples dialog is shown.
    if (!search_.find(ticked))
        return;
    TExmpRctDlg examples(search_.codes(), parentWidget());
    // Selected rows go into a copy of the frame text, which is applied back only when there is a
    // frame and the user pressed Add.
    if (examples.exec() == QDialog::Accepted && frame_) {
        exfor::KeywordText t = frame_->text();
        search_.addSelected(examples.selectedRows(), t);
        frame_->apply(t);
    }
    search_.close();
}

TExmpRctDlg::TExmpRctDlg(const std::vector<std::string>& codes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExmpRctDlg"));
    setWindowTitle(QStringLiteral("Reaction Code  Examples"));
    auto* layout = new QVBoxLayout(this);
    list_ = List(QStringLiteral("ExmpGrd"), QStringLiteral("Code"));
    // Extended selection lets several example codes be added in one step.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& c : codes)
        list_->addItem(FromCp1251(c));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* add = Button(QStringLiteral("Add Selected Codes"), QStringLiteral("AddBtn"));
    auto* close = Button(QStringLiteral("Close"), QStringLiteral("CloseBtn"));
    buttons->addWidget(add);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<int> TExmpRctDlg::selectedRows() const
{
    std::vector<int> rows;
    for (const QListWidgetItem* i : list_->selectedItems())
        rows.push_back(list_->row(i));
    return rows;
}

// ---- TRctDlg

TRctDlg::TRctDlg(KeywordDialogContext& context, QWidget* parent) : KeywordDialog(context, parent)
{
    setObjectName(QStringLiteral("RctDlg"));
    setWindowTitle(QStringLiteral("Reaction Input"));
    setTopics(QStringLiteral("reactions.html#Reaction"), QStringLiteral("Reaction1"));
    exfor::TDtMd& store = context.store;
    // Opens the reaction-type table only when it is not open yet; the destructor closes it.
    const bool typesMine = !store.table("TpRctTbl")->isOpen() && store.openTable("TpRctTbl").ok;
    (void)typesMine; // the reaction types stay open for the second page
    // The lists are filled once per dialog, with element order taken from the settings, and
    // makeBox copies them into each box's model.
    lists_ = exfor::FillReactionLists(store, context.settings.ElementSort, exfor::ReactionFrameKind::Form);
    types_ = std::make_unique<exfor::ReactionTypeSearch>(store);
    types_->start();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("RctFrm"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TTtlFr(context.messages);
    frame_->setLabel(QStringLiteral("REACTION"));
    if (QPushButton* spell = frame_->findChild<QPushButton*>(QStringLiteral("SplChckBtn")))
        spell->hide(); // coded text: nothing to spell
    layout->addWidget(frame_, 1);

    auto* formWidget = new QWidget;
    formWidget->setObjectName(QStringLiteral("InpRctFrm"));
    auto* f = new QVBoxLayout(formWidget);
    auto* head = new QGroupBox(QStringLiteral("Reaction Fields: SF1 -  SF4"));
    auto* h = new QGridLayout(head);
    // SF4, the reaction product, offers the same list as SF1, the target.
    const struct {
        RctBox box;
        const char* label;
        const char* name;
        const std::vector<std::string>* items;
    } headBoxes[] = { { RctBox::SF1, "SF1 Target", "TgtBx", &lists_.Target }, { RctBox::SF2, "SF2 Incident particle", "IncBx", &lists_.Incident },
        { RctBox::SF3, "SF3 Process", "PrcBx", &lists_.Process }, { RctBox::SF4, "SF4 Reaction product", "PrdBx", &lists_.Target } };
    int row = 0;
    for (const auto& b : headBoxes) {
        h->addWidget(new QLabel(QString::fromLatin1(b.label)), row, 0);
        h->addWidget(makeBox(b.box, *b.items, QString::fromLatin1(b.name)), row, 1);
        auto* s = Button(QStringLiteral("Search"), QString::fromLatin1(b.name) + QStringLiteral("SrchBtn"));
        // The box is captured by value, so each Search button searches its own subfield.
        connect(s, &QPushButton::clicked, this, [this, box = b.box] { search(box); });
        h->addWidget(s, row++, 2);
    }
    addHead_ = Button(QStringLiteral("Add"), QStringLiteral("AddHeadBtn"));
    h->addWidget(addHead_, row, 2);
    auto* ptr = new QGroupBox(QStringLiteral("Pointer"));
    auto* pl = new QHBoxLayout(ptr);
    use_ = new QCheckBox(QStringLiteral("Use"));
    use_->setObjectName(QStringLiteral("UseChBx"));
    pointer_ = new QLineEdit(QStringLiteral("1"));
    pointer_->setObjectName(QStringLiteral("PntEdt"));
    pointer_->setAccessibleName(QStringLiteral("Pointer"));
    pointer_->setEnabled(false);
    pl->addWidget(use_);
    pl->addWidget(pointer_);
    h->addWidget(ptr, row, 0, 1, 2);
    f->addWidget(head);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("RctPgs"));
    auto* page1 = new QWidget;
    auto* p1 = new QGridLayout(page1);
    const struct {
        RctBox box;
        const char* label;
        const char* name;
        const std::vector<std::string>* items;
        const char* caption;
        const char* file;
    } tailBoxes[] = { { RctBox::SF5, "SF5 Branch", "SF5Bx", &lists_.Branch, "Find SF5 Branch", "allSF5.txt" },
        { RctBox::SF6, "SF6 Parameter", "SF6Bx", &lists_.Parameter, "Find SF6 Parameter", "allSF6.txt" },
        { RctBox::SF7, "SF7 Particle considered", "SF7Bx", &lists_.Considered, nullptr, nullptr },
        { RctBox::SF8, "SF8 Modifier", "SF8Bx", &lists_.Modifier, "Find SF8 Modifier", "allSF8.txt" },
        { RctBox::SF9, "SF9 Data type", "Sf9Bx1", &lists_.DataType, nullptr, nullptr } };
    row = 0;
    for (const auto& b : tailBoxes) {
        p1->addWidget(new QLabel(QString::fromLatin1(b.label)), row, 0);
        p1->addWidget(makeBox(b.box, *b.items, QString::fromLatin1(b.name)), row, 1);
        // SF9 gets no Search button, since SearchSubfield has no dialog for it.
        if (b.box != RctBox::SF9) {
            auto* s = Button(QStringLiteral("Search"), QString::fromLatin1(b.name) + QStringLiteral("SrchBtn"));
            connect(s, &QPushButton::clicked, this, [this, box = b.box] { search(box); });
            p1->addWidget(s, row, 2);
        }
        ++row;
    }
    addTail_ = Button(QStringLiteral("Add SF5-SF9"), QStringLiteral("AddTailBtn"));
    newRecord_ = Button(QStringLiteral("New Record"), QStringLiteral("NewBtn"));
    auto* examples1 = Button(QStringLiteral("Reaction  Examples"), QStringLiteral("ExmpBtn"));
    auto* help1 = Button(QStringLiteral("Reaction  LEXFOR Help"), QStringLiteral("RctHlpBtn"));
    p1->addWidget(addTail_, row, 0);
    p1->addWidget(newRecord_, row, 1);
    p1->addWidget(examples1, row + 1, 0);
    p1->addWidget(help1, row + 1, 1);
    pages_->addTab(page1, QStringLiteral("Use 31th,32th,33th,34th DICTIONARIES"));

    auto* page2 = new QWidget;
    auto* p2 = new QGridLayout(page2);
    auto* typeGroup = new QGroupBox(QStringLiteral("Text to Find"));
    auto* tg = new QHBoxLayout(typeGroup);
    typeFind_ = new QLineEdit;
    typeFind_->setObjectName(QStringLiteral("TpFindEdt"));
    typeFind_->setAccessibleName(QStringLiteral("Text to Find"));
    auto* typeFindBtn = Button(QStringLiteral("Find"), QStringLiteral("TpFindBtn"));
    tg->addWidget(typeFind_);
    tg->addWidget(typeFindBtn);
    p2->addWidget(typeGroup, 0, 0, 1, 3);
    p2->addWidget(new QLabel(QStringLiteral("Reaction Type")), 1, 0);
    typeGrid_ = List(QStringLiteral("TpGrd"), QStringLiteral("Reaction Type"));
    p2->addWidget(typeGrid_, 2, 0, 1, 3);
    p2->addWidget(new QLabel(QStringLiteral("SF5-SF8 Quantity")), 3, 0);
    p2->addWidget(makeBox(RctBox::Qnt, lists_.Quantity, QStringLiteral("QntBx")), 3, 1, 1, 2);
    p2->addWidget(new QLabel(QStringLiteral("SF9 Data type")), 4, 0);
    p2->addWidget(makeBox(RctBox::QntSF9, lists_.DataType, QStringLiteral("SF9Bx")), 4, 1, 1, 2);
    addQnt_ = Button(QStringLiteral("Add"), QStringLiteral("AddQntBtn"));
    newQnt_ = Button(QStringLiteral("New Record"), QStringLiteral("NewQntBtn"));
    auto* examples2 = Button(QStringLiteral("Reaction  Examples"), QStringLiteral("ExmpBtn2"));
    p2->addWidget(addQnt_, 5, 0);
    p2->addWidget(newQnt_, 5, 1);
    p2->addWidget(examples2, 5, 2);
    pages_->addTab(page2, QStringLiteral("Use 213th and 236th DICTIONARIES"));
    f->addWidget(pages_);
    layout->addWidget(formWidget);
    setBody(body);

    // Each row shows the type's expansion, two spaces and its status.
    for (const auto& t : types_->types())
        typeGrid_->addItem(FromCp1251(t.expansion + "  " + t.status));
    if (typeGrid_->count() > 0)
        typeGrid_->setCurrentRow(0);

    // Connected before the check state is set, so a pointer already in use also enables the
    // pointer edit.
    connect(use_, &QCheckBox::toggled, pointer_, &QLineEdit::setEnabled);
    // A REACTION being edited with pointers keeps them in column 11.
    use_->setChecked(context.pointerInUse);
    connect(addHead_, &QPushButton::clicked, this, [this] {
        // Each action copies the frame text, lets a fresh form() change the copy, and applies it
        // back; nothing in the form outlives the click.
        exfor::KeywordText t = frame_->text();
        form().AddHead(t);
        frame_->apply(t);
    });
    connect(addTail_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        form().AddTail59(t);
        frame_->apply(t);
    });
    connect(newRecord_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        form().NewRecord59(t);
        frame_->apply(t);
    });
    connect(addQnt_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        exfor::ReactionForm r = form();
        r.AddQuantity(t);
        frame_->apply(t);
        // Both quantity boxes are cleared after adding, ready for the next quantity, and the
        // buttons are refreshed explicitly as well.
        box(RctBox::Qnt)->setEditText({});
        box(RctBox::QntSF9)->setEditText({});
        updateButtons();
    });
    connect(newQnt_, &QPushButton::clicked, this, [this] {
        exfor::KeywordText t = frame_->text();
        form().NewRecordQuantity(t);
        frame_->apply(t);
    });
    connect(typeFindBtn, &QPushButton::clicked, this, [this] {
        // A new search refills the type list and selects its first row, and the quantity box is
        // refilled to match.
        types_->find(ToCp1251(typeFind_->text()));
        typeGrid_->clear();
        for (const auto& t : types_->types())
            typeGrid_->addItem(FromCp1251(t.expansion + "  " + t.status));
        if (typeGrid_->count() > 0)
            typeGrid_->setCurrentRow(0);
        refillQuantities();
    });
    connect(typeGrid_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The clicked row becomes the chosen type, and the quantity box is refilled with its
        // quantities.
        types_->choose(typeGrid_->row(item));
        refillQuantities();
    });
    connect(examples1, &QPushButton::clicked, this, &TRctDlg::examples);
    connect(examples2, &QPushButton::clicked, this, &TRctDlg::examples);
    connect(help1, &QPushButton::clicked, this, &TRctDlg::help);
    // Run once every button exists, so the start-up state reflects the empty boxes.
    updateButtons();
}

TRctDlg::~TRctDlg()
{
    // Another dialog may search the reaction types from scratch.
    context_.store.FindText.clear();
    context_.store.closeTable("TpRctTbl");
}

QComboBox* TRctDlg::makeBox(RctBox b, const std::vector<std::string>& items, const QString& name)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Measuring thousands of names for the width would cost more than the fill.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    box->setObjectName(name);
    box->setAccessibleName(name);
    SetItems(box, items);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Cleared so that no list item is chosen when the dialog opens.
    box->setEditText({});
    // Registered by RctBox index, which is how form(), box() and search() find it later.
    boxes_[static_cast<std::size_t>(b)] = box;
    connect(box, &QComboBox::editTextChanged, this, &TRctDlg::updateButtons);
    return box;
}

exfor::ReactionForm TRctDlg::form() const
{
    exfor::ReactionForm r(context_.settings.ElementSort, lists_.Codes);
    for (std::size_t k = 0; k < exfor::kRctBoxCount; ++k)
        if (boxes_[k])
            r.boxes.text[k] = ToCp1251(boxes_[k]->currentText());
    r.pointer.use = use_->isChecked();
    r.pointer.text = ToCp1251(pointer_->text());
    return r;
}

void TRctDlg::updateButtons()
{
    // makeBox connects editTextChanged before the buttons exist, and newQnt_ is the last button
    // created, so nothing is enabled or disabled until both ends of that set exist.
    if (!addHead_ || !newQnt_)
        return;
    const exfor::ReactionFormButtons b = form().buttons();
    addHead_->setEnabled(b.AddHead);
    addTail_->setEnabled(b.AddTail);
    newRecord_->setEnabled(b.NewRecord);
    addQnt_->setEnabled(b.AddQuantity);
    newQnt_->setEnabled(b.NewQuantityRecord);
}

void TRctDlg::refillQuantities()
{
    QComboBox* q = box(RctBox::Qnt);
    // The quantity box gets the chosen type's quantities, and both quantity boxes are cleared
    // because an earlier choice may no longer fit the type.
    SetItems(q, types_->quantities());
    q->setEditText({});
    box(RctBox::QntSF9)->setEditText({});
    updateButtons();
}

void TRctDlg::search(RctBox b)
{
    const QString result = SearchSubfield(context_.store, context_.messages, b, this);
    // A cancelled search returns empty text, which leaves the box as it was.
    if (!result.isEmpty())
        box(b)->setEditText(result);
    updateButtons();
}

void TRctDlg::examples()
{
    const exfor::ReactionForm r = form();
    // The example search gets the codes of SF1 to SF4 and of the quantity, in that order.
    TSrchRctDlg d(context_.store, { r.code(RctBox::SF1), r.code(RctBox::SF2), r.code(RctBox::SF3), r.code(RctBox::SF4), r.code(RctBox::Qnt) },
        frame_, this);
    d.exec();
}

void TRctDlg::help()
{
    const exfor::ReactionForm r = form();
    const std::string sf6 = r.code(RctBox::SF6), sf7 = r.code(RctBox::SF7), sf8 = r.code(RctBox::SF8);
    // A picture exists only for SF6 and SF8 given with SF7 empty; with SF6 "A" and SF8 "B", the
    // file looked for is Pictures/SF68/A,,B.jpg.
    if (!sf6.empty() && sf7.empty() && !sf8.empty()) {
        // The pictures are installed with the program; a dictionary updated
        // by the user moves the code lists, not them.
        const QString name = QStringLiteral("Pictures/SF68/") + FromCp1251(sf6 + ",," + sf8 + ".jpg");
        QString path = ReactionFilesFolder() + name;
        // The reaction files folder is tried first, then DataFolder.
        if (!QFileInfo::exists(path))
            path = DataFolder() + name;
        if (QFileInfo::exists(path)) {
            QDialog d(this);
            d.setObjectName(QStringLiteral("RctHlpDlg"));
            d.setWindowTitle(QStringLiteral("Reaction Help"));
            auto* l = new QVBoxLayout(&d);
            auto* picture = new QLabel;
            // Scaled to fit within 800 by 600, keeping its aspect ratio.
            picture->setPixmap(QPixmap(path).scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            l->addWidget(picture);
            auto* ok = Button(QStringLiteral("OK"), QStringLiteral("OKBtn"));
            connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
            l->addWidget(ok, 0, Qt::AlignRight);
            d.exec();
            return;
        }
    }
    // Reached for every other subfield combination and whenever no picture file is found.
    context_.messages.inform("There is no help on this reaction type");
}

std::vector<std::string> TRctDlg::lines() const { return frame_->lines(); }

// Unlike the detector dialogs, the answer comes from the Use check box, not from a rules object.
bool TRctDlg::pointerMode() const { return use_->isChecked(); }

void RegisterReactionDialogs(KeywordLauncher& launcher)
{
    // REACTION is registered first, then the detector and decay dialogs through their own register
    // functions.
    launcher.add("REACTION", [](KeywordDialogContext& context, QWidget* parent) -> std::unique_ptr<KeywordDialog> {
        return std::make_unique<TRctDlg>(context, parent);
    });
    RegisterDetectorDialogs(launcher);
    RegisterDecayDialogs(launcher);
}

} // namespace app
