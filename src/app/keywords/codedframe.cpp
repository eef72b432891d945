/*
 * Lets the user pick an entry from an editable dictionary box and write it into the keyword text
 * held by a TTtlFr frame. setKeyword builds a CodedFrameRules object for the keyword and table,
 * fills the box with its names, and chooses between the New Code/Add to String pair and the single
 * Add button. Each button slot copies the frame's text, passes the copy and the box text to the
 * rules, and applies the copy back only when the rules accept it. Before setKeyword runs, rules_
 * is null, so the slots and the text-change handler do nothing.
 */
#include "app/keywords/codedframe.h"

#include "app/dictionaries/findtextdialog.h"

#include "exfor/base/codepage.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// The box holds UTF-8 QStrings while the rules work on CP1251 strings, so every box text passed to
// them goes through this.
std::string BoxText(const QComboBox* box) { return exfor::Utf8ToCp1251(box->currentText().toStdString()); }

} // namespace

TCodFrm::TCodFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages)
{
    setObjectName(QStringLiteral("CodFrm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    box_ = new QComboBox;
    box_->setObjectName(QStringLiteral("CmbBx"));
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setMaxVisibleItems(12);
    box_->setAccessibleName(QStringLiteral("Dictionary code"));
    // Typing finds the entries starting with what was typed.
    box_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    row->addWidget(box_, 1);
    find_ = new QPushButton(QStringLiteral("Search"));
    find_->setObjectName(QStringLiteral("FndBtn"));
    new_ = new QPushButton(QStringLiteral("New Code"));
    new_->setObjectName(QStringLiteral("NewBtn"));
    add_ = new QPushButton(QStringLiteral("Add to String"));
    add_->setObjectName(QStringLiteral("AddBtn"));
    errAdd_ = new QPushButton(QStringLiteral("Add"));
    errAdd_->setObjectName(QStringLiteral("ErrAddBtn"));
    for (QPushButton* b : { find_, new_, add_, errAdd_ })
        row->addWidget(b);
    layout->addLayout(row);
    frame_ = new TTtlFr(messages, this);
    layout->addWidget(frame_, 1);

    connect(box_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (rules_)
            setButtons(rules_->OnTextChanged(exfor::Utf8ToCp1251(t.toStdString())));
    });
    connect(find_, &QPushButton::clicked, this, &TCodFrm::search);
    connect(new_, &QPushButton::clicked, this, &TCodFrm::newCode);
    connect(add_, &QPushButton::clicked, this, &TCodFrm::addToString);
    connect(errAdd_, &QPushButton::clicked, this, &TCodFrm::addErrorCode);
    errAdd_->hide();
}

void TCodFrm::setKeyword(const std::string& keyword, exfor::DictTable& table)
{
    rules_ = std::make_unique<exfor::CodedFrameRules>(store_, table, keyword);
    frame_->setLabel(QString::fromStdString(keyword));
    const bool err = rules_->isErrorAnalysis();
    new_->setVisible(!err);
    add_->setVisible(!err);
    errAdd_->setVisible(err);
    QStringList names;
    for (const std::string& n : rules_->names())
        names << QString::fromStdString(exfor::Cp1251ToUtf8(n));
    names.sort();
    // Without the blocker, clear and addItems would emit currentTextChanged and run OnTextChanged
    // on passing texts; AfterFill sets the buttons once afterwards.
    const QSignalBlocker quiet(box_);
    box_->clear();
    box_->addItems(names);
    box_->setCurrentIndex(-1);
    box_->clearEditText();
    setButtons(rules_->AfterFill());
}

void TCodFrm::setButtons(const exfor::CodedButtons& b)
{
    new_->setEnabled(b.NewCode);
    add_->setEnabled(b.AddToString);
    errAdd_->setEnabled(b.Add);
}

void TCodFrm::added()
{
    box_->setCurrentIndex(-1);
    box_->clearEditText();
    // This comes after the clearing above, whose text-change signal has already asked
    // OnTextChanged, so the default-constructed buttons are the state that stays.
    setButtons({});
}

void TCodFrm::newCode()
{
    // A copy is edited, so a refusal leaves the frame's text and the box entry unchanged for
    // correction.
    exfor::KeywordText t = frame_->text();
    if (rules_ && rules_->NewCode(BoxText(box_), t, messages_)) {
        frame_->apply(t);
        added();
    }
}

void TCodFrm::addToString()
{
    exfor::KeywordText t = frame_->text();
    // The caret tells the rules where in the text the code goes.
    if (rules_ && rules_->AddToString(BoxText(box_), t, frame_->caret(), messages_)) {
        frame_->apply(t);
        added();
    }
}

void TCodFrm::addErrorCode()
{
    exfor::KeywordText t = frame_->text();
    if (rules_ && rules_->AddErrorCode(BoxText(box_), t, messages_)) {
        frame_->apply(t);
        added();
    }
}

void TCodFrm::search()
{
    if (!rules_)
        return;
    const std::string initial = rules_->SearchText(BoxText(box_));
    TSrchDlg dialog(store_, rules_->table(), QString::fromStdString(exfor::Cp1251ToUtf8(initial)), messages_, this);
    // Cancel or an empty choice keeps the typed text; the buttons are recomputed below either way.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedName().isEmpty())
        box_->setEditText(dialog.selectedName());
    setButtons(rules_->OnTextChanged(BoxText(box_)));
}

} // namespace app
