#pragma once
// The rules of the dictionary search dialog "Find Text" (TSrchDlg): which
// records of one dictionary table it shows, when "Select" is enabled, what it
// gives back, and that the table shows its full filtered list again once it
// closes. The dialog only shows what these give.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <string>
#include <vector>

namespace exfor {

// The rows of t (as DictTable::value reads them) that it shows, in order;
// the first shown record is current afterwards.
std::vector<int> ShownRows(DictTable& t);

// Whether the statFlag column is shown: "Extinct Use" or "Obsolete Use" is
// on, which is when the store's status filter lets EXT or OBS records pass.
bool StatusColumnShown(const TDtMd& store);

class FindTextRules {
public:
    // The caller's initial text becomes the store's search text.
    FindTextRules(TDtMd& store, DictTable& table, const std::string& initialText, Messages& messages);
    ~FindTextRules();
    FindTextRules(const FindTextRules&) = delete;
    FindTextRules& operator=(const FindTextRules&) = delete;

    // The dialog becomes active: the first record, the filter on.
    void activate();
    // "Find": text becomes the search text and the filter is applied again;
    // "Nothing was found" when no record remains.
    void find(const std::string& text);
    bool selectEnabled() const { return !rows_.empty(); }
    bool statusColumnShown() const { return statusColumn_; }
    // The shown records: rows of the table.
    const std::vector<int>& rows() const { return rows_; }
    const std::string& initialText() const { return initialText_; }
    const DictTable& table() const { return table_; }
    // Closing: with select, the Name of the shown record highlighted (an
    // index into rows(); empty when out of range), else empty. The table
    // shows its full filtered list afterwards. Runs once; later calls give
    // the first result.
    std::string close(bool select, int highlighted);

private:
    TDtMd& store_;
    DictTable& table_;
    Messages& messages_;
    std::string initialText_;
    bool statusColumn_;
    std::vector<int> rows_;
    bool closed_ = false;
    std::string result_;
};

} // namespace exfor
