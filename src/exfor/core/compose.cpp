#include "exfor/core/compose.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/numberformat.h"

#include <algorithm>
#include <optional>

namespace exfor {

namespace {

constexpr std::size_t kTextEnd = 66; // a record's text ends in column 66
constexpr std::size_t kIndent = 11;  // keyword field and pointer column

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Each helper below makes one pass over s: author lists can be long.
void ReplaceAllNoCase(std::string& s, std::string_view from, std::string_view to)
{
    std::size_t p = FindNoCase(s, from);
    if (p == std::string::npos)
        return;
    std::string r;
    r.reserve(s.size());
    std::size_t done = 0;
    for (; p != std::string::npos; p = FindNoCase(s, from, p + from.size())) {
        r.append(s, done, p - done);
        r += to;
        done = p + from.size();
    }
    r.append(s, done);
    s = std::move(r);
}

// Every run of c becomes one c.
void CollapseRuns(std::string& s, char c)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != c || w == 0 || s[w - 1] != c)
            s[w++] = s[i];
    s.resize(w);
}

// Removes the blanks standing right after (after = true) or right before each
// occurrence of c.
void RemoveBlanksBeside(std::string& s, char c, bool after)
{
    std::string r;
    r.reserve(s.size());
    char lastKept = '\0'; // the last character kept that is not a blank
    bool hasLastKept = false;
    std::size_t runEnd = 0; // end of the run of blanks standing at i
    bool dropRun = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') {
            if (after && hasLastKept && lastKept == c)
                continue;
            if (!after) {
                if (i >= runEnd) {
                    runEnd = i;
                    while (runEnd < s.size() && s[runEnd] == ' ')
                        ++runEnd;
                    dropRun = runEnd < s.size() && s[runEnd] == c;
                }
                if (dropRun)
                    continue;
            }
        } else {
            lastKept = s[i];
            hasLastKept = true;
        }
        r += s[i];
    }
    s = std::move(r);
}

// Proper case for each name (between commas) written all in capitals or all
// in small letters, as typed; a name that mixes them stays as written
// ("McEllistrem", "de L.Musgrove", "Heaton II", "nTOF Collaboration").
std::string ProperCaseNames(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(',', start);
        const std::string_view name = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const bool small = std::any_of(name.begin(), name.end(), [](char c) { return UpperCp1251(c) != c; });
        const bool capital = std::any_of(name.begin(), name.end(), [](char c) { return LowerCp1251(c) != c; });
        out += small && capital ? std::string(name) : ProperCase(name, " (,-.;");
        if (end == std::string_view::npos)
            return out;
        out += ',';
        start = end + 1;
    }
}

void ApplyAuthorRules(std::string& s, int i, int last, bool spaceAfterComma)
{
    // a, b: control characters, punctuation, a few code-page signs and digits become blanks.
    static constexpr std::string_view kToBlank = "!\"()*/:;<=>?[\\]^{}|\xA2\xA5\xA7" "0123456789";
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || kToBlank.find(c) != std::string_view::npos)
            c = ' ';
    // "and" between names becomes a comma first, so each name is cased alone.
    ReplaceAllNoCase(s, ",AND ", ",");
    ReplaceAllNoCase(s, " AND ", ",");
    s = ProperCaseNames(s);
    RemoveBlanksBeside(s, '.', true);
    RemoveBlanksBeside(s, '.', false);
    RemoveBlanksBeside(s, ',', true);
    if (spaceAfterComma) {
        std::string spaced;
        spaced.reserve(s.size() + s.size() / 8);
        for (char c : s) {
            spaced += c;
            if (c == ',')
                spaced += ' ';
        }
        s = std::move(spaced);
    }
    RemoveBlanksBeside(s, ',', false);
    CollapseRuns(s, ',');
    CollapseRuns(s, '.');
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

// What stands between the text of two lines joined into one record: a
// blank; in an author list, whose lines hold whole names, the comma between
// two names unless one is there already (a blank after it as the setting says).
std::string Joint(std::string_view before, std::string_view after, bool author, bool spaceAfterComma)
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

// The scan that finds where WrapText breaks a text: from the start of a piece
// to the break character that ends it.
class WrapScanner {
public:
    struct Break {
        std::size_t at;     // index of the break character
        bool existing;      // a line end already in the text
        bool resumeInQuote; // broken inside a quoted stretch
    };

    // unmatched: the index of a quote that encloses nothing, or npos.
    WrapScanner(std::string_view s, std::string_view breakChars, int maxCol, std::size_t minBreak, std::size_t unmatched)
        : s_(s), breaks_(breakChars), maxCol_(static_cast<std::size_t>(maxCol)), minBreak_(minBreak), unmatched_(unmatched)
    {
    }

    // A quote without its closing partner encloses nothing.
    static std::size_t UnmatchedQuote(std::string_view s)
    {
        const auto quotes = std::count(s.begin(), s.end(), '"');
        return quotes % 2 ? s.rfind('"') : std::string_view::npos;
    }

    // The break ending the current piece; none when the text ends first.
    std::optional<Break> next()
    {
        const std::size_t n = s_.size();
        while (pos_ < n) {
            const char c = s_[pos_];
            bool existing = false;
            if (c == '\n' && !inQuote_) {
                existing = true;
                breakPos_ = pos_;
                hasBreak_ = true;
            } else if (c == '"' && pos_ != unmatched_) {
                inQuote_ = !inQuote_;
            } else if (isBreak(c) && pos_ >= minBreak_) {
                // The last break outside quotes, and the last inside them: a quoted
                // stretch too long for a record is broken rather than written past column 66.
                if (inQuote_) {
                    quoteBreakPos_ = pos_;
                    hasQuoteBreak_ = true;
                } else {
                    breakPos_ = pos_;
                    hasBreak_ = true;
                }
            }
            ++pos_;
            ++col_;
            const bool outside = hasBreak_ && breakPos_ > linePos_;
            if (existing || (!inQuote_ && col_ > maxCol_ && outside))
                return Break { breakPos_, existing, false };
            if (inQuote_ && col_ > maxCol_ && !outside && hasQuoteBreak_ && quoteBreakPos_ > linePos_)
                return Break { quoteBreakPos_, false, true };
        }
        return std::nullopt;
    }

    // The next piece starts after the break; break characters right after it
    // are not breaks again, they stay at the start of the next piece.
    void resumeAfter(const Break& b)
    {
        std::size_t next = b.at + 1;
        while (next < s_.size() && (isBreak(s_[next]) || s_[next] == '\n'))
            ++next;
        linePos_ = b.at + 1;
        pos_ = next;
        col_ = pos_ - linePos_ + 1;
        inQuote_ = b.resumeInQuote;
        hasBreak_ = hasQuoteBreak_ = false;
    }

private:
    bool isBreak(char c) const { return breaks_.find(c) != std::string_view::npos; }

    std::string_view s_, breaks_;
    std::size_t maxCol_, minBreak_, unmatched_;
    std::size_t linePos_ = 0, pos_ = 0, col_ = 1;
    bool inQuote_ = false;
    std::size_t breakPos_ = 0, quoteBreakPos_ = 0;
    bool hasBreak_ = false, hasQuoteBreak_ = false;
};

// The first position at or after a bound holding one of chars; the bound only
// grows, so each stretch of the text is searched once.
class NextOf {
public:
    explicit NextOf(std::string_view chars) : chars_(chars) {}
    std::size_t from(const std::string& text, std::size_t bound)
    {
        if (!found_ || (at_ != std::string::npos && at_ < bound)) {
            at_ = text.find_first_of(chars_, bound);
            found_ = true;
        }
        return at_;
    }

private:
    std::string_view chars_;
    std::size_t at_ = 0;
    bool found_ = false;
};

} // namespace

std::string CompressLine(std::string_view line, int i, int last, bool author, bool spaceAfterComma)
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

std::string RestoreApostrophes(std::string_view text)
{
    std::string r(text);
    std::replace(r.begin(), r.end(), '`', '\'');
    return r;
}

std::string WrapText(std::string_view s, std::string_view breakChars, int maxCol, std::size_t minBreak)
{
    std::string out;
    out.reserve(s.size() + 8);
    const std::size_t n = s.size();
    WrapScanner scan(s, breakChars, maxCol, minBreak, WrapScanner::UnmatchedQuote(s));
    std::size_t linePos = 0; // start of the current piece
    while (const auto b = scan.next()) {
        out.append(s.substr(linePos, b->at - linePos + 1));
        if (!b->existing && b->at + 1 < n)
            out += '\n';
        linePos = b->at + 1;
        scan.resumeAfter(*b);
    }
    out.append(s.substr(std::min(linePos, n)));
    return out;
}

namespace {

const std::string kBlanks(kIndent, ' ');

// The rest of a record text too long for one record, cut into records from
// the front. It is kept as one string whose consumed front is overwritten by
// the blanks of the next continuation record, so that each cut costs the
// length of its record, not of the whole rest.
class LongText {
public:
    LongText(std::string rest, bool author) : text_(kBlanks + std::move(rest)), author_(author)
    {
        quotes_ = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '"'));
        lastQuote_ = text_.rfind('"');
    }

    // The pending record: 11 blanks and the text not yet written.
    std::string_view pending() const { return std::string_view(text_).substr(start_); }

    // Writes the next record.
    template <typename Write>
    void cut(Write&& write)
    {
        const std::string_view p = pending();
        const std::size_t content = start_ + kIndent; // no blank at either end
        std::size_t at = std::string_view::npos;
        if (author_) {
            at = firstBreak(p, ",");
        } else {
            const std::size_t open = opens_.from(text_, content);
            const std::size_t close = closes_.from(text_, content);
            if (open != std::string::npos && close != std::string::npos)
                at = firstBreak(p, close > open && close - open > 55 ? " ," : " -\t");
            else if (spaces_.from(text_, content) != std::string::npos)
                at = firstBreak(p, " ,");
            else
                at = 63; // no blank or comma at all: cut after column 64
        }
        if (at == std::string_view::npos || at >= kTextEnd)
            at = kTextEnd - 1; // a word longer than the room left is cut at the column limit
        write(p.substr(0, at + 1));
        advance(start_ + at + 1);
    }

private:
    // Where WrapText would first break the pending record, if anywhere.
    std::size_t firstBreak(std::string_view p, std::string_view breakChars) const
    {
        const std::size_t unmatched = quotes_ % 2 ? lastQuote_ - start_ : std::string_view::npos;
        WrapScanner scan(p, breakChars, 65, kIndent, unmatched);
        const auto b = scan.next();
        return b && b->at + 1 < p.size() ? b->at : std::string_view::npos;
    }

    void advance(std::size_t from)
    {
        std::size_t content = from;
        while (content < text_.size() && IsBlankChar(text_[content]))
            ++content;
        quotes_ -= static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(start_ + kIndent),
            text_.begin() + static_cast<std::ptrdiff_t>(content), '"'));
        // A break stands at index kIndent or later: the blanks overwrite only written text.
        start_ = content - kIndent;
        std::fill(text_.begin() + static_cast<std::ptrdiff_t>(start_), text_.begin() + static_cast<std::ptrdiff_t>(content), ' ');
    }

    std::string text_;
    bool author_;
    std::size_t start_ = 0;
    std::size_t quotes_ = 0;
    std::size_t lastQuote_ = std::string::npos;
    NextOf opens_ { "(" }, closes_ { ")" }, spaces_ { " ," };
};

} // namespace

std::vector<std::string> ComposeRecords(const ComposeInput& in)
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
        } else if (!line.empty() && (line[0] == '(' || StartsWith(ToUpper1251(SubstrSafe(line, 0, 4)), "#DOI"))) {
            // Coded information and DOIs start a record of their own.
            if (!IsBlankLine(pending))
                write(TrimRight(pending));
            line = kBlanks + line;
        } else if (IsBlankLine(pending)) {
            line = kBlanks + std::string(TrimLeft(line));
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
        // The first record: the line may start with the keyword and, through
        // the keyword, hold line ends.
        std::string wrapped;
        if (in.authorMode) {
            wrapped = WrapText(line, ",", 65, kIndent);
        } else {
            const std::string_view s = Trim(i == 0 ? std::string_view(line).substr(kIndent) : std::string_view(line));
            const std::size_t open = s.find('(');
            const std::size_t close = s.find(')');
            if (open != std::string_view::npos && close != std::string_view::npos)
                wrapped = WrapText(line, close > open && close - open > 55 ? " ," : " -\t", 65, kIndent);
            else if (s.find_first_of(" ,") != std::string_view::npos)
                wrapped = WrapText(line, " ,", 65, kIndent);
            else
                wrapped = line.substr(0, 64) + "\n" + line.substr(64);
        }
        const std::size_t br = wrapped.find('\n');
        std::string rest;
        if (br == std::string::npos || br > kTextEnd) {
            // A word longer than the room left is cut at the column limit.
            write(std::string_view(line).substr(0, kTextEnd));
            rest = std::string(TrimLeft(std::string_view(line).substr(kTextEnd)));
        } else {
            write(std::string_view(wrapped).substr(0, br));
            rest = std::string(TrimLeft(std::string_view(wrapped).substr(br + 1)));
        }
        rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\n'; }), rest.end());
        // The records after it: continuation records of the rest.
        LongText text(std::move(rest), in.authorMode);
        while (text.pending().size() > kTextEnd)
            text.cut(write);
        pending = std::string(text.pending());
        if (last && !IsBlankLine(pending))
            write(pending);
    }
    return records;
}

} // namespace exfor
