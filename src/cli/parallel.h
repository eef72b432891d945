#pragma once
// Working through many files on several threads while the output keeps the
// order of the input, as if one thread had done it.
#include "exfor/base/document.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace cli {

struct FileResult {
    std::string out; // written to standard output in input order
    std::string err; // written to standard error with it
    int status = 0;  // the worst status of all files is returned
};

// The number of threads for -j N: N when given (at least 1), else every core.
int JobCount(const std::string& option);

// Runs work on every file on `jobs` threads and writes each result in input
// order as soon as those before it are written; before(k, result) is written
// ahead of result k (a separator), on the calling thread. Returns the highest status. A file's work must not
// touch shared state: each thread gets its own call.
int ForEachFileInOrder(const std::vector<std::string>& files, int jobs, const std::function<FileResult(const std::string&)>& work,
    std::FILE* out, std::FILE* err, const std::function<std::string(std::size_t, const FileResult&)>& before = {});

// ForEachFileInOrder over documents: each file is read (a text file, never a
// device or a binary file) into the thread's own buffers and handed to work;
// a file that cannot be read gives its message and badInput as its status.
int ForEachDocumentInOrder(const std::vector<std::string>& files, int jobs,
    const std::function<FileResult(const std::string& path, const exfor::LineSource& doc)>& work, int badInput, std::FILE* out,
    std::FILE* err, const std::function<std::string(std::size_t, const FileResult&)>& before = {});

} // namespace cli
