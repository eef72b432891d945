#pragma once
// Operations on a document's records as lines: the printable form of a line
// (tabs expanded to the 11-column field stops), cutting the identification
// columns, and the ENTRY record.
#include "exfor/base/document.h"

#include <string>
#include <string_view>

namespace exfor {

// The line as it is written to disk: tabs expanded to the stops every 11 columns.
std::string ExpandTabs(std::string_view line);
// The same for lines first..last of a document, each line that has a tab.
void ExpandTabsInLines(EditableDocument& doc, int first, int last);
// Cuts every line to 66 columns ("Use 67-80  Columns" unchecked), in one
// update, the caret kept.
void CutIdentificationColumns(EditableDocument& doc);
// The line of the ENTRY record before the first subentry, or 0.
int EntryRecordLine(const LineSource& doc);

} // namespace exfor
