/*
 * Wraps a QsciScintilla as a 1-based list of cp1251 lines over text the control holds as UTF-8
 * with LF line ends. Reads go through a cached line table that every text change drops and the
 * next line() call rebuilds. Each edit converts its lines to UTF-8 and makes one change to the
 * control's text. beginUpdate and endUpdate nest by depth and wrap their edits in one undo action.
 * While nested, lineCountChanged is held back and sent once at the outermost endUpdate if the
 * count moved.
 */
#include "app/mainwindow/scintilladocument.h"

#include "exfor/base/codepage.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

#include <algorithm>

namespace app {

namespace {

// The control is put in UTF-8 mode by SetUpEditor, so every line handed to it is converted from
// cp1251 first.
QByteArray Utf8(std::string_view cp1251)
{
    const std::string u = exfor::Cp1251ToUtf8(cp1251);
    return QByteArray(u.data(), static_cast<qsizetype>(u.size()));
}

} // namespace

// Parented to the editor, so it is destroyed with it; LF mode makes line ends added in the control
// match the LF that buildTable splits on.
ScintillaDocument::ScintillaDocument(QsciScintilla* editor) : QObject(editor), editor_(editor)
{
    editor_->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_LF);
    // Inside beginUpdate/endUpdate the count is still recorded here, and endUpdate emits once if
    // it differs from the count then.
    connect(editor_, &QsciScintilla::textChanged, this, [this] {
        invalidate();
        const int n = lineCount();
        if (n != lastLineCount_) {
            lastLineCount_ = n;
            if (depth_ == 0)
                emit lineCountChanged();
        }
    });
}

void ScintillaDocument::invalidate()
{
    // Clearing table_ together with converted_ also drops views that point into the converted
    // strings.
    tableValid_ = false;
    table_.clear();
    converted_.clear();
}

// Splits the control's own buffer on LF and drops a trailing CR. Pure ASCII lines stay views into
// that buffer; other lines are converted to cp1251 and kept in converted_. A final LF adds no
// empty line: "A\r\nB\n" gives "A" and "B".
void ScintillaDocument::buildTable() const
{
    if (tableValid_)
        return;
    const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // An empty text still gets a non-null pointer for the view.
    const char* text = length > 0
        ? reinterpret_cast<const char*>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER))
        : "";
    const std::string_view all(text, static_cast<std::size_t>(length));
    table_.clear();
    converted_.clear();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view l = all.substr(start, end - start);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        const bool ascii = std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            table_.push_back(l);
        } else {
            converted_.push_back(exfor::Utf8ToCp1251(l));
            table_.push_back(converted_.back());
        }
        start = end + 1;
    }
    tableValid_ = true;
}

// Both paths agree: "A\nB\n" has 3 control lines, and the last starts at 4, which equals the
// length 4, so 2. "A\nB" gives 2 with its last start at 2 and length 3. Empty text gives 0.
int ScintillaDocument::lineCount() const
{
    if (tableValid_)
        return static_cast<int>(table_.size());
    // Without building the line table: edits that insert many lines one by
    // one ask for the count after each of them.
    const int n = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    const long lastStart = editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, n - 1);
    const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return lastStart == length ? n - 1 : n;
}

std::string_view ScintillaDocument::line(int n) const
{
    buildTable();
    // A line outside 1..count comes back as an empty view.
    if (n < 1 || n > static_cast<int>(table_.size()))
        return {};
    return table_[static_cast<std::size_t>(n - 1)];
}

long ScintillaDocument::position(int line) const
{
    if (line > lineCount())
        return editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, std::max(line, 1) - 1);
}

void ScintillaDocument::insertLine(int before, std::string_view text) { insertLines(before, { std::string(text) }); }

// Clamps before to 1..count+1, joins the lines with LF and ends them with one LF. Example: "A\nB",
// insertLines(3, {"C"}): B is not followed by LF, so "\nC\n" goes at 3, giving "A\nB\nC\n".
void ScintillaDocument::insertLines(int before, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    const int count = lineCount();
    before = std::clamp(before, 1, count + 1);
    QByteArray bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            bytes.append('\n');
        bytes += Utf8(lines[i]);
    }
    long at = position(before);
    if (before > count) {
        // Appending: the text may not end with a line end yet.
        const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const bool endsWithBreak = length == 0 || editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1) == '\n';
        if (!endsWithBreak)
            bytes.prepend('\n');
        at = length;
    }
    bytes.append('\n');
    editor_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, bytes.constData());
}

void ScintillaDocument::deleteLine(int n) { deleteLines(n, n); }

// Removes from the start of first to the start of last+1. Example: "A\nB", deleteLine(2): from 2
// to length 3, but B has no LF, so from becomes 1 and "\nB" goes, leaving "A".
void ScintillaDocument::deleteLines(int first, int last)
{
    const int count = lineCount();
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last)
        return;
    long from = position(first);
    long to = position(last + 1);
    if (last == count && first > 1 && to == editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)
        && editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, to - 1) != '\n')
        from -= 1; // the last line has no line end: take the one before it
    editor_->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, from, to - from);
}

// The target ends at the line end, so the line's LF stays in place.
void ScintillaDocument::replaceLine(int n, std::string_view text)
{
    if (n < 1 || n > lineCount())
        return;
    const long start = position(n);
    const long end = editor_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, n - 1);
    const QByteArray bytes = Utf8(text);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, start);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, end);
    editor_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
}

// The control tells each change to the accessibility layer, which counts the
// characters up to it: one change over many lines costs that once, not per line.
void ScintillaDocument::replaceLines(int from, const std::vector<std::string>& lines)
{
    const int count = lineCount();
    if (lines.empty() || from < 1 || from > count)
        return;
    const int last = std::min(count, from + static_cast<int>(lines.size()) - 1);
    QByteArray bytes;
    for (int n = from; n <= last; ++n) {
        if (n > from)
            bytes.append('\n');
        bytes += Utf8(lines[static_cast<std::size_t>(n - from)]);
    }
    const long first = editor_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, position(from));
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, editor_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, last - 1));
    editor_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // Restoring the first visible line keeps the view from scrolling because of the replacement.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
}

void ScintillaDocument::beginUpdate()
{
    // Only the outermost begin opens the undo action, so nested updates undo as one step.
    if (depth_++ == 0)
        editor_->beginUndoAction();
}

void ScintillaDocument::endUpdate()
{
    // An unmatched end asserts in debug builds and is otherwise ignored.
    Q_ASSERT(depth_ > 0);
    if (depth_ > 0 && --depth_ == 0) {
        editor_->endUndoAction();
        if (lineCount() != lastLineCount_) {
            lastLineCount_ = lineCount();
            emit lineCountChanged();
        }
    }
}

int ScintillaDocument::caretLine() const
{
    // The control counts from 0; callers count from 1.
    int line = 0, index = 0;
    editor_->getCursorPosition(&line, &index);
    return line + 1;
}

int ScintillaDocument::caretColumn() const
{
    int line = 0, index = 0;
    editor_->getCursorPosition(&line, &index);
    return index + 1;
}

void ScintillaDocument::setCaret(int line, int column)
{
    // A line past the end puts the caret at the very end of the text.
    const int count = lineCount();
    if (line > count) {
        const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        editor_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, length);
        return;
    }
    editor_->setCursorPosition(std::max(line, 1) - 1, std::max(column, 1) - 1);
}

bool ScintillaDocument::hasSelection() const { return editor_->hasSelectedText(); }

void ScintillaDocument::clearSelection()
{
    // The caret stays where it was; only the anchor moves onto it.
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, pos);
}

void ScintillaDocument::select(int line, int column, int length)
{
    // Columns count characters of the line; the control counts them too.
    editor_->setSelection(line - 1, column - 1, line - 1, column - 1 + length);
    editor_->ensureLineVisible(line - 1);
}

// Every line, the last one too, gets an LF. The undo buffer and modified flag are reset so the
// loaded text is the save point, and the count is recorded without a signal.
void ScintillaDocument::load(const std::vector<std::string>& lines)
{
    QByteArray text;
    for (const std::string& l : lines) {
        text += Utf8(l);
        text += '\n';
    }
    editor_->SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
    editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor_->setModified(false);
    invalidate();
    lastLineCount_ = lineCount();
}

bool ScintillaDocument::isModified() const { return editor_->isModified(); }

// Only lines with a byte of 0x80 or above are passed to FirstUnencodable; the first hit is
// returned with its 1-based line.
std::optional<exfor::CharacterAt> ScintillaDocument::findUnencodable() const
{
    const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (length <= 0)
        return std::nullopt;
    const std::string_view all(reinterpret_cast<const char*>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
        static_cast<std::size_t>(length));
    int line = 1;
    for (std::size_t start = 0; start < all.size(); ++line) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view text = all.substr(start, end - start);
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            if (const auto u = exfor::FirstUnencodable(text))
                return exfor::CharacterAt { line, static_cast<int>(u->column), u->character };
        start = end + 1;
    }
    return std::nullopt;
}

void ScintillaDocument::setSavePoint() { editor_->setModified(false); }

void SetUpEditor(QsciScintilla* editor, const std::string& fontName, int fontSize)
{
    // Tab width 11 matches the 11-column spacing of the rules below.
    QFont font(QString::fromStdString(fontName), fontSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    editor->setUtf8(true);
    editor->setFont(font);
    editor->setMarginWidth(0, 0);
    editor->setMarginWidth(1, 0);
    editor->setMarginWidth(2, 0);
    // Two pixels between the frame and column 1.
    editor->SendScintilla(QsciScintillaBase::SCI_SETMARGINLEFT, 0, 2L);
    editor->setIndentationsUseTabs(true);
    editor->setTabWidth(11);
    editor->setAutoIndent(false);
    editor->setWrapMode(QsciScintilla::WrapNone);
    editor->setEolMode(QsciScintilla::EolUnix);
    // Column rules in light green at the field boundaries and at column 80.
    editor->SendScintilla(QsciScintillaBase::SCI_SETEDGEMODE, 3 /* EDGE_MULTILINE */);
    editor->SendScintilla(2695 /* SCI_MULTIEDGECLEARALL */);
    const QColor green(192, 220, 192);
    // Packed with red in the low byte: 192 | 220 << 8 | 192 << 16.
    const long colour = green.red() | (green.green() << 8) | (green.blue() << 16);
    for (int column : { 11, 22, 33, 44, 55, 66, 80 })
        editor->SendScintilla(2694 /* SCI_MULTIEDGEADDLINE */, column, colour);
    // Pasting belongs to the window's Paste command, which expands tabs: the
    // control keeps no paste keys of its own.
    if (QsciCommand* paste = editor->standardCommands()->find(QsciCommand::Paste)) {
        // Key 0 leaves the command with no key bound.
        paste->setKey(0);
        paste->setAlternateKey(0);
    }
    // The selection stays visible when the editor loses focus.
    editor->SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, false);
    editor->setCaretLineVisible(true);
    editor->setCaretLineBackgroundColor(QColor(245, 248, 255));
}

void ShowLineNearTop(QsciScintilla* editor, int line)
{
    const long onScreen = editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long first = std::max(0L, static_cast<long>(line) - 1 - onScreen / 3);
    editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(first));
}

} // namespace app
