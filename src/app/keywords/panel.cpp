/*
 * Lays out the panel shared by the keyword dialogs. On the left is a group of four radio buttons
 * choosing where the keyword text goes. On the right are the caret's position and the OK, Cancel,
 * Help and EXFOR-Help buttons, whose clicks become the panel's signals. Radio button ids 0 to 3
 * are cast directly to exfor::InsertOption, so the options table's order must match that enum.
 * Edit mode hides the group, and insertOption() then reports ReplaceBlock whatever is checked.
 */
#include "app/keywords/panel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

TPnl::TPnl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pnl"));
    auto* layout = new QHBoxLayout(this);
    group_ = new QGroupBox(QStringLiteral("Keyword Input Option"));
    group_->setObjectName(QStringLiteral("RgGrp"));
    auto* gl = new QVBoxLayout(group_);
    buttons_ = new QButtonGroup(this);
    const std::pair<const char*, const char*> options[] = { { "CrBtn", "Cursor Position" }, { "EndBtn", "End of File" },
        { "CrSbBtn", "Current SUBENTRY" }, { "Sb1Btn", "SUBENTRY-001" } };
    int id = 0;
    for (const auto& [name, caption] : options) {
        auto* b = new QRadioButton(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        buttons_->addButton(b, id++);
        gl->addWidget(b);
    }
    layout->addWidget(group_);
    auto* right = new QVBoxLayout;
    auto* position = new QHBoxLayout;
    crLbl_ = new QLabel(QStringLiteral("Current Position: "));
    crLbl_->setObjectName(QStringLiteral("CrLbl"));
    posLbl_ = new QLabel;
    posLbl_->setObjectName(QStringLiteral("PosLbl"));
    position->addWidget(crLbl_);
    position->addWidget(posLbl_, 1);
    right->addLayout(position);
    right->addStretch();
    auto* row = new QHBoxLayout;
    const std::pair<const char*, const char*> captions[] = { { "OKBtn", "OK" }, { "CnclBtn", "Cancel" }, { "HlpBtn", "Help" },
        { "ExfHlpBtn", "EXFOR-Help" } };
    std::vector<QPushButton*> made;
    for (const auto& [name, caption] : captions) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        made.push_back(b);
    }
    // made follows the captions table's order (0 OK, 1 Cancel, 2 Help, 3 EXFOR-Help), and the
    // connections below depend on that order.
    made[0]->setDefault(true);
    right->addLayout(row);
    layout->addLayout(right, 1);
    connect(made[0], &QPushButton::clicked, this, &TPnl::okClicked);
    connect(made[1], &QPushButton::clicked, this, &TPnl::cancelClicked);
    // The topics are read at click time, so setTopics may be called any time after construction.
    connect(made[2], &QPushButton::clicked, this, [this] { emit helpRequested(helpPage_); });
    connect(made[3], &QPushButton::clicked, this, [this] { emit lexforRequested(lexforTopic_); });
    // Starting with an empty position hides the "Current Position: " label.
    setPosition({});
}

void TPnl::setInsertOptions(const exfor::InsertOptions& o)
{
    // A default whose button is disabled stays checked: the composer takes it as it is.
    buttons_->button(static_cast<int>(o.Option))->setChecked(true);
    buttons_->button(0)->setEnabled(o.CursorPosition);
    buttons_->button(1)->setEnabled(o.EndOfFile);
    buttons_->button(2)->setEnabled(o.CurrentSubentry);
    buttons_->button(3)->setEnabled(o.Subentry001);
}

exfor::InsertOption TPnl::insertOption() const
{
    if (editMode_)
        return exfor::InsertOption::ReplaceBlock;
    const int id = buttons_->checkedId();
    // With no button checked, checkedId() is -1 and the cursor position is taken.
    return id < 0 ? exfor::InsertOption::CursorPosition : static_cast<exfor::InsertOption>(id);
}

void TPnl::setEditMode()
{
    editMode_ = true;
    group_->hide();
}

void TPnl::setTopics(const QString& helpPage, const QString& lexforTopic)
{
    helpPage_ = helpPage;
    lexforTopic_ = lexforTopic;
}

void TPnl::setPosition(const QString& position)
{
    posLbl_->setText(position);
    crLbl_->setVisible(!position.isEmpty());
}

} // namespace app
