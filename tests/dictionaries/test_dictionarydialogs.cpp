// The rules of "Find Text" and of the "Dictionary Browser".
#include "exfor/dictionaries/dictionarybrowser.h"
#include "exfor/dictionaries/findtext.h"

#include "dictionaries/smalldictionary.h"

using namespace exfor;

namespace {

using FindTextRulesTest = testutil::SmallDictionary;

// Maps each row index to that row's name in the table, keeping the order of the indexes, so a test
// can compare shown rows against a list of captions.
std::vector<std::string> Names(const DictTable& t, const std::vector<int>& rows)
{
    std::vector<std::string> names;
    for (int r : rows)
        names.push_back(t.name(r));
    return names;
}

// All three method rows are shown at start. "zzz" gives one notice and disables Select. The empty
// search that follows brings back all three rows in table order without a second notice.
TEST_F(FindTextRulesTest, NoMatchThenAnEmptySearchShowsTheWholeFilteredTable)
{
    DictTable& methods = *store.table("MthdTbl");
    testutil::ScriptedMessages messages;
    FindTextRules rules(store, methods, "", messages);
    rules.activate();
    EXPECT_EQ(rules.rows().size(), 3u);
    EXPECT_TRUE(rules.selectEnabled());

    rules.find("zzz");
    EXPECT_EQ(messages.notices, std::vector<std::string> { "Nothing was found" });
    EXPECT_FALSE(rules.selectEnabled());
    // The search narrows the table itself, so its record count falls to zero rather than only the
    // shown rows.
    EXPECT_EQ(methods.recordCount(), 0);

    rules.find("");
    // An empty search is not a failed search, so no new notice is added and the count stays at
    // one.
    EXPECT_EQ(messages.notices.size(), 1u);
    EXPECT_TRUE(rules.selectEnabled());
    EXPECT_EQ(Names(methods, rules.rows()),
        (std::vector<std::string> { "ACTIV - Activation", "TOF - Time-of-flight", "EXTME - Extinct method" }));
}

// One closing scenario: the text passed to the constructor, Select (true) or Cancel, the
// highlighted row, the rows expected after activate(), and the name close() should return.
struct CloseCase {
    const char* initial;
    bool select;
    int highlighted;
    std::size_t shownAtStart;
    const char* result;
};

class FindTextClosing : public testutil::SmallDictionary, public ::testing::WithParamInterface<CloseCase> {};

// The constructor puts the initial text into store.FindText. close() clears it and leaves the
// table filtered with all three records. A second close() with other arguments returns the first
// result, so only the first close decides.
TEST_P(FindTextClosing, GivesTheHighlightedNameOnSelectAndLeavesTheFullFilteredList)
{
    DictTable& methods = *store.table("MthdTbl");
    testutil::ScriptedMessages messages;
    {
        FindTextRules rules(store, methods, GetParam().initial, messages);
        EXPECT_EQ(store.FindText, GetParam().initial);
        rules.activate();
        EXPECT_EQ(rules.rows().size(), GetParam().shownAtStart);
        EXPECT_EQ(rules.close(GetParam().select, GetParam().highlighted), GetParam().result);
        EXPECT_TRUE(store.FindText.empty());
        EXPECT_EQ(methods.recordCount(), 3);
        EXPECT_TRUE(methods.filtered());
        EXPECT_EQ(rules.close(false, -1), GetParam().result); // once only
    }
    // The table stays whole after the rules are destroyed too, and no case raises a notice.
    EXPECT_EQ(methods.recordCount(), 3);
    EXPECT_TRUE(messages.notices.empty());
}

// "ion" narrows to one row, "ACTIV - Activation", because the text also matches the expansion.
// With three rows shown, index 3 is past the end, so Select gives "".
INSTANTIATE_TEST_SUITE_P(Cases, FindTextClosing, ::testing::Values(
    CloseCase { "tof", true, 0, 1, "TOF - Time-of-flight" },
    CloseCase { "tof", false, 0, 1, "" }, // Cancel
    CloseCase { "", true, 2, 3, "EXTME - Extinct method" },
    CloseCase { "", true, 3, 3, "" }, // nothing highlighted
    CloseCase { "ion", true, 0, 1, "ACTIV - Activation" }));

// Destruction alone must undo a narrowing search: "tof" leaves one record, and the end of scope
// restores three and clears FindText.
TEST_F(FindTextRulesTest, DestroyedWithoutClosingStillRestoresTheTable)
{
    DictTable& methods = *store.table("MthdTbl");
    testutil::ScriptedMessages messages;
    {
        FindTextRules rules(store, methods, "", messages);
        rules.activate();
        rules.find("tof");
        EXPECT_EQ(methods.recordCount(), 1);
    }
    EXPECT_EQ(methods.recordCount(), 3);
    EXPECT_TRUE(store.FindText.empty());
}

// The extinct and obsolete flags for Settings, whether those Settings are bound to the store, and
// whether the status column is expected.
struct StatusCase {
    bool extinct, obsolete, bound;
    bool shown;
};

class StatusColumn : public testutil::SmallDictionary, public ::testing::WithParamInterface<StatusCase> {};

// Unbound, the column shows when either store flag is set. Bound, only the Settings flags count.
TEST_P(StatusColumn, ShowsWhenExtinctOrObsoleteCodesAreUsed)
{
    Settings settings;
    settings.ExtinctUse = GetParam().extinct;
    settings.ObsoleteUse = GetParam().obsolete;
    if (GetParam().bound) {
        store.bindSettings(&settings); // the store's own two flags no longer count
        // The store's own flags are set opposite to the expected result, so reading them instead
        // of the bound Settings would flip every bound case.
        store.ExtinctUse = store.ObsoleteUse = !GetParam().shown;
    } else {
        store.ExtinctUse = GetParam().extinct;
        store.ObsoleteUse = GetParam().obsolete;
    }
    EXPECT_EQ(StatusColumnShown(store), GetParam().shown);
    testutil::ScriptedMessages messages;
    EXPECT_EQ(FindTextRules(store, *store.table("MthdTbl"), "", messages).statusColumnShown(), GetParam().shown);
    DictionaryBrowserRules browser(store, true);
    ASSERT_TRUE(browser.open().ok);
    EXPECT_EQ(browser.statusColumnShown(), GetParam().shown);
    // Unbinds the local Settings before they go out of scope at the end of the test.
    store.bindSettings(nullptr);
}

// In the last case, bound Settings with ExtinctUse alone show the column, even though the store's
// own flags are both false.
INSTANTIATE_TEST_SUITE_P(Cases, StatusColumn, ::testing::Values(
    StatusCase { true, true, false, true }, StatusCase { true, false, false, true },
    StatusCase { false, true, false, true }, StatusCase { false, false, false, false },
    StatusCase { false, false, true, false }, StatusCase { true, false, true, true }));

// The browser, with the dictionaries of the small database listed in this order.
class BrowserRules : public testutil::SmallDictionary {
protected:
    // Linear search of the browser's list for a dictionary number. It returns the list position,
    // or -1 after recording a failure.
    int Row(DictionaryBrowserRules& b, int number)
    {
        for (int k = 0; k < b.dictionaryCount(); ++k)
            if (b.dictionaryNumber(k) == number)
                return k;
        ADD_FAILURE() << "dictionary " << number << " not listed";
        return -1;
    }
};

// The dictionary chosen, whether a document is open, and the expected insert state, Find
// visibility and count of context rows.
struct ChooseCase {
    int number;
    bool documentOpen;
    bool insertEnabled;
    bool findShown;
    std::size_t records;
};

class BrowserChoice : public BrowserRules, public ::testing::WithParamInterface<ChooseCase> {};

// The FindText planted before choose() must be cleared by it, so every case starts its table
// unsearched.
TEST_P(BrowserChoice, EnablesInsertAndShowsFindByTheDictionary)
{
    DictionaryBrowserRules browser(store, GetParam().documentOpen);
    ASSERT_TRUE(browser.open().ok);
    EXPECT_FALSE(browser.insertEnabled()); // nothing chosen yet
    store.FindText = "leftover";
    browser.choose(Row(browser, GetParam().number));
    EXPECT_EQ(browser.insertEnabled(), GetParam().insertEnabled);
    EXPECT_EQ(browser.findShown(), GetParam().findShown);
    EXPECT_EQ(browser.contextRows().size(), GetParam().records);
    EXPECT_TRUE(store.FindText.empty());
}

// Insert needs both a document and a dictionary with records. 144 shows its one record but never
// enables Insert. 9 and 42 have no table, so Find is hidden.
INSTANTIATE_TEST_SUITE_P(Cases, BrowserChoice, ::testing::Values(
    ChooseCase { 18, true, true, true, 4 },
    ChooseCase { 18, false, false, true, 4 },  // no document to insert into
    ChooseCase { 9, true, false, false, 0 },   // no browsing table
    ChooseCase { 42, true, false, false, 0 },
    ChooseCase { 144, true, false, true, 1 },  // shown, never inserted from
    ChooseCase { 24, true, false, true, 0 },   // a browsing table without records
    ChooseCase { 21, true, true, true, 3 }));

// Searching narrows the context rows. "zzz" empties them and disables Insert, and "" restores all
// four.
TEST_F(BrowserRules, FindNarrowsTheShownDictionary)
{
    DictionaryBrowserRules browser(store, true);
    ASSERT_TRUE(browser.open().ok);
    browser.choose(Row(browser, 18));
    browser.find("cyc");
    ASSERT_EQ(browser.contextRows().size(), 1u);
    EXPECT_EQ(browser.context()->name(browser.contextRows()[0]), "CYCLO - Cyclotron");
    EXPECT_TRUE(browser.insertEnabled());
    browser.find("zzz");
    EXPECT_TRUE(browser.contextRows().empty());
    EXPECT_FALSE(browser.insertEnabled());
    browser.find("");
    EXPECT_EQ(browser.contextRows().size(), 4u);
    // Choosing again starts without a search text.
    browser.find("acc");
    browser.choose(Row(browser, 18));
    EXPECT_EQ(browser.contextRows().size(), 4u);
}

// The highlighted row, the rows selected in click order, and the text insertCode() should return.
struct InsertCase {
    int highlighted;
    std::vector<int> selected;
    const char* result;
};

class BrowserInsert : public BrowserRules, public ::testing::WithParamInterface<InsertCase> {};

// Every case ends the browser: it is closed, both browsing tables are closed, and
// store.BrowseTable is reset to null.
TEST_P(BrowserInsert, GivesTheHighlightedCodeOrTheSelectedOnesInTableOrder)
{
    DictionaryBrowserRules browser(store, true);
    ASSERT_TRUE(browser.open().ok);
    browser.choose(Row(browser, 18));
    EXPECT_EQ(browser.insertCode(GetParam().highlighted, GetParam().selected), GetParam().result);
    EXPECT_FALSE(browser.isOpen());
    EXPECT_FALSE(store.table("Dic018")->isOpen());
    EXPECT_FALSE(store.table("Dic950Tbl")->isOpen());
    EXPECT_EQ(store.BrowseTable, nullptr);
}

// A non-empty selection wins over the highlight and is sorted into table order: {2, 0, 1} gives
// rows 0, 1, 2. An empty selection falls back to the highlighted row, and -1 gives "".
INSTANTIATE_TEST_SUITE_P(Cases, BrowserInsert, ::testing::Values(
    InsertCase { 1, { 2, 0, 1 }, "ACCEL,CYCLO,OLDFA" }, // three rows, in table order
    InsertCase { 3, { 3, 0 }, "ACCEL,OBSFA" },
    InsertCase { 1, { 1 }, "CYCLO" },
    InsertCase { 2, {}, "OLDFA" },
    InsertCase { -1, {}, "" }));

TEST_F(BrowserRules, ExitClosesTheBrowsingTablesAndGivesNothing)
{
    {
        DictionaryBrowserRules browser(store, true);
        ASSERT_TRUE(browser.open().ok);
        // Six dictionaries are listed, led by 18.
        EXPECT_EQ(browser.dictionaryCount(), 6);
        EXPECT_EQ(browser.dictionaryName(0), "18 - Facilities");
        browser.choose(Row(browser, 21));
        browser.find("tof");
        browser.exit();
        EXPECT_FALSE(store.table("Dic021")->isOpen());
        EXPECT_TRUE(store.FindText.empty());
        // After exit() the browser ignores choose(), so no context table is set.
        browser.choose(0); // closed: nothing happens
        EXPECT_EQ(browser.context(), nullptr);
    }
    // Destroyed while open, it closes them too.
    {
        // Destruction while still open closes the browsing tables as well.
        DictionaryBrowserRules browser(store, true);
        ASSERT_TRUE(browser.open().ok);
        EXPECT_TRUE(store.table("Dic018")->isOpen());
    }
    EXPECT_FALSE(store.table("Dic018")->isOpen());
}

} // namespace
