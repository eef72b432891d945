#pragma once
// Reading the EXFOR files a command works on, one after another.
#include "exfor/base/lineends.h"
#include "exfor/base/memorydocument.h"
#include "exfor/base/status.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// A text file to work on: never a device, a folder or a binary file.
exfor::Status LoadDocument(const std::string& path, exfor::MemoryDocument& doc, exfor::LineEnd* ends = nullptr);

// Runs work on every file that can be read, with the line ends the file
// uses (to write it back with), naming the others on err; 2 when any could
// not be read or work said so (returned false), else 0.
int ForEachFile(const std::vector<std::string>& paths, std::FILE* err,
    const std::function<bool(const std::string& path, exfor::MemoryDocument& doc, exfor::LineEnd ends)>& work);

// A file without any line end is written back with CR LF, as new files are.
inline constexpr exfor::LineEnd kDefaultLineEnd = exfor::LineEnd::CrLf;

} // namespace cli
