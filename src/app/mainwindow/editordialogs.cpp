/*
 * Builds the editor's modal dialogs: find or replace, go to a line, editor options and toolbar
 * customisation. Each is filled from the values passed to its constructor. After exec the caller
 * reads it back through getters, or for the editor options through apply(), which writes into a
 * Settings. A font chosen in the options dialog goes out at once through fontChosen rather than
 * through apply(). A helper stacks two radio buttons in a titled group, and the shared group
 * parent makes each pair mutually exclusive.
 */
#include "app/mainwindow/editordialogs.h"

#include "app/ui/dialogbuttons.h"

#include "exfor/base/lineends.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// Radio buttons are exclusive among siblings, so putting both under g means that checking one
// unchecks the other.
QGroupBox* Pair(const QString& title, QRadioButton* a, QRadioButton* b)
{
    auto* g = new QGroupBox(title);
    auto* l = new QVBoxLayout(g);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}

} // namespace

// One form serves both Find and Replace: replace adds the replacement box and a Replace All
// button, and changes the title, captions and object name.
FindDialog::FindDialog(const QString& text, const exfor::SearchOptions& o, bool replace, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(replace ? QStringLiteral("Replace Text") : QStringLiteral("Find"));
    setObjectName(replace ? QStringLiteral("ReplaceDlg") : QStringLiteral("FindDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    text_ = new QLineEdit(text);
    text_->setObjectName(QStringLiteral("TextEdt"));
    form->addRow(replace ? QStringLiteral("Text to find:") : QStringLiteral("Search Text"), text_);
    if (replace) {
        replacement_ = new QLineEdit;
        replacement_->setObjectName(QStringLiteral("ReplaceEdt"));
        form->addRow(QStringLiteral("Replace with:"), replacement_);
    }
    layout->addLayout(form);
    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* ol = new QVBoxLayout(options);
    matchCase_ = new QCheckBox(QStringLiteral("Match Case"));
    wholeWord_ = new QCheckBox(replace ? QStringLiteral("Whole Word") : QStringLiteral("Match Whole Words Only"));
    global_ = new QCheckBox(replace ? QStringLiteral("Global") : QStringLiteral("Global Search"));
    matchCase_->setChecked(o.matchCase);
    wholeWord_->setChecked(o.wholeWord);
    global_->setChecked(o.global);
    ol->addWidget(matchCase_);
    ol->addWidget(wholeWord_);
    ol->addWidget(global_);
    down_ = new QRadioButton(QStringLiteral("Down"));
    auto* up = new QRadioButton(QStringLiteral("Up"));
    (o.down ? down_ : up)->setChecked(true);
    auto* cursor = new QRadioButton(QStringLiteral("From cursor"));
    entireScope_ = new QRadioButton(QStringLiteral("Entire scope"));
    entireScope_->setObjectName(QStringLiteral("EntireScopeRb"));
    (o.entireScope ? entireScope_ : cursor)->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(options);
    row->addWidget(Pair(QStringLiteral("Direction"), down_, up));
    row->addWidget(Pair(QStringLiteral("Origin"), cursor, entireScope_));
    layout->addLayout(row);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    if (replace) {
        // Every occurrence at once, without a question for each.
        QPushButton* all = buttons->addButton(QStringLiteral("Replace All"), QDialogButtonBox::ActionRole);
        all->setObjectName(QStringLiteral("ReplaceAllBtn"));
        // replaceAll_ is set before accept, so a caller that sees Accepted can tell Replace All
        // from OK.
        connect(all, &QPushButton::clicked, this, [this] {
            replaceAll_ = true;
            accept();
        });
    }
    layout->addWidget(buttons);
}

QString FindDialog::text() const { return text_->text(); }
// When replace was false no replacement box was made, and a null replacement_ gives an empty
// string.
QString FindDialog::replacement() const { return replacement_ ? replacement_->text() : QString(); }

GoToLineDialog::GoToLineDialog(int current, int lineCount, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Go to Line"));
    setObjectName(QStringLiteral("GoToLineDlg"));
    auto* layout = new QFormLayout(this);
    line_ = new QSpinBox(this);
    line_->setObjectName(QStringLiteral("LineSpn"));
    // The range never shrinks below 1..1, so an empty document still gets a usable box; current is
    // clamped into the range, so current 50 with 30 lines shows 30.
    line_->setRange(1, std::max(lineCount, 1));
    line_->setValue(std::clamp(current, 1, std::max(lineCount, 1)));
    line_->setAccessibleName(QStringLiteral("Line number"));
    // With the number already selected, typing replaces it instead of appending to it.
    line_->selectAll();
    layout->addRow(QStringLiteral("Line number (1-%1):").arg(std::max(lineCount, 1)), line_);
    layout->addRow(OkCancelButtons(this));
}

int GoToLineDialog::line() const { return line_->value(); }

// Up and From cursor are not stored separately: they are read as down_ and entireScope_ being
// unchecked.
exfor::SearchOptions FindDialog::options() const
{
    exfor::SearchOptions o;
    o.down = down_->isChecked();
    o.matchCase = matchCase_->isChecked();
    o.wholeWord = wholeWord_->isChecked();
    o.global = global_->isChecked();
    o.entireScope = entireScope_->isChecked();
    return o;
}

// family_ and size_ hold the font shown until a new one is chosen; apply() does not write them
// into the Settings.
EditorOptionsDialog::EditorOptionsDialog(const exfor::Settings& s, QWidget* parent)
    : QDialog(parent), family_(QString::fromStdString(s.FontName)), size_(s.FontSize)
{
    setWindowTitle(QStringLiteral("Editor Options"));
    setObjectName(QStringLiteral("EditorOptionsDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* fontBox = new QGroupBox(QStringLiteral("Editor Font"));
    auto* fl = new QHBoxLayout(fontBox);
    fontLabel_ = new QLabel(QStringLiteral("%1, %2").arg(family_).arg(size_));
    fontLabel_->setObjectName(QStringLiteral("FontLbl"));
    auto* change = new QPushButton(QStringLiteral("Change Font"));
    change->setObjectName(QStringLiteral("FontBtn"));
    fl->addWidget(fontLabel_, 1);
    fl->addWidget(change);
    connect(change, &QPushButton::clicked, this, &EditorOptionsDialog::changeFont);
    layout->addWidget(fontBox);
    auto* byCharge = new QRadioButton(QStringLiteral("By Charge"));
    byName_ = new QRadioButton(QStringLiteral("By Name"));
    (s.ElementSort == 1 ? byName_ : byCharge)->setChecked(true);
    layout->addWidget(Pair(QStringLiteral("Isotope and Compound Sort Type"), byCharge, byName_));
    auto* dict = new QGroupBox(QStringLiteral("Dictionary Options"));
    auto* dl = new QVBoxLayout(dict);
    extinct_ = new QCheckBox(QStringLiteral("Use Extinct Codes for Searching"));
    obsolete_ = new QCheckBox(QStringLiteral("Use Obsolete Codes for Searching"));
    extinct_->setChecked(s.ExtinctUse);
    obsolete_->setChecked(s.ObsoleteUse);
    dl->addWidget(extinct_);
    dl->addWidget(obsolete_);
    layout->addWidget(dict);
    // The EXFOR manual's pages, shown by Help > EXFOR help.
    auto* help = new QGroupBox(QStringLiteral("EXFOR Help Pages"));
    auto* hl = new QHBoxLayout(help);
    lexfor_ = new QLineEdit(QString::fromStdString(s.LexforFolder));
    lexfor_->setObjectName(QStringLiteral("LexforEdt"));
    lexfor_->setAccessibleName(QStringLiteral("Folder of the LEXFOR pages"));
    lexfor_->setPlaceholderText(QStringLiteral("Folder of the LEXFOR HTML pages"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("LEXFOR pages"), lexfor_->text());
        if (!folder.isEmpty())
            lexfor_->setText(folder);
    });
    hl->addWidget(lexfor_, 1);
    hl->addWidget(browse);
    layout->addWidget(help);
    // Files read keep their own line ends; this is for the files Kestrel creates.
    auto* ends = new QGroupBox(QStringLiteral("Line Ends of New Files"));
    auto* el = new QHBoxLayout(ends);
    lineEnds_ = new QComboBox;
    lineEnds_->setObjectName(QStringLiteral("LineEndsCmb"));
    lineEnds_->setAccessibleName(QStringLiteral("Line ends of new files"));
    lineEnds_->addItems({ QStringLiteral("CR LF"), QStringLiteral("LF"), QStringLiteral("CR") });
    // The stored name is parsed into a line-end value and named again, so the item selected is the
    // one carrying that value's own name among the three.
    lineEnds_->setCurrentText(QString::fromLatin1(exfor::LineEndName(exfor::LineEndNamed(s.NewFileLineEnds))));
    el->addWidget(lineEnds_, 1);
    layout->addWidget(ends);
    // EXIT accepts the dialog; there is no Cancel button, although closing the window still
    // rejects it.
    auto* exit = new QPushButton(QStringLiteral("EXIT"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(exit, 0, Qt::AlignRight);
}

void EditorOptionsDialog::changeFont()
{
    QFontDialog dialog(QFont(family_, size_), this);
    dialog.setObjectName(QStringLiteral("FontDlg"));
    // Only monospaced fonts are listed, which keeps the editors' columns and the column guide in
    // line.
    dialog.setOption(QFontDialog::MonospacedFonts);
    // Cancelling leaves family_, size_ and the label unchanged and emits nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QFont f = dialog.selectedFont();
    family_ = f.family();
    size_ = f.pointSize();
    fontLabel_->setText(QStringLiteral("%1, %2").arg(family_).arg(size_));
    // The signal goes out as soon as a font is picked, whether or not the options dialog is later
    // accepted.
    emit fontChosen(family_, size_);
}

void EditorOptionsDialog::apply(exfor::Settings& s) const
{
    // The folder is stored trimmed of surrounding spaces, so a field of blanks stores an empty
    // string.
    s.LexforFolder = lexfor_->text().trimmed().toStdString();
    s.ElementSort = byName_->isChecked() ? 1 : 0;
    s.ExtinctUse = extinct_->isChecked();
    s.ObsoleteUse = obsolete_->isChecked();
    // The combo box's text itself is stored, e.g. "CR LF", which the constructor reads back
    // through LineEndNamed.
    s.NewFileLineEnds = lineEnds_->currentText().toStdString();
}

CustomiseDialog::CustomiseDialog(const std::array<bool, exfor::kShowButtonCount>& shown, const std::array<bool, 3>& bars,
    QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Customise"));
    setObjectName(QStringLiteral("CustomiseDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    auto* barsPage = new QWidget;
    auto* bl = new QVBoxLayout(barsPage);
    const char* captions[] = { "First Line of Keywords", "Second Line of Keywords", "Third Line Of Sections" };
    // Each toolbar gets one checkbox, with its caption taken by the same index from captions.
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        bars_[i] = new QCheckBox(QString::fromLatin1(captions[i]));
        bars_[i]->setChecked(bars[i]);
        bl->addWidget(bars_[i]);
    }
    bl->addStretch();
    pages->addTab(barsPage, QStringLiteral("Toolbars"));
    auto* buttonsPage = new QWidget;
    auto* grid = new QGridLayout(buttonsPage);
    for (int i = 0; i < exfor::kShowButtonCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(exfor::kShowButtons[static_cast<std::size_t>(i)].ListCaption));
        box->setChecked(shown[static_cast<std::size_t>(i)]);
        boxes_.push_back(box);
        // The boxes fill twelve rows per column: box i goes to row i % 12 and column i / 12, so
        // box 13 sits at row 1, column 1.
        grid->addWidget(box, i % 12, i / 12);
    }
    pages->addTab(buttonsPage, QStringLiteral("Keyword Buttons"));
    layout->addWidget(pages);
    auto* buttons = OkCancelButtons(this);
    // A ResetRole button neither accepts nor rejects the dialog, so Default only changes the
    // checkboxes.
    QPushButton* defaults = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("DefaultBtn"));
    connect(defaults, &QPushButton::clicked, this, &CustomiseDialog::setDefaults);
    layout->addWidget(buttons);
}

// Default shows everything: every keyword button and every toolbar is checked.
void CustomiseDialog::setDefaults()
{
    for (QCheckBox* b : boxes_)
        b->setChecked(true);
    for (QCheckBox* b : bars_)
        b->setChecked(true);
}

std::array<bool, exfor::kShowButtonCount> CustomiseDialog::shown() const
{
    // The array starts all false; boxes_ was filled in index order, so s[i] matches
    // kShowButtons[i].
    std::array<bool, exfor::kShowButtonCount> s {};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        s[i] = boxes_[i]->isChecked();
    return s;
}

std::array<bool, 3> CustomiseDialog::bars() const
{
    std::array<bool, 3> b {};
    for (std::size_t i = 0; i < bars_.size(); ++i)
        b[i] = bars_[i]->isChecked();
    return b;
}

} // namespace app
