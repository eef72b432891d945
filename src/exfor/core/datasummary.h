#pragma once
// The table of a document's DATA sections used by sorting, plotting and the
// value checks; built by its own pass, independent of ScanStructure.
#include "exfor/base/document.h"
#include "exfor/core/structure.h"

#include <array>
#include <string>
#include <vector>

namespace exfor {

inline constexpr int kMaxSummaryRecords = 3000;

struct TSubInfRec {
    std::string SubentNo;
    bool IsNoSubent = false;
    int DataFields = 0;
    int LinesPerRow = 0;
    int FirstDataLine = 0;
    int DataRows = 0;
    std::string Reaction;
    std::string Status;
    std::array<std::string, kMaxColumns> Headings;
    std::array<std::string, kMaxColumns> Units;
    int DataLine = 0;
    int EndDataLine = 0;
};

using DataSummary = std::vector<TSubInfRec>;

// Fills summary (at most kMaxSummaryRecords records) and returns their number.
int ScanDataSummary(const LineSource& doc, DataSummary& summary);

} // namespace exfor
