#pragma once
// How the core reaches a document's text. The editor holds the only copy of a
// document; the core reads and edits it through these interfaces, addressed by
// line numbers counted from 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int lineCount() const = 0;
    // Line n without its line end. A line out of range reads as empty. The view
    // stays valid until the document is next changed.
    virtual std::string_view line(int n) const = 0;
};

class EditableDocument : public LineSource {
public:
    // Inserts text as a new line before line `before` (lineCount() + 1 appends).
    virtual void insertLine(int before, std::string_view text) = 0;
    virtual void deleteLine(int n) = 0;
    virtual void replaceLine(int n, std::string_view text) = 0;
    // Many lines at once; editors override these so that a long text is one
    // edit rather than one per line.
    virtual void insertLines(int before, const std::vector<std::string>& lines)
    {
        for (const std::string& l : lines)
            insertLine(before++, l);
    }
    // Lines from, from + 1, ... take the texts given, in one edit.
    virtual void replaceLines(int from, const std::vector<std::string>& lines)
    {
        for (const std::string& l : lines)
            replaceLine(from++, l);
    }
    // Removes lines from..to inclusive.
    virtual void deleteLines(int from, int to)
    {
        for (int n = to; n >= from; --n)
            deleteLine(n);
    }
    // One user-visible update (one undo step). Calls nest; only the outermost
    // pair delimits the update.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // The caret, as an editor keeps it: line lineCount() + 1 is the end of the
    // text; a line inserted or deleted before the caret line moves it along.
    virtual int caretLine() const = 0;
    virtual int caretColumn() const = 0;
    virtual void setCaret(int line, int column) = 0;
    virtual bool hasSelection() const = 0;
    // Drops the selection; the caret stays where it is.
    virtual void clearSelection() = 0;
    // Selects length characters of line from column on; the caret goes to its end.
    virtual void select(int line, int column, int length) = 0;
};

// A character of a document at a line and column (both from 1), as UTF-8.
struct CharacterAt {
    int line = 0;
    int column = 0;
    std::string character;
};

// A document as an editor holds it: its whole text can be loaded, and it
// knows whether it changed since the last save point.
class EditorDocument : public EditableDocument {
public:
    // The first character typed or pasted that a Windows-1251 file cannot
    // hold (line() reads it as "?"); none for texts held as Windows-1251.
    virtual std::optional<CharacterAt> findUnencodable() const { return std::nullopt; }
    // Replaces the text (Windows-1251 lines) without an undo step and marks
    // the document unmodified.
    virtual void load(const std::vector<std::string>& lines) = 0;
    virtual bool isModified() const = 0;
    virtual void setSavePoint() = 0;
};

// A line's new text.
struct LineEdit {
    int line = 0;
    std::string text;
};

// Lines rewritten in place (edits in line order, line count unchanged): one
// edit from the first line to the last, the lines between as they stand, for
// an editor pays for each edit in proportion to where it falls.
void RewriteLines(EditableDocument& doc, std::vector<LineEdit> edits);

// Every change a command makes stays inside one of these.
class EditTransaction {
public:
    explicit EditTransaction(EditableDocument& doc) : doc_(doc) { doc_.beginUpdate(); }
    ~EditTransaction() { doc_.endUpdate(); }
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

private:
    EditableDocument& doc_;
};

} // namespace exfor
