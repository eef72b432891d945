#pragma once
#include <string>

namespace exfor {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

// The local calendar date of now.
Date Today();

} // namespace exfor
