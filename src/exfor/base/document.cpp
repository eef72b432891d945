/*
 * Turns a set of line edits into at most one replaceLines call. The edits are sorted stably by
 * line and the gaps between them are filled with the document's current lines. Because the sort is
 * stable, a line edited twice keeps the text given last.
 */
#include "exfor/base/document.h"

#include <algorithm>

namespace exfor {

void RewriteLines(EditableDocument& doc, std::vector<LineEdit> edits)
{
    if (edits.empty())
        return;
    std::stable_sort(edits.begin(), edits.end(), [](const LineEdit& a, const LineEdit& b) { return a.line < b.line; });
    if (edits.size() == 1) {
        doc.replaceLine(edits.front().line, edits.front().text);
        return;
    }
    const int first = edits.front().line;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(edits.back().line - first + 1));
    for (LineEdit& e : edits) {
        for (int k = first + static_cast<int>(lines.size()); k < e.line; ++k)
            lines.emplace_back(doc.line(k));
        // The block already reaches e.line, so this edit repeats the line just stored.
        if (first + static_cast<int>(lines.size()) > e.line)
            lines.back() = std::move(e.text); // the same line again: the last text holds
        else
            lines.push_back(std::move(e.text));
    }
    doc.replaceLines(first, lines);
}

} // namespace exfor
