/*
 * Loads EXFOR files into memory one at a time. LoadDocument reads the bytes, refuses anything
 * CheckText rejects, and builds the document. ForEachFile runs the caller's work on each file it
 * loads and folds every failure into one exit status.
 */
#include "cli/documentfiles.h"

#include "cli/commands.h"

#include "exfor/base/textfile.h"

namespace cli {

using namespace exfor;

Status LoadDocument(const std::string& path, MemoryDocument& doc, LineEnd* ends)
{
    std::string bytes;
    Status r = ReadFileBytes(path, bytes);
    if (r.ok)
        r = CheckText(path, bytes);
    if (r.ok) {
        doc = MemoryDocument::FromText(bytes);
        if (ends)
            *ends = DetectLineEnd(bytes, kDefaultLineEnd);
    }
    return r;
}

int ForEachFile(const std::vector<std::string>& paths, std::FILE* err,
    const std::function<bool(const std::string& path, MemoryDocument& doc, LineEnd ends)>& work)
{
    int status = kOk;
    for (const std::string& path : paths) {
        MemoryDocument doc;
        LineEnd ends = kDefaultLineEnd;
        // A file that cannot be loaded is named on err and skipped, and the files after it are
        // still worked on.
        if (const Status r = LoadDocument(path, doc, &ends); !r.ok) {
            std::fprintf(err, "%s\n", r.message.c_str());
            status = kBadInput;
        } else if (!work(path, doc, ends)) {
            status = kBadInput;
        }
    }
    return status;
}

} // namespace cli
