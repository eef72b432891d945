#pragma once
// How numbers are written into the 11-column fields of COMMON and DATA, and
// the padding and date helpers every record builder uses.
#include "exfor/base/date.h"

#include <string>
#include <string_view>

namespace exfor {

struct PrecisionRecord {
    bool Scientific = false;
    int Decimal = 5;
    bool EraseZero = true;
    bool Reserved = false;
    double MaxFixed = 999.0; // kept and saved; the formatter does not consult it
    double MinFixed = 0.1;   // likewise
    int Mean = 6;
    bool EraseZeroInExponent = true;
    int DigitAfterE = 2;
    bool operator==(const PrecisionRecord&) const = default;
};

PrecisionRecord GlobalPrecisionDefault();
// Column defaults differ from the global record only in MinFixed; DigitAfterE
// is the global record's.
PrecisionRecord ColumnPrecisionDefault(int digitAfterE);

// The record is taken by value: nothing the formatter does leaks to the caller.
std::string FormatNumber(PrecisionRecord rec, double x);

std::string PadLeft(std::string_view text, char c, std::size_t w);
std::string PadRight(std::string_view text, std::size_t w);
std::string DateText(const Date& d);
// text padded right to column - 1, then the date, so that the date begins at column.
std::string DateStamp(std::string_view text, int column, const Date& d);
std::string DateStamp(std::string_view text, int column);

} // namespace exfor
