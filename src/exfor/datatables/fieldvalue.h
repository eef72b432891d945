#pragma once
// A value typed for one 11-column field of a COMMON or DATA section: it must
// be a number, and it must be written in 11 columns. A longer number is
// rounded only when the rounding keeps the significant digits the precision
// settings keep in a mantissa (`Mean`); the compiler is asked first.
#include "exfor/base/messages.h"
#include "exfor/core/numberformat.h"

#include <optional>
#include <string>
#include <string_view>

namespace exfor {

inline constexpr const char* kWrongValue = "ATTENTION! Correct wrong value ";
inline constexpr const char* kDigitalFormat = "(Error digital format):";

struct FieldValue {
    enum Kind { Fits, Rounded, TooLong, NotNumber };
    Kind kind = Fits;
    std::string text; // Fits: the text as written; Rounded: the rounded number
    int digits = 0;   // Rounded: significant digits kept
};

// typed: the text the compiler typed (trimmed; empty is an empty field);
// written: the text the writer would put into the field (the typed one with
// its point added).
FieldValue FitFieldValue(std::string_view typed, std::string_view written, const PrecisionRecord& precision);

// The same through the message interface: where names the cell ("data row
// 2, column 1 (EN)"). A number that is not one, or that cannot be rounded
// into its field, is refused with an error; a rounding is offered as a
// question. Gives the text to store, or none when refused.
std::optional<std::string> AcceptFieldValue(std::string_view typed, std::string_view written, const PrecisionRecord& precision,
    const std::string& where, Messages& messages);

} // namespace exfor
