#pragma once
// TTtlFr, the keyword text frame: the keyword's label above the memo in which
// its text is collected line by line, with Clear, Compress and Spell Checking
// and a popup menu. What its operations do to the lines is KeywordText's.
#include "exfor/base/messages.h"
#include "exfor/keywords/keywordtext.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace app {

class TTtlFr : public QWidget {
    Q_OBJECT
public:
    TTtlFr(exfor::Messages& messages, QWidget* parent = nullptr);

    // The label; "AUTHOR :" selects the author-list rules of Compress.
    void setLabel(const QString& text);
    QString label() const;
    bool authorMode() const;
    void setSpaceAfterComma(bool on) { spaceAfterComma_ = on; }

    // The memo's lines in Windows-1251, and replacing them (the undo buffer goes).
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
    exfor::KeywordText text() const;
    void apply(const exfor::KeywordText& text);
    exfor::TextCaret caret() const;
    QPlainTextEdit* memo() const { return memo_; }

    void addCodeRecord(const std::string& code);
    void addCodeToString(const std::string& code);
    void appendToLastRecord(const std::string& text, bool commaSeparated, bool insideParenthesis);
    void insertAtCaret(const std::string& text);
    // "Case Format...": the selection, which may run over several lines, converted.
    void formatSelection(exfor::CaseMode mode);
    void addRecord(const std::string& text);
    void setFrameEnabled(bool on);

public slots:
    void clear();
    void compress();
    void spellCheck();

signals:
    void linesChanged();

private:
    void updateButtons();
    void showPopup(const QPoint& at);

    exfor::Messages& messages_;
    QLabel* label_;
    QPlainTextEdit* memo_;
    QPushButton* clear_;
    QPushButton* compress_;
    QPushButton* spell_;
    bool spaceAfterComma_ = false;
};

} // namespace app
