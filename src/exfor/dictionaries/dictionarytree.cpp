/*
 * Turns the store's browsing tables into a flat tree for the dictionary panel and answers the
 * panel's lookups on it. BuildDictionaryTree walks the Dictionary950 list, filters each
 * dictionary's browsing table by status and appends its captions to one shared Leaves vector. Each
 * branch records where its run of leaves starts and how long it is. Nodes are pairs of branch and
 * leaf-within-branch; LeafCaption maps them into Leaves, and Find, SelectedCodes and
 * JoinSelectedCodes build on that mapping. Case is folded through code page 1251, so Cyrillic
 * captions compare the same way Latin ones do.
 */
#include "exfor/dictionaries/dictionarytree.h"

#include "exfor/base/codepage.h"
#include "exfor/base/text.h"
#include "exfor/base/textcase.h"

#include <algorithm>

namespace exfor {

namespace {

// Closes the browsing tables however the build ends.
struct BrowseTablesOpen {
    TDtMd& store;
    ~BrowseTablesOpen() { store.CloseBrowseTables(); }
};

// Accepts only bytes below 0x80, so any byte of a UTF-8 multibyte sequence fails the test.
bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string FoldCase(std::string_view text)
{
    // Texts beyond ASCII are UTF-8 here: folded through the code page.
    if (IsAscii(text))
        return ToUpper1251(text);
    // The round trip returns UTF-8, so folded non-ASCII text compares with other folded UTF-8
    // text.
    return Cp1251ToUtf8(ToUpper1251(Utf8ToCp1251(text)));
}

Status BuildDictionaryTree(TDtMd& store, DictionaryTree& tree)
{
    // Empties the tree first, so a failed build leaves it empty.
    tree = {};
    // The guard is declared before OpenBrowseTables runs, so the tables close even when opening
    // fails part way.
    BrowseTablesOpen guard { store };
    if (Status opened = store.OpenBrowseTables(); !opened.ok)
        return opened;
    DictTable* list = store.table("Dic950Tbl");
    if (!list || !list->isOpen())
        return Status::Fail("the list of dictionaries (Dictionary950) is not open");
    for (bool more = list->first(); more; more = list->next()) {
        // Picks the browsing object for this list row. Dictionaries absent from the database, or
        // with no records, produce no branch.
        store.SelectBrowseTable();
        DictTable* t = store.BrowseTable;
        if (!t || !t->isOpen() || t->rowCount() == 0)
            continue;
        DictionaryBranch branch;
        branch.Name = list->name();
        long long number = 0;
        // A non-numeric iNumber leaves Number at 0.
        ParseInt(list->text("iNumber"), number);
        branch.Number = static_cast<int>(number);
        // Leaves are appended contiguously: a first branch with 3 leaves gets FirstLeaf 0 and
        // LeafCount 3, and the next branch starts at 3.
        branch.FirstLeaf = tree.leafCount();
        // The status filter applies, with no search text.
        t->filterOff();
        // FindText is shared store state, so clearing it here also leaves it empty for the panel
        // afterwards.
        store.FindText.clear();
        t->first();
        store.ApplyFilter(*t);
        for (bool row = t->first(); row; row = t->next())
            tree.Leaves.push_back(t->name());
        branch.LeafCount = tree.leafCount() - branch.FirstLeaf;
        tree.Branches.push_back(std::move(branch));
    }
    return {};
}

// Maps a node into the flat Leaves: Leaf 1 of a branch with FirstLeaf 3 is Leaves[4]. Branches and
// out-of-range nodes get a reference to the static empty string.
const std::string& LeafCaption(const DictionaryTree& tree, DictionaryNode node)
{
    static const std::string none;
    if (node.Branch < 0 || node.Branch >= static_cast<int>(tree.Branches.size()) || !node.isLeaf())
        return none;
    const DictionaryBranch& b = tree.Branches[static_cast<std::size_t>(node.Branch)];
    return node.Leaf < b.LeafCount ? tree.Leaves[static_cast<std::size_t>(b.FirstLeaf + node.Leaf)] : none;
}

// "ABC - text" gives "ABC" with its case kept; "abc" gives "ABC".
std::string DictionaryLeafCode(std::string_view caption)
{
    const std::size_t dash = caption.find(" - ");
    if (dash != std::string_view::npos)
        return std::string(Trim(caption.substr(0, dash)));
    return FoldCase(Trim(caption));
}

// Each caption is folded only at comparison time. Results hold the branch index and the leaf index
// within that branch, ready for LeafCaption.
std::vector<DictionaryNode> FindInDictionaryTree(const DictionaryTree& tree, std::string_view text, Messages& messages)
{
    std::vector<DictionaryNode> found;
    const std::string wanted = FoldCase(text);
    if (wanted.empty())
        return found;
    // Captions are folded as they are compared: a folded copy of every one
    // would hold as much memory again as the tree, for a search that takes
    // milliseconds.
    for (std::size_t b = 0; b < tree.Branches.size(); ++b) {
        const DictionaryBranch& branch = tree.Branches[b];
        for (int k = 0; k < branch.LeafCount; ++k)
            if (FoldCase(tree.Leaves[static_cast<std::size_t>(branch.FirstLeaf + k)]).find(wanted) != std::string::npos)
                found.push_back({ static_cast<int>(b), k });
    }
    if (found.empty())
        messages.inform(kNothingWasFound);
    return found;
}

// A leaf index out of range gives an empty code rather than none, because LeafCaption returns an
// empty caption.
std::vector<SelectedCode> SelectedCodes(const DictionaryTree& tree, const std::vector<DictionaryNode>& selection)
{
    std::vector<SelectedCode> codes;
    codes.reserve(selection.size());
    for (const DictionaryNode& node : selection) {
        if (node.isLeaf())
            codes.emplace_back(DictionaryLeafCode(LeafCaption(tree, node)));
        else
            codes.emplace_back(std::nullopt);
    }
    return codes;
}

// Codes A, none and B give "A,B" and one "No item is selected" message; the comma goes only
// between the codes that are kept.
std::string JoinSelectedCodes(const std::vector<SelectedCode>& selection, Messages& messages)
{
    std::string joined;
    bool any = false;
    for (const SelectedCode& code : selection) {
        if (!code) {
            messages.inform(kNoItemIsSelected);
            continue;
        }
        if (any)
            joined += ',';
        joined += *code;
        any = true;
    }
    return joined;
}

} // namespace exfor
