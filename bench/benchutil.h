#pragma once
// The largest entry of the shared corpus, which the benchmarks measure on.
#include <filesystem>
#include <string>

namespace benchutil {

// Its path, or empty when the shared corpus is absent.
inline std::string LargestEntry()
{
    namespace fs = std::filesystem;
    fs::path best;
    std::uintmax_t size = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(std::string(KESTREL_SHARED_DIR) + "/data/exfor", ec))
        if (e.file_size() > size) {
            size = e.file_size();
            best = e.path();
        }
    return best.string();
}

} // namespace benchutil
