/*
 * Lists the pages of a help folder with their titles, turns pages into plain text, and searches
 * that text. Load reads contents.txt, one page per line with its indent, file and optional
 * tab-separated title; without that file it lists the folder's .html and .htm pages by name and
 * converts each at once. pageText converts a listed page only when first asked and keeps the
 * result in the mutable texts_ map, so the const Search can fill it. Search keeps the pages that
 * hold every query word in their text or title and ranks them by weighted counts. HtmlTitle reuses
 * HtmlToText on the content of the title element.
 */
#include "exfor/mainwindow/helpindex.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace exfor {

namespace fs = std::filesystem;

namespace {

constexpr auto npos = std::string::npos;

// The six ASCII whitespace characters; bytes of UTF-8 characters never match, so they pass through
// Put unchanged.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Folds only A-Z and keeps the length, so an index into the result is the same position in s;
// HtmlToText and HtmlTitle read tag names from the lowered copy at the indices they walk in the
// original.
std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Appends c; a run of whitespace becomes one blank, none at the start.
void Put(std::string& out, char c)
{
    if (!IsSpace(c))
        out += c;
    else if (!out.empty() && out.back() != ' ')
        out += ' ';
}

// Decodes the entity at the start of s ("&amp;", "&#65;", "&#x41;") into out,
// as UTF-8; returns the characters it takes, 0 when it is none.
std::size_t DecodeEntity(std::string_view s, std::string& out)
{
    // The ';' must stand within the first 12 characters, and the name between '&' and ';' must be
    // 1 to 9 characters long (semi from 2 to 10).
    const std::size_t semi = s.substr(0, 12).find(';');
    if (semi == npos || semi < 2 || semi > 10)
        return 0;
    const std::string_view name = s.substr(1, semi - 1);
    // A no-break space becomes an ordinary blank through Put, so it merges with the whitespace
    // around it.
    for (const auto& [n, c] : { std::pair { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' }, { "nbsp", ' ' } })
        if (name == n) {
            Put(out, c);
            return semi + 1;
        }
    // "&#x41;" gives name "#x41", digits "41", cp 0x41; "&#65;" gives digits "65", the same code
    // point.
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    unsigned long cp = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // No leading '#', extra characters after the digits, zero, a value beyond U+10FFFF or a
    // surrogate all return 0, and the caller then writes the '&' as text.
    if (name[0] != '#' || digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || cp == 0 || cp > 0x10FFFF
        || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    // Going through Put makes a numeric whitespace such as "&#10;" collapse like any other.
    if (cp < 0x80) {
        Put(out, static_cast<char>(cp));
        return semi + 1;
    }
    // UTF-8 with 2 to 4 bytes; for U+00E9, extra is 1, the lead byte is 0xC0 | 0x03 = 0xC3 and the
    // next is 0x80 | 0x29 = 0xA9.
    constexpr unsigned long kLead[] = { 0, 0xC0, 0xE0, 0xF0 };
    const int extra = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    out += static_cast<char>(kLead[extra] | (cp >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k)
        out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
    return semi + 1;
}

// Past the ">" of the tag at i; a ">" inside a quoted attribute value does not end it.
std::size_t TagEnd(std::string_view html, std::size_t i)
{
    // quote holds the open quote character and only the same character closes it; without a '>'
    // the rest of the text belongs to the tag.
    for (char quote = 0; i < html.size(); ++i) {
        if (quote)
            quote = html[i] == quote ? 0 : quote;
        else if (html[i] == '"' || html[i] == '\'')
            quote = html[i];
        else if (html[i] == '>')
            return i + 1;
    }
    return html.size();
}

// Tags inside a word: "<b>Save</b>s" stays one word.
bool IsInline(std::string_view tag)
{
    static constexpr std::string_view kInline[] = { "a", "abbr", "b", "big", "cite", "code", "em", "font", "i", "kbd",
        "samp", "small", "span", "strong", "sub", "sup", "tt", "u", "var" };
    // Every tag not in this list, unknown ones included, separates words with a blank.
    return std::find(std::begin(kInline), std::end(kInline), tag) != std::end(kInline);
}

int Count(std::string_view text, std::string_view word)
{
    int n = 0;
    // The search resumes after each match, so matches do not overlap: "aa" occurs once in "aaa".
    for (std::size_t at = text.find(word); at != npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

// About a line of text around pos, cut at blanks (so never inside a UTF-8 character).
std::string Snippet(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        pos = 0; // a word found in the title only
    std::size_t begin = 0;
    // With pos 100 the start is the first blank from column 60 on, if it lies before pos, else
    // column 60 itself; the end, pos + 100, moves back to the last blank after pos unless the text
    // ends first.
    if (pos > 40) {
        const std::size_t blank = text.find(' ', pos - 40);
        begin = blank < pos ? blank + 1 : pos - 40;
    }
    std::size_t end = std::min(text.size(), pos + 100);
    if (const std::size_t blank = text.rfind(' ', end); end < text.size() && blank != npos && blank > pos)
        end = blank;
    // When no blank served as a cut, both ends step off UTF-8 continuation bytes (10xxxxxx).
    while (begin < pos && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80)
        ++begin;
    while (end < text.size() && end > pos && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return (begin > 0 ? "..." : "") + text.substr(begin, end - begin) + (end < text.size() ? "..." : "");
}

std::string ReadPage(const std::string& folder, const std::string& file)
{
    std::string html;
    // A page that cannot be read gives the same empty text as an empty page.
    return ReadFileBytes((fs::path(folder) / file).string(), html).ok ? html : std::string();
}

} // namespace

std::string HtmlToText(std::string_view html)
{
    const std::string lower = LowerAscii(html);
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        // The character after '<', lowered, decides whether the '<' opens a tag.
        const char next = i + 1 < html.size() ? lower[i + 1] : '\0';
        if (html[i] == '&') {
            const std::size_t used = DecodeEntity(html.substr(i), out);
            if (used == 0)
                Put(out, '&');
            // An '&' that starts no entity is written as text and costs one character.
            i += std::max<std::size_t>(used, 1);
        } else if (html[i] != '<' || !((next >= 'a' && next <= 'z') || next == '/' || next == '!' || next == '?')) {
            Put(out, html[i++]); // a lone "<" is text
        } else if (lower.compare(i, 4, "<!--") == 0) {
            const std::size_t close = lower.find("-->", i + 4);
            i = close == npos ? html.size() : close + 3;
        } else {
            // The tag name runs from after "<" or "</" to a blank, '/' or '>': "<!DOCTYPE html>"
            // gives "!doctype", which is not inline and so writes a blank.
            const std::size_t nameStart = i + (next == '/' ? 2 : 1);
            const std::size_t nameEnd = std::min(lower.find_first_of(" \t\r\n\f\v/>", nameStart), html.size());
            const std::string name = lower.substr(nameStart, nameEnd - nameStart);
            i = TagEnd(html, nameEnd);
            // Their content is not text of the page; without a closing tag only the tag goes.
            if (next != '/' && (name == "head" || name == "title" || name == "style" || name == "script"))
                if (const std::size_t close = lower.find("</" + name, i); close != npos)
                    i = TagEnd(html, close);
            // Block tags separate words: "<p>a</p><p>b</p>" gives "a b".
            if (!IsInline(name))
                Put(out, ' ');
        }
    }
    // Put never writes two blanks in a row or one at the start, so at most one trailing blank is
    // left to drop.
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string HtmlTitle(std::string_view html)
{
    const std::string lower = LowerAscii(html);
    std::size_t open = lower.find("<title");
    // Only "<title" followed by '>' or whitespace opens the element; "<titlebar" is passed over.
    while (open != npos && open + 6 < lower.size() && lower[open + 6] != '>' && !IsSpace(lower[open + 6]))
        open = lower.find("<title", open + 6);
    const std::size_t start = open == npos ? npos : TagEnd(html, open + 6);
    const std::size_t close = open == npos ? npos : lower.find("</title", start);
    return close == npos ? std::string() : HtmlToText(html.substr(start, close - start));
}

HelpIndex HelpIndex::Load(const std::string& folder)
{
    HelpIndex index;
    index.folder_ = folder;
    std::string contents;
    if (ReadFileBytes((fs::path(folder) / "contents.txt").string(), contents).ok) {
        for (std::string_view line : SplitLines(contents)) {
            // The leading blanks give the indent; an all-blank line yields an empty rest and so an
            // empty file, and it is skipped.
            const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
            const std::string_view rest = TrimRight(line.substr(indent));
            const std::size_t tab = rest.find('\t');
            HelpEntry e { std::string(Trim(rest.substr(0, tab))), tab == npos ? "" : std::string(Trim(rest.substr(tab + 1))), 0 };
            if (e.file.empty())
                continue;
            // Indented two levels below the page before, a page still hangs under that one.
            e.level = std::min(static_cast<int>(indent / 2), index.entries_.empty() ? 0 : index.entries_.back().level + 1);
            // The title comes from contents.txt, else the page's own title, else the file name;
            // the page text is not kept here and is read later by pageText.
            if (e.title.empty())
                e.title = HtmlTitle(ReadPage(folder, e.file));
            if (e.title.empty())
                e.title = e.file;
            index.entries_.push_back(std::move(e));
        }
        // A readable contents.txt decides the index even when it lists no page.
        return index;
    }
    // Any other folder: every HTML page in it, by file name, read now for the titles.
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms end the walk on an unreadable folder, leaving the index empty, instead
    // of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = LowerAscii(it->path().extension().string());
        if ((ext == ".html" || ext == ".htm") && it->is_regular_file(ec))
            files.push_back(it->path().filename().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        const std::string html = ReadPage(folder, f);
        const std::string title = HtmlTitle(html);
        index.entries_.push_back({ f, title.empty() ? f : title, 0 });
        // The page is already read for its title, so its text is kept now.
        index.texts_[f] = HtmlToText(html);
    }
    return index;
}

std::string HelpIndex::pageText(const std::string& file) const
{
    // Listed pages only: a name from elsewhere ("../x.html") reads nothing.
    if (std::none_of(entries_.begin(), entries_.end(), [&](const HelpEntry& e) { return e.file == file; }))
        return {};
    auto it = texts_.find(file);
    if (it == texts_.end())
        it = texts_.emplace(file, HtmlToText(ReadPage(folder_, file))).first;
    return it->second;
}

std::vector<HelpHit> HelpIndex::Search(const std::string& query) const
{
    std::vector<std::string> words;
    std::string word;
    // The appended blank ends the last word; a word repeated in any case counts once, so "Save
    // save" searches "save" alone.
    for (const char c : query + ' ') {
        if (!IsSpace(c)) {
            word += c;
        } else if (!word.empty()) {
            if (std::find(words.begin(), words.end(), LowerAscii(word)) == words.end())
                words.push_back(LowerAscii(word));
            word.clear();
        }
    }
    std::vector<HelpHit> hits;
    for (const HelpEntry& e : entries_) {
        // An empty query finds nothing, and a file listed twice in the contents gives one hit, for
        // its first entry.
        if (words.empty() || std::any_of(hits.begin(), hits.end(), [&](const HelpHit& h) { return h.file == e.file; }))
            continue;
        const std::string text = pageText(e.file);
        const std::string lowText = LowerAscii(text), lowTitle = LowerAscii(e.title);
        HelpHit hit { e.file, e.title, {}, 0 };
        std::size_t first = npos;
        bool all = true;
        for (const std::string& w : words) {
            const int inText = Count(lowText, w), inTitle = Count(lowTitle, w);
            all = all && inText + inTitle > 0;
            // A word found 3 times in the text and once in the title adds 3 + 10 = 13.
            hit.score += inText + kTitleWeight * inTitle;
            // The earliest place in the text of any word; npos when all occur only in the title,
            // and Snippet then starts at the beginning.
            first = std::min(first, lowText.find(w));
        }
        if (!all)
            continue;
        hit.snippet = Snippet(text, first);
        hits.push_back(std::move(hit));
    }
    // Equal scores keep the order of the contents or of the file names.
    std::stable_sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) { return a.score > b.score; });
    return hits;
}

} // namespace exfor
