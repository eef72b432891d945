/*
 * Implements exfor::Messages with modal Qt message boxes and a radio-button choice dialog, all
 * parented to parent_, which setParent can change later. Each box gets an object name so it can be
 * found by name. Every method blocks until its box is closed.
 */
#include "app/ui/qtmessages.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Converts with the byte count, so the whole string is converted even if it holds NUL bytes.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

exfor::Answer QtMessages::confirm(const std::string& text, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), Q(text),
        withCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) : (QMessageBox::Yes | QMessageBox::No), parent_);
    box.setObjectName(QStringLiteral("ConfirmDlg"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return exfor::Answer::Yes;
    case QMessageBox::No:
        return exfor::Answer::No;
    // Any result other than Yes or No counts as Cancel when Cancel was offered, and as No
    // otherwise.
    default:
        return withCancel ? exfor::Answer::Cancel : exfor::Answer::No;
    }
}

void QtMessages::error(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), Q(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("ErrorDlg"));
    box.exec();
}

void QtMessages::inform(const std::string& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), Q(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("InformDlg"));
    box.exec();
}

void QtMessages::warn(const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Q(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("WarningDlg"));
    box.exec();
}

int QtMessages::choose(const Choice& choice)
{
    // Shows the message above a group of radio buttons whose ids are the option indexes.
    QDialog dialog(parent_);
    dialog.setWindowTitle(Q(choice.caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Q(choice.message)));
    auto* group = new QGroupBox(Q(choice.group));
    auto* groupLayout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(&dialog);
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
        auto* b = new QRadioButton(Q(choice.options[i]));
        // Only the button at choice.selected starts checked. A value out of range leaves none
        // checked.
        b->setChecked(static_cast<int>(i) == choice.selected);
        buttons->addButton(b, static_cast<int>(i));
        groupLayout->addWidget(b);
    }
    layout->addWidget(group);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(box);
    // OK returns the index of the checked option, or -1 if none is checked; Cancel always returns
    // -1.
    return dialog.exec() == QDialog::Accepted ? buttons->checkedId() : -1;
}

} // namespace app
