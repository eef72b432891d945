#include "exfor/core/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace exfor {

PrecisionRecord GlobalPrecisionDefault() { return PrecisionRecord {}; }

PrecisionRecord ColumnPrecisionDefault(int digitAfterE)
{
    PrecisionRecord r;
    r.MinFixed = 0.01;
    r.DigitAfterE = digitAfterE;
    return r;
}

namespace {

constexpr int kSignificant = 11;

void EraseTrailingZeros(std::string& mantissa)
{
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.pop_back();
}

// |x| with d significant digits: one digit, a point, d - 1 digits, "E",
// sign and at least expDigits exponent digits. The point is written even for
// d = 1, the form EXFOR readers accept ("2.E+02").
std::string Scientific(double ax, int d, int expDigits)
{
    d = std::clamp(d, 1, 17);
    // to_chars writes "." whatever the locale of the process.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, d - 1);
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    if (mant.find('.') == std::string::npos)
        mant += '.';
    int exponent = 0;
    const char* exp = s.data() + e + 1;
    std::from_chars(exp + (*exp == '+' ? 1 : 0), s.data() + s.size(), exponent);
    std::string digits = std::to_string(std::abs(exponent));
    const int width = std::clamp(expDigits, 1, 9);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return mant + 'E' + (exponent < 0 ? '-' : '+') + digits;
}

void EraseMantissaZeros(std::string& s)
{
    const auto e = s.find('E');
    if (e == std::string::npos)
        return;
    std::string mant = s.substr(0, e);
    EraseTrailingZeros(mant);
    s = mant + s.substr(e);
}

std::string FormatFixed(const PrecisionRecord& rec, double x)
{
    const int decimal = std::clamp(rec.Decimal, 0, 9);
    const double ax = std::fabs(x);
    int intDigits = ax >= 1.0 ? static_cast<int>(std::floor(std::log10(ax))) + 1 : 0;
    int places = std::clamp(kSignificant - intDigits, 0, decimal);
    double rounded = x;
    if (places < decimal) {
        // Round to the coarser of the two precisions; the printed places beyond
        // the significant digits become zeros.
        const double scale = std::pow(10.0, places);
        rounded = std::round(x * scale) / scale;
    }
    if (std::fabs(rounded) >= 1e11) {
        // Twelve or more digits before the point do not fit any field: write it
        // in scientific notation with the 11 significant digits, unshortened.
        std::string s = Scientific(std::fabs(x), kSignificant, 2);
        if (rec.EraseZero)
            EraseMantissaZeros(s);
        if (x < 0)
            s.insert(s.begin(), '-');
        return s;
    }
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, places);
    std::string s(buf, written.ptr);
    if (places < decimal) {
        if (places == 0)
            s += '.';
        s.append(static_cast<std::size_t>(decimal - places), '0');
    }
    // A value that rounds to zero is written without a sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    if (rec.EraseZero && decimal > 0) {
        if (x == 0.0)
            s = "0";
        else
            EraseTrailingZeros(s);
    }
    if (s.find('.') == std::string::npos)
        s += '.';
    return s;
}

std::string FormatScientific(const PrecisionRecord& rec, double x)
{
    const bool neg = x < 0;
    const double ax = std::fabs(x);
    int d = std::clamp(rec.Mean, 1, 17);
    auto build = [&] {
        std::string t = Scientific(ax, d, rec.DigitAfterE);
        if (neg)
            t.insert(t.begin(), '-');
        return t;
    };
    std::string s = build();
    // Stops at one digit: a wide exponent may never fit, and shortening further
    // would lose the number itself.
    while (s.size() > 11 && d > 1) {
        --d;
        s = build();
    }
    if (rec.EraseZeroInExponent)
        EraseMantissaZeros(s);
    return s;
}

} // namespace

std::string FormatNumber(PrecisionRecord rec, double x)
{
    if (!std::isfinite(x))
        return std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
    return rec.Scientific ? FormatScientific(rec, x) : FormatFixed(rec, x);
}

std::string PadLeft(std::string_view text, char c, std::size_t w)
{
    if (text.size() < w)
        return std::string(w - text.size(), c) + std::string(text);
    return std::string(text.substr(0, w));
}

std::string PadRight(std::string_view text, std::size_t w)
{
    std::string r(text.substr(0, std::min(text.size(), w)));
    r.resize(w, ' ');
    return r;
}

std::string DateText(const Date& d)
{
    return std::to_string(d.year) + PadLeft(std::to_string(d.month), '0', 2) + PadLeft(std::to_string(d.day), '0', 2);
}

std::string DateStamp(std::string_view text, int column, const Date& d)
{
    return PadRight(text, static_cast<std::size_t>(std::max(column - 1, 0))) + DateText(d);
}

std::string DateStamp(std::string_view text, int column) { return DateStamp(text, column, Today()); }

} // namespace exfor
