#pragma once
// Byte-string helpers shared by the EXFOR core. Text is Windows-1251 bytes, so
// every test on a character works on unsigned values.
#include <string>
#include <string_view>

namespace exfor {

// A character counts as blank when it is a space or a control character
// (tabs, CR, NUL ...); bytes above 0x7F are letters of the code page.
inline bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= 0x20; }

inline std::string_view TrimLeft(std::string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && IsBlankChar(s[b]))
        ++b;
    return s.substr(b);
}

inline std::string_view TrimRight(std::string_view s)
{
    std::size_t e = s.size();
    while (e > 0 && IsBlankChar(s[e - 1]))
        --e;
    return s.substr(0, e);
}

inline std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

bool IsBlankLine(std::string_view s);

// The substring of s starting at 0-based pos of length n, cut at the end of s.
std::string_view SubstrSafe(std::string_view s, std::size_t pos, std::size_t n);

bool StartsWith(std::string_view s, std::string_view prefix);

// Strict decimal integer: optional sign and digits, surrounding blanks allowed.
bool ParseInt(std::string_view s, long long& out);
// Decimal number with "." as separator (also exponent forms); surrounding blanks allowed.
bool ParseReal(std::string_view s, double& out);

std::string ToUpperAscii(std::string_view s);

} // namespace exfor
