#pragma once
// Reading the EXFOR files a command works on, one after another.
#include "exfor/base/memorydocument.h"
#include "exfor/base/status.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// A text file to work on: never a device, a folder or a binary file.
exfor::Status LoadDocument(const std::string& path, exfor::MemoryDocument& doc);

// Runs work on every file that can be read, naming the others on err; 2 when
// any could not be read or work said so (returned false), else 0.
int ForEachFile(const std::vector<std::string>& paths, std::FILE* err,
    const std::function<bool(const std::string& path, exfor::MemoryDocument& doc)>& work);

} // namespace cli
