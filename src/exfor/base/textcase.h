#pragma once
// Case rules of Windows code page 1251: Latin and Cyrillic letters, byte for
// byte; every other byte is left as it is.
#include <string>
#include <string_view>

namespace exfor {

char UpperCp1251(char c);
char LowerCp1251(char c);
std::string ToUpper1251(std::string_view s);
std::string ToLower1251(std::string_view s);

// Lower-cases the text, then upper-cases its first character and every
// character that follows one or more delimiters.
std::string ProperCase(std::string_view s, std::string_view delimiters);

// Case-insensitive (code page 1251) search; npos when absent.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);

} // namespace exfor
