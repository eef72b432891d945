#include "exfor/core/repair.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

namespace {

// Records inserted before the same line come in this order.
enum Rank { kEndBibRank = 1, kNoCommonRank, kEndCommonRank, kEndDataRank, kEndSubentRank, kEndEntryRank };

bool IsEntryEnd(std::string_view key) { return key == "ENDENTRY" || key == "ENDTRANS"; }
bool IsEntry(std::string_view key) { return key == "ENTRY" || key == "ENTRY     C"; }

// Trailing blank lines, unless a DATA or COMMON section left open at the end
// of the text holds them: those are rows, not spare lines.
int RemovableBlankLines(const LineSource& doc, const SubentList& list)
{
    int first = doc.lineCount() + 1;
    while (first > 1 && IsBlankLine(doc.line(first - 1)))
        --first;
    const int blanks = doc.lineCount() + 1 - first;
    if (blanks == 0 || list.empty())
        return blanks;
    const TSubent& s = list.Items.back();
    const bool runsToTheEnd = s.EndSubentLine == -1 && s.EndedAt == 0;
    const bool openData = s.HasData && s.EndDataLine == 0;
    const bool openCommon = s.HasCommon && s.EndCommonLine == 0 && s.CommonClosedBy == 0;
    return runsToTheEnd && (openData || openCommon) ? 0 : blanks;
}

void PlanSubentry(const TSubent& s, int endOfText, RepairPlan& plan)
{
    auto insert = [&](int before, Rank rank, const char* record, const char* missing) {
        plan.Insertions.push_back({ before, rank, record, "SUBENTRY " + s.SubentN1 + ": " + missing });
    };
    // Where the subentry ends: its ENDSUBENT, the record that stopped it, or the end.
    int close = s.EndSubentLine;
    if (close == -1) {
        close = s.EndedAt > 0 ? s.EndedAt : endOfText;
        insert(close, kEndSubentRank, "ENDSUBENT", "There is no SUBEND. ");
    }
    if (s.EndBibLine == -1) {
        int at = s.BibClosedBy > 0 ? s.BibClosedBy : close;
        if (s.BibLine == -1) // no BIB at all: before the first section that is there
            at = s.CommonLine > 0 ? s.CommonLine : s.DataLine > 0 ? s.DataLine : close;
        insert(at, kEndBibRank, "ENDBIB", "There is no BIBEND. ");
        if (s.CommonLine == 0)
            insert(at, kNoCommonRank, "NOCOMMON", "There is no COMMON section. ");
    }
    if (s.HasCommon && s.EndCommonLine == 0)
        insert(s.CommonClosedBy > 0 ? s.CommonClosedBy : close, kEndCommonRank, "ENDCOMMON", "There is no ENDCOMMON. ");
    if (s.HasData && s.EndDataLine == 0)
        insert(close, kEndDataRank, "ENDDATA", "There is no ENDDATA. ");
}

} // namespace

RepairPlan PlanRepair(const LineSource& doc, const SubentList& list)
{
    RepairPlan plan;
    if (doc.lineCount() <= 1)
        return plan;
    plan.BlankLinesRemoved = RemovableBlankLines(doc, list);
    const int last = doc.lineCount() - plan.BlankLinesRemoved;

    // Every entry ends with ENDENTRY: the last one at the end of the text, the
    // others before the ENTRY record of the next.
    auto endEntry = [&](int before, std::string reason) {
        plan.Insertions.push_back({ before, kEndEntryRank, "ENDENTRY", std::move(reason) });
    };
    bool open = false;
    for (int i = 1; i <= last; ++i) {
        const std::string_view key = RecordKeywordOf(doc.line(i));
        if (IsEntry(key)) {
            if (open)
                endEntry(i, "The entry before line " + std::to_string(i) + " has no ENDENTRY. ");
            open = true;
        } else if (IsEntryEnd(key)) {
            open = false;
        }
    }
    if (!IsEntryEnd(RecordKeywordOf(doc.line(last))))
        endEntry(last + 1, "There is no ENDENTRY at the end. ");

    for (const TSubent& s : list.Items)
        if (!s.IsNoSubent && !s.IsPlaceholder && s.SubentLine <= last)
            PlanSubentry(s, last + 1, plan);
    std::stable_sort(plan.Insertions.begin(), plan.Insertions.end(), [](const auto& a, const auto& b) {
        return a.Before != b.Before ? a.Before < b.Before : a.Rank < b.Rank;
    });
    return plan;
}

RepairReport RepairStructure(EditableDocument& doc, const KeywordLookup& isKeyword)
{
    RepairReport report;
    const RepairPlan plan = PlanRepair(doc, ScanStructure(doc, isKeyword));
    if (plan.empty())
        return report;
    EditTransaction transaction(doc);
    if (plan.BlankLinesRemoved > 0)
        doc.deleteLines(doc.lineCount() - plan.BlankLinesRemoved + 1, doc.lineCount());
    report.BlankLinesRemoved = plan.BlankLinesRemoved;
    // From the bottom up, so that the lines of the plan stay where they were.
    for (auto it = plan.Insertions.rbegin(); it != plan.Insertions.rend(); ++it)
        doc.insertLine(it->Before, it->Record);
    for (std::size_t k = 0; k < plan.Insertions.size(); ++k) {
        const RepairPlan::Insertion& in = plan.Insertions[k];
        report.Actions.push_back({ in.Before + static_cast<int>(k), in.Record, in.Reason });
    }
    return report;
}

std::string RepairNotice(const std::string& path, const RepairReport& report, int linesWithTabs)
{
    if (!report.changed() && linesWithTabs == 0)
        return {};
    std::string text = path + " was repaired when it was opened; the file on disk is unchanged until you save it.\n";
    // A badly damaged file would fill the screen: the first ones stand for the rest.
    constexpr std::size_t kShown = 20;
    for (std::size_t k = 0; k < report.Actions.size() && k < kShown; ++k) {
        const RepairAction& a = report.Actions[k];
        text += "Line " + std::to_string(a.Line) + ": " + a.Record + " inserted (" + std::string(TrimRight(a.Reason)) + ")\n";
    }
    if (report.Actions.size() > kShown)
        text += "... and " + std::to_string(report.Actions.size() - kShown) + " more records inserted\n";
    if (report.BlankLinesRemoved > 0)
        text += std::to_string(report.BlankLinesRemoved) + " blank line(s) at the end removed\n";
    if (linesWithTabs > 0)
        text += "Tabs on " + std::to_string(linesWithTabs) + " line(s) turned into blanks (stops every 11 columns)\n";
    text.pop_back();
    return text;
}

} // namespace exfor
