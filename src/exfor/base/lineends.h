#pragma once
// Line ends of a text file. Every file keeps the ones it came with, so that a
// saved library file differs from the library's copy only where it was edited;
// new files take the ones the settings name.
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

enum class LineEnd { CrLf, Lf, Cr };

// The line end a text uses most (on a tie, the one met first); fallback for
// a text without any. CR CR LF counts as CR LF, as reading takes it.
LineEnd DetectLineEnd(std::string_view text, LineEnd fallback);
std::string_view LineEndChars(LineEnd e);
// Every line followed by the line end.
std::string JoinLines(const std::vector<std::string>& lines, LineEnd e);
// The names the settings use: "CR LF", "LF", "CR"; an unknown name is CR LF.
LineEnd LineEndNamed(std::string_view name);
const char* LineEndName(LineEnd e);

} // namespace exfor
