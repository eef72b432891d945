/*
 * Tests names against kBibKeywords by binary search, so that list must stay sorted.
 */
#include "exfor/core/keywordlookup.h"

#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

KeywordLookup BuiltinKeywordLookup()
{
    return [](std::string_view name) {
        return std::binary_search(kBibKeywords.begin(), kBibKeywords.end(), name);
    };
}

} // namespace exfor
