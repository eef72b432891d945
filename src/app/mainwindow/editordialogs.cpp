#include "app/mainwindow/editordialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

namespace {

QDialogButtonBox* OkCancel(QDialog* d)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

QGroupBox* Pair(const QString& title, QRadioButton* a, QRadioButton* b)
{
    auto* g = new QGroupBox(title);
    auto* l = new QVBoxLayout(g);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}

} // namespace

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
    (o.entireScope ? entireScope_ : cursor)->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(options);
    row->addWidget(Pair(QStringLiteral("Direction"), down_, up));
    row->addWidget(Pair(QStringLiteral("Origin"), cursor, entireScope_));
    layout->addLayout(row);
    layout->addWidget(OkCancel(this));
}

QString FindDialog::text() const { return text_->text(); }
QString FindDialog::replacement() const { return replacement_ ? replacement_->text() : QString(); }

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

CaseFormatDialog::CaseFormatDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Case Format"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Format Selection"));
    auto* gl = new QVBoxLayout(g);
    group_ = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : { "As in sentence.", "all lower-case chars", "ALL UPPER-CASE CHARS", "Start With Upper-Case Chars" }) {
        auto* b = new QRadioButton(QString::fromLatin1(caption));
        group_->addButton(b, id++);
        gl->addWidget(b);
    }
    layout->addWidget(g);
    layout->addWidget(OkCancel(this));
}

int CaseFormatDialog::choice() const { return group_->checkedId(); }

EditorOptionsDialog::EditorOptionsDialog(const exfor::Settings& s, QWidget* parent)
    : QDialog(parent), fontName_(s.FontName), fontSize_(s.FontSize)
{
    setWindowTitle(QStringLiteral("Editor Options"));
    auto* layout = new QVBoxLayout(this);
    auto* fontBox = new QGroupBox(QStringLiteral("Editor Font"));
    auto* fl = new QHBoxLayout(fontBox);
    auto* fontLabel = new QLabel(QStringLiteral("%1, %2").arg(QString::fromStdString(fontName_)).arg(fontSize_));
    auto* change = new QPushButton(QStringLiteral("Change Font"));
    fl->addWidget(fontLabel, 1);
    fl->addWidget(change);
    connect(change, &QPushButton::clicked, this, [this, fontLabel] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, QFont(QString::fromStdString(fontName_), fontSize_), this);
        if (ok) {
            fontName_ = f.family().toStdString();
            fontSize_ = f.pointSize();
            fontLabel->setText(QStringLiteral("%1, %2").arg(f.family()).arg(fontSize_));
        }
    });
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
    auto* exit = new QPushButton(QStringLiteral("EXIT"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(exit, 0, Qt::AlignRight);
}

void EditorOptionsDialog::apply(exfor::Settings& s) const
{
    s.FontName = fontName_;
    s.FontSize = fontSize_;
    s.ElementSort = byName_->isChecked() ? 1 : 0;
    s.ExtinctUse = extinct_->isChecked();
    s.ObsoleteUse = obsolete_->isChecked();
}

CustomiseDialog::CustomiseDialog(const std::array<bool, exfor::kShowButtonCount>& shown, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Customise"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < exfor::kShowButtonCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(exfor::kShowButtons[static_cast<std::size_t>(i)].Caption));
        box->setChecked(shown[static_cast<std::size_t>(i)]);
        boxes_.push_back(box);
        grid->addWidget(box, i % 12, i / 12);
    }
    layout->addLayout(grid);
    auto* buttons = OkCancel(this);
    QPushButton* defaults = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);
    connect(defaults, &QPushButton::clicked, this, [this] {
        const exfor::Settings fresh;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setChecked(fresh.ShowButtons[i]);
    });
    layout->addWidget(buttons);
}

std::array<bool, exfor::kShowButtonCount> CustomiseDialog::shown() const
{
    std::array<bool, exfor::kShowButtonCount> s {};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        s[i] = boxes_[i]->isChecked();
    return s;
}

} // namespace app
