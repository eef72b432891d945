#pragma once
// The editor of one document: a QScintilla control holding the text, seen by
// the core through the editing interface. The control keeps UTF-8 for
// display; the core reads and writes Windows-1251 lines.
#include "exfor/base/document.h"

#include <QObject>

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QsciScintilla;

namespace app {

class ScintillaDocument : public QObject, public exfor::EditorDocument {
    Q_OBJECT
public:
    explicit ScintillaDocument(QsciScintilla* editor);

    QsciScintilla* editor() const { return editor_; }

    int lineCount() const override;
    std::string_view line(int n) const override;
    void insertLine(int before, std::string_view text) override;
    void deleteLine(int n) override;
    void replaceLine(int n, std::string_view text) override;
    void insertLines(int before, const std::vector<std::string>& lines) override;
    void replaceLines(int from, const std::vector<std::string>& lines) override;
    void deleteLines(int from, int to) override;
    void beginUpdate() override;
    void endUpdate() override;
    int caretLine() const override;
    int caretColumn() const override;
    void setCaret(int line, int column) override;
    bool hasSelection() const override;
    void clearSelection() override;
    void select(int line, int column, int length) override;
    void load(const std::vector<std::string>& lines) override;
    bool isModified() const override;
    std::optional<exfor::CharacterAt> findUnencodable() const override;
    void setSavePoint() override;

signals:
    // The number of lines changed (the window rescans then).
    void lineCountChanged();

private:
    long position(int line) const; // start of 1-based line; end of text past the last line
    void invalidate();
    void buildTable() const;
    QsciScintilla* editor_;
    // The lines as the core sees them, built on first use after a change:
    // ASCII lines point into the control's own buffer, others are converted.
    mutable bool tableValid_ = false;
    mutable std::vector<std::string_view> table_;
    mutable std::deque<std::string> converted_;
    int depth_ = 0;
    int lastLineCount_ = 0;
};

// Sets the editor up for 80-column EXFOR records: font, tab stops every 11
// columns, column rules at the field boundaries, selection kept visible.
void SetUpEditor(QsciScintilla* editor, const std::string& fontName, int fontSize);

// Scrolls so that line (from 1) stands in the upper third of the editor, with
// the lines before it in sight: a jump to a record should show what follows it.
void ShowLineNearTop(QsciScintilla* editor, int line);

} // namespace app
