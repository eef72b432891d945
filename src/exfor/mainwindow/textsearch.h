#pragma once
// Find, replace, case conversion and printing over a document's lines.
#include "exfor/base/document.h"
#include "exfor/base/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

struct SearchOptions {
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
    bool entireScope = false; // else from the caret
    bool global = false;      // kept with the options; the search is the same
};

struct TextMatch {
    int line = 0;
    int column = 0; // 1-based
    int length = 0;
};

// The next occurrence after (line, column) going down, or the last one that
// ends before it going up.
std::optional<TextMatch> FindText(const LineSource& doc, std::string_view text, const SearchOptions& options, int line, int column);

inline std::string NotFoundText(const std::string& text) { return "Search string " + text + " not found"; }
inline std::string NotFoundQuoted(const std::string& text) { return "Search string '" + text + "' not found"; }
inline constexpr const char* kReplaceQuestion = "Replace this occurrence?";

// Finds from the caret (or the start or end for the entire scope), selects the
// match; reports "not found" through messages. True when found.
bool FindInDocument(EditableDocument& doc, Messages& messages, const std::string& text, const SearchOptions& options);

// Asks for every occurrence; Yes replaces, No skips, Cancel stops. One update.
// Returns the number of replacements.
int ReplaceInDocument(EditableDocument& doc, Messages& messages, const std::string& text, const std::string& replacement,
    const SearchOptions& options);

// "Replace All": every occurrence in the scope of the options (the whole text
// for the entire scope; from the caret on going down, up to it going up)
// replaced without a question, in one update. Returns the number replaced.
int ReplaceAllInDocument(EditableDocument& doc, const std::string& text, const std::string& replacement, const SearchOptions& options);
inline std::string ReplacedAllText(int count, const std::string& text)
{
    return "Replaced " + std::to_string(count) + (count == 1 ? " occurrence" : " occurrences") + " of '" + text + "'";
}

// The words of the "Substitute" menus, by item number 0-11.
inline constexpr const char* kSubstituteWords[] = { "degree", "alpha", "beta", "gamma", "micro", "theta", "omega",
    "nu-bar", "h-bar", "<=", ">=", "~" };

enum class CaseMode { Sentence, Lower, Upper, Proper };
// Converted in consecutive pieces of 255 characters, each on its own.
std::string FormatCase(std::string_view text, CaseMode mode);

// The lines a print job writes: "All" (selection absent) every line with tabs
// expanded, at most 1024 characters; a selection from (firstLine, firstColumn)
// up to (lastLine, lastColumn), blanks standing for what precedes it.
struct PrintSelection {
    int firstLine, firstColumn, lastLine, lastColumn;
};
std::vector<std::string> PrintLines(const LineSource& doc, const std::optional<PrintSelection>& selection);

} // namespace exfor
