#include "exfor/core/structure.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/scanhelpers.h"

#include <algorithm>

namespace exfor {

namespace {

bool EndsEntry(std::string_view key) { return key == "ENDENTRY" || key == "ENDTRANS" || key == "ENTRY" || key == "ENTRY     C"; }

// A bare SUBENT record followed at once by the next subentry or the end of
// the entry: the library's mark of a withdrawn subentry.
bool IsPlaceholderAt(const LineSource& doc, int i)
{
    if (i >= doc.lineCount())
        return false;
    const std::string_view next = RecordKeywordOf(doc.line(i + 1));
    return IsSubentOpener(next) || next == "ENDENTRY" || next == "ENDTRANS";
}

} // namespace

SubentList ScanStructure(const LineSource& doc, const KeywordLookup& isKeyword)
{
    SubentList list;
    bool inSubentry = false;
    bool inBib = false;
    scan::DataSectionReader data;
    scan::TextGatherer reaction { "REACTION" };
    scan::TextGatherer status { "STATUS" };
    int counter = 0;

    // The subentry being read stops at line i without its ENDSUBENT (i = 0:
    // at the end of the text); rows read so far count.
    auto stopSubentry = [&](int i) {
        if (!inSubentry || list.Current < 0)
            return;
        TSubent& s = list.Items[static_cast<std::size_t>(list.Current)];
        if (inBib && s.BibClosedBy == 0)
            s.BibClosedBy = i; // 0 as well: the section ran to the end
        data.close(s);
        s.EndedAt = i;
        inSubentry = inBib = false;
    };

    const int count = doc.lineCount();
    for (int i = 1; i <= count; ++i) {
        const std::string_view line = doc.line(i);
        const std::string_view key = RecordKeywordOf(line);

        if (IsSubentOpener(key)) {
            stopSubentry(i);
            TSubent& s = list.Items.emplace_back();
            list.Current = list.size() - 1;
            s.SubentLine = i;
            s.IsNoSubent = IsNoSubentOpener(key);
            s.IsPlaceholder = !s.IsNoSubent && IsPlaceholderAt(doc, i);
            s.Ordinal = counter + 1;
            if (line.size() >= 13)
                s.SubentN1 = std::string(Field(line, 12, 23));
            // An empty subentry opens and closes on its one record.
            if (s.IsNoSubent || s.IsPlaceholder) {
                s.EndSubentLine = i;
                ++counter;
                inSubentry = false;
            } else {
                inSubentry = true;
            }
            inBib = false;
            data.stop();
            reaction.active = status.active = false;
            continue;
        }
        if (list.Current < 0 || !inSubentry)
            continue; // an ENDSUBENT after its subentry was closed closes nothing
        TSubent& s = list.Items[static_cast<std::size_t>(list.Current)];
        if (key == "ENDSUBENT") {
            if (inBib && s.BibClosedBy == 0)
                s.BibClosedBy = i;
            data.close(s);
            inSubentry = inBib = false;
            s.EndSubentLine = i;
            ++counter;
            continue;
        }
        if (EndsEntry(key)) {
            // The next entry begins or this one ends: the subentry ends unclosed.
            stopSubentry(i);
            continue;
        }

        if (key == "BIB" || key == "NOBIB") {
            // Only the first BIB of a subentry opens its section: a stray one
            // further down (say among the data rows) is text.
            if (s.BibLine == -1) {
                inBib = key == "BIB";
                data.stop();
                s.BibLine = i;
                if (key == "NOBIB")
                    s.EndBibLine = i;
                reaction.active = status.active = false;
                s.Reaction.clear();
                s.Status.clear();
                continue;
            }
        } else if (key == "ENDBIB") {
            inBib = false;
            data.close(s);
            s.EndBibLine = i;
            continue;
        }

        if (inBib) {
            // A section record ends a BIB section that lacks its ENDBIB.
            const bool endsBib = key == "COMMON" || key == "DATA" || key == "NOCOMMON" || key == "NODATA"
                || key == "ENDCOMMON" || key == "ENDDATA";
            if (endsBib) {
                inBib = false;
                if (s.BibClosedBy == 0)
                    s.BibClosedBy = i;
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

        if ((key == "DATA" || key == "NODATA") && s.HasCommon && s.EndCommonLine == 0 && s.CommonClosedBy == 0)
            s.CommonClosedBy = i; // a COMMON section without ENDCOMMON ends here
        if (key == "COMMON") {
            s.HasCommon = true;
            s.CommonLine = i;
            s.CommonFields = line.size() >= 13 ? scan::CountField(line, 12, 23) : 0;
            list.EmptyCommon = RecordKeywordOf(doc.line(i + 1)) == "ENDCOMMON";
            data.close(s);
        } else if (key == "NOCOMMON") {
            s.CommonLine = s.EndCommonLine = i;
            data.close(s);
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
    stopSubentry(0);
    return list;
}

SubentProblem CheckSubentry(const TSubent& s)
{
    auto problem = [&](int n, const char* msg) {
        return SubentProblem { n, "SUBENTRY " + s.SubentN1 + ": " + msg };
    };
    if (s.EndSubentLine == -1)
        return problem(1, "There is no SUBEND. ");
    if (s.IsNoSubent || s.IsPlaceholder)
        return {};
    if (s.BibLine == -1)
        return problem(2, "There is no BIB title. ");
    if (s.EndBibLine == -1)
        return problem(3, "There is no BIBEND. ");
    if (s.HasCommon && s.EndCommonLine == 0)
        return problem(4, "There is no ENDCOMMON. ");
    if (s.HasData && s.EndDataLine == 0)
        return problem(5, "There is no ENDDATA. ");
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
