/*
 * Runs one Find Text dialog over a DictTable through the store: the store's FindText string is the
 * search text and its ApplyFilter filters the table with it. The constructor sets the text,
 * activate and find apply the filter and record the shown row indices, and close restores the
 * table with the search text cleared.
 */
#include "exfor/dictionaries/findtext.h"

#include "exfor/dictionaries/dictionarytree.h"
#include "exfor/dictionaries/sqlitedb.h"

namespace exfor {

// Each step moves the cursor and fires currentChanged.
std::vector<int> ShownRows(DictTable& t)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(t.recordCount()));
    for (bool more = t.first(); more; more = t.next())
        rows.push_back(t.currentRow());
    t.first();
    return rows;
}

bool StatusColumnShown(const TDtMd& store)
{
    // The store reads the two settings from wherever they are bound; its own
    // status filter is asked about one EXT and one OBS record.
    SqliteDb db;
    // A scratch table whose row 0 has statFlag EXT and row 1 OBS.
    DictTable probe("StatusProbe", "SELECT 'EXT' AS statFlag UNION ALL SELECT 'OBS'", NameFormula::None, 0,
        FilterKind::Status);
    // When the scratch database cannot be made, the column is shown.
    if (!db.open(":memory:", false).ok || !probe.open(db).ok)
        return true;
    return store.accepts(probe, 0) || store.accepts(probe, 1);
}

FindTextRules::FindTextRules(TDtMd& store, DictTable& table, const std::string& initialText, Messages& messages)
    : store_(store), table_(table), messages_(messages), initialText_(initialText), statusColumn_(StatusColumnShown(store))
{
    store_.FindText = initialText;
}

FindTextRules::~FindTextRules() { close(false, -1); }

void FindTextRules::activate()
{
    table_.first();
    store_.ApplyFilter(table_);
    rows_ = ShownRows(table_);
}

void FindTextRules::find(const std::string& text)
{
    // Unfiltered and back at its first record before the store filters it with the new text.
    table_.filterOff();
    store_.FindText = text;
    table_.first();
    store_.ApplyFilter(table_);
    rows_ = ShownRows(table_);
    if (rows_.empty())
        messages_.inform(kNothingWasFound);
}

// The destructor calls this with no selection, so a dialog dropped unclosed still restores the
// table.
std::string FindTextRules::close(bool select, int highlighted)
{
    if (closed_)
        return result_;
    closed_ = true;
    // highlighted indexes rows_; it is mapped to the table's row before its Name is read.
    if (select && highlighted >= 0 && highlighted < static_cast<int>(rows_.size()))
        result_ = table_.name(rows_[static_cast<std::size_t>(highlighted)]);
    // The table shows every record its filter accepts once more.
    table_.filterOff();
    table_.first();
    store_.FindText.clear();
    store_.ApplyFilter(table_);
    rows_.clear();
    return result_;
}

} // namespace exfor
