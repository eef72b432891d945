#include "exfor/dictionaries/transcodes.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace exfor {

std::vector<std::string> ReadTransmissionCodes(std::string_view text, int dictionary, int codeWidth)
{
    std::vector<std::string> codes;
    bool inside = false;
    for (std::string_view line : SplitLines(text)) {
        const std::string_view key = RecordKeywordOf(line);
        if (key == "DICTION") {
            inside = IntField(line, 12, 23) == dictionary;
            continue;
        }
        if (key == "ENDDICTION") {
            inside = false;
            continue;
        }
        if (inside && !line.empty() && !IsBlankChar(line[0]))
            codes.emplace_back(Trim(SubstrSafe(line, 0, static_cast<std::size_t>(codeWidth))));
    }
    return codes;
}

KeywordLookup TransmissionKeywordLookup(std::string_view text)
{
    const auto codes = ReadTransmissionCodes(text, 2, 10);
    auto set = std::make_shared<std::unordered_set<std::string>>(codes.begin(), codes.end());
    return [set](std::string_view name) { return set->count(std::string(name)) > 0; };
}

} // namespace exfor
