#pragma once
// Windows-1251, the code page of EXFOR files as the program holds them, and
// UTF-8, the encoding of everything shown or exchanged outside the core.
#include <optional>
#include <string>
#include <string_view>

namespace exfor {

std::string Cp1251ToUtf8(std::string_view bytes);
// Characters outside the code page become '?'; reports whether any did.
std::string Utf8ToCp1251(std::string_view utf8, bool* lossy = nullptr);

// The first character of a UTF-8 text that the code page cannot hold: its
// position counted in characters from 1, and the character itself (UTF-8).
struct Unencodable {
    std::size_t column = 0;
    std::string character;
};
std::optional<Unencodable> FirstUnencodable(std::string_view utf8);

// Whether bytes read as Windows-1251 are more likely UTF-8: valid UTF-8
// holding at least one character beyond ASCII.
bool LooksLikeUtf8(std::string_view bytes);

} // namespace exfor
