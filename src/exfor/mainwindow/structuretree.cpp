/*
 * Builds the structure panel's tree from the record names in columns 1-10, skipping the lines of
 * COMMON and DATA sections that the scan locates, and hangs each node under the nearest open
 * entry, subentry or section node that Builder keeps. FormatStructureTree walks the parent links
 * depth first into indented text. PopupStateFor and OfferDeletion judge a node only by its
 * caption. DeletionAt scans the document again to find the lines the deletion at a given line
 * covers, and DeleteAt removes them and may insert a replacement record, within one
 * EditTransaction.
 */
#include "exfor/mainwindow/structuretree.h"

#include "exfor/base/text.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include <algorithm>
#include <array>

namespace exfor {

namespace {

constexpr std::array<std::string_view, 8> kSectionRecords = { "BIB", "NOBIB", "COMMON", "NOCOMMON", "DATA", "NODATA",
    "ENDBIB", "ENDDATA" };

// A plain substring test, so "ENDSUBENT" and "NOSUBENT" both contain "SUBENT".
bool Contains(std::string_view caption, std::string_view word) { return caption.find(word) != std::string_view::npos; }

// The four current nodes of the build: entry, subentry, section, keyword.
struct Builder {
    StructureTree& tree;
    // -1 means no such node yet; each add* call sets its own level and fills those still missing.
    int E = -1, S = -1, X = -1, K = -1;

    int add(std::string caption, TreeIcon icon, int line, int parent)
    {
        // A parent always has a smaller index, so each node follows its parent in Nodes, as
        // StructureTree requires.
        const int depth = parent < 0 ? 0 : tree.Nodes[static_cast<std::size_t>(parent)].Depth + 1;
        tree.Nodes.push_back({ std::move(caption), icon, line, parent, depth });
        return static_cast<int>(tree.Nodes.size()) - 1;
    }
    // A node of level 1 (subentry): a child of E, or at the top and E as well.
    int subentryLevel(std::string caption, int line)
    {
        // In a file that starts with SUBENT, the first subentry becomes a root and stands in for
        // the entry, so the following subentries hang under it.
        const int n = add(std::move(caption), TreeIcon::Subentry, line, E);
        if (E < 0)
            E = n;
        return S = n;
    }
    // Level 2 (section): under S, else under E, else at the top.
    int sectionLevel(std::string caption, int line)
    {
        // A section before any subentry hangs under the entry, or at the top, and fills the empty
        // slots so later nodes still find a parent.
        const int n = add(std::move(caption), TreeIcon::Section, line, S >= 0 ? S : E);
        if (E < 0)
            E = n;
        if (S < 0)
            S = n;
        return X = n;
    }
    int keywordLevel(std::string caption, int line)
    {
        const int parent = X >= 0 ? X : S >= 0 ? S : E;
        const int n = add(std::move(caption), TreeIcon::Keyword, line, parent);
        if (E < 0)
            E = n;
        if (S < 0)
            S = n;
        if (X < 0)
            X = n;
        return K = n;
    }
};

} // namespace

StructureTree BuildStructureTree(const LineSource& doc, const SubentList& list)
{
    // The lines between the records of COMMON and DATA sections hold numbers,
    // headings and units, never records.
    std::vector<bool> body(static_cast<std::size_t>(doc.lineCount()) + 2, false);
    auto mark = [&](int from, int to) {
        for (int i = std::max(from, 1); i <= std::min(to, doc.lineCount()); ++i)
            body[static_cast<std::size_t>(i)] = true;
    };
    for (const TSubent& s : list.Items) {
        const int end = s.EndSubentLine > 0 ? s.EndSubentLine : s.EndedAt > 0 ? s.EndedAt : doc.lineCount() + 1;
        if (s.HasCommon && s.CommonLine > 0)
            mark(s.CommonLine + 1, (s.EndCommonLine > s.CommonLine ? s.EndCommonLine : s.CommonClosedBy > 0 ? s.CommonClosedBy : end) - 1);
        if (s.HasData && s.DataLine > 0)
            mark(s.DataLine + 1, (s.EndDataLine > s.DataLine ? s.EndDataLine : end) - 1);
    }
    StructureTree tree;
    tree.Nodes.reserve(static_cast<std::size_t>(doc.lineCount() / 2 + 1));
    Builder b { tree };
    for (int i = 1; i <= doc.lineCount(); ++i) {
        if (body[static_cast<std::size_t>(i)])
            continue;
        const std::string_view line = doc.line(i);
        const std::string_view k = Trim(SubstrSafe(line, 0, 10));
        if (k.empty())
            continue;
        if (k == "ENTRY") {
            // The caption is columns 1-22, name and N1; the number comes from columns 18-22, and a
            // later ENTRY record replaces it.
            b.E = b.add(std::string(SubstrSafe(line, 0, 22)), TreeIcon::Entry, i, -1);
            tree.EntryNumber = std::string(SubstrSafe(line, 17, 5));
            tree.EntryLine = i;
        } else if (k == "ENDENTRY") {
            // ENDENTRY becomes a root and the current entry node, so records after it hang under
            // it.
            b.E = b.add("ENDENTRY", TreeIcon::Entry, i, -1);
        } else if (k == "SUBENT" || k == "NOSUBENT") {
            b.subentryLevel(std::string(SubstrSafe(line, 0, 22)), i);
        } else if (k == "ENDSUBENT") {
            b.subentryLevel("ENDSUBENT", i);
        } else if (std::find(kSectionRecords.begin(), kSectionRecords.end(), k) != kSectionRecords.end()) {
            b.sectionLevel(std::string(k), i);
        } else if (BibKeywordNumber(k) > 0) {
            b.keywordLevel(std::string(k), i);
        }
    }
    return tree;
}

std::string FormatStructureTree(const StructureTree& tree)
{
    // Children in the order they were made, written depth first.
    std::vector<std::vector<int>> children(tree.Nodes.size());
    std::vector<int> roots;
    for (std::size_t n = 0; n < tree.Nodes.size(); ++n) {
        const int parent = tree.Nodes[n].Parent;
        (parent < 0 ? roots : children[static_cast<std::size_t>(parent)]).push_back(static_cast<int>(n));
    }
    std::string out;
    // The children are pushed in reverse so the first one is popped next, giving pre-order: root A
    // with children B and C writes A, B, its subtree, then C.
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        const TreeNode& node = tree.Nodes[static_cast<std::size_t>(n)];
        out.append(static_cast<std::size_t>(node.Depth) * 2, ' ');
        out += node.Caption;
        out += '\t';
        out += std::to_string(node.Line);
        out += '\n';
        const auto& c = children[static_cast<std::size_t>(n)];
        stack.insert(stack.end(), c.rbegin(), c.rend());
    }
    return out;
}

TreePopupState PopupStateFor(const TreeNode* node)
{
    if (!node)
        return {};
    const std::string_view c = node->Caption;
    TreePopupState s;
    // Edit is off for any caption holding SUBENT, BIB or ENTRY, so NOSUBENT, NOBIB, ENDBIB and
    // ENDENTRY count as well.
    s.Edit = !Contains(c, "SUBENT") && !Contains(c, "BIB") && !Contains(c, "ENTRY");
    s.Delete = !Contains(c, "ENDSUBENT") && !Contains(c, "ENDBIB") && !Contains(c, "ENDDATA") && !Contains(c, "ENTRY")
        && !Contains(c, "ENDENTRY");
    return s;
}

DeletionOffer OfferDeletion(const TreeNode& node)
{
    const std::string& c = node.Caption;
    const struct {
        const char* start;
        DeletionKind kind;
        const char* replacement;
    } sections[] = {
        { "SUBENT", DeletionKind::Subentry, "NOSUBENT" },
        { "DATA", DeletionKind::Data, "NODATA" },
        { "BIB", DeletionKind::Bib, "NOBIB" },
        { "COMMON", DeletionKind::Common, "NOCOMMON" },
    };
    // StartsWith leaves out the NO and END records; "SUBENT 12345001" is a subentry, and "ENDDATA"
    // matches no section.
    for (const auto& s : sections)
        if (StartsWith(c, s.start))
            return { s.kind, "Delete Selected Section?", s.replacement };
    // Any other caption holding a BIB keyword deletes that keyword's block with no replacement;
    // everything else offers nothing.
    for (std::string_view keyword : kBibKeywords)
        if (Contains(c, keyword))
            return { DeletionKind::Keyword, "Delete Keyword " + c + "?", {} };
    return {};
}

std::optional<DeletionRange> DeletionAt(const LineSource& doc, const KeywordLookup& isKeyword, int line,
    const std::string& replacement, Messages* warnings)
{
    // A fresh scan, so the range matches the text as it is now rather than as it was at the tree's
    // last build.
    const SubentList list = ScanStructure(doc, isKeyword);
    const CursorContextResult c = CursorContext(list, line, warnings);
    if (!c.InSubentry || c.Subent < 0)
        return std::nullopt;
    const TSubent& s = list.Items[static_cast<std::size_t>(c.Subent)];
    DeletionRange r;
    if (c.OnSubentRecord && line == s.SubentLine) {
        r = { s.SubentLine, s.EndSubentLine, {} };
        // The empty subentry keeps the number and date of the one it replaces.
        const std::string_view record = doc.line(s.SubentLine);
        // "NOSUBENT" padded to 11 columns, then columns 12-33 of the old record; the replacement
        // passed in is not used for a subentry.
        r.ReplacementLine = PadRight("NOSUBENT", 11) + (record.size() > 11 ? std::string(SubstrSafe(record, 11, 22)) : "");
    } else if (c.OnBibRecord) {
        r = { s.BibLine, s.EndBibLine, replacement };
    } else if (c.InCommon) {
        r = { s.CommonLine, s.EndCommonLine, replacement };
    } else if (c.InData) {
        r = { s.DataLine, s.EndDataLine, replacement };
    } else if (c.InBib && !s.Keywords.empty()) {
        // The keyword whose block holds the line: the last one not after it.
        int index = 0;
        for (std::size_t k = 0; k < s.Keywords.size(); ++k)
            if (s.Keywords[k].Line <= line)
                index = static_cast<int>(k) + 1;
        if (index == 0)
            return std::nullopt;
        const LineRange block = KeywordBlock(s, index);
        r = { block.First, block.Last, {} };
    } else {
        return std::nullopt;
    }
    if (r.First < 1 || r.Last < r.First || r.Last > doc.lineCount())
        return std::nullopt; // a section without its closing record
    return r;
}

bool DeleteAt(EditableDocument& doc, const KeywordLookup& isKeyword, int line, const DeletionOffer& offer, bool replace,
    Messages* warnings)
{
    if (offer.Kind == DeletionKind::None)
        return false;
    // The caret moves to line even when nothing is deleted afterwards.
    doc.setCaret(line, 1);
    const std::optional<DeletionRange> r = DeletionAt(doc, isKeyword, line, offer.Replacement, warnings);
    if (!r)
        return false;
    // The deletion and the insertion form one update of the document.
    EditTransaction t(doc);
    doc.deleteLines(r->First, r->Last);
    // The replacement goes in at First, where the removed range began; keyword deletions never
    // insert one.
    if (replace && offer.Kind != DeletionKind::Keyword && !r->ReplacementLine.empty())
        doc.insertLine(r->First, r->ReplacementLine);
    doc.setCaret(r->First, 1);
    return true;
}

} // namespace exfor
