#pragma once
// "New EXFOR File" (TExfNewDlg): the entry number, the number of subentries
// and, for each subentry, its keywords and the size of its COMMON and DATA
// sections. It gives back the pattern; the window creates the file.
#include "exfor/base/messages.h"
#include "exfor/creation/pattern.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace app {

class TExfNewDlg : public QDialog {
    Q_OBJECT
public:
    TExfNewDlg(exfor::Messages& messages, QWidget* parent = nullptr);

    // The settings as shown, the tab in front included.
    exfor::EntryPattern pattern();
    QString entry() const;

signals:
    void helpRequested(const QString& page);

public slots:
    void setSubentryCount(int count);
    void create();

private:
    struct SectionBoxes {
        QCheckBox* active = nullptr;
        QSpinBox* columns = nullptr;
        QSpinBox* rows = nullptr;
    };
    QGroupBox* SectionGroup(const QString& title, SectionBoxes& boxes, bool withRows);
    static exfor::SectionSize Read(const SectionBoxes& b);
    static void Show(SectionBoxes& b, const exfor::SectionSize& s);
    void Obligatory(QCheckBox* box, bool firstSubentry);
    void storeSlot(int tab);
    void showSlot(int tab);

    exfor::Messages& messages_;
    QLineEdit* entry_;
    QSpinBox* count_;
    QPushButton* create_;
    std::vector<QCheckBox*> firstKeywords_;
    SectionBoxes firstCommon_;
    QTabBar* tabs_;
    std::vector<QCheckBox*> keywords_;
    SectionBoxes common_;
    SectionBoxes data_;
    std::vector<exfor::SubentryPattern> slots_;
    int shown_ = -1;
};

} // namespace app
