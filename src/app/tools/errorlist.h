#pragma once
// The error list TErrFrm, docked below the editor: the CHEX report on its
// memo page, the JANIS report and the built-in checker's findings on its
// table page. A click on a finding asks the window to move the caret; the
// frame itself never touches a document.
#include "exfor/tools/externaltools.h"

#include <QAbstractTableModel>
#include <QDockWidget>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace app {

// The rows of XGrd: 'Error Type', 'SUBENTRY ', 'Error Message', 'Details', 'Line'.
class ErrorRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<exfor::ErrorRow> rows);
    const std::vector<exfor::ErrorRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<exfor::ErrorRow> rows_;
};

class TErrFrm : public QDockWidget {
    Q_OBJECT
public:
    enum Mode { MemoMode, TableMode };
    explicit TErrFrm(QWidget* parent = nullptr);

    // The CHEX report of file, filtered.
    void showChexReport(const QString& file, const std::vector<std::string>& lines);
    // A table of findings (JANIS or the built-in checker) with its counts;
    // xmlFile is the JANIS result, deleted when the frame closes. A report
    // that could not be read (failed) never says "It's OK!".
    void showTable(const QString& file, std::vector<exfor::ErrorRow> rows, int errors, int warnings, const QString& xmlFile = {},
        bool failed = false);
    // Forgets the JANIS result, deleting its file.
    void releaseXmlFile();

    Mode mode() const { return mode_; }
    QString caption() const;
    QStringList memoLines() const;
    const ErrorRowsModel& model() const { return model_; }
    // The last jump target, -1 when none.
    int lastSubentry() const { return lastSubentry_; }
    int lastLine() const { return lastLine_; }

public slots:
    // A click on line index of the memo, on row of the table.
    void ErrMemClick(int index);
    void XGrdClick(int row);
    void ClsBtnClick();

signals:
    // Move the caret to line of the subentry numbered subentry (memo mode).
    void goToSubentryLine(int subentry, int line);
    // Move the caret to a document line (1-based), selecting it.
    void goToLine(int line);
    void focusEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Mode mode_ = MemoMode;
    QGroupBox* box_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* errors_ = nullptr;
    QLabel* warnings_ = nullptr;
    QLabel* ok_ = nullptr;
    ErrorRowsModel model_;
    QString xmlFile_;
    int lastSubentry_ = -1;
    int lastLine_ = -1;
};

} // namespace app
