/*
 * Line-level edits on an EditableDocument and a scan of a LineSource. Tabs become blanks up to the
 * 11-column stops, lines are cut to 66 columns inside one EditTransaction, and record keywords
 * from records.h locate the ENTRY record.
 */
#include "exfor/core/recordlines.h"

#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

std::string ExpandTabs(std::string_view line)
{
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(11 - out.size() % 11, ' ');
        else
            out += c;
    }
    return out;
}

void ExpandTabsInLines(EditableDocument& doc, int first, int last)
{
    for (int n = std::max(first, 1); n <= last && n <= doc.lineCount(); ++n)
        if (doc.line(n).find('\t') != std::string_view::npos)
            doc.replaceLine(n, ExpandTabs(doc.line(n)));
}

void CutIdentificationColumns(EditableDocument& doc)
{
    const int line = doc.caretLine();
    const int column = doc.caretColumn();
    {
        EditTransaction t(doc);
        for (int n = 1; n <= doc.lineCount(); ++n)
            if (doc.line(n).size() > 66)
                doc.replaceLine(n, std::string(CutTo66(doc.line(n))));
    }
    // The transaction has closed by now, so the caret is put back after the whole update.
    doc.setCaret(line, column);
}

int EntryRecordLine(const LineSource& doc)
{
    for (int n = 1; n <= doc.lineCount(); ++n) {
        const std::string_view key = RecordKeywordOf(doc.line(n));
        if (key == "ENTRY" || key == "ENTRY     C")
            return n;
        // Any subentry opener ends the search, so an ENTRY record after it is never returned.
        if (IsSubentOpener(key))
            break;
    }
    return 0;
}

} // namespace exfor
