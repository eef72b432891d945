/*
 * Decides what a typed field value becomes. Text that parses as a finite number and whose written
 * form fits 11 columns (or 12, with a point the writer drops) is kept. Otherwise the number is
 * rounded, trying the most significant digits first, in fixed form and then with an exponent, and
 * going no lower than the digits the precision's Mean asks for. AcceptFieldValue turns that
 * verdict into an error, a question or the text to store.
 */
#include "exfor/datatables/fieldvalue.h"

#include "exfor/base/text.h"
#include "exfor/datatables/datatable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace exfor {

namespace {

constexpr std::size_t kWidth = static_cast<std::size_t>(kFieldWidth);
constexpr int kMostDigits = 17; // a double holds no more

// Digits of the mantissa from its first non-zero digit on: the precision
// the compiler typed.
int SignificantDigits(std::string_view s)
{
    // Leading zeros and the point are skipped, and counting stops at an exponent mark or at a sign
    // past the first character, so "0.00125" gives 3 and "1.5-3" gives 2.
    int n = 0;
    bool started = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 'E' || c == 'e' || ((c == '+' || c == '-') && i > 0))
            break;
        if (c < '0' || c > '9')
            continue;
        started = started || c != '0';
        if (started)
            ++n;
    }
    return n;
}

// Trailing zeros after the point say nothing once the number is rounded.
void EraseFractionZeros(std::string& mantissa)
{
    // A mantissa without a point gets one, so a one-digit "1" from to_chars becomes "1.".
    // Otherwise zeros are stripped back to the point at most: "1.2500" gives "1.25" and "1.000"
    // gives "1.".
    if (mantissa.find('.') == std::string::npos) {
        mantissa += '.';
        return;
    }
    while (mantissa.back() == '0')
        mantissa.pop_back();
}

std::string Scientific(double x, int digits, int expDigits)
{
    char buf[64];
    // Precision digits-1 leaves `digits` significant digits, and the sign is added back at the
    // end: -123456.789 with 4 digits and expDigits 2 turns "1.235e+05" into "-1.235E+05".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1);
    const std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    EraseFractionZeros(mantissa);
    int exponent = 0;
    const char* from = s.data() + e + 1;
    std::from_chars(from + (*from == '+' ? 1 : 0), s.data() + s.size(), exponent);
    std::string exp = std::to_string(std::abs(exponent));
    const std::size_t width = static_cast<std::size_t>(std::clamp(expDigits, 1, 9));
    if (exp.size() < width)
        exp.insert(0, width - exp.size(), '0');
    return (x < 0 ? "-" : "") + mantissa + 'E' + (exponent < 0 ? '-' : '+') + exp;
}

// Empty when the fixed form would need more than a field anyway.
std::string Fixed(double x, int digits)
{
    if (x == 0)
        return "0.";
    // places counts the decimals that keep `digits` significant digits. 123.456 with 4 digits has
    // magnitude 2 and 1 place, giving "123.5"; 0.000123 with 3 digits has 6 places. A negative
    // count means the integer part alone has more digits than asked.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    const int places = digits - 1 - magnitude;
    if (places < 0 || places > static_cast<int>(kWidth))
        return {};
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, places);
    if (r.ec != std::errc())
        return {};
    std::string s(buf, r.ptr);
    EraseFractionZeros(s);
    return s;
}

// The number in at most 11 columns with `digits` significant digits, the
// fixed form when it fits; empty when neither form fits.
std::string Rounded(double x, int digits, int expDigits)
{
    for (std::string s : { Fixed(x, digits), Scientific(x, digits, expDigits) })
        if (!s.empty() && s.size() <= kWidth && ParseExforNumber(s))
            return s;
    return {};
}

// The writers drop a point that only the normalizing added when that makes
// the number fit ("12345678901." is written 12345678901).
bool Writable(std::string_view written)
{
    // One character over passes only when the point is last or stands right before the exponent,
    // as in "12345678901." or "123456789.E2".
    if (written.size() <= kWidth)
        return true;
    if (written.size() > kWidth + 1)
        return false;
    const std::size_t point = written.find('.');
    if (point == std::string_view::npos)
        return false;
    const char after = point + 1 < written.size() ? written[point + 1] : 'E';
    return after == 'E' || after == 'e' || after == '+' || after == '-';
}

} // namespace

FieldValue FitFieldValue(std::string_view typed, std::string_view written, const PrecisionRecord& precision)
{
    typed = Trim(typed);
    if (typed.empty())
        return { FieldValue::Fits, {}, 0 };
    const std::optional<double> x = ParseExforNumber(typed);
    if (!x || !std::isfinite(*x))
        return { FieldValue::NotNumber, {}, 0 };
    written = Trim(written);
    // Text the writer can place is kept as written and not rounded.
    if (Writable(written))
        return { FieldValue::Fits, std::string(written), 0 };
    // required never exceeds the typed digits. The loop steps down from the most digits and
    // returns the first rounding that fits, so as many digits as possible are kept; failing even
    // at `required`, TooLong reports that count.
    const int typedDigits = std::max(SignificantDigits(typed), 1);
    const int required = std::min(typedDigits, std::clamp(precision.Mean, 1, kMostDigits));
    for (int d = std::min(typedDigits, kMostDigits); d >= required; --d) {
        std::string s = Rounded(*x, d, precision.DigitAfterE);
        if (!s.empty())
            return { FieldValue::Rounded, std::move(s), d };
    }
    return { FieldValue::TooLong, {}, required };
}

std::optional<std::string> AcceptFieldValue(std::string_view typed, std::string_view written, const PrecisionRecord& precision,
    const std::string& where, Messages& messages)
{
    const FieldValue v = FitFieldValue(typed, written, precision);
    const std::string shown(Trim(typed));
    switch (v.kind) {
    case FieldValue::Fits:
        return v.text;
    case FieldValue::NotNumber:
        messages.error(std::string(kWrongValue) + kDigitalFormat + " " + shown + " in " + where);
        return std::nullopt;
    case FieldValue::TooLong:
        messages.error(shown + " in " + where + " does not fit in 11 columns, and rounded to fit it would keep fewer than "
            + std::to_string(v.digits) + " significant digits.");
        return std::nullopt;
    case FieldValue::Rounded:
        // Only an explicit Yes accepts the rounding; any other answer refuses the value.
        if (messages.confirm(shown + " in " + where + " does not fit in 11 columns. Write it rounded as " + v.text + "?")
            != Answer::Yes)
            return std::nullopt;
        return v.text;
    }
    return std::nullopt;
}

} // namespace exfor
