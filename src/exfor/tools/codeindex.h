#pragma once
// Every code of the dictionaries the checker looks codes up in, with its
// status, read once from the dictionary database: a lookup is a hash probe,
// so a whole library is checked in seconds.
#include "exfor/base/status.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace exfor {

class CodeIndex {
public:
    // Reads the codes of the given dictionaries (all the checker uses when
    // empty) from the database at path.
    Status Load(const std::string& path, std::vector<int> dictionaries = {});
    void add(int dictionary, std::string code, std::string status);

    bool empty() const { return codes_.empty(); }
    bool has(int dictionary) const { return codes_.count(dictionary) > 0; }
    // The code's status ("TRA", "OBS", "EXT" ...), or nullptr when the
    // dictionary does not hold it.
    const std::string* find(int dictionary, std::string_view code) const;
    // Every code of a dictionary, in no order.
    std::vector<std::string> codesOf(int dictionary) const;

    // The dictionaries the checker's rules use.
    static const std::vector<int>& CheckedDictionaries();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using Codes = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
    std::unordered_map<int, Codes> codes_;
};

// Whether a status is one a compiler may use without thinking twice.
inline bool IsCurrentStatus(std::string_view status) { return status == "TRA" || status == "PRE" || status.empty(); }

} // namespace exfor
