/*
 * Backs three search dialogs with state kept apart from any window. CodeListSearch reads a file of
 * code lines once on activate and keeps the lines that hold an upper-cased search text.
 * QuantitySearch filters the "RctCdQr" table through the store and keeps the row numbers whose
 * ReactionType matches the chosen type. ReactionExampleSearch copies the ticked search texts into
 * the store's ReactionSearch boxes, filters "RctSrchTbl" and keeps its codes so they can be added
 * as records. Each search opens a table only when it finds it closed, and closes only a table it
 * opened itself.
 */
#include "exfor/reactions/quantitysearch.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/dictionaries/findtext.h"
#include "exfor/reactions/particleselection.h"
#include "exfor/reactions/reactioncode.h"

#include <algorithm>

namespace exfor {

void CodeListSearch::activate()
{
    loaded_ = LoadCodeList(path_, lines_);
    // An empty text is found at position 0 of every line, so the list starts with every loaded
    // line shown.
    fill({});
}

std::string CodeListSearch::fill(std::string_view text)
{
    const std::string upper = ToUpper1251(text);
    // When the file did not load, the list stays empty, but the upper-cased text is still returned
    // for the box.
    if (!loaded_) {
        shown_.clear();
        return upper;
    }
    shown_.clear();
    for (const std::string& l : lines_)
        if (l.find(upper) != std::string::npos)
            shown_.push_back(l);
    return upper;
}

std::string CodeListSearch::find(std::string_view text, Messages& messages)
{
    std::string upper = fill(text);
    if (shown_.empty())
        messages.inform(kNothingWasFound);
    return upper;
}

std::string CodeListSearch::select(int highlighted) const
{
    // A negative index, or one at or past the end (which covers any index on an empty list), gives
    // an empty string instead of a line.
    if (highlighted < 0 || highlighted >= static_cast<int>(shown_.size()))
        return {};
    return shown_[static_cast<std::size_t>(highlighted)];
}

// query_ is null when the store has no "RctCdQr" table, and every later use checks for that. The
// type table is kept open only while its names are read.
QuantitySearch::QuantitySearch(TDtMd& store) : store_(store), query_(store.table("RctCdQr"))
{
    // A search text left by another search would hide quantities unasked.
    store.FindText.clear();
    if (DictTable* t = store.table("RctTpTbl")) {
        // mine is true only when this constructor opened the table, so a table that another frame
        // had open is left open.
        const bool mine = !t->isOpen() && store.openTable("RctTpTbl").ok;
        if (t->isOpen()) {
            store.ApplyFilter(*t);
            for (bool more = t->first(); more; more = t->next())
                types_.push_back(t->name());
        }
        if (mine)
            t->close();
    }
    show({});
}

QuantitySearch::~QuantitySearch()
{
    // opened_ records whether show opened the query; a query that was already open beforehand is
    // not closed here.
    if (query_ && opened_)
        query_->close();
    store_.FindText.clear();
}

void QuantitySearch::show(std::string_view typeBoxText)
{
    // A shown entry such as "CS - Cross sections" gives "CS"; an empty box gives an empty type,
    // which apply takes as every type.
    type_ = CodeOfText(typeBoxText);
    if (query_ && !query_->isOpen())
        opened_ = store_.openTable("RctCdQr").ok;
    apply();
}

void QuantitySearch::find(const std::string& text)
{
    store_.FindText = text;
    apply();
}

void QuantitySearch::apply()
{
    rows_.clear();
    if (!query_ || !query_->isOpen())
        return;
    // "where ReactionType = :RctCd" and then the query's text filter.
    store_.ApplyFilter(*query_);
    for (bool more = query_->first(); more; more = query_->next()) {
        const int row = query_->currentRow();
        // The type is not narrowed by the store's filter here: each row's ReactionType is trimmed
        // and compared, and the matching table row numbers are kept.
        if (type_.empty() || Trim(query_->value(row, "ReactionType").value_or(std::string())) == type_)
            rows_.push_back(row);
    }
    // Leaves the cursor on the first record after the walk.
    query_->first();
}

std::string QuantitySearch::name(int shown) const
{
    if (!query_ || shown < 0 || shown >= static_cast<int>(rows_.size()))
        return {};
    // shown indexes rows_, which maps a list position to the table row that the name is read from.
    return query_->name(rows_[static_cast<std::size_t>(shown)]);
}

std::string QuantitySearch::status(int shown) const
{
    if (!query_ || shown < 0 || shown >= static_cast<int>(rows_.size()))
        return {};
    return query_->value(rows_[static_cast<std::size_t>(shown)], "statFlag").value_or(std::string());
}

bool QuantitySearch::statusColumnShown() const { return StatusColumnShown(store_); }

ReactionExampleSearch::ReactionExampleSearch(TDtMd& store, std::array<std::string, 5> texts)
    : store_(store), texts_(std::move(texts))
{
}

bool ReactionExampleSearch::enabled(int box) const
{
    return box >= 0 && box < 5 && !texts_[static_cast<std::size_t>(box)].empty();
}

bool ReactionExampleSearch::find(const std::array<bool, 5>& ticked)
{
    codes_.clear();
    bool any = false;
    for (std::size_t k = 0; k < 5; ++k) {
        // A tick on a box with empty text is dropped. Every box's text is written into the store,
        // ticked or not, before the table is filtered.
        store_.ReactionSearch[k].ticked = ticked[k] && enabled(static_cast<int>(k));
        store_.ReactionSearch[k].text = texts_[k];
        any = any || store_.ReactionSearch[k].ticked;
    }
    if (!any)
        return false;
    DictTable* t = store_.table("RctSrchTbl");
    // When the table is missing or will not open, the result is still true, with codes_ empty,
    // because at least one box was ticked.
    if (!t)
        return true;
    if (!t->isOpen())
        opened_ = store_.openTable("RctSrchTbl").ok;
    if (!t->isOpen())
        return true;
    store_.ApplyFilter(*t);
    for (bool more = t->first(); more; more = t->next())
        codes_.push_back(t->text("Code"));
    return true;
}

void ReactionExampleSearch::addSelected(std::vector<int> selected, KeywordText& text)
{
    // Sorting and then removing duplicates puts records in table order and adds each code once.
    // For example, the selection {3,1,3} adds codes 1 and 3. close then resets the store's boxes.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    for (int i : selected)
        if (i >= 0 && i < static_cast<int>(codes_.size()))
            text.AddRecord("(" + codes_[static_cast<std::size_t>(i)] + ")");
    close();
}

void ReactionExampleSearch::close()
{
    if (opened_)
        if (DictTable* t = store_.table("RctSrchTbl"))
            t->close();
    opened_ = false;
    // Every box is reset, so no ticked text is left in the store for the next search.
    for (auto& box : store_.ReactionSearch)
        box = {};
}

} // namespace exfor
