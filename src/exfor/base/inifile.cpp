/*
 * Keeps an INI file as its lines, each holding its raw text plus the section, key and value parsed
 * from it. Serialize writes the raw texts back, so only lines that set changed or added differ
 * from what Parse read. Lookups scan the lines in order and compare names without regard to case.
 * The typed getters all go through get and the typed setters through set, which rewrites one line
 * or inserts one.
 */
#include "exfor/base/inifile.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"

#include <charconv>
#include <cstdio>
#include <strings.h>

namespace exfor {

namespace {

// Names match when their lengths are equal and strncasecmp finds the bytes equal ignoring case.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

IniFile IniFile::Parse(std::string_view text)
{
    IniFile ini;
    std::string section;
    // Lines before any header belong to the section named by the empty string.
    for (std::string_view raw : SplitLines(text)) {
        Line l;
        l.text = std::string(raw);
        const std::string_view t = Trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = std::string(Trim(t.substr(1, t.size() - 2)));
            l.header = true;
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            const auto eq = t.find('=');
            if (eq != std::string_view::npos && eq > 0) {
                l.key = std::string(Trim(t.substr(0, eq)));
                l.value = std::string(Trim(t.substr(eq + 1)));
            }
        }
        l.section = section;
        ini.lines_.push_back(std::move(l));
    }
    return ini;
}

std::string IniFile::Serialize() const
{
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += '\n';
    }
    return out;
}

// When a section repeats a key, the first occurrence wins.
std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const
{
    for (const Line& l : lines_)
        if (!l.key.empty() && SameName(l.section, section) && SameName(l.key, key))
            return l.value;
    return std::nullopt;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    std::size_t lastOfSection = lines_.size();
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (!SameName(l.section, section))
            continue;
        // lastOfSection tracks the section's last header or key line, so a new key goes after them
        // and before any comments or blank lines that follow.
        if (l.header || !l.key.empty()) {
            sectionFound = true;
            lastOfSection = i;
        }
        if (!l.key.empty() && SameName(l.key, key)) {
            l.value = std::string(value);
            // The line is rebuilt as key=value from the stored key, dropping the spacing it was
            // read with.
            l.text = l.key + "=" + l.value;
            return;
        }
    }
    Line l;
    l.section = std::string(section);
    l.key = std::string(key);
    l.value = std::string(value);
    l.text = l.key + "=" + l.value;
    if (sectionFound) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastOfSection + 1), std::move(l));
        return;
    }
    // A section not found is appended at the end as a header followed by the new key.
    Line header;
    header.section = std::string(section);
    header.header = true;
    header.text = "[" + header.section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(l));
}

int IniFile::getInt(std::string_view section, std::string_view key, int def) const
{
    const auto v = get(section, key);
    long long n = 0;
    // A value that is not an integer, or lies outside -2147483647..2147483647, gives the default.
    if (!v || !ParseInt(*v, n) || n < -2147483647LL || n > 2147483647LL)
        return def;
    return static_cast<int>(n);
}

bool IniFile::getBool(std::string_view section, std::string_view key, bool def) const
{
    // Any nonzero integer reads as true; a value that is not an integer gives the default.
    return getInt(section, key, def ? 1 : 0) != 0;
}

double IniFile::getReal(std::string_view section, std::string_view key, double def) const
{
    const auto v = get(section, key);
    double d = 0;
    return v && ParseReal(*v, d) ? d : def;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view def) const
{
    const auto v = get(section, key);
    return v ? *v : std::string(def);
}

void IniFile::setInt(std::string_view section, std::string_view key, long long v)
{
    set(section, key, std::to_string(v));
}

void IniFile::setBool(std::string_view section, std::string_view key, bool v) { set(section, key, v ? "1" : "0"); }

void IniFile::setReal(std::string_view section, std::string_view key, double v)
{
    // "." as the separator whatever the locale of the process.
    char buf[64];
    // Uses 15 significant digits in general format; for example 0.1 is written as "0.1" and 1e20
    // as "1e+20".
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    set(section, key, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

} // namespace exfor
