// The help window on a small folder of pages, offscreen.
#include "app/mainwindow/helpwindow.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace fs = std::filesystem;

namespace {

// Writes three pages into a help subfolder of a temporary folder, plus outside.html one level
// above it. Each test then builds the window with Open.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // two.html is indented by two blanks, so it becomes the child of one.html, while
        // three.html stays at the top.
        Write("contents.txt", "one.html\tOne\n  two.html\tTwo\nthree.html\tThree\n");
        Write("one.html", "<html><head><title>One</title></head><body><p>First page. See <a href=\"three.html\">the third</a>.</p></body></html>");
        Write("two.html", "<p>Second page, about saving.</p>");
        std::string filler;
        for (int i = 0; i < 200; ++i)
            filler += "<p>Filler line " + std::to_string(i) + ".</p>";
        // Two hundred filler paragraphs put the paragraph with id end, and the folder's only
        // falcon, far down the page.
        Write("three.html", "<p>Third page.</p>" + filler + "<p id=\"end\">A falcon flies.</p>");
        // Written straight into the temporary folder, outside the help folder, for the checks that
        // paths climbing out are refused.
        ASSERT_TRUE(exfor::WriteFileAtomic((temp.path() / "outside.html").string(), "<p>Outside</p>").ok);
    }
    void Write(const std::string& name, const std::string& text)
    {
        fs::create_directories(folder);
        ASSERT_TRUE(exfor::WriteFileAtomic((folder / name).string(), text).ok);
    }
    void Open(const QString& title = QStringLiteral("Kestrel Help"))
    {
        // Built only here, so a test can change folder or title first. The widgets are found by
        // object name, and a missing one is a fatal failure.
        window = std::make_unique<app::HelpWindow>(QString::fromStdString(folder.string()), title);
        window->show();
        contents = window->findChild<QTreeWidget*>(QStringLiteral("HelpContents"));
        edit = window->findChild<QLineEdit*>(QStringLiteral("HelpSearchEdt"));
        results = window->findChild<QListWidget*>(QStringLiteral("HelpResults"));
        browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        ASSERT_TRUE(contents && edit && results && browser);
    }
    static void Key(QWidget* w, int key)
    {
        // sendEvent delivers the press synchronously, so its effect can be checked as soon as Key
        // returns. No release is sent.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    // Must be declared before folder, which is initialised from temp.path() in declaration order.
    testutil::TempDir temp { "kestrel-helpwindow" };
    fs::path folder = temp.path() / "help";
    std::unique_ptr<app::HelpWindow> window;
    QTreeWidget* contents = nullptr;
    QLineEdit* edit = nullptr;
    QListWidget* results = nullptr;
    QTextBrowser* browser = nullptr;
};

TEST_F(HelpWindowTest, ContentsNestAndTheFirstPageShows)
{
    Open();
    EXPECT_EQ(window->windowTitle(), "Kestrel Help");
    QWidget owner;
    // Locals are destroyed in reverse order, so this window goes before its parent, owner.
    const app::HelpWindow owned(QString::fromStdString(folder.string()), QStringLiteral("Owned"), &owner);
    EXPECT_TRUE(owned.isWindow()); // a window of its own, even with a parent
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), "One");
    ASSERT_EQ(contents->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(contents->topLevelItem(0)->child(0)->text(0), "Two");
    EXPECT_EQ(contents->topLevelItem(1)->text(0), "Three");
    // The first contents entry is shown on opening.
    EXPECT_EQ(window->currentPage(), "one.html");
    EXPECT_TRUE(browser->toPlainText().contains("First page"));
    EXPECT_FALSE(edit->accessibleName().isEmpty());

    // Choosing an item shows its page.
    contents->setCurrentItem(contents->topLevelItem(0)->child(0));
    EXPECT_EQ(window->currentPage(), "two.html");
    EXPECT_TRUE(browser->toPlainText().contains("Second page"));
}

TEST_F(HelpWindowTest, ShowPageOnlyWithinTheFolder)
{
    Open(QStringLiteral("LEXFOR"));
    EXPECT_EQ(window->windowTitle(), "LEXFOR");
    struct Case {
        const char* file;
        bool shown;
        const char* current; // afterwards
    };
    // A fragment is dropped from the current page name. A missing file, a path out of the folder
    // and an empty name return false and leave three.html shown.
    for (const Case& c : { Case { "three.html#end", true, "three.html" }, Case { "missing.html", false, "three.html" },
             Case { "../outside.html", false, "three.html" }, Case { "", false, "three.html" }, Case { "two.html", true, "two.html" } }) {
        EXPECT_EQ(window->showPage(QString::fromLatin1(c.file)), c.shown) << c.file;
        EXPECT_EQ(window->currentPage(), c.current) << c.file;
    }
    EXPECT_FALSE(browser->toPlainText().contains("Outside"));
    // The contents follow the page shown.
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem()->text(0), "Two");
}

TEST_F(HelpWindowTest, SearchListsPagesAndAResultShowsItsWord)
{
    Open();
    struct Case {
        const char* query;
        int count;
    };
    // PAGE hits every page whatever the case. In "page saving" only two.html holds both words.
    // search also puts the query into the edit box.
    for (const Case& c : { Case { "PAGE", 3 }, Case { "falcon", 1 }, Case { "page saving", 1 }, Case { "zebra", 0 }, Case { "", 0 } }) {
        window->search(QString::fromLatin1(c.query));
        EXPECT_EQ(window->resultCount(), c.count) << c.query;
        EXPECT_EQ(edit->text(), c.query);
    }
    window->search(QStringLiteral("Falcon"));
    ASSERT_EQ(results->count(), 1);
    EXPECT_TRUE(results->item(0)->text().startsWith("Three\n")) << results->item(0)->text().toStdString();
    EXPECT_TRUE(results->item(0)->text().contains("A falcon flies."));
    EXPECT_EQ(window->currentPage(), "one.html"); // listing shows nothing yet
    results->setCurrentRow(0);
    EXPECT_EQ(window->currentPage(), "three.html");
    // The selected text is the word as the page spells it, not as it was typed.
    EXPECT_EQ(browser->textCursor().selectedText(), "falcon");
}

TEST_F(HelpWindowTest, TypingAndEnterShowTheFirstPageFound)
{
    Open();
    edit->setFocus();
    edit->setText(QStringLiteral("second"));
    // setText emits the edit's change signal, so typing alone searches but shows nothing. Return
    // then opens the first hit and selects Second for the query second.
    EXPECT_EQ(window->resultCount(), 1);
    EXPECT_EQ(window->currentPage(), "one.html");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), "two.html");
    EXPECT_EQ(browser->textCursor().selectedText(), "Second");
}

TEST_F(HelpWindowTest, LinksFollowFromTheKeyboard)
{
    Open();
    ASSERT_EQ(window->currentPage(), "one.html");
    browser->setFocus();
    // Tab moves focus to the first link of one.html, and Return follows it. The contents tree then
    // selects that page too.
    Key(browser, Qt::Key_Tab); // to the link
    Key(browser, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), "three.html");
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem()->text(0), "Three");
}

TEST_F(HelpWindowTest, MissingFolderGivesAnEmptyWindow)
{
    // Set before Open, because the window reads the folder when it is built.
    folder = temp.path() / "absent";
    Open();
    EXPECT_EQ(contents->topLevelItemCount(), 0);
    EXPECT_FALSE(window->showPage(QStringLiteral("index.html")));
    EXPECT_EQ(window->currentPage(), "");
    window->search(QStringLiteral("help"));
    EXPECT_EQ(window->resultCount(), 0);
    // The browser shows a message that names the missing folder.
    EXPECT_TRUE(browser->toPlainText().contains("absent"));
}

// Kestrel's own pages all load into the browser.
TEST(HelpWindowPages, EveryContentsItemShowsItsPage)
{
    const QString folder = QString::fromStdString(testutil::SourceDir() + "/data/help");
    app::HelpWindow window(folder);
    auto* contents = window.findChild<QTreeWidget*>(QStringLiteral("HelpContents"));
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_TRUE(contents && browser);
    int items = 0;
    // Visits every item, nested ones included. Each item's UserRole data is its file name, and
    // that must become the current page. The page must have a document title and more than 200
    // characters of text.
    for (QTreeWidgetItemIterator it(contents); *it; ++it, ++items) {
        contents->setCurrentItem(*it);
        EXPECT_EQ(window.currentPage(), (*it)->data(0, Qt::UserRole).toString());
        EXPECT_FALSE(browser->documentTitle().isEmpty()) << window.currentPage().toStdString();
        EXPECT_GT(browser->toPlainText().size(), 200) << window.currentPage().toStdString();
    }
    // Every index entry has exactly one tree item.
    EXPECT_EQ(items, static_cast<int>(exfor::HelpIndex::Load(folder.toStdString()).entries().size()));
}

} // namespace
