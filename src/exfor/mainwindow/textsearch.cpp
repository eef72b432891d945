/*
 * Searches a document's lines for a text, optionally matching case and only as a whole word.
 * Occurrences gives every start in one line, and FindText walks lines down or up from a (line,
 * column) position to the first match past it. FindInDocument and ReplaceInDocument drive FindText
 * from the caret. ReplaceAllInDocument scans its scope itself and rewrites every changed line in
 * one transaction. FormatCase converts letter case in fixed-size pieces, and PrintLines turns a
 * document or a selection into tab-expanded print lines.
 */
#include "exfor/mainwindow/textsearch.h"

#include "exfor/base/textcase.h"
#include "exfor/core/recordlines.h"

#include <algorithm>

namespace exfor {

namespace {

bool IsWordChar(char c)
{
    // Word characters for the whole-word test are ASCII digits and letters, the underscore, and
    // every byte from 0xC0 up; the cast makes bytes above 0x7F compare as 128 to 255 rather than
    // as negatives.
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u >= 0xC0;
}

// Occurrences of text in line, as 0-based starts.
std::vector<std::size_t> Occurrences(std::string_view line, std::string_view text, const SearchOptions& o)
{
    std::vector<std::size_t> out;
    // Empty text gives no occurrences, so no caller can loop on a zero-length match.
    if (text.empty() || line.size() < text.size())
        return out;
    // Without matchCase both line and text are upper-cased, so the comparison ignores case.
    const std::string hay = o.matchCase ? std::string(line) : ToUpper1251(line);
    const std::string needle = o.matchCase ? std::string(text) : ToUpper1251(text);
    // Searching again from p + 1 rather than past the match reports overlapping occurrences: "aa"
    // in "aaa" gives 0 and 1.
    for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) {
        // The start and end of the line count as word boundaries.
        const bool before = p == 0 || !IsWordChar(hay[p - 1]);
        const bool after = p + needle.size() >= hay.size() || !IsWordChar(hay[p + needle.size()]);
        if (!o.wholeWord || (before && after))
            out.push_back(p);
    }
    return out;
}

} // namespace

std::optional<TextMatch> FindText(const LineSource& doc, std::string_view text, const SearchOptions& o, int line, int column)
{
    const int n = doc.lineCount();
    const int len = static_cast<int>(text.size());
    if (o.down) {
        for (int l = std::max(line, 1); l <= n; ++l)
            for (std::size_t p : Occurrences(doc.line(l), text, o))
                if (l > line || static_cast<int>(p) + 1 >= column)
                    return TextMatch { l, static_cast<int>(p) + 1, len };
    } else {
        // Going up, each line's occurrences are tried from the last. On the caret line a match
        // counts only when its last character, at 1-based column p + len, lies before column: with
        // column 10 and len 3, a start at column 7 is taken, one at column 8 is not.
        for (int l = std::min(line, n); l >= 1; --l) {
            const auto all = Occurrences(doc.line(l), text, o);
            for (auto it = all.rbegin(); it != all.rend(); ++it)
                if (l < line || static_cast<int>(*it) + len <= column - 1)
                    return TextMatch { l, static_cast<int>(*it) + 1, len };
        }
    }
    // The search does not wrap around the ends of the text.
    return std::nullopt;
}

namespace {

void StartOfScope(EditableDocument& doc, const SearchOptions& o)
{
    // The whole text: from the start of the first line, or going up from the
    // start of the line after the last line end, that is the end of the text.
    if (o.entireScope)
        doc.setCaret(o.down ? 1 : doc.lineCount() + 1, 1);
}

// Going down, or without a selection, the caret column is used unchanged.
int CaretColumnForSearch(const EditableDocument& doc, const SearchOptions& o)
{
    // Going up, a selected match must not be found again.
    if (!o.down && doc.hasSelection())
        return doc.caretColumn() - 1;
    return doc.caretColumn();
}

} // namespace

bool FindInDocument(EditableDocument& doc, Messages& messages, const std::string& text, const SearchOptions& options)
{
    // StartOfScope must run first so the caret read below is already the start or end of the whole
    // text.
    StartOfScope(doc, options);
    int column = doc.caretColumn();
    if (!options.down && doc.hasSelection())
        column = std::max(1, doc.caretColumn() - 1);
    const auto m = FindText(doc, text, options, doc.caretLine(), column);
    if (!m) {
        messages.inform(NotFoundText(text));
        return false;
    }
    doc.select(m->line, m->column, m->length);
    // Going up, the caret moves to the match start so the next upward search looks only before it.
    if (!options.down)
        doc.setCaret(m->line, m->column);
    return true;
}

int ReplaceInDocument(EditableDocument& doc, Messages& messages, const std::string& text, const std::string& replacement,
    const SearchOptions& options)
{
    StartOfScope(doc, options);
    int line = doc.caretLine();
    int column = options.down ? doc.caretColumn() : CaretColumnForSearch(doc, options);
    int replaced = 0;
    // One transaction spans the whole loop, so every replacement made in it forms one update.
    EditTransaction update(doc);
    // The loop ends only when nothing more is found or the user cancels.
    while (true) {
        const auto m = FindText(doc, text, options, line, column);
        if (!m) {
            messages.inform(NotFoundQuoted(text));
            return replaced;
        }
        doc.select(m->line, m->column, m->length);
        const Answer a = messages.confirm(kReplaceQuestion, true);
        if (a == Answer::Cancel)
            return replaced;
        line = m->line;
        if (a == Answer::Yes) {
            std::string l(doc.line(m->line));
            l.replace(static_cast<std::size_t>(m->column - 1), static_cast<std::size_t>(m->length), replacement);
            doc.replaceLine(m->line, l);
            ++replaced;
            // Going down the search resumes after the inserted text, so a replacement containing
            // the search text is not matched again: replacing "a" by "aa" at column 1 resumes at
            // column 3. Going up it resumes at the match start, taking only matches that end
            // before it.
            column = options.down ? m->column + static_cast<int>(replacement.size()) : m->column;
        } else {
            column = options.down ? m->column + m->length : m->column;
        }
        doc.setCaret(line, column);
    }
}

int ReplaceAllInDocument(EditableDocument& doc, const std::string& text, const std::string& replacement, const SearchOptions& options)
{
    if (text.empty())
        return 0;
    const int n = doc.lineCount();
    const int caretLine = doc.caretLine();
    const int caretColumn = options.down ? doc.caretColumn() : CaretColumnForSearch(doc, options);
    // The occurrences inside the scope: [from, to] lines, columns cut on the caret line.
    const int from = options.entireScope || !options.down ? 1 : caretLine;
    const int to = options.entireScope || options.down ? n : std::min(caretLine, n);
    const std::size_t len = text.size();
    // Edits are gathered while the document is still unchanged and applied together afterwards.
    std::vector<LineEdit> changed;
    int count = 0;
    for (int l = std::max(from, 1); l <= to; ++l) {
        const std::string_view line = doc.line(l);
        if (line.size() < len)
            continue;
        std::string out;
        std::size_t copied = 0;
        // Example: "aa" in "aaa" occurs at 0 and 1; after replacing at 0, copied is 2 and the
        // start 1 is skipped, giving the replacement followed by "a" and a count of 1.
        for (std::size_t p : Occurrences(line, text, options)) {
            if (p < copied)
                continue; // overlaps the one just replaced
            if (!options.entireScope && l == caretLine) {
                // As Find takes them: from the caret on, or ending before it.
                const bool inScope = options.down ? static_cast<int>(p) + 1 >= caretColumn : static_cast<int>(p + len) <= caretColumn - 1;
                if (!inScope)
                    continue;
            }
            out.append(line.substr(copied, p - copied));
            out += replacement;
            copied = p + len;
            ++count;
        }
        // The text is never empty, so any replacement leaves copied above 0; 0 means the line has
        // nothing replaced.
        if (copied == 0)
            continue;
        out.append(line.substr(copied));
        changed.push_back({ l, std::move(out) });
    }
    if (changed.empty())
        return 0;
    // The raw caret column is kept, not caretColumn, which going up with a selection is one less.
    const int keepColumn = doc.caretColumn();
    EditTransaction update(doc);
    RewriteLines(doc, std::move(changed));
    // A line may have shrunk, so the column is cut to at most one past its new end.
    doc.setCaret(caretLine, std::min(keepColumn, static_cast<int>(doc.line(caretLine).size()) + 1));
    return count;
}

std::string FormatCase(std::string_view text, CaseMode mode)
{
    std::string out;
    // Each piece is converted on its own, so Sentence raises the first character of every piece:
    // in a 300-character text, characters 0 and 255.
    for (std::size_t start = 0; start < text.size(); start += 255) {
        const std::string_view piece = text.substr(start, 255);
        switch (mode) {
        case CaseMode::Lower:
            out += ToLower1251(piece);
            break;
        case CaseMode::Upper:
            out += ToUpper1251(piece);
            break;
        case CaseMode::Proper:
            out += ProperCase(piece, " (,-.");
            break;
        case CaseMode::Sentence: {
            std::string s = ToLower1251(piece);
            if (!s.empty())
                s[0] = UpperCp1251(s[0]);
            out += s;
            break;
        }
        }
    }
    return out;
}

std::vector<std::string> PrintLines(const LineSource& doc, const std::optional<PrintSelection>& sel)
{
    std::vector<std::string> out;
    // Tabs are expanded before the 1024-character cut, so the limit applies to the expanded line.
    auto printable = [](std::string_view l) {
        std::string s = ExpandTabs(l);
        if (s.size() > 1024)
            s.resize(1024);
        return s;
    };
    if (!sel) {
        for (int n = 1; n <= doc.lineCount(); ++n)
            out.push_back(printable(doc.line(n)));
        return out;
    }
    // Selected lines beyond the end of the document are not printed.
    for (int n = sel->firstLine; n <= sel->lastLine && n <= doc.lineCount(); ++n) {
        std::string s = printable(doc.line(n));
        // The last line keeps lastColumn - 1 characters, so the selection end is exclusive; a
        // lastColumn of 1 or less empties it.
        if (n == sel->lastLine && sel->lastColumn - 1 < static_cast<int>(s.size()))
            s.resize(static_cast<std::size_t>(std::max(sel->lastColumn - 1, 0)));
        // Columns before firstColumn become blanks instead of being cut, keeping the selected text
        // at its column. Example: "abcdefg" selected from column 3 to column 6 is cut to "abcde",
        // then printed as two blanks and "cde".
        if (n == sel->firstLine)
            for (int k = 0; k < sel->firstColumn - 1 && k < static_cast<int>(s.size()); ++k)
                s[static_cast<std::size_t>(k)] = ' ';
        out.push_back(s);
    }
    return out;
}

} // namespace exfor
