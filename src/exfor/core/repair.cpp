#include "exfor/core/repair.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include <algorithm>

namespace exfor {

RepairReport RepairStructure(EditableDocument& doc, const KeywordLookup& isKeyword)
{
    RepairReport report;
    if (doc.lineCount() <= 1)
        return report;

    // Scanned before any change: trailing lines go and ENDENTRY comes at the
    // end, so the line numbers of the scan stay valid for the insertions below.
    const SubentList list = ScanStructure(doc, isKeyword);
    EditTransaction transaction(doc);

    while (doc.lineCount() > 0 && IsBlankLine(doc.line(doc.lineCount()))) {
        doc.deleteLine(doc.lineCount());
        ++report.BlankLinesRemoved;
    }

    // Insertion positions as they were when each insertion was made.
    std::vector<RepairAction> inserted;
    auto insert = [&](int before, const char* record) {
        doc.insertLine(before, record);
        inserted.push_back(RepairAction { before, record, true });
    };

    const std::string_view lastKey = RecordKeywordOf(doc.line(doc.lineCount()));
    if (lastKey != "ENDENTRY" && lastKey != "ENDTRANS")
        insert(doc.lineCount() + 1, "ENDENTRY");

    for (int idx = list.size() - 1; idx >= 0; --idx) {
        const TSubent& s = list.Items[static_cast<std::size_t>(idx)];
        int endSubent = s.EndSubentLine;
        if (endSubent == -1) {
            endSubent = idx + 1 < list.size() ? list.Items[static_cast<std::size_t>(idx + 1)].SubentLine
                                              : doc.lineCount();
            insert(endSubent, "ENDSUBENT");
        }
        if (s.HasData && s.EndDataLine == 0) {
            insert(endSubent, "ENDDATA");
            ++endSubent;
        }
        if (!s.IsNoSubent && s.EndBibLine == -1) {
            // CommonLine is also the line of NOCOMMON: an existing NOCOMMON
            // must not be doubled.
            if (s.CommonLine > 0) {
                insert(s.CommonLine, "ENDBIB");
            } else {
                const int before = s.DataLine > 0 ? s.DataLine : endSubent;
                insert(before, "NOCOMMON");
                insert(before, "ENDBIB");
            }
        }
    }

    // Each insertion shifts the records inserted earlier (further down) by one.
    for (std::size_t k = 0; k < inserted.size(); ++k) {
        int line = inserted[k].Line;
        for (std::size_t m = k + 1; m < inserted.size(); ++m)
            if (inserted[m].Line <= line)
                ++line;
        report.Actions.push_back(RepairAction { line, inserted[k].Record, true });
    }
    std::sort(report.Actions.begin(), report.Actions.end(),
        [](const RepairAction& a, const RepairAction& b) { return a.Line < b.Line; });
    return report;
}

} // namespace exfor
