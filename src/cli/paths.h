#pragma once
// The files a command works on, found from the paths it was given.
#include <string>
#include <vector>

namespace cli {

struct FoundFiles {
    std::vector<std::string> files;
    std::vector<std::string> errors; // a folder that cannot be read, named
};

// Files named on the command line are taken as they are; folders give their
// EXFOR files (.exf, .x4), recursively, in name order. A folder that cannot be
// read, at any depth, is named in errors.
FoundFiles ExpandPaths(const std::vector<std::string>& paths);

// Whether a and b name one existing file: another spelling of its path, a
// symbolic link to it or a hard link.
bool SameFile(const std::string& a, const std::string& b);

} // namespace cli
