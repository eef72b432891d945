/*
 * Builds two 256-entry byte maps once, upper and lower; single characters, whole strings, proper
 * casing and case-insensitive search all look bytes up in these same tables.
 */
#include "exfor/base/textcase.h"

#include <array>

namespace exfor {

namespace {

// Pairs of upper and lower case letters of the code page outside the
// contiguous ranges A-Z and 0xC0-0xDF.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kPairs = { {
    { 0x80, 0x90 }, { 0x81, 0x83 }, { 0x8A, 0x9A }, { 0x8C, 0x9C }, { 0x8D, 0x9D },
    { 0x8E, 0x9E }, { 0x8F, 0x9F }, { 0xA1, 0xA2 }, { 0xA3, 0xBC }, { 0xA5, 0xB4 },
    { 0xA8, 0xB8 }, { 0xAA, 0xBA }, { 0xAF, 0xBF }, { 0xB2, 0xB3 }, { 0xBD, 0xBE },
} };

struct Tables {
    std::array<char, 256> upper {};
    std::array<char, 256> lower {};
    // Every byte first maps to itself, so digits, signs and bytes without a partner come out
    // unchanged; pair() then sets upper[l] = u and lower[u] = l, e.g. upper['a'] = 'A'.
    Tables()
    {
        for (int b = 0; b < 256; ++b)
            upper[static_cast<std::size_t>(b)] = lower[static_cast<std::size_t>(b)] = static_cast<char>(b);
        auto pair = [this](int u, int l) {
            upper[static_cast<std::size_t>(l)] = static_cast<char>(u);
            lower[static_cast<std::size_t>(u)] = static_cast<char>(l);
        };
        for (int k = 0; k < 26; ++k)
            pair('A' + k, 'a' + k);
        for (int k = 0; k < 32; ++k)
            pair(0xC0 + k, 0xE0 + k);
        for (const auto& [u, l] : kPairs)
            pair(u, l);
    }
};

const Tables& CaseTables()
{
    // Built on first use; a function-local static is initialised once even when several threads
    // call at once.
    static const Tables t;
    return t;
}

} // namespace

char UpperCp1251(char c) { return CaseTables().upper[static_cast<unsigned char>(c)]; }
char LowerCp1251(char c) { return CaseTables().lower[static_cast<unsigned char>(c)]; }

std::string ToUpper1251(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = UpperCp1251(c);
    return r;
}

std::string ToLower1251(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = LowerCp1251(c);
    return r;
}

std::string ProperCase(std::string_view s, std::string_view delimiters)
{
    std::string r = ToLower1251(s);
    // Starts true so the first character is upper-cased; each delimiter sets it again, so after a
    // run of delimiters the next letter is still upper-cased: with " -", "JOHN SMITH-JONES"
    // becomes "John Smith-Jones".
    bool afterDelimiter = true;
    for (char& c : r) {
        const bool isDelimiter = delimiters.find(c) != std::string_view::npos;
        if (!isDelimiter && afterDelimiter)
            c = UpperCp1251(c);
        afterDelimiter = isDelimiter;
    }
    return r;
}

std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from)
{
    if (needle.size() > haystack.size())
        return std::string_view::npos;
    // A plain scan comparing upper-cased bytes at each start; a from past the end skips the loop
    // and returns npos.
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && UpperCp1251(haystack[i + k]) == UpperCp1251(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

} // namespace exfor
