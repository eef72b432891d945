#pragma once
// The text a keyword dialog collects (TTtlFr's memo) and what the frame's
// buttons do to it: coded records, codes added into an open parenthesis,
// text appended to the last record, Compress. The lines are Windows-1251;
// the frame widget shows them and hands the caret over as a position.
#include "exfor/base/messages.h"
#include "exfor/mainwindow/textsearch.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kCodeAlreadyEntered = "This code is already entered. Continue to add?";

// A caret in the lines: a line index (from 0) and a column within it (from 0).
struct TextCaret {
    int line = 0;
    int column = 0;
};

class KeywordText {
public:
    std::vector<std::string> Lines;
    bool AuthorMode = false; // the author-list rules of Compress

    bool empty() const { return Lines.empty(); }

    // True when a line holds code and the user does not want it again
    // (asked once per such line; the caller then adds nothing).
    bool IsCodeEntered(std::string_view code, Messages& messages) const;
    // A new line "(CODE)".
    void AddCodeRecord(std::string_view code, Messages& messages);
    // The code added into the parenthesis of the caret's line (or of the
    // first line holding one): "(A,CODE)"; a new "(CODE)" line without any.
    void AddCodeToString(std::string_view code, TextCaret caret, Messages& messages);
    void AppendToLastRecord(std::string_view text, bool commaSeparated, bool insideParenthesis);
    // Inserts text at the caret after deleting the selection that starts there
    // (selectionLength characters counted as Offset counts them, so it may run
    // over several lines); at the very start of a line other than the first
    // the text goes to a new last line instead. Returns the caret after it.
    TextCaret InsertAtCaret(std::string_view text, TextCaret caret, int selectionLength = 0);
    void AddRecord(std::string_view text) { Lines.emplace_back(text); }
    void Clear() { Lines.clear(); }
    void Compress(bool spaceAfterComma);

    // The caret as an offset over the lines joined with CR LF, and back: the
    // line reached by subtracting each line's length plus two while the offset
    // is positive (a caret at the start of a line stands on the line before;
    // at the start of the text, on none: line -1).
    int Offset(TextCaret caret) const;
    TextCaret LineOfOffset(int offset) const;
    // The place an offset stands at (an offset inside a line break stands at
    // the end of that line); unlike LineOfOffset, the start of a line is on it.
    TextCaret CaretAt(int offset) const;
};

// Characters typed into a dialog that code page 1251 cannot hold (é, ≤, α)
// would reach the file as "?": the dialog takes them out and says which.
inline constexpr const char* kCannotBeWritten = "These characters cannot be written in an EXFOR file and were left out: ";
// Those characters of a UTF-8 text, each once, in the order met.
std::vector<std::string> UnwritableCharacters(std::string_view utf8);
// The text without them.
std::string WithoutUnwritable(std::string_view utf8);
// kCannotBeWritten followed by the characters, separated by blanks.
std::string UnwritableMessage(const std::vector<std::string>& characters);

// "Case Format..." over a selection that may run over several lines, one piece
// per line: the line breaks stay, and every line starts a word of its own.
std::vector<std::string> FormatCaseLines(const std::vector<std::string>& pieces, CaseMode mode);

} // namespace exfor
