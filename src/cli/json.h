#pragma once
// A small JSON writer for the command-line tool's machine-readable output.
#include <string>
#include <string_view>

namespace cli {

// s as a JSON string literal; s is EXFOR text (Windows-1251), written as UTF-8.
std::string JsonString(std::string_view s);
// s as a JSON string literal with its UTF-8 characters as they are: file
// names, which the system gives in its own encoding (UTF-8 as a rule). A byte
// that is no part of a UTF-8 character becomes U+FFFD, so that the output
// stays UTF-8 whatever the names.
std::string JsonBytes(std::string_view s);

} // namespace cli
