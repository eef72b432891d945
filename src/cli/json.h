#pragma once
// A small JSON writer for the command-line tool's machine-readable output.
#include <string>
#include <string_view>

namespace cli {

// s as a JSON string literal; s is Windows-1251 text.
std::string JsonString(std::string_view s);

} // namespace cli
