#pragma once
// The table editors: "Data Table" (TNewDtDlg) with its grid model, the
// heading frame THdFrm, the column title dialog TClmnTitlDlg and the count
// dialogs of the column and row operations; the COMMON frame TComnFrm and
// "Input of Common Data" (TCmnDlg). The rules live in exfor/datatables; these
// widgets only show them and hand the result to the caller.
#include "exfor/base/messages.h"
#include "exfor/datatables/commonframe.h"
#include "exfor/datatables/headingframe.h"
#include "exfor/datatables/sectionwrite.h"
#include "exfor/datatables/tableeditor.h"
#include "exfor/keywords/placement.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace app {

class TPnl;

// The DataTable as a grid: the horizontal header holds heading and unit of
// each column, the vertical header the data row numbers, so that both stay
// in view on long tables. Cells are read from the table on demand.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataTableModel(exfor::DataTableEditor& editor, QObject* parent = nullptr) : QAbstractTableModel(parent), editor_(editor) {}
    void setPrecision(const exfor::PrecisionRecord& precision) { precision_ = precision; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // After an operation changed the table's shape.
    void reload();

signals:
    // A typed value that is not a number or does not fit its field: it is
    // not stored, and the window says so once the cell's editor is closed.
    void valueToCheck(int row, int column, const QString& typed);

private:
    exfor::DataTableEditor& editor_;
    exfor::PrecisionRecord precision_ = exfor::GlobalPrecisionDefault();
};

// THdFrm: heading box, "Search" and unit box.
class THdFrm : public QWidget {
    Q_OBJECT
public:
    THdFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);
    void FillLists();
    void LoadUnitsForHeading();
    QString headingText() const;
    QString unitText() const;
    void setTexts(const QString& heading, const QString& unit);
    void clear();
    exfor::HeadingFrameRules& rules() { return rules_; }

signals:
    void changed();

public slots:
    void search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    exfor::HeadingFrameRules rules_;
    QComboBox* heading_;
    QComboBox* unit_;
};

// "Column Title for Data Table".
class TClmnTitlDlg : public QDialog {
    Q_OBJECT
public:
    TClmnTitlDlg(exfor::TDtMd& store, exfor::Messages& messages, const QString& okCaption, QWidget* parent = nullptr);
    // Rename: the old titles are shown and OK reads "Rename".
    void setOld(const QString& heading, const QString& unit);
    THdFrm* frame() const { return frame_; }
    std::string headingCode() const { return heading_; }
    std::string unitCode() const { return unit_; }

public slots:
    void accept() override;

private:
    exfor::Messages& messages_;
    THdFrm* frame_;
    QPushButton* ok_;
    std::string heading_, unit_;
};

// The small dialogs that ask how many columns or rows an operation takes.
class TCountDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { Spin, Typed };
    // current < 0: no "Current ..." line; toEnd empty: no check box.
    TCountDlg(const QString& caption, const QString& currentLabel, int current, const QString& countLabel, Kind kind, int maximum,
        const QString& toEnd, QWidget* parent = nullptr);
    QString typed() const;
    bool toEnd() const;
    // Refuses to close while the check says no.
    std::function<bool()> check;

public slots:
    void accept() override;

private:
    QSpinBox* spin_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QCheckBox* toEnd_ = nullptr;
};

// "Data Table".
class TNewDtDlg : public QDialog {
    Q_OBJECT
public:
    // subentries: the labels of all subentries but the first; currentEnabled:
    // the caret stands in a subentry other than the first.
    TNewDtDlg(exfor::TDtMd& store, exfor::Messages& messages, exfor::DataTable table, bool editMode, bool currentEnabled,
        const QStringList& subentries, const QString& currentLabel, QWidget* parent = nullptr);

    const exfor::DataTableEditor& editor() const { return editor_; }
    exfor::DataTarget target() const;
    int selectedSubentry() const; // index into the labels given
    DataTableModel* model() const { return model_; }
    // The precision settings that decide how far a value too wide for its
    // field may be rounded.
    void setPrecision(const exfor::PrecisionRecord& precision);
    // Help requests go to the caller.
    std::function<void(const QString&)> showHelp, showExforHelp;

public slots:
    void addColumn();
    void insertColumn();
    void copyColumn();
    void deleteColumns();
    void renameColumn(int column = 0, bool snapshot = true);
    void moveLeft();
    void moveRight();
    void addRows();
    void insertRows();
    void copyRow();
    void deleteRows();
    void moveUp();
    void moveDown();
    void clearValues();
    void clearTable();
    void undo();
    void save();
    void reject() override;

private:
    void after(bool changedShape = true);
    void takeCurrent();
    void select();
    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    exfor::DataTableEditor editor_;
    exfor::PrecisionRecord precision_ = exfor::GlobalPrecisionDefault();
    DataTableModel* model_;
    QTableView* grid_;
    QPushButton* undo_;
    QLabel* columnStatus_;
    QLabel* rowStatus_;
    QRadioButton* current_;
    QRadioButton* selected_;
    QRadioButton* endOfFile_;
    QComboBox* subentries_;
};

// TComnFrm: "COMMON section".
class TComnFrm : public QWidget {
    Q_OBJECT
public:
    TComnFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);
    // InitCommonFrame, optionally on the fields of an existing section.
    void InitCommonFrame(const exfor::CommonTable& preload = {});
    const exfor::CommonFrameRules& rules() const { return rules_; }
    void setPrecision(const exfor::PrecisionRecord& precision) { precision_ = precision; }

public slots:
    void add();
    void insert();
    void remove();
    void moveLeft();
    void moveRight();

private:
    void showGrid();
    void enable();
    exfor::Messages& messages_;
    exfor::CommonFrameRules rules_;
    exfor::PrecisionRecord precision_ = exfor::GlobalPrecisionDefault();
    bool showing_ = false; // the grid is being rebuilt from the rules
    THdFrm* frame_;
    QLineEdit* value_;
    QTableWidget* grid_;
    QPushButton *add_, *insert_, *delete_, *left_, *right_;
};

// "Input of Common Data".
class TCmnDlg : public QDialog {
    Q_OBJECT
public:
    TCmnDlg(exfor::TDtMd& store, exfor::Messages& messages, const exfor::InsertOptions& options, const QString& position,
        QWidget* parent = nullptr);
    TComnFrm* frame() const { return frame_; }
    exfor::InsertOption insertOption() const;
    std::function<void(const QString&)> showHelp, showExforHelp;
    // The edit command: the grid holds the section's columns and OK rewrites it.
    void setEditMode(const exfor::CommonTable& section);

public slots:
    void accept() override;
    // Asks before the fields in the grid are thrown away.
    void reject() override;

private:
    exfor::Messages& messages_;
    TComnFrm* frame_;
    TPnl* panel_;
};

} // namespace app
