/*
 * Checks FormatNumber, which turns a double into text under a PrecisionRecord, in its fixed and
 * scientific modes, and also the padding and date helpers. The parameterised suites take rows of
 * value, settings and expected text, and each row sets only the fields it varies on a default
 * record. Fixed output keeps its point even with no decimals and switches to scientific form at
 * twelve integer digits. Scientific output drops mantissa digits where that fits it into eleven
 * columns.
 */
#include "exfor/core/numberformat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace exfor;

namespace {

struct FixedCase {
    double x;
    int decimal;
    bool eraseZero;
    const char* out;
};

class FixedFormat : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormat, Writes)
{
    const FixedCase& c = GetParam();
    PrecisionRecord r;
    r.Decimal = c.decimal;
    r.EraseZero = c.eraseZero;
    EXPECT_EQ(FormatNumber(r, c.x), c.out);
}

// Each row is the value, Decimal, EraseZero and the expected text. EraseZero strips trailing zeros
// but keeps the point, so 2 gives "2.", and Decimal 0 gives "15." either way. Only eleven
// significant digits are kept: 1234567.891234 keeps 1234567.8912 and is padded to "1234567.89120".
INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat, ::testing::Values(
    FixedCase { 1.5, 5, true, "1.5" },
    FixedCase { 2, 5, true, "2." },
    FixedCase { 0, 5, true, "0." },
    FixedCase { 2, 5, false, "2.00000" },
    FixedCase { 15, 0, true, "15." },
    FixedCase { 15, 0, false, "15." },
    FixedCase { 0.0001, 3, true, "0." },          // rounds to zero, not exactly zero
    FixedCase { -0.0001, 3, false, "0.000" },     // a rounded zero carries no sign
    FixedCase { 1234567.891234, 5, false, "1234567.89120" },
    FixedCase { 12345678901.4, 5, false, "12345678901.00000" }, // eleven digits stay fixed
    FixedCase { -2.5, 2, true, "-2.5" },
    FixedCase { 0.125, 2, false, "0.12" },        // ties go to the binary value
    FixedCase { 100, 3, true, "100." }));

// The default record decides here. 123456789012 has twelve integer digits, so it turns scientific
// and keeps ten decimals rather than being cut to eleven columns; -1e20 drops its mantissa zeros
// down to "-1.".
TEST(FixedFormat, TwelveDigitsFallBackToScientificUnshortened)
{
    PrecisionRecord r;
    const std::string s = FormatNumber(r, 123456789012.0);
    EXPECT_EQ(s, "1.2345678901E+11");
    EXPECT_GT(s.size(), 11u);
    EXPECT_EQ(FormatNumber(r, -1e20), "-1.E+20");
}

// Mean is the number of mantissa digits (6 gives 1.50000), and DigitAfterE is the width of the
// exponent (3 gives E+000).
struct SciCase {
    double x;
    int mean, digitAfterE;
    bool eraseZero;
    const char* out;
};

class ScientificFormat : public ::testing::TestWithParam<SciCase> {};

TEST_P(ScientificFormat, Writes)
{
    const SciCase& c = GetParam();
    PrecisionRecord r;
    r.Scientific = true;
    r.Mean = c.mean;
    r.DigitAfterE = c.digitAfterE;
    r.EraseZeroInExponent = c.eraseZero;
    const std::string s = FormatNumber(r, c.x);
    EXPECT_EQ(s, c.out);
    // Every scientific result keeps its point, even a bare "2.E+02".
    EXPECT_EQ(s.find('.') != std::string::npos, true);
}

// With Mean 6, -0.000123456 would be "-1.23456E-04", which is twelve characters, so it is cut to
// "-1.2346E-04". Mean 7 with a three-digit exponent gives "1.5000E+000", eleven characters. A
// seven-digit exponent leaves only "-1.". 9.9999999 rounds up into the next power, giving
// 1.00E+01.
INSTANTIATE_TEST_SUITE_P(Cases, ScientificFormat, ::testing::Values(
    SciCase { 150, 6, 2, false, "1.50000E+02" },
    SciCase { 150, 6, 2, true, "1.5E+02" },
    SciCase { 200, 6, 2, true, "2.E+02" },
    SciCase { 150, 3, 2, false, "1.50E+02" },
    SciCase { -0.000123456, 6, 2, false, "-1.2346E-04" },  // shortened to fit 11 columns
    SciCase { 1.23456789e123, 7, 2, false, "1.2346E+123" }, // three-digit exponent
    SciCase { 1.5, 7, 3, false, "1.5000E+000" },
    SciCase { -1.25, 3, 7, false, "-1.E+0000000" },       // cannot fit: stops at one digit
    SciCase { 0, 6, 2, true, "0.E+00" },
    SciCase { 9.9999999, 3, 2, false, "1.00E+01" }));

// The caller's record is unchanged even after a value forced the mantissa to be shortened. NaN and
// the infinities give fixed words.
TEST(FormatNumber, RecordIsTakenByValueAndNonFiniteValuesDoNotCrash)
{
    PrecisionRecord r;
    r.Scientific = true;
    r.Mean = 7;
    FormatNumber(r, -0.000123456);
    EXPECT_EQ(r.Mean, 7);
    EXPECT_EQ(FormatNumber(r, NAN), "NaN");
    EXPECT_EQ(FormatNumber(PrecisionRecord {}, -INFINITY), "-Inf");
}

// PadLeft and PadRight both cut text longer than the width and keep its first characters.
// DateStamp places the date at the given one-based column (column 26 is index 25) and uses Today()
// when no date is passed.
TEST(Padding, LeftRightAndDates)
{
    EXPECT_EQ(PadLeft("12", ' ', 5), "   12");
    EXPECT_EQ(PadLeft("123456", ' ', 3), "123");
    EXPECT_EQ(PadLeft("3", '0', 2), "03");
    EXPECT_EQ(PadRight("AB", 4), "AB  ");
    EXPECT_EQ(PadRight("ABCDEF", 4), "ABCD");
    EXPECT_EQ(DateText(Date { 2012, 3, 9 }), "20120309");
    EXPECT_EQ(DateStamp("HISTORY    (", 13, Date { 2026, 12, 1 }), "HISTORY    (20261201");
    EXPECT_EQ(DateStamp("ENTRY", 26, Date { 2026, 12, 1 }).find("20261201"), 25u);
    const Date today = Today();
    EXPECT_GE(today.year, 2024);
    EXPECT_EQ(DateStamp("", 1), DateText(Today()));
}

} // namespace
