#pragma once
// Windows-1251, the code page of EXFOR files as the program holds them, and
// UTF-8, the encoding of everything shown or exchanged outside the core.
#include <string>
#include <string_view>

namespace exfor {

std::string Cp1251ToUtf8(std::string_view bytes);
// Characters outside the code page become '?'; reports whether any did.
std::string Utf8ToCp1251(std::string_view utf8, bool* lossy = nullptr);

} // namespace exfor
