#pragma once
// "Find Text" (TSrchDlg): finds a code of one dictionary table by a piece of
// its text. The caller gives the store, the table and an initial text, runs
// exec() and takes selectedName(): the display name of the chosen record,
// empty on Cancel. Whichever way it closes, the table shows its full filtered
// list again.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/dictionaries/findtext.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app {

class DictionaryTableModel;

class TSrchDlg : public QDialog {
    Q_OBJECT
public:
    TSrchDlg(exfor::TDtMd& store, exfor::DictTable& table, const QString& initialText, exfor::Messages& messages,
        QWidget* parent = nullptr);

    QString selectedName() const { return selected_; }

public slots:
    void find();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows();
    exfor::FindTextRules rules_;
    QLineEdit* text_;
    QPushButton* find_;
    QTableView* grid_;
    DictionaryTableModel* model_;
    QPushButton* select_;
    bool activated_ = false;
    QString selected_;
};

} // namespace app
