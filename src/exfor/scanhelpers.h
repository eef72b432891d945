#pragma once
// Pieces shared by the two scans of a document (structure and data summary).
#include "records.h"
#include "structure.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace exfor::scan {

// Gathers REACTION or STATUS text: the keyword line and the continuation lines
// (blank columns 1-10) after it, columns 11-66 joined with one blank. k10 is
// columns 1-10 of the line, trimmed.
struct TextGatherer {
    std::string_view keyword;
    bool active = false;

    void feed(std::string_view line, std::string_view k10, std::string& text)
    {
        if (k10 == keyword) {
            active = true;
            text = std::string(Trim(SubstrSafe(line, 10, 56)));
        } else if (active) {
            if (!k10.empty()) {
                active = false;
            } else {
                text += ' ';
                text += Trim(SubstrSafe(line, 10, 56));
            }
        }
    }
};

inline std::string_view Columns1To10(std::string_view line) { return Trim(SubstrSafe(line, 0, 10)); }

// Fields 1..min(r, 6) of a heading or unit line into names[j...], never past
// the end of the table.
inline void StoreFields(std::string_view line, int r, int& j, std::array<std::string, kMaxColumns>& names)
{
    const int n = std::min(r, 6);
    for (int k = 1; k <= n; ++k, ++j)
        if (j >= 1 && j <= kMaxColumns)
            names[static_cast<std::size_t>(j - 1)] = std::string(DataField(line, k));
}

inline int LinesPerRowFor(int fields) { return fields <= 0 ? 1 : (fields - 1) / 6 + 1; }

} // namespace exfor::scan
