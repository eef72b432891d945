/*
 * Builds the code-list files and the dictionary code sets used for reactions. BuildCodeLists turns
 * the transmitted codes of the BrnTbl, PrmTbl and ModTbl tables into one line each. It also ranks
 * the SF3 and SF7 combinations of simple REACTION strings by frequency and joins them to the
 * IncTbl particle codes. WriteCodeLists writes the resulting map as one file per entry.
 * ReadReactionCodes collects every code of each lookup table. A table that is closed is opened
 * only for the read and closed again, so the store's open state is left as it was found.
 */
#include "exfor/reactions/codelists.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/reactions/reactionparse.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace exfor {

namespace {

// One dictionary row as kept: code and expansion trimmed, and the AllowedSF text as stored, later
// searched for the digits '3' and '7'.
struct Row {
    std::string code, expansion, allowed;
};

// The transmitted codes of a table in table order.
std::vector<Row> Transmitted(TDtMd& store, const std::string& name)
{
    std::vector<Row> rows;
    DictTable* t = store.table(name);
    if (!t)
        return rows;
    // mine is true only when this call opened the table, so only such a table is closed again. A
    // table that fails to open yields no rows.
    const bool mine = !t->isOpen() && store.openTable(name).ok;
    if (t->isOpen()) {
        for (int r = 0; r < t->rowCount(); ++r) {
            // Rows whose trimmed statFlag is anything but TRA are dropped.
            if (Trim(t->value(r, "statFlag").value_or("")) != "TRA")
                continue;
            rows.push_back({ std::string(Trim(t->value(r, "Code").value_or(""))), std::string(Trim(t->value(r, "Expansion").value_or(""))),
                t->value(r, "AllowedSF").value_or("") });
        }
    }
    if (mine)
        t->close();
    return rows;
}

std::vector<std::string> Lines(const std::vector<Row>& rows)
{
    std::vector<std::string> out;
    for (const Row& r : rows)
        out.push_back(r.expansion.empty() ? r.code : r.code + " - " + r.expansion);
    return out;
}

// Most frequent first, ties in the order first met.
std::vector<std::string> ByFrequency(const std::vector<std::string>& seen)
{
    std::map<std::string, std::pair<int, std::size_t>> count;
    for (std::size_t k = 0; k < seen.size(); ++k) {
        // try_emplace keeps the index of the first occurrence, and later duplicates only raise the
        // count. For {2N, NP, 2N} the map holds 2N (2, 0) and NP (1, 1), so the result is 2N then
        // NP.
        auto [it, fresh] = count.try_emplace(seen[k], 0, k);
        ++it->second.first;
    }
    std::vector<std::string> out;
    for (const auto& [code, c] : count)
        out.push_back(code);
    std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        const auto &ca = count.at(a), &cb = count.at(b);
        return ca.first != cb.first ? ca.first > cb.first : ca.second < cb.second;
    });
    return out;
}

// A combination of several particles or a multiple of one ("2N"), not a
// particle on its own, which its grid offers already.
bool IsCombination(const std::string& code, const std::vector<std::string>& parts)
{
    return parts.size() > 1 || (parts.size() == 1 && parts[0] != code);
}

} // namespace

std::map<std::string, std::vector<std::string>> BuildCodeLists(TDtMd& store, const std::vector<std::string>& reactions)
{
    std::map<std::string, std::vector<std::string>> lists;
    lists["allSF5.txt"] = Lines(Transmitted(store, "BrnTbl"));
    lists["allSF6.txt"] = Lines(Transmitted(store, "PrmTbl"));
    lists["allSF8.txt"] = Lines(Transmitted(store, "ModTbl"));

    std::vector<std::string> sf3, sf7;
    for (const std::string& text : reactions) {
        ReactionSubfields r;
        if (ParseReaction(text, r) != ReactionShape::Simple)
            continue;
        // Only Simple reactions count. Duplicates are pushed on purpose so that ByFrequency can
        // rank them.
        if (IsCombination(r[3], CombinationParticles(r[3])))
            sf3.push_back(r[3]);
        if (!r[7].empty() && IsCombination(r[7], CombinationParticles(r[7])))
            sf7.push_back(r[7]);
    }
    const std::vector<std::string> sf3Combinations = ByFrequency(sf3);
    const std::vector<Row> particles = Transmitted(store, "IncTbl");
    std::vector<Row> sorted = particles;
    // stable_sort by code leaves rows with equal codes in table order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) { return a.code < b.code; });

    // One block per particle the process dialog lists, holding the
    // combinations it takes part in.
    std::vector<std::string>& all3 = lists["allSF3.txt"];
    for (const Row& p : sorted) {
        // Only particles whose AllowedSF holds '3' get a block: a "*-code" line, then each SF3
        // combination listing that particle among its parts, in frequency order. A combination of
        // two particles therefore appears under both.
        if (p.allowed.find('3') == std::string::npos)
            continue;
        all3.push_back("*-" + p.code);
        for (const std::string& c : sf3Combinations) {
            const std::vector<std::string> parts = CombinationParticles(c);
            if (std::find(parts.begin(), parts.end(), p.code) != parts.end())
                all3.push_back(c);
        }
    }
    // The combinations in use, then the particles SF7 allows.
    std::vector<std::string>& all7 = lists["allSf7.txt"];
    all7 = ByFrequency(sf7);
    // listed keeps a particle that already appears as a combination from being added a second
    // time.
    std::set<std::string> listed(all7.begin(), all7.end());
    for (const Row& p : sorted)
        if (p.allowed.find('7') != std::string::npos && listed.insert(p.code).second)
            all7.push_back(p.code);
    return lists;
}

// The codes of each dictionary a subfield is looked up in.
DictionaryCodes ReadReactionCodes(TDtMd& store)
{
    const std::pair<int, const char*> tables[] = { { 227, "IstpTbl" }, { 209, "CmpndTbl" }, { 33, "IncTbl" }, { 30, "PrcTbl" },
        { 31, "BrnTbl" }, { 32, "PrmTbl" }, { 34, "ModTbl" }, { 35, "DtTpTbl" }, { 236, "RctCdTbl" } };
    DictionaryCodes codes;
    // Unlike Transmitted, every row enters whatever its status. A missing table leaves no entry
    // under its number.
    for (const auto& [number, name] : tables) {
        DictTable* t = store.table(name);
        if (!t)
            continue;
        const bool mine = !t->isOpen() && store.openTable(name).ok;
        for (int r = 0; t->isOpen() && r < t->rowCount(); ++r)
            codes[number].insert(std::string(Trim(t->value(r, "Code").value_or(""))));
        if (mine)
            t->close();
    }
    return codes;
}

Status WriteCodeLists(const std::string& folder, const std::map<std::string, std::vector<std::string>>& lists)
{
    for (const auto& [name, lines] : lists) {
        std::string bytes;
        for (const std::string& l : lines)
            bytes += l + "\r\n";
        const std::string path = (std::filesystem::path(folder) / name).string();
        // The first failing write stops the loop and its status is returned. Lists earlier in the
        // map's name order stay written.
        if (Status s = WriteFileAtomic(path, bytes); !s.ok)
            return s;
    }
    return {};
}

} // namespace exfor
