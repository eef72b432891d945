/*
 * Detects, spells, joins and names line ends. Detection walks the text from one CR or LF to the
 * next, counts each line end by kind and picks the most frequent one. The other functions map
 * between the LineEnd values, their characters and the names the settings use.
 */
#include "exfor/base/lineends.h"

#include <array>
#include <cstring>

namespace exfor {

LineEnd DetectLineEnd(std::string_view text, LineEnd fallback)
{
    // counts is indexed by the enum value of each kind.
    std::array<std::size_t, 3> counts {};
    int first = -1;
    const char* const begin = text.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        // Only CR and LF matter: jump from one to the next.
        const char* lf = static_cast<const char*>(std::memchr(begin + i, '\n', n - i));
        // CR is searched only up to the next LF, so a line ended by LF alone is classed without
        // scanning beyond it.
        const char* cr = static_cast<const char*>(std::memchr(begin + i, '\r', (lf ? static_cast<std::size_t>(lf - begin) : n) - i));
        LineEnd found;
        if (cr) {
            std::size_t after = static_cast<std::size_t>(cr - begin) + 1;
            while (after < n && text[after] == '\r')
                ++after;
            // A run of CRs followed by LF counts once as CR LF. Example: "a\r\r\nb\nc\n" gives one
            // CR LF and two LF, so LF wins.
            if (after < n && text[after] == '\n') {
                found = LineEnd::CrLf;
                i = after + 1;
            } else {
                // Otherwise only this CR is consumed, so each CR in a run that does not end in LF
                // counts separately.
                found = LineEnd::Cr;
                i = static_cast<std::size_t>(cr - begin) + 1;
            }
        } else if (lf) {
            found = LineEnd::Lf;
            i = static_cast<std::size_t>(lf - begin) + 1;
        } else {
            break;
        }
        ++counts[static_cast<std::size_t>(found)];
        if (first < 0)
            first = static_cast<int>(found);
    }
    if (first < 0)
        return fallback;
    // best starts at the first kind met and changes only on a strictly larger count, which keeps
    // the first one on a tie.
    LineEnd best = static_cast<LineEnd>(first);
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > counts[static_cast<std::size_t>(best)])
            best = static_cast<LineEnd>(k);
    return best;
}

std::string_view LineEndChars(LineEnd e)
{
    switch (e) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::CrLf:
        break;
    }
    return "\r\n";
}

std::string JoinLines(const std::vector<std::string>& lines, LineEnd e)
{
    const std::string_view end = LineEndChars(e);
    std::size_t total = 0;
    for (const std::string& l : lines)
        total += l.size() + end.size();
    std::string out;
    out.reserve(total);
    for (const std::string& l : lines) {
        out += l;
        out += end;
    }
    return out;
}

LineEnd LineEndNamed(std::string_view name)
{
    // Names are compared exactly, with case, so "lf" is unknown and gives CR LF.
    if (name == "LF")
        return LineEnd::Lf;
    if (name == "CR")
        return LineEnd::Cr;
    return LineEnd::CrLf;
}

const char* LineEndName(LineEnd e)
{
    switch (e) {
    case LineEnd::Lf:
        return "LF";
    case LineEnd::Cr:
        return "CR";
    case LineEnd::CrLf:
        break;
    }
    return "CR LF";
}

} // namespace exfor
