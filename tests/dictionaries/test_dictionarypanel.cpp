// The "EXFOR Dictionary Panel", the "Dictionary Browser" and "Find Text" as
// the user meets them: selections, insertion at the caret in one undo step,
// drops on the text, the browser's grids and the search dialog.
#include "mainwindow/mainwindowfixture.h"

#include "app/dictionaries/dictionarybrowser.h"
#include "app/dictionaries/dictionarypanel.h"
#include "app/dictionaries/findtextdialog.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarytree.h"

#include <Qsci/qsciscintilla.h>

#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <unordered_map>
#include <unordered_set>

using namespace exfor;

namespace {

// Fixture for the main window. It finds the panel by object name and drives its tree view, the
// editor and modal dialogs.
class DictionaryPanelTest : public testutil::MainWindowTest {
protected:
    app::DictionaryPanel* Panel() { return window->findChild<app::DictionaryPanel*>(QStringLiteral("DictionaryPanel")); }
    // The branch of the dictionary with that number.
    int Branch(int number)
    {
        // Linear search of the tree's branches for a dictionary number. It gives branch 0 after
        // recording a failure, so later indexing stays in range.
        const DictionaryTree& tree = Panel()->tree();
        for (std::size_t b = 0; b < tree.Branches.size(); ++b)
            if (tree.Branches[b].Number == number)
                return static_cast<int>(b);
        ADD_FAILURE() << "no dictionary " << number;
        return 0;
    }
    // The code part of a node's leaf caption.
    std::string Code(DictionaryNode n) { return DictionaryLeafCode(LeafCaption(Panel()->tree(), n)); }
    // Scrolls the node into view first, so its visual rectangle lies inside the viewport when the
    // click lands at its centre.
    void Click(DictionaryNode n, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTreeView* view = Panel()->view();
        const QModelIndex index = Panel()->indexOf(n);
        ASSERT_TRUE(index.isValid());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), button, modifiers, view->visualRect(index).center());
    }
    // Opens the standard entry with the caret after "TITLE      " on line 4.
    app::ScintillaDocument* OpenEntry()
    {
        // "TITLE" plus six blanks is 11 characters, so 1-based column 12 is the first character of
        // "A title".
        Open(File("a.exf"));
        app::ScintillaDocument* doc = window->currentDocument();
        doc->setCaret(4, 12);
        return doc;
    }
    // Exactly one Undo must restore the line and leave nothing more to undo, which proves the
    // insertion was a single undo step.
    void UndoOnce(app::ScintillaDocument* doc)
    {
        Trigger("Undo");
        EXPECT_EQ(doc->line(4), "TITLE      A title");
        EXPECT_FALSE(window->currentEditor()->isUndoAvailable());
    }
    // Looks up a typed child by object name, naming the missing one in the failure.
    template <class T>
    T* Child(QWidget* parent, const char* name)
    {
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(DictionaryPanelTest, AddSelectedSkipsADictionaryTitleAndJoinsTwoCodes)
{
    Start();
    app::ScintillaDocument* doc = OpenEntry();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->windowTitle(), "EXFOR Dictionary Panel");
    const int methods = Branch(21);
    Panel()->view()->expand(Panel()->indexOf({ methods, -1 }));
    // Ctrl adds to the selection, in the order of the clicks.
    Click({ methods, 2 });
    Click({ methods, -1 }, Qt::ControlModifier);
    Click({ methods, 0 }, Qt::ControlModifier);
    ASSERT_EQ(Panel()->selection(), (std::vector<DictionaryNode> { { methods, 2 }, { methods, -1 }, { methods, 0 } }));
    // The dictionary row is skipped with one notice, so only the two codes are joined, with a
    // comma and no spaces.
    const std::string codes = Code({ methods, 2 }) + "," + Code({ methods, 0 });
    Child<QPushButton>(Panel(), "AddSelectedBtn")->click();
    EXPECT_EQ(messages.notices, std::vector<std::string> { "No item is selected" });
    EXPECT_EQ(doc->line(4), "TITLE      " + codes + "A title");
    // The caret ends just after the inserted text, at 12 plus its length.
    EXPECT_EQ(doc->caretColumn(), 12 + static_cast<int>(codes.size()));
    UndoOnce(doc);

    // Right click selects what it hits; Shift selects a range.
    Click({ methods, 1 }, {}, Qt::RightButton);
    EXPECT_EQ(Panel()->selection(), (std::vector<DictionaryNode> { { methods, 1 } }));
    Click({ methods, 3 }, Qt::ShiftModifier);
    EXPECT_EQ(Panel()->selection().size(), 3u);
    // Leaves are dragged, dictionaries not.
    QAbstractItemModel* m = Panel()->view()->model();
    EXPECT_TRUE(m->flags(Panel()->indexOf({ methods, 0 })) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(m->flags(Panel()->indexOf({ methods, -1 })) & Qt::ItemIsDragEnabled);
}

TEST_F(DictionaryPanelTest, FindListsTheMatchesAndAddsTheCheckedOnes)
{
    Start();
    app::ScintillaDocument* doc = OpenEntry();
    auto* text = Child<QLineEdit>(Panel(), "FindEdt");
    auto* find = Child<QPushButton>(Panel(), "FindBtn");
    text->setText(QStringLiteral("zzzz"));
    find->click();
    EXPECT_EQ(messages.notices, std::vector<std::string> { "Nothing was found" });
    text->clear();
    // With empty text, Find neither notifies nor opens a dialog, so the count stays at one.
    find->click(); // nothing happens
    EXPECT_EQ(messages.notices.size(), 1u);

    text->setText(QStringLiteral("method"));
    std::vector<std::string> found;
    // The handler is set up before the click, so it acts on the results dialog that the click
    // opens.
    WhenModal<app::SearchResultsDialog>([&](app::SearchResultsDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Searching Results");
        QListWidget* list = d->list();
        ASSERT_GE(list->count(), 2);
        for (int r = 0; r < list->count(); ++r) {
            EXPECT_NE(FoldCase(list->item(r)->text().toStdString()).find("METHOD"), std::string::npos);
            EXPECT_EQ(list->item(r)->checkState(), Qt::Unchecked);
        }
        // The last item is checked, then the first. Each is put at the front of found, which ends
        // as first then last, the list order.
        for (int r : { list->count() - 1, 0 }) {
            list->item(r)->setCheckState(Qt::Checked);
            found.insert(found.begin(), DictionaryLeafCode(list->item(r)->text().toStdString()));
        }
        Child<QPushButton>(d, "AddSelectedBtn")->click();
    });
    find->click();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(doc->line(4), "TITLE      " + found[0] + "," + found[1] + "A title"); // in list order
    UndoOnce(doc);
}

TEST_F(DictionaryPanelTest, ADroppedLeafGoesInWhereTheMouseIs)
{
    Start();
    app::ScintillaDocument* doc = OpenEntry();
    const int methods = Branch(21);
    QsciScintilla* editor = window->currentEditor();
    // Turns a 1-based line and column into an editor position, then into the pixel at its
    // top-left. The small offsets put the point inside that character.
    auto pointAt = [editor](int line, int column) {
        const long pos = editor->positionFromLineIndex(line - 1, column - 1);
        return QPoint(static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
            static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
    };
    const struct {
        std::vector<DictionaryNode> dragged;
        int column;
        std::string inserted;
        std::size_t noItem;
    } cases[] = {
        { { { methods, 1 } }, 1, Code({ methods, 1 }), 0 },
        { { { methods, 0 }, { methods, -1 }, { methods, 2 } }, 12, Code({ methods, 0 }) + "," + Code({ methods, 2 }), 1 },
    };
    for (const auto& c : cases) {
        messages.notices.clear();
        doc->setCaret(1, 1);
        std::unique_ptr<QMimeData> mime(app::DictionaryCodesMimeData(SelectedCodes(Panel()->tree(), c.dragged)));
        const QPoint at = pointAt(4, c.column);
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(editor->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(editor->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(editor->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        std::string expected = "TITLE      A title";
        // For column 12, the codes go right after "TITLE      ", before "A title".
        expected.insert(static_cast<std::size_t>(c.column - 1), c.inserted);
        // Retries while events are processed, because the drop's text can arrive after the event
        // has been sent.
        QTRY_COMPARE(doc->line(4), std::string_view(expected));
        EXPECT_EQ(messages.notices, std::vector<std::string>(c.noItem, "No item is selected"));
        EXPECT_EQ(doc->caretLine(), 4);
        UndoOnce(doc);
    }
    // Other text is still the editor's own drop.
    QMimeData plain;
    plain.setText(QStringLiteral("x"));
    QDragEnterEvent other(pointAt(4, 1), Qt::CopyAction, &plain, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &other);
    EXPECT_FALSE(app::DroppedDictionaryCodes(&plain).has_value());
}

TEST_F(DictionaryPanelTest, TheBrowserInsertsThreeSelectedCodesInTableOrder)
{
    Start();
    app::ScintillaDocument* doc = OpenEntry();
    // Selects the five characters "A tit" from column 12. Insertion replaces nothing and goes
    // after the selection.
    doc->select(4, 12, 5); // "A tit": the codes go after it
    QAction* browser = Action("Browser");
    EXPECT_EQ(browser->text(), "Dictionary Browser...");
    EXPECT_EQ(browser->toolTip(), "Dictionary browser");
    EXPECT_FALSE(window->action(QStringLiteral("Dictionaries")));
    std::string expected;
    WhenModal<app::TDictBrwDlg>([&](app::TDictBrwDlg* d) {
        EXPECT_TRUE(browser->isChecked()); // pressed while the browser is open
        auto* dictionaries = Child<QTableView>(d, "DicGrd");
        auto* context = Child<QTableView>(d, "TblGrd");
        auto* insert = Child<QPushButton>(d, "InsertBtn");
        auto* text = Child<QLineEdit>(d, "FindEdt");
        // Finds a dictionary-grid row by the start of its caption, such as "21 - ", because row
        // order is not fixed here.
        auto row = [&](const char* prefix) {
            for (int r = 0; r < dictionaries->model()->rowCount(); ++r)
                if (dictionaries->model()->index(r, 0).data().toString().startsWith(QString::fromLatin1(prefix)))
                    return r;
            ADD_FAILURE() << prefix;
            return 0;
        };
        // 144 can be browsed and searched, but Insert stays off.
        d->chooseDictionary(row("144 - "));
        EXPECT_FALSE(insert->isEnabled());
        EXPECT_TRUE(text->isVisibleTo(d));
        d->chooseDictionary(row("21 - "));
        ASSERT_TRUE(insert->isEnabled());
        ASSERT_GE(context->model()->rowCount(), 3);
        EXPECT_EQ(context->model()->headerData(1, Qt::Horizontal).toString(), "Name");
        // Rows are selected as 2, 0, 1, but the expected text is built as 0, 1, 2 from the Name
        // column, checking table order.
        for (int r : { 2, 0, 1 }) // selected out of order
            context->selectionModel()->select(context->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        for (int r : { 0, 1, 2 })
            expected += (r ? "," : "") + DictionaryLeafCode(context->model()->index(r, 1).data().toString().toStdString());
        insert->click();
    });
    browser->trigger();
    EXPECT_FALSE(browser->isChecked());
    EXPECT_EQ(doc->line(4), "TITLE      A tit" + expected + "le");
    // After inserting, the browser has closed the methods browsing table.
    EXPECT_FALSE(window->store().table("Dic021")->isOpen());
    UndoOnce(doc);

    // EXIT gives nothing.
    WhenModal<app::TDictBrwDlg>([&](app::TDictBrwDlg* d) { Child<QPushButton>(d, "ExitBtn")->click(); });
    browser->trigger();
    EXPECT_EQ(doc->line(4), "TITLE      A title");
    EXPECT_FALSE(browser->isChecked());
}

TEST_F(DictionaryPanelTest, FindTextWithNoMatchThenAnEmptySearch)
{
    Start();
    TDtMd& store = window->store();
    DictTable& methods = *store.table("MthdTbl");
    // Filters the table first, so "all" is the filtered count that the dialog's grid should show.
    store.ApplyFilter(methods);
    const int all = methods.recordCount();
    ASSERT_GT(all, 2);
    {
        app::TSrchDlg dialog(store, methods, QString(), messages);
        EXPECT_EQ(dialog.windowTitle(), "Find Text");
        dialog.show();
        auto* grid = Child<QTableView>(&dialog, "TblGrd");
        auto* select = Child<QPushButton>(&dialog, "SelectBtn");
        auto* text = Child<QLineEdit>(&dialog, "FindEdt");
        EXPECT_EQ(grid->model()->rowCount(), all);
        EXPECT_TRUE(select->isEnabled());
        EXPECT_FALSE(grid->isColumnHidden(0)); // statFlag: extinct and obsolete codes are used
        text->setText(QStringLiteral("zzzz"));
        Child<QPushButton>(&dialog, "FindBtn")->click();
        EXPECT_EQ(messages.notices, std::vector<std::string> { "Nothing was found" });
        EXPECT_FALSE(select->isEnabled());
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // A failed search keeps the dialog visible and empties the grid. An empty search then
        // refills it.
        EXPECT_TRUE(dialog.isVisible()); // the dialog stays open
        text->clear();
        Child<QPushButton>(&dialog, "FindBtn")->click();
        EXPECT_EQ(grid->model()->rowCount(), all);
        EXPECT_TRUE(select->isEnabled());
        Child<QPushButton>(&dialog, "CancelBtn")->click();
        EXPECT_TRUE(dialog.selectedName().isEmpty());
    }
    // Once the dialog is destroyed, the table is back to its full filtered count and FindText is
    // empty.
    EXPECT_EQ(methods.recordCount(), all);
    EXPECT_TRUE(store.FindText.empty());

    // The caller's text searches at once; Select gives the highlighted name.
    window->settings().ExtinctUse = window->settings().ObsoleteUse = false;
    app::TSrchDlg dialog(store, methods, QStringLiteral("activ"), messages);
    WhenModal<app::TSrchDlg>([&](app::TSrchDlg* d) {
        auto* grid = Child<QTableView>(d, "TblGrd");
        EXPECT_TRUE(grid->isColumnHidden(0));
        ASSERT_GE(grid->model()->rowCount(), 1);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            EXPECT_NE(FoldCase(grid->model()->index(r, 1).data().toString().toStdString()).find("ACTIV"), std::string::npos);
        Child<QPushButton>(d, "SelectBtn")->click();
    });
    // The handler presses Select, so exec() returns Accepted and the highlighted name starts with
    // "ACTIV".
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.selectedName().startsWith(QStringLiteral("ACTIV"))) << dialog.selectedName().toStdString();
}

// The full dictionary: every code of the panel is a code of its dictionary.
TEST_F(DictionaryPanelTest, TheFullDictionaryPanelHoldsTheCodesOfEachDictionary)
{
    REQUIRE_SHARED(testutil::TransFile());
    // Builds the dictionary database from the shared transmission file into program/d4acc1.db
    // before the window starts.
    const DictionaryBuildReport built = BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()),
        (root / "program" / "d4acc1.db").string());
    ASSERT_TRUE(built.status.ok) << built.status.message;
    Start();
    const DictionaryTree& tree = Panel()->tree();
    EXPECT_GT(tree.leafCount(), 9000);
    TDtMd& store = window->store();
    ASSERT_TRUE(store.OpenBrowseTables().ok);
    for (const DictionaryBranch& b : tree.Branches) {
        // Zero-pads the number to three digits, so 9 gives "Dic009", 21 gives "Dic021" and 144
        // gives "Dic144".
        DictTable* table = store.table("Dic" + std::string(b.Number < 10 ? "00" : b.Number < 100 ? "0" : "") + std::to_string(b.Number));
        ASSERT_NE(table, nullptr) << b.Name;
        store.ApplyFilter(*table);
        // A branch holds as many leaves as its filtered table has records.
        EXPECT_EQ(b.LeafCount, table->recordCount()) << b.Name;
        std::unordered_set<std::string> codes;
        // Collects every code of the filtered table by walking it with first() and next().
        for (bool more = table->first(); more; more = table->next())
            codes.insert(table->text("Code"));
        for (int k = 0; k < b.LeafCount; ++k) {
            // A branch's leaves are contiguous in tree.Leaves, starting at FirstLeaf.
            const std::string& caption = tree.Leaves[static_cast<std::size_t>(b.FirstLeaf + k)];
            EXPECT_TRUE(codes.count(DictionaryLeafCode(caption))) << b.Name << ": " << caption;
        }
    }
    store.CloseBrowseTables();
}

} // namespace
