/*
 * Trimming, prefix and substring helpers and strict number parsers over byte strings; each parser
 * trims blanks, hands the rest to std::from_chars and accepts only when every remaining character
 * is consumed.
 */
#include "exfor/base/text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace exfor {

bool IsBlankLine(std::string_view s) { return TrimLeft(s).empty(); }

std::string_view SubstrSafe(std::string_view s, std::size_t pos, std::size_t n)
{
    // A start at or past the end yields an empty view, where string_view::substr would throw
    // std::out_of_range; a length running past the end is cut by substr itself.
    if (pos >= s.size())
        return {};
    return s.substr(pos, n);
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool ParseInt(std::string_view s, long long& out)
{
    s = Trim(s);
    if (s.empty())
        return false;
    // from_chars takes a '-' but no '+', so one '+' is removed here; "+" and "++5" are then
    // refused. Example: " +42 " gives 42.
    if (s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow (result_out_of_range) and trailing text such as "12a" both fail, leaving out
    // unchanged.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

bool ParseReal(std::string_view s, double& out)
{
    s = Trim(s);
    if (s.empty())
        return false;
    for (char c : s) {
        const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
        if (!ok)
            return false; // rejects "inf", "nan", hex forms and embedded blanks
    }
    // from_chars reads "." whatever the locale of the process (the desktop's
    // may use ","); it takes no leading "+".
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-' || s.front() == '+')
            return false;
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

std::string ToUpperAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

} // namespace exfor
