/*
 * Fills the choice lists of the reaction frames from dictionary tables in the store, and walks the
 * reaction type table on the form's second page. The Opened guard opens a table for one fill and
 * closes it afterwards only if it was the one that opened it. Filters are either applied through
 * the store or switched off, and ParticlesAllowedIn puts back a filter it found on.
 * FillReactionLists builds each list by joining tables in a fixed order, and keeps the nuclide and
 * compound codes in the same order as their names so ExtractCode can map names back to codes.
 */
#include "exfor/reactions/reactionlists.h"

#include "exfor/base/text.h"

#include <algorithm>

namespace exfor {

namespace {

// Opens an on-demand table for the length of a fill, when it was not open.
class Opened {
public:
    Opened(TDtMd& store, const std::string& name) : table_(store.table(name))
    {
        // mine_ stays false when the table was already open, so the destructor never closes a
        // table that another owner opened.
        if (table_ && !table_->isOpen())
            mine_ = store.openTable(name).ok;
    }
    ~Opened()
    {
        if (mine_)
            table_->close();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    DictTable* operator->() const { return table_; }
    DictTable& operator*() const { return *table_; }
    // Also false when the store has no such table or it failed to open; callers then return empty
    // lists.
    bool ok() const { return table_ && table_->isOpen(); }

private:
    DictTable* table_;
    bool mine_ = false;
};

std::string Trimmed(std::string_view s) { return std::string(Trim(s)); }

// The rows a table shows, in its order.
std::vector<int> Shown(DictTable& t)
{
    std::vector<int> rows;
    for (bool more = t.first(); more; more = t.next())
        rows.push_back(t.currentRow());
    return rows;
}

// Names of a table with its own filter applied (none: every record).
std::vector<std::string> Names(TDtMd& store, const std::string& name, bool trimmed = false)
{
    std::vector<std::string> out;
    Opened t(store, name);
    if (!t.ok())
        return out;
    store.ApplyFilter(*t);
    // Rows are collected first and names read afterwards, so the names follow the table's filtered
    // order.
    for (int row : Shown(*t))
        out.push_back(trimmed ? Trimmed(t->name(row)) : t->name(row));
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

std::string NuclideName(const DictTable& t, int row, int elementSort)
{
    // When elementSort is not 0, the NameElm column is shown instead of Name; both are trimmed.
    return Trimmed(elementSort != 0 ? t.nameElm(row) : t.name(row));
}

} // namespace

std::vector<std::string> ParticlesAllowedIn(TDtMd& store, char digit)
{
    std::vector<std::string> out;
    Opened t(store, "IncTbl");
    if (!t.ok())
        return out;
    DictTable& table = *t;
    const bool wasFiltered = table.filtered();
    // With the filter off, rows 0 to rowCount-1 cover every record, not only the ones a dialog's
    // filter leaves.
    table.filterOff();
    std::vector<int> rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows.push_back(r);
    // stable_sort compares Code as strings, so "10" sorts before "2"; records with equal codes
    // keep their row order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return table.value(a, "Code").value_or(std::string()) < table.value(b, "Code").value_or(std::string());
    });
    for (int r : rows) {
        const std::string allowed = table.value(r, "AllowedSF").value_or(std::string());
        // A particle is offered only when AllowedSF contains the digit anywhere and its trimmed
        // status is exactly TRA.
        if (allowed.find(digit) != std::string::npos && Trim(table.value(r, "statFlag").value_or(std::string())) == "TRA")
            out.push_back(table.name(r));
    }
    // A subfield dialog left open owns the filter; give it back as it was.
    if (wasFiltered)
        store.ApplyFilter(table);
    return out;
}

NamedCodes RestrictedNuclides(TDtMd& store, int elementSort)
{
    NamedCodes out;
    Opened t(store, "IstpTbl");
    if (!t.ok())
        return out;
    DictTable& table = *t;
    store.ApplyFilter(table);
    for (int row : Shown(table)) {
        const auto use = table.value(row, "UseFlag");
        const std::string code = Trimmed(table.value(row, "Code").value_or(std::string()));
        // Skips a nuclide whose UseFlag holds "Z" or whose code has three or more dashes, such as
        // 26-FE-56-M. A missing UseFlag counts as having no Z.
        if ((use && use->find('Z') != std::string::npos) || std::count(code.begin(), code.end(), '-') > 2)
            continue;
        out.Codes.push_back(code);
        out.Names.push_back(NuclideName(table, row, elementSort));
    }
    return out;
}

ReactionLists FillReactionLists(TDtMd& store, int elementSort, ReactionFrameKind kind)
{
    ReactionLists l;
    {
        Opened nuclides(store, "IstpTbl");
        if (nuclides.ok()) {
            DictTable& t = *nuclides;
            store.ApplyFilter(t);
            for (int row : Shown(t)) {
                // Names and codes are pushed in pairs, so position k in the name list matches
                // position k in NuclideCodes.
                l.Target.push_back(NuclideName(t, row, elementSort));
                l.Codes.NuclideCodes.push_back(Trimmed(t.value(row, "Code").value_or(std::string())));
            }
        }
    }
    std::vector<std::string> compounds;
    {
        Opened t(store, "CmpndTbl");
        if (t.ok()) {
            DictTable& table = *t;
            table.filterOff();
            for (int row : Shown(table)) {
                compounds.push_back(NuclideName(table, row, elementSort));
                l.Codes.CompoundCodes.push_back(Trimmed(table.value(row, "Code").value_or(std::string())));
            }
        }
    }
    // Target lists nuclides first and compounds after them, while their codes stay in two separate
    // lists for ExtractCode.
    Append(l.Target, compounds);
    const NamedCodes restricted = RestrictedNuclides(store, elementSort);

    l.Incident = ParticlesAllowedIn(store, '2');
    Append(l.Incident, restricted.Names);

    std::vector<std::string> processes;
    {
        Opened t(store, "PrcTbl");
        if (t.ok()) {
            DictTable& table = *t;
            store.ApplyFilter(table);
            for (int row : Shown(table))
                processes.push_back(table.name(row));
            // The filter is switched off after reading, so the table is left unfiltered if it
            // stays open.
            table.filterOff();
        }
    }
    const std::vector<std::string> inProcess = ParticlesAllowedIn(store, '3');
    // The form lists particles before processes, and the compact frame lists processes before
    // particles; both then add the restricted nuclides and the compounds.
    if (kind == ReactionFrameKind::Form) {
        l.Process = inProcess;
        Append(l.Process, processes);
    } else {
        l.Process = processes;
        Append(l.Process, inProcess);
    }
    Append(l.Process, restricted.Names);
    Append(l.Process, compounds);

    l.Branch = Names(store, "BrnTbl", true);
    l.Parameter = Names(store, "PrmTbl");
    l.Considered = ParticlesAllowedIn(store, '7');
    Append(l.Considered, restricted.Names);
    l.Modifier = Names(store, "ModTbl");
    l.DataType = Names(store, "DtTpTbl");

    if (kind == ReactionFrameKind::Form) {
        // Only for the form: the type table is filtered again with no search text before the
        // quantities are read.
        if (DictTable* types = store.table("TpRctTbl"); types && types->isOpen()) {
            store.FindText.clear();
            store.ApplyFilter(*types);
        }
        l.Quantity = QuantitiesOfCurrentType(store);
    } else {
        l.Quantity = Names(store, "RctCdTbl");
    }
    return l;
}

std::vector<std::string> QuantitiesOfCurrentType(TDtMd& store) { return Names(store, "QntTbl"); }

void ReactionTypeSearch::start()
{
    store_.FindText.clear();
    if (DictTable* t = store_.table("TpRctTbl"); t && t->isOpen())
        store_.ApplyFilter(*t);
    current_ = 0;
}

void ReactionTypeSearch::find(const std::string& text)
{
    store_.FindText = text;
    if (DictTable* t = store_.table("TpRctTbl"); t && t->isOpen())
        store_.ApplyFilter(*t);
    current_ = 0;
}

void ReactionTypeSearch::choose(int shownRow)
{
    DictTable* t = store_.table("TpRctTbl");
    // shownRow is checked against recordCount, and then the cursor steps that many times from the
    // first record; for example, row 2 is the first record plus two next calls.
    if (!t || !t->isOpen() || shownRow < 0 || shownRow >= t->recordCount())
        return;
    t->first();
    for (int k = 0; k < shownRow; ++k)
        t->next();
    current_ = shownRow;
}

std::vector<ReactionTypeSearch::Type> ReactionTypeSearch::types() const
{
    std::vector<Type> out;
    DictTable* t = store_.table("TpRctTbl");
    if (!t || !t->isOpen())
        return out;
    // The cursor is put back on current_ by stepping from the first record, stopping early if the
    // table ends.
    const int keep = current_;
    for (bool more = t->first(); more; more = t->next())
        out.push_back({ Trimmed(t->text("Expansion")), Trimmed(t->text("statFlag")) });
    // Walking moved the current type; put it back.
    t->first();
    for (int k = 0; k < keep && !t->eof(); ++k)
        t->next();
    return out;
}

} // namespace exfor
