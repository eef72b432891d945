/*
 * Reads code-list files and keeps filtered particle and process tables set up for a dialog's
 * lifetime. ParticleSelection sets store.SubfieldSel, filters IncTbl and copies the passing rows,
 * sorted by code. On destruction it turns the filter off and closes the table only if it opened
 * it. ProcessSelection builds a ParticleSelection for subfield "3", lists the filtered PrcTbl
 * names and installs store.processRefresh with ProcessLinkOn. Its destructor clears both before
 * its members are destroyed.
 */
#include "exfor/reactions/particleselection.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"

#include <algorithm>

namespace exfor {

bool LoadCodeList(const std::string& path, std::vector<std::string>& lines)
{
    // The list is cleared first, so a failed read leaves it empty.
    lines.clear();
    std::string bytes;
    if (!ReadFileBytes(path, bytes).ok || !CheckText(path, bytes).ok)
        return false;
    for (std::string_view l : SplitLines(bytes))
        lines.emplace_back(TrimRight(l));
    // A final line end leaves no empty entry.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return true;
}

std::vector<std::string> CombinationBlock(const std::vector<std::string>& lines, std::string_view particle)
{
    // The whole trimmed line must equal the opener, so particle "N" matches only the line "*-N".
    const std::string opener = "*-" + std::string(particle);
    auto it = std::find(lines.begin(), lines.end(), opener);
    if (it == lines.end())
        return {};
    // Any line containing "*-" anywhere ends the block. A missing opener gives an empty block.
    auto end = std::find_if(it + 1, lines.end(), [](const std::string& l) { return l.find("*-") != std::string::npos; });
    return { it + 1, end };
}

ParticleSelection::ParticleSelection(TDtMd& store, const std::string& subfield) : store_(store)
{
    DictTable* t = store.table("IncTbl");
    if (!t)
        return;
    if (!t->isOpen())
        opened_ = store.openTable("IncTbl").ok;
    if (!t->isOpen())
        return;
    store.SubfieldSel = subfield;
    store.ApplyFilter(*t);
    std::vector<int> rows;
    for (bool more = t->first(); more; more = t->next())
        rows.push_back(t->currentRow());
    // The sort uses the untrimmed stored codes. The stable sort keeps filter order among equal
    // codes.
    std::stable_sort(rows.begin(), rows.end(), [t](int a, int b) {
        return t->value(a, "Code").value_or(std::string()) < t->value(b, "Code").value_or(std::string());
    });
    for (int r : rows) {
        names_.push_back(t->name(r));
        // The untrimmed code is kept for locate in highlight. The trimmed one is what codes()
        // shows.
        stored_.push_back(t->value(r, "Code").value_or(std::string()));
        codes_.emplace_back(Trim(stored_.back()));
    }
    // The table's cursor is put back on its first record after the walk.
    t->first();
}

ParticleSelection::~ParticleSelection()
{
    if (DictTable* t = store_.table("IncTbl")) {
        t->filterOff();
        if (opened_)
            t->close();
    }
}

void ParticleSelection::highlight(int i)
{
    DictTable* t = store_.table("IncTbl");
    // An index outside the list is ignored.
    if (t && i >= 0 && i < static_cast<int>(stored_.size()))
        t->locate(stored_[static_cast<std::size_t>(i)]);
}

ProcessSelection::ProcessSelection(TDtMd& store, std::function<void(const std::string&)> refresh)
    : store_(store), particles_(store, "3")
{
    if (DictTable* p = store.table("PrcTbl")) {
        if (!p->isOpen())
            opened_ = store.openTable("PrcTbl").ok;
        if (p->isOpen()) {
            store.ApplyFilter(*p);
            for (bool more = p->first(); more; more = p->next())
                processes_.push_back(p->name());
            p->first();
        }
    }
    DictTable* particles = store.table("IncTbl");
    // The handler reads the current IncTbl row's code each time it runs and does nothing at end of
    // file.
    store.processRefresh = [particles, refresh] {
        if (particles && !particles->eof())
            refresh(std::string(Trim(particles->text("Code"))));
    };
    store.ProcessLinkOn = true;
    // The first particle's combinations at once.
    if (!particles_.codes().empty())
        particles_.highlight(0);
}

ProcessSelection::~ProcessSelection()
{
    // This runs before particles_ is destroyed, so the link is gone before IncTbl's filter is
    // turned off.
    store_.ProcessLinkOn = false;
    store_.processRefresh = nullptr;
    if (DictTable* p = store_.table("PrcTbl")) {
        p->filterOff();
        if (opened_)
            p->close();
    }
}

} // namespace exfor
