/*
 * Edits the lines a keyword dialog collects: codes become records of their own or join a line's
 * parenthesis, text is appended to the last record or inserted at the caret, and Compress runs
 * each line through CompressLine. Carets cross between line/column form and a flat offset where
 * each line break counts two characters (Offset, LineOfOffset, CaretAt), which the insert and
 * code-adding methods rely on. The free functions screen UTF-8 input for characters code page 1251
 * cannot hold and format a multi-line selection piece by piece.
 */
#include "exfor/keywords/keywordtext.h"

#include "exfor/base/codepage.h"
#include "exfor/base/text.h"
#include "exfor/core/compose.h"

#include <algorithm>

namespace exfor {

namespace {

// The length in bytes of the UTF-8 character starting with byte b (1 for a stray byte).
std::size_t CharacterLength(unsigned char b)
{
    // Lead bytes F0–F7 open four-byte sequences, E0–EF three and C0–DF two; continuation bytes and
    // F8–FF fall through to 1.
    if (b >= 0xF0 && b < 0xF8)
        return 4;
    if (b >= 0xE0 && b < 0xF0)
        return 3;
    if (b >= 0xC0 && b < 0xE0)
        return 2;
    return 1;
}

// Calls f(character, writable) for each character of a UTF-8 text.
template <typename F>
void EachCharacter(std::string_view utf8, F&& f)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Clamped to the bytes left, so a sequence cut off at the end of the text is taken as it
        // stands instead of reading past it.
        const std::size_t n = std::min(CharacterLength(b), utf8.size() - i);
        const std::string_view c = utf8.substr(i, n);
        bool lossy = false;
        // ASCII bytes always count as writable; for the rest only the lossy flag of the conversion
        // is used and the converted text is dropped.
        if (b >= 0x80)
            Utf8ToCp1251(c, &lossy);
        f(c, !lossy);
        i += n;
    }
}

std::string Coded(std::string_view code) { return "(" + std::string(code) + ")"; }

bool EndsWith(std::string_view s, char c) { return !s.empty() && s.back() == c; }

// Puts ",CODE" before the first ")" of the line.
void IntoParenthesis(std::string& line, std::string_view code)
{
    // Callers only pass lines holding ')'; "(A)" with code B becomes "(A,B)".
    line.insert(line.find(')'), "," + std::string(code));
}

} // namespace

bool KeywordText::IsCodeEntered(std::string_view code, Messages& messages) const
{
    // Matching is by substring, and a Yes moves on to the next matching line, so the question can
    // come once per such line.
    for (const std::string& line : Lines)
        if (line.find(code) != std::string::npos && messages.confirm(kCodeAlreadyEntered) != Answer::Yes)
            return true;
    return false;
}

void KeywordText::AddCodeRecord(std::string_view code, Messages& messages)
{
    if (!IsCodeEntered(code, messages))
        Lines.push_back(Coded(code));
}

void KeywordText::AddCodeToString(std::string_view code, TextCaret caret, Messages& messages)
{
    if (IsCodeEntered(code, messages))
        return;
    // LineOfOffset puts a caret at the start of a line on the line before: for lines "(A)", "(B)"
    // and caret {1,0}, Offset is 5 and the code goes into "(A)"; a caret at the very start gives
    // -1 and falls to the search below.
    const int at = LineOfOffset(Offset(caret)).line;
    if (at >= 0 && at < static_cast<int>(Lines.size()) && Lines[static_cast<std::size_t>(at)].find(')') != std::string::npos) {
        IntoParenthesis(Lines[static_cast<std::size_t>(at)], code);
        return;
    }
    const auto first = std::find_if(Lines.begin(), Lines.end(), [](const std::string& l) { return l.find(')') != std::string::npos; });
    if (first != Lines.end())
        IntoParenthesis(*first, code);
    else
        Lines.push_back(Coded(code));
}

void KeywordText::AppendToLastRecord(std::string_view text, bool commaSeparated, bool insideParenthesis)
{
    // With no record yet the text becomes the first one, losing a leading comma.
    if (Lines.empty()) {
        std::string_view t = text;
        if (!t.empty() && t.front() == ',')
            t = Trim(t.substr(1));
        Lines.emplace_back(t);
        return;
    }
    std::string l = Lines.back();
    // With last line "(A,B)", text "C" and commaSeparated, the ")" is taken off, ",C" added and
    // ")" put back: "(A,B,C)".
    const bool closed = insideParenthesis && EndsWith(l, ')');
    if (closed) {
        l.pop_back();
        l = std::string(Trim(l));
    }
    if (!insideParenthesis)
        l += ' ';
    std::string t(Trim(text));
    // No comma is added when the text already starts with one or the line ends with one, so commas
    // never double.
    if (commaSeparated && (t.empty() || t.front() != ',') && !EndsWith(l, ','))
        t.insert(0, ",");
    l += t;
    if (closed)
        l += ')';
    Lines.back() = l;
}

TextCaret KeywordText::InsertAtCaret(std::string_view text, TextCaret caret, int selectionLength)
{
    if (caret.line < 0 || caret.line >= static_cast<int>(Lines.size())) {
        Lines.emplace_back(text);
        return { static_cast<int>(Lines.size()) - 1, static_cast<int>(text.size()) };
    }
    caret.column = std::clamp(caret.column, 0, static_cast<int>(Lines[static_cast<std::size_t>(caret.line)].size()));
    if (selectionLength > 0) {
        // The selection may end on a later line: what follows it joins the caret's line.
        const TextCaret end = CaretAt(Offset(caret) + selectionLength);
        std::string& first = Lines[static_cast<std::size_t>(caret.line)];
        const std::string& last = Lines[static_cast<std::size_t>(end.line)];
        first = first.substr(0, static_cast<std::size_t>(caret.column)) + last.substr(static_cast<std::size_t>(end.column));
        Lines.erase(Lines.begin() + caret.line + 1, Lines.begin() + std::max(end.line, caret.line) + 1);
    }
    std::string& line = Lines[static_cast<std::size_t>(caret.line)];
    const auto column = static_cast<std::size_t>(caret.column);
    if (column == 0 && caret.line > 0) {
        // At the very start of a line the text becomes a line of its own, at the end.
        Lines.emplace_back(text);
        return LineOfOffset(Offset(caret) + static_cast<int>(text.size()));
    }
    line.insert(column, text);
    return { caret.line, static_cast<int>(column + text.size()) };
}

void KeywordText::Compress(bool spaceAfterComma)
{
    const int last = static_cast<int>(Lines.size()) - 1;
    for (int i = 0; i <= last; ++i)
        Lines[static_cast<std::size_t>(i)] = CompressLine(Lines[static_cast<std::size_t>(i)], i, last, AuthorMode, spaceAfterComma);
}

int KeywordText::Offset(TextCaret caret) const
{
    int offset = 0;
    // Each preceding line counts its length plus two for CR LF: for lines "abc", "de", caret {1,1}
    // gives 6.
    for (int i = 0; i < caret.line && i < static_cast<int>(Lines.size()); ++i)
        offset += static_cast<int>(Lines[static_cast<std::size_t>(i)].size()) + 2;
    return offset + caret.column;
}

TextCaret KeywordText::LineOfOffset(int offset) const
{
    if (offset <= 0 || Lines.empty())
        return { -1, 0 };
    int line = -1;
    int left = offset;
    while (left > 0 && line + 1 < static_cast<int>(Lines.size())) {
        ++line;
        left -= static_cast<int>(Lines[static_cast<std::size_t>(line)].size()) + 2;
    }
    return { line, left + static_cast<int>(Lines[static_cast<std::size_t>(line)].size()) + 2 };
}

TextCaret KeywordText::CaretAt(int offset) const
{
    int start = 0;
    for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
        const int length = static_cast<int>(Lines[static_cast<std::size_t>(i)].size());
        // An offset inside a line or its following CR LF stands on that line; the last line takes
        // every larger offset, and the column is clamped into the line. No lines gives {0,0}.
        if (offset <= start + length + 1 || i + 1 == static_cast<int>(Lines.size()))
            return { i, std::clamp(offset - start, 0, length) };
        start += length + 2;
    }
    return { 0, 0 };
}

std::vector<std::string> UnwritableCharacters(std::string_view utf8)
{
    std::vector<std::string> out;
    EachCharacter(utf8, [&](std::string_view c, bool writable) {
        if (!writable && std::find(out.begin(), out.end(), c) == out.end())
            out.emplace_back(c);
    });
    return out;
}

std::string WithoutUnwritable(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    EachCharacter(utf8, [&](std::string_view c, bool writable) {
        if (writable)
            out += c;
    });
    return out;
}

std::string UnwritableMessage(const std::vector<std::string>& characters)
{
    std::string m = kCannotBeWritten;
    for (std::size_t i = 0; i < characters.size(); ++i)
        m += (i ? " " : "") + characters[i];
    return m;
}

std::vector<std::string> FormatCaseLines(const std::vector<std::string>& pieces, CaseMode mode)
{
    std::vector<std::string> out;
    out.reserve(pieces.size());
    bool started = false;
    for (const std::string& piece : pieces) {
        // A sentence starts with the selection, not with each of its lines.
        out.push_back(FormatCase(piece, mode == CaseMode::Sentence && started ? CaseMode::Lower : mode));
        started = started || !piece.empty();
    }
    return out;
}

} // namespace exfor
