#pragma once
// The result dialogs of the tools: TOrdRsltDlg shows ORDER's result and
// offers to put it in place of the document; TErrDlg lists errors found by
// the table import and paste. Neither writes a document: the caller does.
#include "exfor/base/messages.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace app {

class TOrdRsltDlg : public QDialog {
    Q_OBJECT
public:
    // Accepted when "Save" was confirmed: the caller replaces the document by lines().
    TOrdRsltDlg(const QString& file, std::vector<std::string> lines, exfor::Messages& messages, QWidget* parent = nullptr);
    const std::vector<std::string>& lines() const { return lines_; }
    std::function<void(const QString& page)> showHelp;

public slots:
    void SaveBtnClick();

private:
    std::vector<std::string> lines_;
    exfor::Messages& messages_;
};

class TErrDlg : public QDialog {
    Q_OBJECT
public:
    TErrDlg(const QStringList& errors, QWidget* parent = nullptr);
    std::function<void(const QString& page)> showHelp;
};

// The help pages of the two dialogs.
inline constexpr const char* kOrderHelpPage = "tools.html#Data_ordering";
inline constexpr const char* kCheckingHelpPage = "tools.html#Use_of_checking_codes";

} // namespace app
