#pragma once
// "CURRENT EDIT": the keyword block (or table section) under the caret, read
// back into the lines its dialog shows, and which dialog that is. Nothing here
// writes the document: the dialog's result replaces the block through the
// composer in one undo step.
#include "exfor/base/document.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/structure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kSelectPositionForEditing = "Select position for editing in file";
inline constexpr const char* kEditNotProvided = "Edit is not provided for this keyword";
inline constexpr const char* kBlockWithoutEndBib =
    "The keyword's block has no ENDBIB after it, so it cannot be replaced. Repair the structure first.";

// The dialog's lines of the block first..last: one line per record (see the
// rules in the source); none for a single record without text.
std::vector<std::string> ReadBlock(const LineSource& doc, int first, int last);

// Column 11 of the block's first record holds a pointer (not a blank or "(").
bool HasPointer(std::string_view firstRecord);

// Whether the first of the lines still starts with the pointer the block had,
// so the composer puts it back in column 11.
bool KeepsPointer(bool pointerFlag, const std::vector<std::string>& lines);

// AUTHOR: the "(" opening the first line and the ")" closing the last one
// belong to the record, not to the list the dialog edits.
void StripAuthorParentheses(std::vector<std::string>& lines);

// "INC-SOURCE" gives "Inc-source".
std::string SentenceCase(std::string_view keyword);

// The caption of a keyword's dialog in edit mode: empty when the dialog
// keeps its input caption; nullopt when no dialog edits the keyword.
std::optional<std::string> EditCaption(std::string_view keyword);

// What the edit command does at the caret.
struct EditTarget {
    enum class Kind { Notice, Keyword, Common, Data, Nothing } kind = Kind::Nothing;
    std::string message;  // Notice: the text to show
    std::string question; // non-empty: asked first (the subentry has a problem); No stops
    int subent = -1;      // index into the list
    // Keyword:
    std::string keyword;
    std::string caption; // empty: the dialog's own
    std::vector<std::string> lines;
    int blockStart = 0;
    int blockEnd = -1;
    bool emptyBlock = false;
    bool pointerFlag = false;
};

// The steps of the command for the caret on caretLine of a document scanned
// into list, evaluated into context.
EditTarget PlanCurrentEdit(const LineSource& doc, const SubentList& list, const CursorContextResult& context, int caretLine);

} // namespace exfor
