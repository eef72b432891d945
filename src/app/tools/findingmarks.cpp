/*
 * Shows the built-in checker's findings on a QScintilla editor and turns them into error-list
 * rows. PrepareFindingMargin defines the two markers and symbol margin 1. ShowFindings clears
 * earlier marks, adds a marker for each finding and one combined annotation per line. FindingRows
 * builds the rows and counts that TErrFrm::showTable takes.
 */
#include "app/tools/findingmarks.h"

#include "exfor/base/codepage.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qscistyle.h>

#include <map>

namespace app {

namespace {

const QsciStyle& AnnotationStyle(bool error)
{
    // Function-local statics build each style once, on first use; style number -1 lets QScintilla
    // allocate a free style number.
    static const QsciStyle errorStyle(-1, QStringLiteral("Finding error"), QColor(140, 0, 0), QColor(255, 236, 236), QFont());
    static const QsciStyle warningStyle(-1, QStringLiteral("Finding warning"), QColor(110, 80, 0), QColor(255, 248, 220), QFont());
    return error ? errorStyle : warningStyle;
}

} // namespace

void PrepareFindingMargin(QsciScintilla* editor)
{
    editor->markerDefine(QsciScintilla::Circle, kErrorMarker);
    editor->setMarkerBackgroundColor(QColor(210, 30, 30), kErrorMarker);
    editor->setMarkerForegroundColor(QColor(120, 0, 0), kErrorMarker);
    editor->markerDefine(QsciScintilla::RightTriangle, kWarningMarker);
    editor->setMarkerBackgroundColor(QColor(230, 170, 0), kWarningMarker);
    editor->setMarkerForegroundColor(QColor(120, 90, 0), kWarningMarker);
    editor->setMarginType(1, QsciScintilla::SymbolMargin);
    // Bits 20 and 21 let margin 1 show only these two markers.
    editor->setMarginMarkerMask(1, (1 << kErrorMarker) | (1 << kWarningMarker));
    editor->setMarginWidth(1, 14);
    editor->setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
}

void ClearFindings(QsciScintilla* editor)
{
    editor->markerDeleteAll(kErrorMarker);
    editor->markerDeleteAll(kWarningMarker);
    editor->clearAnnotations();
}

void ShowFindings(QsciScintilla* editor, const std::vector<exfor::Finding>& findings)
{
    ClearFindings(editor);
    // One annotation per line, its findings one under the other; an error colours it.
    std::map<int, std::pair<QString, bool>> notes;
    for (const exfor::Finding& f : findings) {
        const int line = std::max(f.line, 1) - 1;
        const bool error = f.severity == exfor::Severity::Error;
        editor->markerAdd(line, error ? kErrorMarker : kWarningMarker);
        // The first finding on a line creates an entry with empty text and anyError false.
        auto& [text, anyError] = notes[line];
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromStdString(exfor::Cp1251ToUtf8(f.text));
        // One error colours the whole note, so a warning followed by an error on the same line
        // gets the error style.
        anyError = anyError || error;
    }
    for (const auto& [line, note] : notes)
        editor->annotate(line, note.first, AnnotationStyle(note.second));
}

std::vector<exfor::ErrorRow> FindingRows(const std::vector<exfor::Finding>& findings, int* errors, int* warnings)
{
    std::vector<exfor::ErrorRow> rows;
    rows.reserve(findings.size());
    *errors = *warnings = 0;
    for (const exfor::Finding& f : findings) {
        const bool error = f.severity == exfor::Severity::Error;
        // Increments whichever counter the severity picks; every severity other than Error counts
        // as a warning.
        ++*(error ? errors : warnings);
        // The Line cell stays empty when the finding has no positive line, and XGrdClick then only
        // focuses the editor.
        rows.push_back({ error ? "ERROR" : "WARNING", f.subentry, f.text, f.rule, f.line > 0 ? std::to_string(f.line) : std::string() });
    }
    return rows;
}

} // namespace app
