/*
 * Builds the "New EXFOR File" dialog, which collects an entry number, a subentry count, the first
 * subentry's BIB keywords and COMMON size, and the keywords and COMMON/DATA sizes of each later
 * subentry. Every later subentry shares one set of widgets under a tab bar. slots_ keeps one
 * SubentryPattern per tab: switching tabs first stores the widgets into the tab being left, then
 * loads the new tab's slot. pattern() stores the visible tab the same way and then copies the
 * first count-1 slots. Unchecking an obligatory keyword only posts a warning through messages_.
 */
#include "app/creation/newexfdialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// Number of SubentryPattern values kept in slots_; pattern() copies count_->value()-1 of them, so
// the spin box maximum minus one must not exceed this.
constexpr int kSlots = 30;

// Check boxes in a grid of the given columns; the names are their captions.
template <std::size_t N>
QGroupBox* KeywordGroup(const QString& title, const std::array<std::string_view, N>& names, std::vector<QCheckBox*>& boxes, int columns)
{
    auto* group = new QGroupBox(title);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The string_view is not null-terminated, so its size is passed explicitly.
        auto* box = new QCheckBox(QString::fromLatin1(names[i].data(), static_cast<int>(names[i].size())));
        box->setObjectName(QStringLiteral("Kw_") + box->text());
        boxes.push_back(box);
        // Fills the grid row by row: with 4 columns, box index 5 goes to row 1, column 1.
        grid->addWidget(box, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    return group;
}

// Returns the captions of the checked boxes, in the order of the boxes vector.
std::vector<std::string> Checked(const std::vector<QCheckBox*>& boxes)
{
    std::vector<std::string> out;
    for (QCheckBox* b : boxes)
        if (b->isChecked())
            out.push_back(b->text().toStdString());
    return out;
}

// Checks a box exactly when its caption is in the list; listed names with no matching box are
// ignored.
void Check(const std::vector<QCheckBox*>& boxes, const std::vector<std::string>& checked)
{
    for (QCheckBox* b : boxes) {
        const QSignalBlocker quiet(b); // loading a slot is no user's unchecking
        b->setChecked(std::find(checked.begin(), checked.end(), b->text().toStdString()) != checked.end());
    }
}

} // namespace

TExfNewDlg::TExfNewDlg(exfor::Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages)
{
    setWindowTitle(QStringLiteral("New EXFOR File"));
    setObjectName(QStringLiteral("ExfNewDlg"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFormLayout;
    entry_ = new QLineEdit;
    entry_->setObjectName(QStringLiteral("EntrEdt"));
    top->addRow(QStringLiteral("ENTRY :"), entry_);
    count_ = new QSpinBox;
    count_->setObjectName(QStringLiteral("SubQntEdt"));
    count_->setRange(exfor::kMinPatternSubentries, exfor::kMaxPatternSubentries);
    top->addRow(QStringLiteral("Number of Subentries : "), count_);
    layout->addLayout(top);

    auto* first = new QGroupBox(QStringLiteral("SUBENTRY 1 Contents"));
    auto* fl = new QHBoxLayout(first);
    fl->addWidget(KeywordGroup(QStringLiteral("BIB Section"), exfor::kFirstSubentryKeywords, firstKeywords_, 4), 3);
    fl->addWidget(SectionGroup(QStringLiteral("COMMON Section"), firstCommon_, false), 1);
    layout->addWidget(first);
    // Handlers are attached before Check runs, but Check blocks signals, so loading the defaults
    // raises no warning.
    for (QCheckBox* b : firstKeywords_)
        Obligatory(b, true);
    // A default-constructed EntryPattern supplies the initial first-subentry keyword choice.
    Check(firstKeywords_, exfor::EntryPattern().FirstKeywords);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("SbTab"));
    layout->addWidget(tabs_);
    // This single set of widgets shows whichever subentry tab is current; its contents live in
    // slots_.
    auto* slot = new QWidget;
    auto* sl = new QHBoxLayout(slot);
    sl->addWidget(KeywordGroup(QStringLiteral("BIB section"), exfor::kSubentryKeywords, keywords_, 3), 3);
    sl->addWidget(SectionGroup(QStringLiteral("COMMON Section"), common_, false), 1);
    sl->addWidget(SectionGroup(QStringLiteral("DATA Section"), data_, true), 1);
    layout->addWidget(slot);
    for (QCheckBox* b : keywords_)
        Obligatory(b, false);

    auto* buttons = new QHBoxLayout;
    create_ = new QPushButton(QStringLiteral("CREATE"));
    create_->setObjectName(QStringLiteral("OkBtn"));
    create_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* help = new QPushButton(QStringLiteral("Help"));
    buttons->addStretch();
    buttons->addWidget(create_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    // Must come before the final setSubentryCount call, because adding the first tab makes it
    // current and the currentChanged handler then reads slots_.
    slots_.assign(kSlots, exfor::DefaultSubentryPattern());
    connect(entry_, &QLineEdit::textChanged, this, [this](const QString& t) { create_->setEnabled(exfor::CanCreate(t.toStdString())); });
    connect(entry_, &QLineEdit::editingFinished, this, [this] { entry_->setText(entry_->text().toUpper()); });
    // setSubentryCount only writes back to count_ when the value differs, so this connection does
    // not loop.
    connect(count_, &QSpinBox::valueChanged, this, &TExfNewDlg::setSubentryCount);
    // Storing must come first: loading the new tab first would overwrite the widgets before the
    // old tab's edits were saved. On the first tab shown_ is -1, so storeSlot does nothing.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        storeSlot(shown_);
        showSlot(tab);
    });
    connect(create_, &QPushButton::clicked, this, &TExfNewDlg::create);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // After Cancel, entry() returns an empty string.
        entry_->clear();
        reject();
    });
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(QStringLiteral("creating.html")); });
    // textChanged is not emitted for the initial empty text, so CREATE starts disabled until the
    // typed entry passes CanCreate.
    create_->setEnabled(false);
    setSubentryCount(count_->value());
}

QGroupBox* TExfNewDlg::SectionGroup(const QString& title, SectionBoxes& boxes, bool withRows)
{
    auto* group = new QGroupBox(title);
    auto* form = new QFormLayout(group);
    boxes.active = new QCheckBox(QStringLiteral("Active"));
    boxes.active->setAccessibleName(title + QStringLiteral(" active"));
    form->addRow(boxes.active);
    boxes.columns = new QSpinBox;
    boxes.columns->setRange(1, 18);
    boxes.columns->setAccessibleName(title + QStringLiteral(" columns"));
    form->addRow(QStringLiteral("Column Number :"), boxes.columns);
    if (withRows) {
        boxes.rows = new QSpinBox;
        boxes.rows->setRange(1, 50);
        boxes.rows->setAccessibleName(title + QStringLiteral(" rows"));
        form->addRow(QStringLiteral("Row Number :"), boxes.rows);
    }
    // Copies the three pointers, with rows already set or null, so the handler does not depend on
    // the SectionBoxes object itself.
    auto follow = [boxes](bool on) {
        boxes.columns->setEnabled(on);
        if (boxes.rows)
            boxes.rows->setEnabled(on);
    };
    // Uses group as the context object, so the connection ends when the group is destroyed.
    connect(boxes.active, &QCheckBox::toggled, group, follow);
    // Matches the initially unchecked Active box: the size spin boxes start disabled.
    follow(false);
    return group;
}

exfor::SectionSize TExfNewDlg::Read(const SectionBoxes& b)
{
    // Sections without a rows spin box, such as COMMON, always report 1 row.
    return { b.active->isChecked(), b.columns->value(), b.rows ? b.rows->value() : 1 };
}

void TExfNewDlg::Show(SectionBoxes& b, const exfor::SectionSize& s)
{
    // setChecked emits toggled when the state changes, so the spin boxes' enabled state follows
    // the loaded Active flag.
    b.active->setChecked(s.Active);
    b.columns->setValue(s.Columns);
    if (b.rows)
        b.rows->setValue(s.Rows);
}

// Unchecking a keyword the file must have is warned about; the box stays unchecked.
void TExfNewDlg::Obligatory(QCheckBox* box, bool firstSubentry)
{
    // Only keywords that are obligatory for this kind of subentry get the warning handler.
    if (!exfor::IsObligatoryKeyword(box->text().toStdString(), firstSubentry))
        return;
    connect(box, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            messages_.warn(exfor::kObligatory);
    });
}

void TExfNewDlg::setSubentryCount(int count)
{
    // Clamps to the pattern limits and echoes the clamped value into the spin box. The while loops
    // then keep exactly count-1 tabs.
    count = std::clamp(count, exfor::kMinPatternSubentries, exfor::kMaxPatternSubentries);
    if (count_->value() != count)
        count_->setValue(count);
    // One tab for each subentry after the first: "SUBENTRY 2", "SUBENTRY 3" ...
    while (tabs_->count() < count - 1)
        tabs_->addTab(QStringLiteral("SUBENTRY %1").arg(tabs_->count() + 2));
    // Removes trailing tabs only. Their slots keep their data, so raising the count again brings
    // back the earlier settings.
    while (tabs_->count() > count - 1)
        tabs_->removeTab(tabs_->count() - 1);
}

void TExfNewDlg::storeSlot(int tab)
{
    // Ignores shown_ == -1 (nothing shown yet) and any index past slots_.
    if (tab < 0 || tab >= static_cast<int>(slots_.size()))
        return;
    exfor::SubentryPattern& s = slots_[static_cast<std::size_t>(tab)];
    s.Keywords = Checked(keywords_);
    s.Common = Read(common_);
    s.Data = Read(data_);
}

void TExfNewDlg::showSlot(int tab)
{
    // Records the tab even when it is out of range, so a later storeSlot on it also returns early.
    shown_ = tab;
    if (tab < 0 || tab >= static_cast<int>(slots_.size()))
        return;
    const exfor::SubentryPattern& s = slots_[static_cast<std::size_t>(tab)];
    Check(keywords_, s.Keywords);
    Show(common_, s.Common);
    Show(data_, s.Data);
}

exfor::EntryPattern TExfNewDlg::pattern()
{
    // Saves the visible tab first, so edits not yet stored by a tab switch are included.
    storeSlot(shown_);
    exfor::EntryPattern p;
    p.Entry = entry_->text().toUpper().toStdString();
    p.FirstKeywords = Checked(firstKeywords_);
    p.FirstCommon = Read(firstCommon_);
    // The first count-1 slots become subentries 2 onward: with a count of 3, slots 0 and 1 are
    // copied.
    p.Subentries.assign(slots_.begin(), slots_.begin() + (count_->value() - 1));
    return p;
}

QString TExfNewDlg::entry() const { return entry_->text().toUpper(); }

void TExfNewDlg::create()
{
    // Whitespace-only text counts as empty. The warning is shown and the dialog stays open.
    if (entry_->text().trimmed().isEmpty()) {
        messages_.warn(exfor::kNoAccessionNumber);
        return;
    }
    entry_->setText(entry_->text().toUpper());
    // Keeps the visible tab's edits in its slot before closing, for a later pattern() call.
    storeSlot(shown_);
    accept();
}

} // namespace app
