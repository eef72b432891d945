#pragma once
// The "EXFOR Dictionary Panel" rules: the tree of every dictionary and its
// codes read from the store's browsing tables, the code a leaf stands for,
// the panel's Find and what "Add Selected" (or a drop) inserts. The panel
// only shows what these give.
//
// Captions are the store's text (ASCII for dictionaries built from a
// transmission file); case is folded by the code-page-1251 rules.
#include "exfor/base/messages.h"
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kNothingWasFound = "Nothing was found";
inline constexpr const char* kNoItemIsSelected = "No item is selected";

// A top node: one dictionary of Dictionary950 whose browsing table has records.
struct DictionaryBranch {
    std::string Name; // the dictionary's "Name" in Dictionary950
    int Number = 0;   // its iNumber
    int FirstLeaf = 0; // index of its first leaf in DictionaryTree::Leaves
    int LeafCount = 0;
};

struct DictionaryTree {
    std::vector<DictionaryBranch> Branches;
    std::vector<std::string> Leaves; // the entries' "Name", branch after branch
    int leafCount() const { return static_cast<int>(Leaves.size()); }
};

// A node of the tree: a branch (Leaf -1) or one of its leaves (Leaf counted
// from 0 within the branch).
struct DictionaryNode {
    int Branch = -1;
    int Leaf = -1;
    bool isLeaf() const { return Leaf >= 0; }
    friend bool operator==(const DictionaryNode&, const DictionaryNode&) = default;
};

// Fills tree from the store's browsing tables, with the status filter
// applied and no search text; the browsing tables are closed at the end,
// also when opening them fails.
Status BuildDictionaryTree(TDtMd& store, DictionaryTree& tree);

// The caption of a leaf; empty for a branch or a node out of range.
const std::string& LeafCaption(const DictionaryTree& tree, DictionaryNode node);

// The code a shown or typed name stands for: the text before the first
// " - ", trimmed; without " - " the whole text, trimmed and upper-cased.
std::string DictionaryLeafCode(std::string_view caption);

// Upper case by the code-page-1251 rules, Latin and Cyrillic letters alike.
std::string FoldCase(std::string_view text);

// The panel's "Find": every leaf whose caption contains text (case folded),
// in tree order. An empty text finds nothing and says nothing; no match says
// "Nothing was found".
std::vector<DictionaryNode> FindInDictionaryTree(const DictionaryTree& tree, std::string_view text, Messages& messages);

// A selected node as "Add Selected" sees it: a leaf's code, or none for a
// dictionary (a node with children).
using SelectedCode = std::optional<std::string>;
std::vector<SelectedCode> SelectedCodes(const DictionaryTree& tree, const std::vector<DictionaryNode>& selection);

// "Add Selected" and the drop: the codes in selection order joined by ",";
// each dictionary among them says "No item is selected" and is skipped.
std::string JoinSelectedCodes(const std::vector<SelectedCode>& selection, Messages& messages);

} // namespace exfor
