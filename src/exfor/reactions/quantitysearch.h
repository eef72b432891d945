#pragma once
// The rules of the searches of the reaction frames: the code-list search
// TQntSrchDlg over "allSF5.txt", "allSF6.txt" or "allSF8.txt", "Find
// Quantities" over dictionary 236 by reaction type, and the example
// reactions of REACSTR that share subfields with the reaction being built.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/dictionaries/dictionarytree.h" // kNothingWasFound
#include "exfor/keywords/keywordtext.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {


class CodeListSearch {
public:
    explicit CodeListSearch(std::string path) : path_(std::move(path)) {}
    // The dialog becomes active: the file read, the search text emptied, the list filled.
    void activate();
    // Fill: the text upper-cased (the box shows it so), then the lines holding it.
    // Returns the upper-cased text.
    std::string fill(std::string_view text);
    // "Find": fill, and "Nothing was found" when no line holds the text.
    std::string find(std::string_view text, Messages& messages);
    bool loaded() const { return loaded_; }
    const std::vector<std::string>& shown() const { return shown_; }
    bool selectEnabled() const { return !shown_.empty(); }
    // The line chosen: the highlighted one, empty when out of range.
    std::string select(int highlighted) const;

private:
    std::string path_;
    bool loaded_ = false;
    std::vector<std::string> lines_, shown_;
};

class QuantitySearch {
public:
    explicit QuantitySearch(TDtMd& store);
    ~QuantitySearch();
    QuantitySearch(const QuantitySearch&) = delete;
    QuantitySearch& operator=(const QuantitySearch&) = delete;

    // The reaction types (status filter), shown by name.
    const std::vector<std::string>& reactionTypes() const { return types_; }
    // The quantities of the reaction type in the box (all when it is empty).
    void show(std::string_view typeBoxText);
    // "Find": the text becomes the search text and the filter is applied again.
    void find(const std::string& text);
    // Rows of the quantity table shown, with their names and status.
    const std::vector<int>& rows() const { return rows_; }
    std::string name(int shown) const;
    std::string status(int shown) const;
    bool selectEnabled() const { return !rows_.empty(); }
    bool statusColumnShown() const;

private:
    void apply();
    TDtMd& store_;
    DictTable* query_;
    bool opened_ = false;
    std::string type_;
    std::vector<std::string> types_;
    std::vector<int> rows_;
};

// The five search texts and check boxes of "Search Reaction Parameters":
// SF1, SF2, SF3, SF4 and SF5-8.
inline constexpr std::array<const char*, 5> kReactionSearchBoxes = { "SF1", "SF2", "SF3", "SF4", "SF5-8" };

class ReactionExampleSearch {
public:
    ReactionExampleSearch(TDtMd& store, std::array<std::string, 5> texts);
    ~ReactionExampleSearch() { close(); }
    ReactionExampleSearch(const ReactionExampleSearch&) = delete;
    ReactionExampleSearch& operator=(const ReactionExampleSearch&) = delete;

    // A box can be ticked only when its search text is not empty.
    bool enabled(int box) const;
    const std::array<std::string, 5>& texts() const { return texts_; }
    // "Find": false when no box is ticked (nothing to show); else the
    // examples whose columns hold every ticked text.
    bool find(const std::array<bool, 5>& ticked);
    const std::vector<std::string>& codes() const { return codes_; }
    // "Add Selected Codes": "(" + code + ")" per selected row, in table order.
    void addSelected(std::vector<int> selected, KeywordText& text);
    void close();

private:
    TDtMd& store_;
    std::array<std::string, 5> texts_;
    bool opened_ = false;
    std::vector<std::string> codes_;
};

} // namespace exfor
