#pragma once
// The largest table the editor takes: one entry whose DATA section holds 18
// columns and 10,000 rows (three lines a row), as text lines.
#include "exfor/core/records.h"

#include <string>
#include <vector>

namespace benchutil {

inline std::vector<std::string> BigEntry()
{
    std::vector<std::string> lines = { "ENTRY            12345", "SUBENT        12345002", "BIB", "ENDBIB", exfor::DataRecord(18, 10000) };
    for (int block = 0; block < 2; ++block)
        for (int l = 0; l < 3; ++l)
            lines.push_back(std::string(66, ' ').replace(0, 2, block ? "MB" : "EN"));
    for (int r = 0; r < 10000; ++r)
        for (int l = 0; l < 3; ++l) {
            std::string line;
            for (int f = 0; f < 6; ++f) {
                const std::string v = std::to_string(r * 18 + l * 6 + f) + ".25";
                line += std::string(11 - v.size(), ' ') + v;
            }
            lines.push_back(line);
        }
    lines.insert(lines.end(), { "ENDDATA", "ENDSUBENT", "ENDENTRY" });
    return lines;
}

} // namespace benchutil
