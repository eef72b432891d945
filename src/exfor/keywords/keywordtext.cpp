#include "exfor/keywords/keywordtext.h"

#include "exfor/base/text.h"
#include "exfor/core/compose.h"

#include <algorithm>

namespace exfor {

namespace {

std::string Coded(std::string_view code) { return "(" + std::string(code) + ")"; }

bool EndsWith(std::string_view s, char c) { return !s.empty() && s.back() == c; }

// Puts ",CODE" before the first ")" of the line.
void IntoParenthesis(std::string& line, std::string_view code)
{
    line.insert(line.find(')'), "," + std::string(code));
}

} // namespace

bool KeywordText::IsCodeEntered(std::string_view code, Messages& messages) const
{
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
    if (Lines.empty()) {
        std::string_view t = text;
        if (!t.empty() && t.front() == ',')
            t = Trim(t.substr(1));
        Lines.emplace_back(t);
        return;
    }
    std::string l = Lines.back();
    const bool closed = insideParenthesis && EndsWith(l, ')');
    if (closed) {
        l.pop_back();
        l = std::string(Trim(l));
    }
    if (!insideParenthesis)
        l += ' ';
    std::string t(Trim(text));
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
    std::string& line = Lines[static_cast<std::size_t>(caret.line)];
    const auto column = static_cast<std::size_t>(std::clamp(caret.column, 0, static_cast<int>(line.size())));
    line.erase(column, static_cast<std::size_t>(std::max(selectionLength, 0)));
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

} // namespace exfor
