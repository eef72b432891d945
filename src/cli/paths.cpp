/*
 * Turns command-line paths into the list of files a command works on. Paths that are not folders
 * pass through unchanged. Folders are walked recursively for .exf and .x4 files, sorted per
 * argument, and folders that cannot be read are collected as messages. SameFile compares two paths
 * by the file they reach.
 */
#include "cli/paths.h"

#include <algorithm>
#include <filesystem>

namespace cli {

namespace {

namespace fs = std::filesystem;

bool IsExforFile(const fs::path& p)
{
    std::string ext = p.extension().string();
    // The extension's case is ignored: "A.EXF" and "b.X4" both match.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".exf" || ext == ".x4";
}

std::string CannotRead(const fs::path& folder, const std::error_code& ec)
{
    return "Cannot read the folder " + folder.string() + ": " + ec.message();
}

// Links to folders are not followed (a link may point back up the tree);
// links to files are taken as files.
void Walk(const fs::path& folder, std::vector<std::string>& found, std::vector<std::string>& errors)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // The walk of a folder stops at its first error; that folder is then named in errors, but the
    // files found before it are kept.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code type;
        // The error from reading an entry's type is not checked: an entry whose type cannot be
        // read is neither walked nor listed.
        if (it->is_directory(type) && !it->is_symlink(type))
            Walk(it->path(), found, errors);
        else if (it->is_regular_file(type) && IsExforFile(it->path()))
            found.push_back(it->path().string());
    }
    if (ec)
        errors.push_back(CannotRead(folder, ec));
}

} // namespace

FoundFiles ExpandPaths(const std::vector<std::string>& paths)
{
    FoundFiles r;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (!fs::is_directory(p, ec)) {
            r.files.push_back(p); // read, or refused with its reason, by the command
            continue;
        }
        std::vector<std::string> found;
        Walk(p, found, r.errors);
        // The sort covers the whole tree under one argument, by full path string, while the
        // arguments themselves keep the order given.
        std::sort(found.begin(), found.end());
        r.files.insert(r.files.end(), found.begin(), found.end());
    }
    return r;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // Both paths must exist before equivalent is asked, and any error makes the answer false.
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

} // namespace cli
