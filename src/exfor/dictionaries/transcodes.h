#pragma once
// Codes of one dictionary read straight from a dictionary transmission file
// (DICTION ... ENDDICTION blocks of 80-column records).
#include "exfor/core/keywordlookup.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// The codes (columns 1 up to codeWidth, trimmed) of every record of dictionary
// number `dictionary` whose first column is not blank.
std::vector<std::string> ReadTransmissionCodes(std::string_view text, int dictionary, int codeWidth);

// The keyword lookup over the codes of dictionary 2 of a transmission text.
KeywordLookup TransmissionKeywordLookup(std::string_view text);

} // namespace exfor
