#pragma once
// Laying keyword text out as 80-column BIB records: the normalisation every
// dialog line passes through, wrapping at column 65, and the records written
// for one keyword block.
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// Normalises line i of a list whose last index is last. Apostrophes become
// backquotes so that later steps cannot take them for quotes; the records get
// them back through RestoreApostrophes. Author lists follow the author rules
// (parentheses, proper case, commas), with one blank after each comma when
// spaceAfterComma is set.
std::string CompressLine(std::string_view line, int i, int last, bool author, bool spaceAfterComma = false);
std::string RestoreApostrophes(std::string_view text);

// Inserts "\n" where text is to be broken so that pieces end at or before
// maxCol, after the last break character of a piece, never inside a stretch
// in double quotes; break characters before index minBreak are not used. An
// existing "\n" ends a piece. Text without a usable break is not cut.
std::string WrapText(std::string_view text, std::string_view breakChars, int maxCol = 65, std::size_t minBreak = 0);

struct ComposeInput {
    std::string keyword; // empty: continuation records only
    std::vector<std::string> lines;
    bool pointerMode = false;
    bool authorMode = false;
    bool noTitle = false;         // TITLE written as "No Title"
    bool spaceAfterComma = false; // the setting "Use space in author list"
};

// The records of one keyword block, each without its line end.
std::vector<std::string> ComposeRecords(const ComposeInput& in);

} // namespace exfor
