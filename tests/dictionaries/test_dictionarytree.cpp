// The dictionary panel's rules: the tree read from the browsing tables, the
// code of a leaf, the panel's Find and "Add Selected".
#include "exfor/dictionaries/dictionarytree.h"
#include "exfor/dictionaries/sqlitedb.h"

#include "dictionaries/smalldictionary.h"

using namespace exfor;

namespace {

using DictionaryTreeRules = testutil::SmallDictionary;

// The tree as text: a dictionary per line, its codes indented below it.
std::string Text(const DictionaryTree& tree)
{
    std::string out;
    for (const DictionaryBranch& b : tree.Branches) {
        out += b.Name + " [" + std::to_string(b.Number) + "]\n";
        for (int k = 0; k < b.LeafCount; ++k)
            out += "  " + tree.Leaves[static_cast<std::size_t>(b.FirstLeaf + k)] + "\n";
    }
    return out;
}

TEST_F(DictionaryTreeRules, OneBranchPerDictionaryWithRecordsAndTheStatusFilterApplied)
{
    store.FindText = "CYC"; // a search text left by an earlier dialog does not narrow the tree
    DictionaryTree tree;
    const Status built = BuildDictionaryTree(store, tree);
    ASSERT_TRUE(built.ok) << built.message;
    // 9 and 42 have no browsing table, 24 no records.
    EXPECT_EQ(Text(tree),
        "18 - Facilities [18]\n"
        "  ACCEL - Accelerator\n"
        "  CYCLO - Cyclotron\n"
        "  OLDFA - Old facility\n"
        "  OBSFA - Obsolete facility\n"
        "21 - Methods [21]\n"
        "  ACTIV - Activation\n"
        "  TOF - Time-of-flight\n"
        "  EXTME - Extinct method\n"
        "144 - Data libraries [144]\n"
        "  ENDF/B-VIII - Evaluated Nuclear Data File\n");
    EXPECT_TRUE(store.FindText.empty());
    EXPECT_FALSE(store.table("Dic950Tbl")->isOpen());
    EXPECT_FALSE(store.table("Dic018")->isOpen());

    store.ExtinctUse = false;
    store.ObsoleteUse = false;
    ASSERT_TRUE(BuildDictionaryTree(store, tree).ok);
    EXPECT_EQ(tree.leafCount(), 5);
    // A dictionary whose records are all filtered out keeps its branch.
    EXPECT_EQ(tree.Branches.size(), 3u);
}

TEST_F(DictionaryTreeRules, AFailureLeavesTheBrowsingTablesClosed)
{
    {
        SqliteDb db;
        ASSERT_TRUE(db.open(path, false).ok);
        ASSERT_TRUE(db.exec("DROP TABLE Dictionary950").ok);
    }
    DictionaryTree tree;
    tree.Leaves = { "stale" };
    const Status built = BuildDictionaryTree(store, tree);
    EXPECT_FALSE(built.ok);
    EXPECT_TRUE(tree.Leaves.empty());
    for (int number : TDtMd::BrowseNumbers()) {
        const std::string name = "Dic" + std::string(number < 10 ? "00" : number < 100 ? "0" : "") + std::to_string(number);
        ASSERT_NE(store.table(name), nullptr) << name;
        EXPECT_FALSE(store.table(name)->isOpen()) << name;
    }
}

struct CodeCase {
    const char* caption;
    const char* code;
};

class LeafCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LeafCode, IsTheTextBeforeTheFirstDashOrTheWholeTextUpperCased)
{
    EXPECT_EQ(DictionaryLeafCode(GetParam().caption), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeafCode, ::testing::Values(
    CodeCase { "ACCEL - Accelerator", "ACCEL" },
    CodeCase { " 26-FE-56 - Iron - 56", "26-FE-56" }, // the first " - ", trimmed
    CodeCase { "26-FE-56", "26-FE-56" },              // a dash without blanks is part of the code
    CodeCase { "n,g - lower case stays", "n,g" },
    CodeCase { "mev ", "MEV" },
    CodeCase { "\xd0\xb6\xd1\x91", "\xd0\x96\xd0\x81" }, // Cyrillic by the code page's rules
    CodeCase { "", "" }));

struct FindCase {
    const char* text;
    std::vector<std::string> found; // captions
    bool nothingFound;
};

class PanelFind : public testutil::SmallDictionary, public ::testing::WithParamInterface<FindCase> {};

TEST_P(PanelFind, ListsEveryLeafWhoseCaptionHoldsTheText)
{
    DictionaryTree tree;
    ASSERT_TRUE(BuildDictionaryTree(store, tree).ok);
    testutil::ScriptedMessages messages;
    std::vector<std::string> captions;
    for (const DictionaryNode& n : FindInDictionaryTree(tree, GetParam().text, messages)) {
        ASSERT_TRUE(n.isLeaf());
        captions.push_back(LeafCaption(tree, n));
    }
    EXPECT_EQ(captions, GetParam().found);
    EXPECT_EQ(messages.notices, GetParam().nothingFound ? std::vector<std::string> { "Nothing was found" }
                                                         : std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelFind, ::testing::Values(
    FindCase { "cyc", { "CYCLO - Cyclotron" }, false },
    FindCase { "ACTIV", { "ACTIV - Activation" }, false },
    FindCase { "old", { "OLDFA - Old facility" }, false },
    FindCase { "extinct", { "EXTME - Extinct method" }, false },
    FindCase { "v - a", { "ACTIV - Activation" }, false }, // across code and expansion
    FindCase { "e - e", { "EXTME - Extinct method" }, false },
    FindCase { "nuclear", { "ENDF/B-VIII - Evaluated Nuclear Data File" }, false },
    FindCase { "FACILITY", { "OLDFA - Old facility", "OBSFA - Obsolete facility" }, false },
    FindCase { "zzz", {}, true },
    FindCase { "", {}, false })); // nothing happens

struct AddCase {
    std::vector<DictionaryNode> selection;
    std::string inserted;
    std::size_t noItem; // "No item is selected" shown this often
};

class AddSelected : public testutil::SmallDictionary, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddSelected, JoinsTheCodesInSelectionOrderAndSkipsDictionaries)
{
    DictionaryTree tree;
    ASSERT_TRUE(BuildDictionaryTree(store, tree).ok);
    testutil::ScriptedMessages messages;
    EXPECT_EQ(JoinSelectedCodes(SelectedCodes(tree, GetParam().selection), messages), GetParam().inserted);
    EXPECT_EQ(messages.notices, std::vector<std::string>(GetParam().noItem, "No item is selected"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AddSelected, ::testing::Values(
    AddCase { { { 0, -1 }, { 0, 1 }, { 1, 1 } }, "CYCLO,TOF", 1 }, // a title and two codes
    AddCase { { { 1, 0 }, { 0, 0 } }, "ACTIV,ACCEL", 0 },           // the order of selection, not of the tree
    AddCase { { { 1, 0 }, { 2, -1 }, { 0, -1 } }, "ACTIV", 2 },
    AddCase { { { 2, 0 } }, "ENDF/B-VIII", 0 },
    AddCase { {}, "", 0 }));

} // namespace
