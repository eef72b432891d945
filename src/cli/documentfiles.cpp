#include "cli/documentfiles.h"

#include "cli/commands.h"

#include "exfor/base/textfile.h"

namespace cli {

using namespace exfor;

Status LoadDocument(const std::string& path, MemoryDocument& doc)
{
    std::string bytes;
    Status r = ReadFileBytes(path, bytes);
    if (r.ok)
        r = CheckText(path, bytes);
    if (r.ok)
        doc = MemoryDocument::FromText(bytes);
    return r;
}

int ForEachFile(const std::vector<std::string>& paths, std::FILE* err,
    const std::function<bool(const std::string& path, MemoryDocument& doc)>& work)
{
    int status = kOk;
    for (const std::string& path : paths) {
        MemoryDocument doc;
        if (const Status r = LoadDocument(path, doc); !r.ok) {
            std::fprintf(err, "%s\n", r.message.c_str());
            status = kBadInput;
        } else if (!work(path, doc)) {
            status = kBadInput;
        }
    }
    return status;
}

} // namespace cli
