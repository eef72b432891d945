// The "EXFOR File Structure" dock in the window: the tree follows the
// document, a click puts the caret on the record, the popup deletes and edits,
// the Tools menu and the settings keep the panels.
#include "mainwindow/mainwindowfixture.h"

#include "app/keywords/keyworddialog.h"

#include "app/mainwindow/scintilladocument.h"
#include "app/mainwindow/structurepanel.h"

#include "exfor/base/textfile.h"
#include "exfor/core/structure.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace exfor;

namespace {

// The line numbers in the comments are the one-based lines the tests below refer to; for example,
// COMMON opens at 7 and its section ends at 11.
const char* kTwoSections = "ENTRY            12345   20120309\r\n" // 1
                           "SUBENT        12345001   20120309\r\n" // 2
                           "BIB                  2          3\r\n" // 3
                           "TITLE      A title\r\n"                // 4
                           "AUTHOR     (A.Author)\r\n"             // 5
                           "ENDBIB               2\r\n"            // 6
                           "COMMON               1          3\r\n" // 7
                           "EN\r\n"                                // 8
                           "MEV\r\n"                               // 9
                           "        1.0\r\n"                       // 10
                           "ENDCOMMON            3\r\n"            // 11
                           "NODATA\r\n"                            // 12
                           "ENDSUBENT           11\r\n"            // 13
                           "ENDENTRY             1\r\n";           // 14

// A window fixture with helpers that read the structure panel's tree, its model and the document
// text.
class StructurePanelTest : public testutil::MainWindowTest {
protected:
    // The panel is looked up by object name, so this returns null if the window has no panel of
    // that name.
    app::StructurePanel* Panel() { return window->findChild<app::StructurePanel*>(QStringLiteral("StructurePanel")); }
    // The first node whose caption starts with caption.
    int Node(const std::string& caption)
    {
        // rfind(caption, 0) == 0 is a prefix test, and the first match in node order wins;
        // "SUBENT" finds "SUBENT        12345001", while "BIB" does not match "ENDBIB". With no
        // match it records a failure and returns -1.
        const StructureTree& tree = Panel()->tree();
        for (std::size_t n = 0; n < tree.Nodes.size(); ++n)
            if (tree.Nodes[n].Caption.rfind(caption, 0) == 0)
                return static_cast<int>(n);
        ADD_FAILURE() << "no node " << caption;
        return -1;
    }
    QModelIndex IndexOf(const QString& caption)
    {
        QAbstractItemModel* m = Panel()->view()->model();
        // The model is searched recursively for the first row whose display text starts with
        // caption; value(0) yields an invalid index when nothing matches.
        const QModelIndexList found = m->match(m->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.value(0);
    }
    std::string Text()
    {
        std::string out;
        app::ScintillaDocument* doc = window->currentDocument();
        // Lines are read one-based and each is followed by "\n", whatever line end the file uses,
        // so two texts compare line by line.
        for (int i = 1; i <= doc->lineCount(); ++i)
            out += std::string(doc->line(i)) + "\n";
        return out;
    }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> out;
        for (const TreeNode& n : Panel()->tree().Nodes)
            out.push_back(n.Caption);
        return out;
    }
    // The popup's command of that name, enabled as it would be shown for the selected node.
    QAction* PopupItem(const char* name)
    {
        // popup() runs first so that the action found by name carries the enabled state computed
        // for the current selection.
        Panel()->popup();
        return Panel()->findChild<QAction*>(QString::fromLatin1(name));
    }
};

TEST_F(StructurePanelTest, ClickingANodePutsTheCaretOnItsRecordAndFocusesTheEditor)
{
    Start();
    Open(File("a.exf", kTwoSections));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->windowTitle(), "EXFOR File Structure");
    // Expanded, the first node selected.
    EXPECT_EQ(Panel()->selectedNode(), 0);
    EXPECT_TRUE(Panel()->view()->isExpanded(IndexOf(QStringLiteral("SUBENT"))));
    QTreeView* view = Panel()->view();
    app::ScintillaDocument* doc = window->currentDocument();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Column 12 is where a record's text starts after the 11-character keyword field; NODATA has
    // only 6 characters, so its caret goes to its end at column 7.
    const struct {
        const char* caption;
        int line, column;
    } cases[] = {
        { "TITLE", 4, 12 },
        { "COMMON", 7, 12 }, // the COMMON record, not ENDCOMMON (which has no node)
        { "NODATA", 12, 7 }, // a shorter line: its end
        { "ENTRY", 1, 12 },
    };
    for (const auto& c : cases) {
        doc->setCaret(2, 1);
        view->setFocus();
        const QModelIndex index = IndexOf(QString::fromLatin1(c.caption));
        ASSERT_TRUE(index.isValid()) << c.caption;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        EXPECT_EQ(doc->caretLine(), c.line) << c.caption;
        EXPECT_EQ(doc->caretColumn(), c.column) << c.caption;
        EXPECT_TRUE(window->currentEditor()->hasFocus()) << c.caption;
    }
    const std::vector<std::string> captions = Captions();
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "ENDCOMMON"), 0);
}

TEST_F(StructurePanelTest, TheTreeFollowsEditsAndTabs)
{
    Start();
    Open(File("a.exf", kTwoSections));
    // Without ENTRY record the first SUBENT stands at the top.
    Open(File("b.exf", "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (X)\r\nENDBIB\r\nENDSUBENT\r\nENDENTRY\r\n"));
    // Without an ENTRY record the SUBENT is node 0, and BIB, node 1, hangs under it.
    EXPECT_EQ(Captions(),
        (std::vector<std::string> { "SUBENT        12345002", "BIB", "REACTION", "ENDBIB", "ENDSUBENT", "ENDENTRY" }));
    EXPECT_EQ(Panel()->tree().Nodes[1].Parent, 0);
    window->tabs()->setCurrentIndex(0);
    // The first document has 10 nodes, and switching back to its tab must bring its tree back.
    EXPECT_EQ(Panel()->tree().Nodes.size(), 10u);
    // A new line changes the line count: the window refreshes and the tree with it.
    window->currentDocument()->setCaret(5, 1);
    window->currentEditor()->insert(QStringLiteral("COMMENT    typed\n"));
    const StructureTree& tree = Panel()->tree();
    ASSERT_EQ(tree.Nodes.size(), 11u);
    EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(Node("COMMENT"))].Line, 5);
    EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(Node("AUTHOR"))].Line, 6);
    window->currentEditor()->undo();
    EXPECT_EQ(Panel()->tree().Nodes.size(), 10u);
    // With every document closed, the tree is empty and neither popup command is enabled.
    Trigger("CloseAll");
    EXPECT_TRUE(Panel()->tree().Nodes.empty());
    EXPECT_FALSE(PopupItem("TreeDelete")->isEnabled());
    EXPECT_FALSE(PopupItem("TreeEdit")->isEnabled());
}

TEST_F(StructurePanelTest, ThePopupFollowsTheNodeAndEditAsksForTheKeywordThere)
{
    Start();
    Open(File("a.exf", kTwoSections));
    const struct {
        const char* caption;
        bool edit, remove;
    } cases[] = { { "TITLE", true, true }, { "ENDSUBENT", false, false }, { "COMMON", true, true },
        { "SUBENT", false, true }, { "BIB", false, true }, { "ENDENTRY", false, false } };
    for (const auto& c : cases) {
        Panel()->selectNode(Node(c.caption));
        EXPECT_EQ(PopupItem("TreeEdit")->isEnabled(), c.edit) << c.caption;
        EXPECT_EQ(PopupItem("TreeDelete")->isEnabled(), c.remove) << c.caption;
    }
    Panel()->selectNode(Node("AUTHOR"));
    window->UpdateCommands();
    QString caption;
    WhenModal<app::KeywordDialog>([&caption](app::KeywordDialog* d) {
        caption = d->windowTitle();
        d->reject();
    });
    PopupItem("TreeEdit")->trigger();
    EXPECT_EQ(window->currentDocument()->caretLine(), 5);
    EXPECT_EQ(caption, "Author List Edit");
    EXPECT_TRUE(messages.notices.empty());
}

// One deletion from the tree: the node chosen, the dialog's expected message and check box, the
// user's choice, and the resulting change to the text.
struct DeleteCase {
    const char* caption;
    const char* message;
    bool boxShown;
    bool replace;
    bool ok;
    std::vector<int> removed; // lines gone
    const char* replacement;  // the line put at the first of them
};

class DeleteFromTree : public StructurePanelTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFromTree, IsOneUndoStep)
{
    const DeleteCase& c = GetParam();
    Start();
    Open(File("a.exf", kTwoSections));
    const std::string before = Text();
    std::vector<std::string> expected;
    for (int i = 1; i <= window->currentDocument()->lineCount(); ++i) {
        if (!c.removed.empty() && i == c.removed.front() && *c.replacement)
            expected.push_back(c.replacement);
        if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
            expected.push_back(std::string(window->currentDocument()->line(i)));
    }
    Panel()->selectNode(Node(c.caption));
    QAction* remove = PopupItem("TreeDelete");
    ASSERT_TRUE(remove->isEnabled());
    WhenModal<app::ConfirmDeletionDialog>([&](app::ConfirmDeletionDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Confirm Deletion");
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("MessageLbl"))->text().toStdString(), c.message);
        EXPECT_EQ(d->replaceBox()->isVisibleTo(d), c.boxShown);
        EXPECT_EQ(d->replaceBox()->isChecked(), c.boxShown); // checked when shown
        d->replaceBox()->setChecked(c.replace);
        // The dialog is accepted or cancelled as the case says; Cancel must leave the text
        // unchanged.
        c.ok ? d->accept() : d->reject();
    });
    remove->trigger();
    std::string after;
    for (const std::string& l : expected)
        after += l + "\n";
    EXPECT_EQ(Text(), c.ok ? after : before);
    // The tree was rebuilt from the new text.
    EXPECT_EQ(Panel()->tree().Nodes.size(),
        BuildStructureTree(*window->currentDocument(), ScanStructure(*window->currentDocument(), BuiltinKeywordLookup())).Nodes.size());
    if (c.ok) {
        // A single Undo restores the whole text and the 10-node tree.
        Trigger("Undo");
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(Panel()->tree().Nodes.size(), 10u);
    }
    // No undo step may be left afterwards: the deletion with its replacement was one step, and a
    // cancelled deletion made none.
    EXPECT_FALSE(window->currentEditor()->isUndoAvailable());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFromTree, ::testing::Values(
    DeleteCase { "TITLE", "Delete Keyword TITLE?", false, false, true, { 4 }, "" },
    DeleteCase { "AUTHOR", "Delete Keyword AUTHOR?", false, false, true, { 5 }, "" }, // the last keyword: up to ENDBIB
    DeleteCase { "SUBENT", "Delete Selected Section?", true, true, true, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 },
        "NOSUBENT      12345001   20120309" }, // N1 and N2 stay in their columns
    DeleteCase { "SUBENT", "Delete Selected Section?", true, false, true, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }, "" },
    DeleteCase { "COMMON", "Delete Selected Section?", true, true, true, { 7, 8, 9, 10, 11 }, "NOCOMMON" },
    DeleteCase { "BIB", "Delete Selected Section?", true, true, true, { 3, 4, 5, 6 }, "NOBIB" },
    DeleteCase { "TITLE", "Delete Keyword TITLE?", false, false, false, {}, "" })); // Cancel

TEST_F(StructurePanelTest, PanelsAreToggledFromTheToolsMenuAndKeptBetweenRuns)
{
    // The stored width of 400 must be applied to the dictionary dock on start.
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, "[Panels]\nDictionary panel width=400\n").ok);
    Start();
    QAction* structure = Action("ShowStructure");
    QAction* dictionary = Action("ShowDictionaryPanel");
    ASSERT_TRUE(structure && dictionary);
    EXPECT_EQ(structure->text(), "EXFOR File Structure");
    EXPECT_EQ(dictionary->text(), "EXFOR Dictionary Panel");
    // Both in Tools > Panels and Toolbars, with the keyword bars.
    QMenu* panels = nullptr;
    // The menu that holds the structure action is found through the objects the action is
    // associated with.
    for (QObject* o : structure->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            panels = m;
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->title(), "Panels and Toolbars");
    EXPECT_TRUE(panels->actions().contains(dictionary));
    EXPECT_TRUE(panels->actions().contains(Action("Toolbar1")));
    EXPECT_TRUE(structure->isCheckable() && structure->isChecked());
    EXPECT_TRUE(dictionary->isChecked());

    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("DictionaryPanel"));
    ASSERT_NE(dock, nullptr);
    // QTRY_VERIFY retries while the dock layout settles; the width may differ from the stored 400
    // by up to 12 pixels.
    QTRY_VERIFY(std::abs(dock->width() - 400) <= 12);
    // The close button hides the panel and clears the menu item; the menu item shows it again.
    Panel()->close();
    EXPECT_FALSE(structure->isChecked());
    EXPECT_FALSE(Panel()->isVisible());
    structure->trigger();
    EXPECT_TRUE(Panel()->isVisible());
    dictionary->trigger();
    EXPECT_FALSE(dock->isVisible());
    // Closing the window writes both panels' shown states and the dictionary width to the settings
    // file.
    window->close();
    const std::string ini = testutil::ReadText(paths.SettingsFile);
    EXPECT_NE(ini.find("Structure shown=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Dictionary panel shown=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Dictionary panel width="), std::string::npos) << ini;

    // A new window started from those settings must restore the hidden dictionary and the shown
    // structure panel.
    window.reset();
    Start();
    EXPECT_FALSE(Action("ShowDictionaryPanel")->isChecked());
    EXPECT_FALSE(window->findChild<QDockWidget*>(QStringLiteral("DictionaryPanel"))->isVisible());
    EXPECT_TRUE(Panel()->isVisible());
}

// The model over the largest shared entry holds the tree node for node.
TEST_F(StructurePanelTest, TheModelShowsEveryNodeOfTheLargestEntry)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    std::string largest;
    std::uintmax_t size = 0;
    // The largest corpus file is chosen by size on disk; among equal sizes the first one listed is
    // kept.
    for (const std::string& f : testutil::CorpusFiles())
        if (std::filesystem::file_size(f) > size) {
            size = std::filesystem::file_size(f);
            largest = f;
        }
    Start();
    // The test opens a copy placed in the test's own files folder.
    const std::string copy = (root / "files" / std::filesystem::path(largest).filename()).string();
    std::filesystem::copy_file(largest, copy);
    Open(copy);
    const StructureTree& tree = Panel()->tree();
    ASSERT_GT(tree.Nodes.size(), 20u);
    // Walked depth first through the model, the tree reads as the rules print it.
    QAbstractItemModel* m = Panel()->view()->model();
    std::string walked;
    // Each model row is written depth first, indented two spaces per level, and each child must
    // report its parent index back.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            ASSERT_EQ(m->parent(i), parent);
            walked += std::string(static_cast<std::size_t>(depth) * 2, ' ') + m->data(i).toString().toStdString() + "\n";
            walk(i, depth + 1);
        }
    };
    walk({}, 0);
    std::string printed;
    const std::string formatted = FormatStructureTree(tree);
    // Only the text before the first tab of each formatted line is kept, so the comparison covers
    // the captions and their indentation.
    for (std::string_view line : SplitLines(formatted))
        printed += std::string(line.substr(0, line.find('\t'))) + "\n";
    EXPECT_EQ(walked, printed);
}

} // namespace
