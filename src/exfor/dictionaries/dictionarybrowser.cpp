/*
 * Keeps the state of a dictionary-browsing dialog over a TDtMd store. open() opens the store's
 * browse tables and records the shown rows of Dic950Tbl. choose() moves that list to one
 * dictionary, takes the store's browsing table and filters it, and find() refilters it with a
 * search text. insertCode() turns shown indexes into codes. Indexes passed in are positions in
 * dictionaries_ or rows_, which hold table row numbers. close() works only while open_ is set, so
 * insertCode(), exit() and the destructor may all reach it.
 */
#include "exfor/dictionaries/dictionarybrowser.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/findtext.h"

#include <algorithm>

namespace exfor {

namespace {

// Dictionaries whose codes the browser shows but does not insert.
bool NotInsertable(int number) { return number == 9 || number == 42 || number == 144; }

} // namespace

DictionaryBrowserRules::DictionaryBrowserRules(TDtMd& store, bool documentOpen)
    : store_(store), documentOpen_(documentOpen)
{
}

// Releases the browse tables even when the dialog never reached insertCode() or exit().
DictionaryBrowserRules::~DictionaryBrowserRules() { close(); }

Status DictionaryBrowserRules::open()
{
    Status opened = store_.OpenBrowseTables();
    open_ = true; // whatever opened is closed again with the browser
    if (!opened.ok)
        return opened;
    statusColumn_ = StatusColumnShown(store_);
    if (DictTable* list = store_.table("Dic950Tbl"))
        dictionaries_ = ShownRows(*list);
    return {};
}

std::string DictionaryBrowserRules::dictionaryName(int k) const
{
    const DictTable* list = store_.table("Dic950Tbl");
    return list && k >= 0 && k < dictionaryCount() ? list->name(dictionaries_[static_cast<std::size_t>(k)]) : std::string();
}

int DictionaryBrowserRules::dictionaryNumber(int k) const
{
    const DictTable* list = store_.table("Dic950Tbl");
    long long n = 0;
    // A bad index and an iNumber that does not parse both give 0.
    if (!list || k < 0 || k >= dictionaryCount()
        || !ParseInt(list->value(dictionaries_[static_cast<std::size_t>(k)], "iNumber").value_or(std::string()), n))
        return 0;
    return static_cast<int>(n);
}

void DictionaryBrowserRules::choose(int k)
{
    DictTable* list = store_.table("Dic950Tbl");
    if (!open_ || !list || k < 0 || k >= dictionaryCount())
        return;
    chosen_ = k;
    // SelectBrowseTable reads the current record of the list.
    list->first();
    // Stepping k records from the first matches index k of dictionaries_ only while the list still
    // shows the rows ShownRows saw in open().
    for (int i = 0; i < k; ++i)
        list->next();
    store_.SelectBrowseTable();
    context_ = store_.BrowseTable && store_.BrowseTable->isOpen() ? store_.BrowseTable : nullptr;
    rows_.clear();
    // Another dictionary starts without a search text, with a browsing table or not.
    store_.FindText.clear();
    if (context_) {
        // The filter is dropped before ApplyFilter so the emptied FindText filters the whole
        // table, not an earlier result.
        context_->filterOff();
        context_->first();
        store_.ApplyFilter(*context_);
        rows_ = ShownRows(*context_);
    }
    // Nothing to insert from a dictionary without records shown either.
    insertEnabled_ = documentOpen_ && !NotInsertable(dictionaryNumber(k)) && !rows_.empty();
}

void DictionaryBrowserRules::find(const std::string& text)
{
    if (!context_)
        return;
    context_->filterOff();
    store_.FindText = text;
    context_->first();
    store_.ApplyFilter(*context_);
    rows_ = ShownRows(*context_);
    insertEnabled_ = documentOpen_ && !rows_.empty();
}

std::string DictionaryBrowserRules::codeAt(int shown) const
{
    // Codes come back trimmed; an index outside rows_, or no browsing table, gives an empty
    // string.
    if (!context_ || shown < 0 || shown >= static_cast<int>(rows_.size()))
        return {};
    return std::string(Trim(context_->value(rows_[static_cast<std::size_t>(shown)], "Code").value_or(std::string())));
}

std::string DictionaryBrowserRules::insertCode(int highlighted, std::vector<int> selected)
{
    std::string result;
    if (selected.size() <= 1) {
        result = codeAt(highlighted);
    } else {
        // Sorting and dropping duplicates gives each code once in table order: selected {5, 2, 5}
        // yields the codes of shown rows 2 then 5.
        std::sort(selected.begin(), selected.end());
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
        for (int shown : selected) {
            const std::string code = codeAt(shown);
            if (code.empty())
                continue;
            if (!result.empty())
                result += ',';
            result += code;
        }
    }
    // The browser closes even when no code was found.
    close();
    return result;
}

void DictionaryBrowserRules::close()
{
    if (!open_)
        return;
    open_ = false;
    store_.CloseBrowseTables();
    context_ = nullptr;
    rows_.clear();
    dictionaries_.clear();
    insertEnabled_ = false;
}

} // namespace exfor
