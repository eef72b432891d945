#pragma once
// Reading and writing EXFOR text files. Bytes are kept as they are
// (Windows-1251); LF, CR LF, CR or a mix end lines alike when reading, and
// CR LF ends every line written.
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// Lines of text without their ends; a final line end does not add an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

struct FileResult {
    bool ok = false;
    std::string message; // why it failed, naming the file
};

FileResult ReadFileBytes(const std::string& path, std::string& out);
// Writes through a temporary file beside the target, then renames it over the
// target, so the old file stays whole when anything fails.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);

} // namespace exfor
