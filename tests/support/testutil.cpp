#include "support/testutil.h"

#include "exfor/base/textfile.h"

#include <algorithm>

namespace testutil {

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(CorpusDir(), ec))
        if (e.path().extension() == ".x4")
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const std::string& path)
{
    std::string s;
    exfor::ReadFileBytes(path, s);
    return s;
}

} // namespace testutil
