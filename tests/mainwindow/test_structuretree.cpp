/*
 * Tests the structure tree on small EXFOR-like texts and on a corpus. Doc turns lines into a
 * MemoryDocument, ScanStructure reads its subentries with the built-in keyword lookup, and
 * BuildStructureTree combines the document with that list into nodes in a tree.
 * FormatStructureTree renders the tree as indented "caption, tab, 1-based line" text, and
 * PopupStateFor maps a node's caption to the Edit and Delete commands. For deletion, OfferDeletion
 * first derives a question, a replacement record and a kind from a node's caption. DeleteAt then
 * removes the node's lines at a given line and may put the replacement in their place.
 */
#include "exfor/mainwindow/structuretree.h"

#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// Builds a 27-line entry with two subentries: a BIB with a two-line TITLE, COMMON and NODATA, then
// BIB, NOCOMMON and a DATA section. The trailing numbers are the 1-based document lines that the
// tree and deletion tests expect.
std::vector<std::string> Entry()
{
    return {
        "ENTRY            12345   20120309",  // 1
        "SUBENT        12345001   20120309",  // 2
        "BIB                  2          3",  // 3
        "TITLE      A title",                 // 4
        "           on two lines",            // 5
        "AUTHOR     (A.Author)",              // 6
        "ENDBIB               3",             // 7
        "COMMON               1          3",  // 8
        "EN",                                 // 9
        "MEV",                                // 10
        "        1.0",                        // 11
        "ENDCOMMON            3",             // 12
        "NODATA",                             // 13
        "ENDSUBENT           11",             // 14
        "SUBENT        12345002   20120309",  // 15
        "BIB                  2          2",  // 16
        "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)", // 17
        "METHOD     (ACTIV)",                 // 18
        "ENDBIB               2",             // 19
        "NOCOMMON",                           // 20
        "DATA                 1          1",  // 21
        "DATA",                               // 22
        "MB",                                 // 23
        "        1.0",                        // 24
        "ENDDATA              3",             // 25
        "ENDSUBENT            9",             // 26
        "ENDENTRY             2",             // 27
    };
}

TEST(StructureTree, EntrySubentriesSectionsAndKeywords)
{
    const MemoryDocument doc = Doc(Entry());
    // ScanStructure has to run first, because BuildStructureTree works from its subentry list
    // together with the document text.
    const StructureTree tree = BuildStructureTree(doc, ScanStructure(doc, BuiltinKeywordLookup()));
    EXPECT_EQ(tree.EntryNumber, "12345");
    EXPECT_EQ(tree.EntryLine, 1);
    EXPECT_EQ(FormatStructureTree(tree),
        "ENTRY            12345\t1\n"
        "  SUBENT        12345001\t2\n"
        "    BIB\t3\n"
        "      TITLE\t4\n"
        "      AUTHOR\t6\n"
        "    ENDBIB\t7\n"
        "    COMMON\t8\n" // ENDCOMMON has no node
        "    NODATA\t13\n"
        "  ENDSUBENT\t14\n"
        "  SUBENT        12345002\t15\n"
        "    BIB\t16\n"
        "      REACTION\t17\n"
        "      METHOD\t18\n"
        "    ENDBIB\t19\n"
        "    NOCOMMON\t20\n"
        "    DATA\t21\n" // the heading DATA of line 22 is no record
        "    ENDDATA\t25\n"
        "  ENDSUBENT\t26\n"
        "ENDENTRY\t27\n");
    // Nodes are stored in document order here: index 0 is ENTRY, 1 is the first SUBENT, 2 its BIB
    // and 3 the TITLE inside it.
    EXPECT_EQ(tree.Nodes[2].Icon, TreeIcon::Section);
    EXPECT_EQ(tree.Nodes[3].Icon, TreeIcon::Keyword);
    EXPECT_EQ(tree.Nodes[1].Icon, TreeIcon::Subentry);
    EXPECT_EQ(tree.Nodes[0].Icon, TreeIcon::Entry);
}

TEST(StructureTree, FileWithoutEntryAndKeywordsBeforeBib)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "ENDSUBENT",
        "SUBENT        12345002", "COMMENT    before its BIB", "BIB", "ENDBIB", "ENDSUBENT" });
    const StructureTree tree = BuildStructureTree(doc, ScanStructure(doc, BuiltinKeywordLookup()));
    // With no ENTRY record the number falls back to "00000" and the line to 0.
    EXPECT_EQ(tree.EntryNumber, "00000");
    EXPECT_EQ(tree.EntryLine, 0);
    // The first subentry stands in for the entry: the later subentries hang under it,
    // and a keyword before the second BIB under the section before it.
    EXPECT_EQ(FormatStructureTree(tree),
        "SUBENT        12345001\t1\n"
        "  BIB\t2\n"
        "    TITLE\t3\n"
        "  ENDBIB\t4\n"
        "    COMMENT\t7\n"
        "  ENDSUBENT\t5\n"
        "  SUBENT        12345002\t6\n"
        "    BIB\t8\n"
        "    ENDBIB\t9\n"
        "  ENDSUBENT\t10\n");
    // A lone keyword line becomes the top of the tree.
    EXPECT_EQ(FormatStructureTree(BuildStructureTree(Doc({ "TITLE      T", "ENDBIB" }), {})), "TITLE\t1\n  ENDBIB\t2\n");
}

// Only the caption varies across the cases, so Edit and Delete follow from the caption alone.
TEST(StructureTree, PopupCommandsFollowTheCaption)
{
    // Edit holds for COMMON, DATA, ENDDATA and a keyword. Delete holds for SUBENT, NOSUBENT, BIB,
    // COMMON, DATA and a keyword. ENTRY, ENDENTRY, ENDSUBENT and ENDBIB get neither command.
    const struct {
        const char* caption;
        bool edit, del;
    } cases[] = {
        { "SUBENT        12345001", false, true }, { "NOSUBENT      12345003", false, true },
        { "ENDSUBENT", false, false }, { "BIB", false, true }, { "ENDBIB", false, false }, { "COMMON", true, true },
        { "DATA", true, true }, { "ENDDATA", true, false }, { "TITLE", true, true },
        { "ENTRY            12345", false, false }, { "ENDENTRY", false, false },
    };
    for (const auto& c : cases) {
        const TreeNode node { c.caption, TreeIcon::Section, 1, -1, 0 };
        EXPECT_EQ(PopupStateFor(&node).Edit, c.edit) << c.caption;
        EXPECT_EQ(PopupStateFor(&node).Delete, c.del) << c.caption;
    }
    // With no node selected, neither command is offered.
    EXPECT_FALSE(PopupStateFor(nullptr).Edit);
    EXPECT_FALSE(PopupStateFor(nullptr).Delete);
}

// One deletion: the node's line and caption, whether to put the offered replacement, the lines of
// Entry() expected gone and the text expected in their place.
struct DeleteCase {
    const char* name;
    int line;
    const char* caption;
    bool replace;
    std::vector<int> removed;  // lines of Entry() that go
    std::string inserted;      // at the place of the first of them, if any
};

class TreeDeletion : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(TreeDeletion, RemovesTheNodesLinesAndPutsTheReplacement)
{
    const DeleteCase& c = GetParam();
    MemoryDocument doc = Doc(Entry());
    // The node is built from the case's caption and line, so the offer depends on the caption and
    // the deletion on the line.
    const DeletionOffer offer = OfferDeletion(TreeNode { c.caption, TreeIcon::Section, c.line, -1, 0 });
    testutil::ScriptedMessages m;
    ASSERT_TRUE(DeleteAt(doc, BuiltinKeywordLookup(), c.line, offer, c.replace, &m));
    std::vector<std::string> expected;
    const std::vector<std::string> original = Entry();
    for (int i = 1; i <= static_cast<int>(original.size()); ++i) {
        if (i == c.removed.front() && !c.inserted.empty())
            expected.push_back(c.inserted);
        if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
            expected.push_back(original[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_EQ(doc.lines(), expected);
    // The removal and the insertion together count as a single update of the document.
    EXPECT_EQ(doc.updateCount(), 1);
}

// Inclusive range: Range(15, 26) gives twelve lines, and a > b gives an empty list.
std::vector<int> Range(int a, int b)
{
    std::vector<int> r;
    for (int i = a; i <= b; ++i)
        r.push_back(i);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeDeletion, ::testing::Values(
    DeleteCase { "SubentryKeepsNumberAndDate", 15, "SUBENT        12345002", true, Range(15, 26),
        "NOSUBENT      12345002   20120309" },
    DeleteCase { "SubentryWithoutReplacement", 2, "SUBENT        12345001", false, Range(2, 14), "" },
    DeleteCase { "BibSection", 16, "BIB", true, Range(16, 19), "NOBIB" },
    DeleteCase { "CommonSection", 8, "COMMON", true, Range(8, 12), "NOCOMMON" },
    DeleteCase { "DataSection", 21, "DATA", false, Range(21, 25), "" },
    DeleteCase { "KeywordWithContinuation", 4, "TITLE", true, Range(4, 5), "" },
    DeleteCase { "LastKeywordRunsToEndBib", 18, "METHOD", true, Range(18, 18), "" },
    DeleteCase { "PointerKeyword", 17, "REACTION", true, Range(17, 17), "" }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StructureTree, DeletionQuestionsAndNothingToDelete)
{
    // A SUBENT caption offers the section question with NOSUBENT as replacement. A keyword names
    // itself in the question and has no replacement, and NODATA offers no deletion at all.
    EXPECT_EQ(OfferDeletion(TreeNode { "SUBENT        12345001" }).Message, "Delete Selected Section?");
    EXPECT_EQ(OfferDeletion(TreeNode { "SUBENT        12345001" }).Replacement, "NOSUBENT");
    EXPECT_EQ(OfferDeletion(TreeNode { "TITLE" }).Message, "Delete Keyword TITLE?");
    EXPECT_TRUE(OfferDeletion(TreeNode { "TITLE" }).Replacement.empty());
    EXPECT_EQ(OfferDeletion(TreeNode { "NODATA" }).Kind, DeletionKind::None);
    // A section without its closing record offers nothing to delete.
    MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON",
        "DATA                 1          1", "EN", "MEV", "1.", "ENDSUBENT" });
    const std::vector<std::string> before = doc.lines();
    EXPECT_FALSE(DeleteAt(doc, BuiltinKeywordLookup(), 6, OfferDeletion(TreeNode { "DATA" }), true, nullptr));
    EXPECT_EQ(doc.lines(), before);
}

// Every real entry: a node per subentry and per keyword the scanner finds,
// each on a line holding its record.
TEST(StructureTree, RealEntries)
{
    // Runs only with the shared corpus directory at hand.
    REQUIRE_SHARED(testutil::CorpusDir());
    const KeywordLookup lookup = BuiltinKeywordLookup();
    int nodes = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        const SubentList list = ScanStructure(doc, lookup);
        const StructureTree tree = BuildStructureTree(doc, list);
        int subentries = 0, keywords = 0, scanned = 0;
        for (const TreeNode& n : tree.Nodes) {
            const std::string_view line = doc.line(n.Line);
            // A node's caption must be a prefix of its line; when the line is shorter than the
            // caption, the whole line must equal the caption's start.
            ASSERT_EQ(line.substr(0, std::min(line.size(), n.Caption.size())), n.Caption) << path << " line " << n.Line;
            // ENDSUBENT also carries the subentry icon, so it is left out to make the count equal
            // the scanned subentries.
            subentries += n.Icon == TreeIcon::Subentry && n.Caption != "ENDSUBENT" ? 1 : 0;
            keywords += n.Icon == TreeIcon::Keyword ? 1 : 0;
        }
        // Keyword nodes must match the sum of KeywordCount over the scanned subentries.
        for (const TSubent& s : list.Items)
            scanned += s.KeywordCount;
        EXPECT_EQ(subentries, list.size()) << path;
        EXPECT_EQ(keywords, scanned) << path;
        nodes += static_cast<int>(tree.Nodes.size());
    }
    // Requires the corpus as a whole to give more than 30000 nodes.
    EXPECT_GT(nodes, 30000);
}

} // namespace
