#pragma once
#include <functional>
#include <string_view>

namespace exfor {

// Tells whether a name is a BIB keyword code (exact match).
using KeywordLookup = std::function<bool(std::string_view)>;

// Accepts the 37 BIB keywords the program composes.
KeywordLookup BuiltinKeywordLookup();

} // namespace exfor
