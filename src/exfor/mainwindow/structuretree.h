#pragma once
// The "EXFOR File Structure" panel's rules: the tree of entry, subentries,
// sections and BIB keywords built from a document's lines, which of its
// popup commands apply to a node, and what deleting a node removes and puts
// in its place. The panel only shows what these give.
#include "exfor/base/document.h"
#include "exfor/base/messages.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"

#include <optional>
#include <string>
#include <vector>

namespace exfor {

// The icon of a node, numbered as the panel's image list.
enum class TreeIcon { Section = 0, Subentry = 1, Keyword = 2, Entry = 3 };

struct TreeNode {
    std::string Caption;
    TreeIcon Icon = TreeIcon::Section;
    int Line = 0;    // the document line it stands for
    int Parent = -1; // index of the parent node, -1 at the top
    int Depth = 0;
};

struct StructureTree {
    std::vector<TreeNode> Nodes; // in tree order: a node before its children
    std::string EntryNumber = "00000";
    int EntryLine = 0; // 0: no ENTRY record
};

// The tree of doc; list is its last scan, which tells the lines of COMMON and
// DATA sections: a heading there (DATA, FLAG, MOM-SEC ...) is no record.
StructureTree BuildStructureTree(const LineSource& doc, const SubentList& list);

// The tree as text: one node per line, two blanks per level, the caption,
// then the line it maps to.
std::string FormatStructureTree(const StructureTree& tree);

struct TreePopupState {
    bool Edit = false;
    bool Delete = false;
};
// Which popup commands apply; node null: none is selected.
TreePopupState PopupStateFor(const TreeNode* node);

enum class DeletionKind { None, Subentry, Bib, Common, Data, Keyword };

// What "Delete..." offers for a node: the question of "Confirm Deletion" and,
// for a subentry or a section, the record that may replace it.
struct DeletionOffer {
    DeletionKind Kind = DeletionKind::None;
    std::string Message;     // "Delete Selected Section?" / "Delete Keyword TITLE?"
    std::string Replacement; // "NOSUBENT", "NOBIB", "NOCOMMON", "NODATA"; empty for a keyword
};
DeletionOffer OfferDeletion(const TreeNode& node);

// The lines a deletion at line removes (from the structure of the document as
// it is now) and the line that replaces them when replacement is wanted.
struct DeletionRange {
    int First = 0;
    int Last = -1;
    std::string ReplacementLine;
};
std::optional<DeletionRange> DeletionAt(const LineSource& doc, const KeywordLookup& isKeyword, int line,
    const std::string& replacement, Messages* warnings);

// Deletes as the confirmed dialog asks, in one update; false when the line
// lies in nothing that can be deleted.
bool DeleteAt(EditableDocument& doc, const KeywordLookup& isKeyword, int line, const DeletionOffer& offer,
    bool replace, Messages* warnings);

} // namespace exfor
