/*
 * Builds the editable nuclide combo box from a NuclideFieldRules. The rules' names are converted
 * from Windows-1251 to UTF-8 and fill a string-list model, and code() turns the box's text back
 * into a code through the same rules. The first constructor builds the rules from a store and
 * element sort, then delegates to the second.
 */
#include "app/keywords/nuclidefield.h"

#include "exfor/base/codepage.h"

#include <QCompleter>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>

namespace app {

NuclideField::NuclideField(exfor::TDtMd& store, int elementSort, Search search, QWidget* parent)
    : NuclideField(exfor::NuclideFieldRules(store, elementSort), std::move(search), parent)
{
}

NuclideField::NuclideField(exfor::NuclideFieldRules rules, Search search, QWidget* parent)
    : QComboBox(parent), rules_(std::move(rules)), search_(std::move(search))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    QStringList names;
    names.reserve(static_cast<qsizetype>(rules_.names().size()));
    for (const std::string& n : rules_.names())
        names << QString::fromStdString(exfor::Cp1251ToUtf8(n));
    // The blocker keeps the model swap and the reset to no selection from emitting change signals.
    const QSignalBlocker quiet(this);
    setModel(new QStringListModel(names, this)); // quicker than one item per nuclide
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    // No nuclide is preselected: the index is -1 and the edit text is empty.
    setCurrentIndex(-1);
    clearEditText();
}

std::string NuclideField::code() const { return rules_.TakeCode(exfor::Utf8ToCp1251(currentText().toStdString())); }

void NuclideField::search()
{
    const QString picked = search_ ? search_(this) : QString();
    if (!picked.isEmpty())
        setEditText(picked);
}

} // namespace app
