#pragma once
// The built-in checker's findings in the editor itself: a marker in the
// margin and an annotation under each line with a finding.
#include "exfor/tools/checker.h"
#include "exfor/tools/externaltools.h"

#include <vector>

class QsciScintilla;

namespace app {

// Marker numbers below the folding markers' range.
inline constexpr int kErrorMarker = 20;
inline constexpr int kWarningMarker = 21;

// Gives the editor its finding margin; once per editor.
void PrepareFindingMargin(QsciScintilla* editor);
// Replaces the editor's marks by those of findings.
void ShowFindings(QsciScintilla* editor, const std::vector<exfor::Finding>& findings);
void ClearFindings(QsciScintilla* editor);

// The findings as rows of the error list ("ERROR" or "WARNING", the
// subentry, the text, the rule, the line), with their counts.
std::vector<exfor::ErrorRow> FindingRows(const std::vector<exfor::Finding>& findings, int* errors, int* warnings);

} // namespace app
