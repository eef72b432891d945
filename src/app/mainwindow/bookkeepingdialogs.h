#pragma once
// The small dialogs of the entry bookkeeping: "Add ENTRY and ENDENTRY" and
// the check list of subentries for the alteration flags and the A code.
#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace app {

class AddEntryDialog : public QDialog {
    Q_OBJECT
public:
    AddEntryDialog(const QString& number, QWidget* parent = nullptr);
    QString number() const;
    bool flagC() const;

private:
    QLineEdit* number_;
    QCheckBox* flag_;
};

// A check list of the subentries' N1, none checked; gives back the indices checked.
class SubentrySelectionDialog : public QDialog {
    Q_OBJECT
public:
    SubentrySelectionDialog(const QString& caption, const QStringList& subentries, QWidget* parent = nullptr);
    std::vector<int> checked() const;
    void setChecked(int row, bool on);

private:
    QListWidget* list_;
};

} // namespace app
