/*
 * Fills and queries a map from dictionary number to a table of codes and their status flags. Load
 * replaces every held code with the Code and statFlag columns of each requested DictionaryNNN
 * table the database has, passing over absent tables. add inserts or overwrites one code, while
 * find and codesOf only read.
 */
#include "exfor/tools/codeindex.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/sqlitedb.h"

#include <cstdio>

namespace exfor {

// A dictionary never loaded or added gives an empty vector, and the order is the hash map's
// iteration order.
std::vector<std::string> CodeIndex::codesOf(int dictionary) const
{
    std::vector<std::string> out;
    if (const auto it = codes_.find(dictionary); it != codes_.end())
        for (const auto& [code, status] : it->second)
            out.push_back(code);
    return out;
}

const std::vector<int>& CodeIndex::CheckedDictionaries()
{
    // Built on the first call and returned by reference, so every caller shares the one list.
    static const std::vector<int> numbers = { 3, 4, 5, 6, 7, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33,
        34, 35, 37, 144, 207, 209, 213, 227, 236 };
    return numbers;
}

Status CodeIndex::Load(const std::string& path, std::vector<int> dictionaries)
{
    // An empty request means every dictionary the checker uses.
    if (dictionaries.empty())
        dictionaries = CheckedDictionaries();
    SqliteDb db;
    if (Status r = db.open(path, true); !r.ok)
        return r;
    if (Status r = db.check(); !r.ok)
        return { false, path + ": " + r.message };
    // Cleared only after the database opens and passes its check, so a failed open keeps the codes
    // held before.
    codes_.clear();
    for (const int n : dictionaries) {
        char table[32];
        // The number is padded to three digits: dictionary 3 reads table Dictionary003, and 236
        // reads Dictionary236.
        std::snprintf(table, sizeof table, "Dictionary%03d", n);
        if (!db.tableExists(table))
            continue;
        SqliteStatement q(db, std::string("SELECT Code, statFlag FROM ") + table);
        if (!q.ok())
            return { false, path + ": " + table + ": " + q.error() };
        Codes& codes = codes_[n];
        // Both columns are trimmed, and emplace does not overwrite, so a repeated code keeps its
        // first status.
        while (q.step())
            codes.emplace(std::string(Trim(q.text(0))), std::string(Trim(q.text(1))));
    }
    return { true, {} };
}

void CodeIndex::add(int dictionary, std::string code, std::string status)
{
    // Unlike Load, a repeated code here replaces the earlier status.
    codes_[dictionary].insert_or_assign(std::move(code), std::move(status));
}

const std::string* CodeIndex::find(int dictionary, std::string_view code) const
{
    const auto d = codes_.find(dictionary);
    if (d == codes_.end())
        return nullptr;
    // The transparent hash and equal_to<> let a string_view probe the map without building a
    // std::string.
    const auto c = d->second.find(code);
    return c == d->second.end() ? nullptr : &c->second;
}

} // namespace exfor
