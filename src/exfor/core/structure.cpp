#include "exfor/core/structure.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/scanhelpers.h"

#include <algorithm>

namespace exfor {

SubentList ScanStructure(const LineSource& doc, const KeywordLookup& isKeyword)
{
    SubentList list;
    bool inSubentry = false;
    bool inBib = false;
    scan::DataSectionReader data;
    scan::TextGatherer reaction { "REACTION" };
    scan::TextGatherer status { "STATUS" };
    int counter = 0;

    const int count = doc.lineCount();
    for (int i = 1; i <= count; ++i) {
        const std::string_view line = doc.line(i);
        const std::string_view key = RecordKeywordOf(line);

        if (IsSubentOpener(key)) {
            TSubent& s = list.Items.emplace_back();
            list.Current = list.size() - 1;
            s.SubentLine = i;
            s.IsNoSubent = IsNoSubentOpener(key);
            s.Ordinal = counter + 1;
            if (s.IsNoSubent) {
                s.EndSubentLine = i;
                ++counter;
            }
            if (line.size() >= 13)
                s.SubentN1 = std::string(Field(line, 12, 23));
            inSubentry = true;
            // A subentry never continues the sections of one left unclosed.
            inBib = false;
            data.stop();
            reaction.active = status.active = false;
            continue;
        }
        if (list.Current < 0)
            continue;
        TSubent& s = list.Items[static_cast<std::size_t>(list.Current)];
        if (s.IsNoSubent)
            continue;
        if (key == "ENDSUBENT") {
            inSubentry = inBib = false;
            data.stop();
            s.EndSubentLine = i;
            ++counter;
            continue;
        }
        if (!inSubentry)
            continue;

        if (key == "BIB") {
            inBib = true;
            data.stop();
            s.BibLine = i;
            reaction.active = status.active = false;
            s.Reaction.clear();
            s.Status.clear();
            continue;
        }
        if (key == "ENDBIB" || key == "NOBIB") {
            inBib = false;
            data.stop();
            s.EndBibLine = i;
            if (key == "NOBIB")
                s.BibLine = i;
            continue;
        }

        if (inBib) {
            const bool endsBib = key == "COMMON" || key == "DATA" || key == "NOCOMMON" || key == "NODATA";
            if (endsBib) {
                inBib = false; // a missing ENDBIB ends the section here
            } else if (!key.empty()) {
                const std::string_view name = BibKeywordName(key);
                if (isKeyword && isKeyword(name)) {
                    ++s.KeywordCount;
                    if (static_cast<int>(s.Keywords.size()) < kMaxKeywords)
                        s.Keywords.push_back(TKeyword { std::string(name), i });
                    else if (s.OverflowKeywordLine == 0)
                        s.OverflowKeywordLine = i;
                }
            }
            if (reaction.active || status.active || !key.empty()) {
                const std::string_view k10 = scan::Columns1To10(line);
                reaction.feed(line, k10, s.Reaction);
                status.feed(line, k10, s.Status);
            }
            if (!endsBib)
                continue;
        }

        if (key == "COMMON") {
            s.HasCommon = true;
            s.CommonLine = i;
            s.CommonFields = line.size() >= 13 ? scan::CountField(line, 12, 23) : 0;
            list.EmptyCommon = RecordKeywordOf(doc.line(i + 1)) == "ENDCOMMON";
            data.stop();
        } else if (key == "NOCOMMON") {
            s.CommonLine = s.EndCommonLine = i;
            data.stop();
        } else if (key == "ENDCOMMON") {
            s.EndCommonLine = i;
        } else if (key == "DATA" && data.state() != scan::DataSectionReader::State::Headings) {
            s.HasData = true;
            s.DataLine = i;
            // Negative or missing column counts count as none.
            data.start(s, std::max(scan::CountField(line, 12, 23), 0));
        } else if (key == "NODATA") {
            s.HasData = false;
            s.DataLine = s.EndDataLine = i;
        } else if (data.active()) {
            data.feed(s, i, line, key == "ENDDATA", true);
        } else if (key == "ENDDATA") {
            s.EndDataLine = i;
        }
    }
    return list;
}

SubentProblem CheckSubentry(const TSubent& s)
{
    auto problem = [&](int n, const char* msg) {
        return SubentProblem { n, "SUBENTRY " + s.SubentN1 + ": " + msg };
    };
    if (s.EndSubentLine == -1)
        return problem(1, "There is no SUBEND. ");
    if (s.IsNoSubent)
        return {};
    if (s.BibLine == -1)
        return problem(2, "There is no BIB title. ");
    if (s.EndBibLine == -1)
        return problem(3, "There is no BIBEND. ");
    return {};
}

std::optional<int> FindKeyword(std::string_view name, const TSubent& s)
{
    for (std::size_t k = 0; k < s.Keywords.size(); ++k)
        if (s.Keywords[k].Name == name)
            return static_cast<int>(k) + 1;
    return std::nullopt;
}

LineRange KeywordBlock(const TSubent& s, int index)
{
    if (index < 1 || index > static_cast<int>(s.Keywords.size()))
        return {};
    const int first = s.Keywords[static_cast<std::size_t>(index - 1)].Line;
    int next = 0;
    if (index < static_cast<int>(s.Keywords.size()))
        next = s.Keywords[static_cast<std::size_t>(index)].Line;
    else if (s.OverflowKeywordLine > 0)
        next = s.OverflowKeywordLine;
    else
        next = s.EndBibLine; // -1 without ENDBIB: no block, the caller falls back
    if (next <= first)
        return LineRange { first, first - 1 };
    return LineRange { first, next - 1 };
}

} // namespace exfor
