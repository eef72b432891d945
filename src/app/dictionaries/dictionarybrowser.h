#pragma once
// "Dictionary Browser" (TDictBrwDlg): every dictionary of Dictionary950 and
// the codes of the one chosen. It gives back the codes to insert; the window
// inserts them.
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarybrowser.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app {

class DictionaryTableModel;

class TDictBrwDlg : public QDialog {
    Q_OBJECT
public:
    // documentOpen: whether there is a document to insert into.
    TDictBrwDlg(exfor::TDtMd& store, bool documentOpen, QWidget* parent = nullptr);

    // Whether the browsing tables could be opened; the window shows the
    // dialog only then.
    const exfor::Status& opened() const { return opened_; }
    // After "Insert Code": one code or several joined by ","; else empty.
    QString result() const { return result_; }

public slots:
    // Makes row k of "All Dictionaries" the selected one.
    void chooseDictionary(int k);
    void find();
    void insertCode();
    void done(int result) override;

private:
    void showContext();
    exfor::DictionaryBrowserRules rules_;
    exfor::Status opened_;
    QTableView* dictionaries_;
    DictionaryTableModel* dictionaryModel_;
    QTableView* context_;
    DictionaryTableModel* contextModel_;
    QGroupBox* findGroup_;
    QLineEdit* text_;
    QPushButton* insert_;
    QString result_;
};

} // namespace app
