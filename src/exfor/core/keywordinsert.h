#pragma once
// Putting a composed keyword block into a document: the context checks, the
// questions about an existing block, the positioning, one editor update, the
// rescan and the caret.
#include "exfor/base/document.h"
#include "exfor/base/messages.h"
#include "exfor/core/compose.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"

#include <functional>
#include <string>
#include <vector>

namespace exfor {

enum class InsertOption { CursorPosition = 0, EndOfFile = 1, CurrentSubentry = 2, Subentry001 = 3, ReplaceBlock = 4 };

// What the main window keeps for the current document.
struct DocumentState {
    EditableDocument& doc;
    SubentList& subents;             // the last scan
    CursorContextResult& context;    // evaluated when the caret last moved
    KeywordLookup isKeyword;
    std::function<void()> structureChanged; // e.g. rebuild the structure tree
};

struct KeywordRequest {
    std::string keyword;
    std::vector<std::string> lines;
    bool pointerMode = false;
    bool authorMode = false;
    InsertOption option = InsertOption::CursorPosition;
};

struct InsertSettings {
    bool spaceAfterComma = false;      // "Use space in author list"
    bool noTitle = false;              // set by the TITLE dialog
    bool replaceWithoutAsking = false; // set by the edit command
    int blockStart = 0;                // the block ReplaceBlock replaces
    int blockEnd = -1;
};

inline constexpr const char* kNotAllowedHere = "Keyword input is not allowed at this cursor position . Cancel?";
inline constexpr const char* kNotInThisSubentry = " information is not allowed in this SUBENTRY. Cancel?";
inline constexpr const char* kTitleExists = "ENTRY already contains TITLE. Replace information?";

// 0 replace, 1 add, -1 cancel.
int AskReplaceOrAdd(Messages& messages, const std::string& keyword, bool skip);

// Removes lines from..to inclusive.
void DeleteLines(EditableDocument& doc, int from, int to);

// Lays the request out and inserts its records before the caret line. With
// inUpdate the work is one editor update followed by a rescan; without it the
// caller (a wizard inside its own update) rescans.
void ComposeKeywordBlock(DocumentState& state, const KeywordRequest& request, const InsertSettings& settings, bool inUpdate);

// The whole protocol; false when a question ended it and nothing changed.
bool InsertKeywordBlock(DocumentState& state, Messages& messages, const KeywordRequest& request,
    const InsertSettings& settings = {});

// The first-subentry keywords (TITLE, AUTHOR, INSTITUTE, REFERENCE, HISTORY).
bool IsFirstSubentryKeyword(std::string_view keyword);

} // namespace exfor
