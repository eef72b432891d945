/*
 * Reads the clock once and converts it with localtime_r to the local year, month and day.
 */
#include "exfor/base/date.h"

#include <ctime>

namespace exfor {

Date Today()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    return Date { tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday };
}

} // namespace exfor
