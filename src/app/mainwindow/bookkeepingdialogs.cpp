/*
 * Builds two small modal dialogs whose callers read the result after exec. The first takes an
 * entry number in a masked box plus a 'C' flag. The second shows the given subentry names as a
 * list of checkboxes and reports which rows were checked. Both end with the shared OK/Cancel
 * buttons.
 */
#include "app/mainwindow/bookkeepingdialogs.h"

#include "app/ui/dialogbuttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace app {

AddEntryDialog::AddEntryDialog(const QString& number, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add ENTRY and ENDENTRY"));
    setObjectName(QStringLiteral("AddEntryDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("EntryNumberEdt"));
    // One letter or digit and four digits, as the Entry Number box.
    number_->setInputMask(QStringLiteral(">N9999;_"));
    // The given number is set after the mask, so it is fitted to the mask's positions.
    number_->setText(number);
    form->addRow(QStringLiteral("ENTRY Number"), number_);
    flag_ = new QCheckBox(QStringLiteral("'C' in the 11th Position"));
    flag_->setObjectName(QStringLiteral("FlagChBx"));
    form->addRow(flag_);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
}

QString AddEntryDialog::number() const { return number_->text(); }
bool AddEntryDialog::flagC() const { return flag_->isChecked(); }

SubentrySelectionDialog::SubentrySelectionDialog(const QString& caption, const QStringList& subentries, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("SubentrySelectionDlg"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("SubentryLst"));
    list_->setAccessibleName(QStringLiteral("Subentries"));
    for (const QString& s : subentries) {
        auto* item = new QListWidgetItem(s, list_);
        // Without ItemIsUserCheckable the checkbox would be shown but the user could not toggle
        // it.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list_);
    layout->addWidget(OkCancelButtons(this));
}

std::vector<int> SubentrySelectionDialog::checked() const
{
    std::vector<int> rows;
    // Rows come back in ascending order, and the vector is empty when nothing is checked.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    return rows;
}

void SubentrySelectionDialog::setChecked(int row, bool on)
{
    // QListWidget gives a null item for a row out of range, so such a call does nothing.
    if (QListWidgetItem* item = list_->item(row))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace app
