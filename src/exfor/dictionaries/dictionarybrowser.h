#pragma once
// The rules of the "Dictionary Browser" (TDictBrwDlg): the dictionaries of
// Dictionary950, what choosing one shows and enables, its Find, and the codes
// "Insert Code" gives back. The browsing tables are open from open() until
// the browser closes either way. The dialog only shows what these give; the
// window inserts the result.
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <string>
#include <vector>

namespace exfor {

class DictionaryBrowserRules {
public:
    // documentOpen: whether the window has a document to insert into.
    DictionaryBrowserRules(TDtMd& store, bool documentOpen);
    ~DictionaryBrowserRules();
    DictionaryBrowserRules(const DictionaryBrowserRules&) = delete;
    DictionaryBrowserRules& operator=(const DictionaryBrowserRules&) = delete;

    // Creation: the browsing tables open, no result, no dictionary chosen.
    Status open();

    // The dictionaries, as rows of Dic950Tbl in its order.
    int dictionaryCount() const { return static_cast<int>(dictionaries_.size()); }
    const std::vector<int>& dictionaryRows() const { return dictionaries_; }
    std::string dictionaryName(int k) const;
    int dictionaryNumber(int k) const;

    // A row of "All Dictionaries" becomes the selected one.
    void choose(int k);
    int chosen() const { return chosen_; }
    // The browsing table shown in "Dictionary Context"; null when the chosen
    // dictionary has none.
    DictTable* context() const { return context_; }
    // Its shown records: rows of context().
    const std::vector<int>& contextRows() const { return rows_; }
    bool insertEnabled() const { return insertEnabled_; }
    // "Text to Find" is shown only for a dictionary with a browsing table.
    bool findShown() const { return context_ != nullptr; }
    bool statusColumnShown() const { return statusColumn_; }

    // "Find" over the shown dictionary.
    void find(const std::string& text);

    // "Insert Code": with at most one selected row the code of the
    // highlighted one, else the codes of the selected rows in table order
    // joined by ","; rows are indexes into contextRows(). Closes the browser.
    std::string insertCode(int highlighted, std::vector<int> selected);
    // "EXIT": closes the browser without result.
    void exit() { close(); }
    bool isOpen() const { return open_; }

private:
    void close();
    std::string codeAt(int shown) const;
    TDtMd& store_;
    bool documentOpen_;
    bool open_ = false;
    bool statusColumn_ = false;
    std::vector<int> dictionaries_;
    int chosen_ = -1;
    DictTable* context_ = nullptr;
    std::vector<int> rows_;
    bool insertEnabled_ = false;
};

} // namespace exfor
