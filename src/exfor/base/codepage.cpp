/*
 * Converts between Windows-1251 bytes and UTF-8. Bytes map to code points three ways: ASCII maps
 * to itself, 0xC0-0xFF map by arithmetic onto one run of code points, and 0x80-0xBF go through a
 * 64-entry table; ByteFor undoes the same three rules. One UTF-8 decoder serves the conversion,
 * the search for an unencodable character and the encoding guess. It reads one sequence at a time
 * and gives U+FFFD with a length of at least one for anything malformed, so every loop over it
 * always advances.
 */
#include "exfor/base/codepage.h"

#include <array>
#include <cstdint>

namespace exfor {

namespace {

// Code points of bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F in order.
// 0x98 is unassigned and kept as U+0098 so that every byte round-trips.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Example: 0xC1 is at or above 0xC0, so it gives 0x0410 + (0xC1 - 0xC0) = U+0411.
char32_t CodePoint(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

// Three bytes are enough here, because every code point CodePoint yields is below U+10000: a byte
// value, 0x0410 plus at most 63, or a char16_t table entry.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The inverse of CodePoint, or -1 when the code page has no byte for cp; U+FFFD is not in the
// table, so a malformed sequence also gives -1. Example: U+0411 gives 0xC0 + 1 = 0xC1. The table
// is searched linearly over its 64 entries.
int ByteFor(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The code point at s[i] and the length of its encoding; U+FFFD for a
// sequence that is not UTF-8 (then len covers the bytes that were read).
char32_t DecodeNext(std::string_view s, std::size_t i, std::size_t& len)
{
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    len = 1;
    if (b < 0x80)
        return b;
    // The leading byte fixes the length and supplies its low bits; a stray continuation byte or
    // 0xF8-0xFF is malformed with len 1.
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0xFFFD;
    }
    // A sequence cut short by the end of the text consumes the rest of the text.
    if (i + len > s.size()) {
        len = s.size() - i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Stops before the byte that is not a continuation, so the next decode starts at that
            // byte.
            len = k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8 either.
    const char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // least is indexed by len; example: C0 80 decodes to 0, below least[2] = 0x80, so it is an
    // overlong form and gives U+FFFD.
    if (cp < least[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0xFFFD;
    return cp;
}

} // namespace

std::string Utf8ToCp1251(std::string_view s, bool* lossy)
{
    std::string out;
    out.reserve(s.size());
    bool lost = false;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 1;
        // Each malformed sequence and each character without a byte becomes a single '?'.
        const int byte = ByteFor(DecodeNext(s, i, len));
        if (byte < 0) {
            out += '?';
            lost = true;
        } else {
            out += static_cast<char>(byte);
        }
        i += len;
    }
    if (lossy)
        *lossy = lost;
    return out;
}

std::optional<Unencodable> FirstUnencodable(std::string_view utf8)
{
    std::size_t column = 1;
    // column counts decoded sequences, so a malformed sequence counts as one character.
    for (std::size_t i = 0; i < utf8.size(); ++column) {
        std::size_t len = 1;
        if (ByteFor(DecodeNext(utf8, i, len)) < 0)
            return Unencodable { column, std::string(utf8.substr(i, len)) };
        i += len;
    }
    return std::nullopt;
}

bool LooksLikeUtf8(std::string_view bytes)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII bytes are skipped without decoding; a text of only ASCII gives false.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 1;
        if (DecodeNext(bytes, i, len) == 0xFFFD)
            return false;
        beyondAscii = true;
        i += len;
    }
    return beyondAscii;
}

} // namespace exfor
