#pragma once
// The composer as it was before its records were cut in one pass: slow on
// long texts (each record searched the whole rest again), kept here only as
// the reference the tests compare ComposeRecords with.
#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/compose.h"
#include "exfor/core/numberformat.h"

#include <algorithm>

namespace reference {

using namespace exfor;

namespace detail {

constexpr std::size_t kTextEnd = 66; // a record's text ends in column 66
constexpr std::size_t kIndent = 11;  // keyword field and pointer column

inline bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

inline void ReplaceAllNoCase(std::string& s, std::string_view from, std::string_view to)
{
    for (std::size_t p = FindNoCase(s, from); p != std::string::npos; p = FindNoCase(s, from, p + to.size()))
        s.replace(p, from.size(), to);
}

inline void ReplaceRepeatedly(std::string& s, std::string_view from, std::string_view to)
{
    for (std::size_t p; (p = s.find(from)) != std::string::npos;)
        s.replace(p, from.size(), to);
}

// Removes the blanks standing right after (after = true) or right before each
// occurrence of c.
inline void RemoveBlanksBeside(std::string& s, char c, bool after)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') {
            if (after) {
                std::size_t k = r.size();
                while (k > 0 && r[k - 1] == ' ')
                    --k;
                if (k > 0 && r[k - 1] == c)
                    continue;
            } else {
                std::size_t k = i;
                while (k < s.size() && s[k] == ' ')
                    ++k;
                if (k < s.size() && s[k] == c)
                    continue;
            }
        }
        r += s[i];
    }
    s = std::move(r);
}

inline void ApplyAuthorRules(std::string& s, int i, int last, bool spaceAfterComma)
{
    // a, b: control characters, punctuation, a few code-page signs and digits become blanks.
    static constexpr std::string_view kToBlank = "!\"()*/:;<=>?[\\]^{}|\xA2\xA5\xA7" "0123456789";
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || kToBlank.find(c) != std::string_view::npos)
            c = ' ';
    // "and" between names becomes a comma; then each name between commas takes
    // proper case unless it mixes capitals and small letters.
    ReplaceAllNoCase(s, ",AND ", ",");
    ReplaceAllNoCase(s, " AND ", ",");
    std::string cased;
    std::size_t from = 0;
    while (from <= s.size()) {
        std::size_t to = s.find(',', from);
        if (to == std::string::npos)
            to = s.size();
        const std::string name = s.substr(from, to - from);
        bool hasSmall = false, hasCapital = false;
        for (char c : name) {
            hasSmall = hasSmall || UpperCp1251(c) != c;
            hasCapital = hasCapital || LowerCp1251(c) != c;
        }
        cased += hasSmall && hasCapital ? name : ProperCase(name, " (,-.;");
        if (to < s.size())
            cased += ',';
        from = to + 1;
    }
    s = cased;
    RemoveBlanksBeside(s, '.', true);
    RemoveBlanksBeside(s, '.', false);
    RemoveBlanksBeside(s, ',', true);
    if (spaceAfterComma)
        for (std::size_t p = s.find(','); p != std::string::npos; p = s.find(',', p + 1))
            s.insert(p + 1, " ");
    RemoveBlanksBeside(s, ',', false);
    ReplaceRepeatedly(s, ",,", ",");
    ReplaceRepeatedly(s, "..", ".");
    if (i == 0) {
        if (s.empty() || s[0] != '(')
            s.insert(s.begin(), '(');
        std::size_t k = 1;
        while (k < s.size() && s[k] == ' ')
            ++k;
        s.erase(1, k - 1);
    }
    if (i == last) {
        s = std::string(TrimRight(s));
        if (s.find(')') == std::string::npos)
            s += ')';
        if (s.size() >= 2 && s[s.size() - 2] == ',')
            s.erase(s.size() - 2, 1);
    }
    if (const std::size_t p = s.find("Ntof"); p != std::string::npos)
        s.replace(p, 4, "nTOF");
}

} // namespace detail

using namespace detail;

inline std::string CompressLine(std::string_view line, int i, int last, bool author, bool spaceAfterComma)
{
    std::string s(line);
    for (char& c : s) {
        if (c == '\'')
            c = '`';
        else if (c == '\t')
            c = ' ';
    }
    const bool endedWithSpace = !s.empty() && s.back() == ' ';
    // Trim and collapse every run of control characters and blanks into one blank.
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (IsControlOrBlank(c)) {
            if (!r.empty() && r.back() != ' ')
                r += ' ';
        } else {
            r += c;
        }
    }
    if (!r.empty() && r.back() == ' ')
        r.pop_back();
    if (author && endedWithSpace)
        r += ' ';
    if (!author) {
        if (i != last)
            r += ' ';
        return r;
    }
    ApplyAuthorRules(r, i, last, spaceAfterComma);
    return r;
}

inline std::string RestoreApostrophes(std::string_view text)
{
    std::string r(text);
    std::replace(r.begin(), r.end(), '`', '\'');
    return r;
}

inline std::string WrapText(std::string_view s, std::string_view breakChars, int maxCol, std::size_t minBreak)
{
    std::string out;
    out.reserve(s.size() + 8);
    const std::size_t n = s.size();
    auto isBreak = [&](char c) { return breakChars.find(c) != std::string_view::npos; };

    // A quote without its closing partner encloses nothing.
    const std::size_t quotes = static_cast<std::size_t>(std::count(s.begin(), s.end(), '"'));
    const std::size_t unmatched = quotes % 2 ? s.rfind('"') : std::string_view::npos;

    std::size_t linePos = 0; // start of the current piece
    std::size_t pos = 0;
    std::size_t col = 1;
    bool inQuote = false;
    // The last break outside quotes, and the last inside them: a quoted
    // stretch too long for a record is broken rather than written past column 66.
    std::size_t breakPos = 0, quoteBreakPos = 0;
    bool hasBreak = false, hasQuoteBreak = false;
    while (pos < n) {
        const char c = s[pos];
        bool existing = false;
        if (c == '\n' && !inQuote) {
            existing = true;
            breakPos = pos;
            hasBreak = true;
        } else if (c == '"' && pos != unmatched) {
            inQuote = !inQuote;
        } else if (isBreak(c) && pos >= minBreak) {
            if (inQuote) {
                quoteBreakPos = pos;
                hasQuoteBreak = true;
            } else {
                breakPos = pos;
                hasBreak = true;
            }
        }
        ++pos;
        ++col;
        const bool outside = hasBreak && breakPos > linePos;
        std::size_t at = 0;
        bool resumeInQuote = false;
        if (existing || (!inQuote && col > static_cast<std::size_t>(maxCol) && outside)) {
            at = breakPos;
        } else if (inQuote && col > static_cast<std::size_t>(maxCol) && !outside && hasQuoteBreak && quoteBreakPos > linePos) {
            at = quoteBreakPos;
            resumeInQuote = true;
        } else {
            continue;
        }
        out.append(s.substr(linePos, at - linePos + 1));
        // Break characters right after the break are not breaks again; they
        // stay at the start of the next piece.
        std::size_t next = at + 1;
        while (next < n && (isBreak(s[next]) || s[next] == '\n'))
            ++next;
        if (!existing && at + 1 < n)
            out += '\n';
        // The next piece is scanned from the character after the break.
        linePos = at + 1;
        pos = next;
        col = pos - linePos + 1;
        inQuote = resumeInQuote;
        hasBreak = hasQuoteBreak = false;
    }
    out.append(s.substr(std::min(linePos, n)));
    return out;
}

// What stands between the text of two lines joined into one record: a
// blank; in an author list, whose lines hold whole names, the comma between
// two names unless one is there already (a blank after it as the setting says).
inline std::string Joint(std::string_view before, std::string_view after, bool author, bool spaceAfterComma)
{
    if (!author)
        return " ";
    const char last = before.empty() ? '\0' : before.back();
    const char next = after.empty() ? '\0' : after.front();
    if (last == '(' || next == ')' || next == ',')
        return "";
    if (last == ',')
        return spaceAfterComma ? " " : "";
    return spaceAfterComma ? ", " : ",";
}

inline std::vector<std::string> ComposeRecords(const exfor::ComposeInput& in)
{
    std::vector<std::string> records;
    if (in.keyword == "TITLE" && in.noTitle) {
        records.push_back(PadRight("TITLE", kIndent) + "No Title");
        return records;
    }
    std::vector<std::string> source;
    for (const std::string& l : in.lines)
        // An empty line means nothing in an author list; it is left out.
        if (!in.authorMode || !IsBlankLine(l))
            source.push_back(l);
    const int n = static_cast<int>(source.size());
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(CompressLine(source[static_cast<std::size_t>(i)], i, n - 1, in.authorMode, in.spaceAfterComma));
    if (lines.empty())
        return records;

    const std::string& first = lines[0];
    const bool pointer = in.pointerMode || (first.size() >= 2 && first[0] != ' ' && first[0] != '(' && first[1] == '(');
    const std::string blanks(kIndent, ' ');
    auto write = [&](std::string_view text) { records.push_back(RestoreApostrophes(text)); };

    std::string pending;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        std::string line = lines[static_cast<std::size_t>(i)];
        if (pointer) {
            // One record per line, written as it stands; column 11 holds the pointer.
            // A line starting with "(" has no pointer: its text begins in column 12.
            const std::size_t field = !line.empty() && line[0] == '(' ? kIndent : kIndent - 1;
            line = PadRight(i == 0 ? std::string_view(in.keyword) : std::string_view(), field) + line;
            write(TrimRight(line));
            continue;
        }
        if (i == 0) {
            line = PadRight(in.keyword, kIndent) + line;
        } else if (!line.empty() && (line[0] == '(' || StartsWith(ToUpper1251(line), "#DOI"))) {
            // Coded information and DOIs start a record of their own.
            if (!IsBlankLine(pending))
                write(TrimRight(pending));
            line = blanks + line;
        } else if (IsBlankLine(pending)) {
            line = blanks + std::string(TrimLeft(line));
        } else {
            const std::string_view before = TrimRight(pending), after = TrimLeft(line);
            line = std::string(before) + Joint(before, after, in.authorMode, in.spaceAfterComma) + std::string(after);
        }
        line = std::string(TrimRight(line));

        if (line.size() <= kTextEnd) {
            if (last)
                write(line);
            else
                pending = line;
            continue;
        }
        pending = line;
        while (pending.size() > kTextEnd) {
            std::string wrapped;
            if (in.authorMode) {
                wrapped = WrapText(pending, ",", 65, kIndent);
            } else {
                const std::string_view s = Trim(i == 0 ? std::string_view(pending).substr(kIndent) : std::string_view(pending));
                const std::size_t open = s.find('(');
                const std::size_t close = s.find(')');
                if (open != std::string_view::npos && close != std::string_view::npos)
                    wrapped = WrapText(pending, close > open && close - open > 55 ? " ," : " -\t", 65, kIndent);
                else if (s.find_first_of(" ,") != std::string_view::npos)
                    wrapped = WrapText(pending, " ,", 65, kIndent);
                else
                    wrapped = pending.substr(0, 64) + "\n" + pending.substr(64);
            }
            const std::size_t br = wrapped.find('\n');
            if (br == std::string::npos || br > kTextEnd) {
                // A word longer than the room left is cut at the column limit.
                write(std::string_view(pending).substr(0, kTextEnd));
                std::string rest(TrimLeft(std::string_view(pending).substr(kTextEnd)));
                rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; }), rest.end());
                pending = blanks + rest;
                continue;
            }
            write(std::string_view(wrapped).substr(0, br));
            std::string rest(TrimLeft(std::string_view(wrapped).substr(br + 1)));
            rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; }), rest.end());
            pending = blanks + rest;
        }
        if (last && !IsBlankLine(pending))
            write(pending);
    }
    return records;
}


} // namespace reference
