// The documents as the window handles them: one document per file, files
// other programs change, line ends, the repair said on opening, tab and window
// titles, going to a line and moving through the structure tree.
#include "mainwindow/mainwindowfixture.h"

#include "app/mainwindow/editordialogs.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/tools/errorlist.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

#include <chrono>
#include <filesystem>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

using Documents = testutil::MainWindowTest;

// A library entry: LF line ends.
const std::string kLibraryEntry = "ENTRY            12345   20120309\nSUBENT        12345001   20120309\nBIB\n"
                            "TITLE      A title\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nENDENTRY\n";

TEST_F(Documents, OpenReopenAndTheCommandLineShowTheTabAFileHasAlready)
{
    Start();
    const std::string a = File("a.exf");
    const std::string b = File("b.exf");
    Open(a);
    window->currentEditor()->insert(QStringLiteral("X"));
    messages.answers = { Answer::No }; // closed unsaved; the path goes to Reopen
    Trigger("Close");
    ASSERT_EQ(window->workspace().count(), 0);
    Open(a);
    Open(b);
    window->currentEditor()->insert(QStringLiteral("Y"));
    ASSERT_EQ(window->tabs()->count(), 2);

    // File > Reopen of the open file.
    QMenu* reopen = window->findChild<QMenu*>(QStringLiteral("ReopenMenu"));
    ASSERT_NE(reopen, nullptr);
    ASSERT_FALSE(reopen->actions().isEmpty());
    EXPECT_EQ(reopen->actions().front()->text().toStdString(), a);
    window->tabs()->setCurrentIndex(1);
    reopen->actions().front()->trigger();
    EXPECT_EQ(window->tabs()->count(), 2);
    EXPECT_EQ(window->tabs()->currentIndex(), 0);

    // kestrel FILE of the file in the second tab, named through another folder.
    window->tabs()->setCurrentIndex(0);
    window->OpenFiles({ QString::fromStdString((root / "home" / ".." / "files" / "b.exf").string()) });
    EXPECT_EQ(window->tabs()->count(), 2);
    EXPECT_EQ(window->tabs()->currentIndex(), 1);
    EXPECT_EQ(window->currentDocument()->line(1).substr(0, 6), "YENTRY"); // the edits are the tab's own
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(Documents, SavingAFileAnotherProgramChangedAsksAndComingBackOffersToReload)
{
    Start();
    const std::string a = File("a.exf");
    Open(a);
    window->currentEditor()->insert(QStringLiteral("X"));
    const std::string theirs = "ENTRY            12345   20120310\r\nENDENTRY\r\n";
    const auto before = fs::last_write_time(a);
    ASSERT_TRUE(WriteFileAtomic(a, theirs).ok);
    fs::last_write_time(a, before + std::chrono::seconds(2));

    messages.answers = { Answer::No };
    Trigger("Save");
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0], OverwriteChangedQuestion(a));
    EXPECT_EQ(testutil::ReadText(a), theirs);
    EXPECT_TRUE(window->isWindowModified());

    // The window coming back to the front offers the other program's version.
    messages.answers = { Answer::Yes };
    window->CheckFilesOnDisk();
    ASSERT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(messages.questions[1], ReloadChangedQuestion(a, true));
    EXPECT_EQ(window->currentDocument()->lineCount(), 2);
    EXPECT_EQ(window->currentDocument()->line(1), "ENTRY            12345   20120310");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->tabs()->tabText(0), "a.exf");
    window->CheckFilesOnDisk(); // nothing changed since: nothing asked
    EXPECT_EQ(messages.questions.size(), 2u);
}

TEST_F(Documents, SavingKeepsTheLibrarysLineEnds)
{
    Start();
    const std::string a = File("10001.x4", kLibraryEntry);
    Open(a);
    window->currentDocument()->setCaret(5, 1);
    window->currentEditor()->insert(QStringLiteral("COMMENT    typed\n"));
    Trigger("Save");
    const std::string saved = testutil::ReadText(a);
    EXPECT_EQ(saved.find('\r'), std::string::npos) << saved;
    EXPECT_NE(saved.find("A title\nCOMMENT    typed\nENDBIB\n"), std::string::npos) << saved;

    // New files end their lines as Editor Options say (CR LF unless chosen otherwise).
    EXPECT_EQ(window->settings().NewFileLineEnds, "CR LF");
    WhenModal<app::EditorOptionsDialog>([](app::EditorOptionsDialog* d) {
        auto* ends = d->findChild<QComboBox*>(QStringLiteral("LineEndsCmb"));
        ASSERT_NE(ends, nullptr);
        EXPECT_EQ(ends->currentText(), "CR LF");
        ends->setCurrentText(QStringLiteral("LF"));
        d->accept();
    });
    Trigger("EditorOptions");
    EXPECT_EQ(window->settings().NewFileLineEnds, "LF");
    Trigger("New");
    window->currentEditor()->insert(QStringLiteral("TITLE      new"));
    const std::string named = (root / "files" / "new.exf").string();
    chooser.saves.push_back(named);
    Trigger("Save");
    EXPECT_EQ(testutil::ReadText(named), "TITLE      new\n");
}

TEST_F(Documents, OpeningADamagedFileSaysWhatWasRepaired)
{
    Start();
    // A subentry cut after its DATA table: no ENDDATA, ENDSUBENT, ENDENTRY; a tab in a record.
    const std::string a = File("cut.x4", "ENTRY            12345   20120309\nSUBENT        12345001   20120309\nBIB\n"
                                         "TITLE\tA title\nENDBIB\nNOCOMMON\nDATA                 1          1\nEN\nMEV\n1.0\n");
    Open(a);
    ASSERT_EQ(messages.notices.size(), 1u);
    const std::string& notice = messages.notices[0];
    EXPECT_EQ(notice.rfind(a + " was repaired when it was opened", 0), 0u) << notice;
    for (const char* said : { "Line 11: ENDDATA inserted (SUBENTRY 12345001: There is no ENDDATA.)",
             "Line 12: ENDSUBENT inserted (SUBENTRY 12345001: There is no SUBEND.)",
             "Line 13: ENDENTRY inserted (There is no ENDENTRY at the end.)", "Tabs on 1 line(s) turned into blanks" })
        EXPECT_NE(notice.find(said), std::string::npos) << said << "\n" << notice;
    EXPECT_EQ(window->tabs()->tabText(0), "cut.x4 *");
    // A whole file opens without a word.
    Open(File("whole.x4", kLibraryEntry));
    EXPECT_EQ(messages.notices.size(), 1u);
}

TEST_F(Documents, FilesOfOneNameFromTwoFoldersAreToldApartByTheirFolders)
{
    Start();
    fs::create_directories(root / "files" / "2019");
    fs::create_directories(root / "files" / "2020");
    const std::string older = File("2019/12345.x4");
    const std::string newer = File("2020/12345.x4");
    Open(older);
    EXPECT_EQ(window->tabs()->tabText(0), "12345.x4");
    Open(newer);
    EXPECT_EQ(window->tabs()->tabText(0), "12345.x4 (2019)");
    EXPECT_EQ(window->tabs()->tabText(1), "12345.x4 (2020)");
    EXPECT_EQ(window->windowTitle(), "12345.x4 (2020)[*] - Kestrel");
    EXPECT_EQ(window->tabs()->tabToolTip(1).toStdString(), newer);
    window->currentEditor()->insert(QStringLiteral("X"));
    EXPECT_EQ(window->tabs()->tabText(1), "12345.x4 (2020) *");
    messages.answers = { Answer::No };
    Trigger("Close");
    EXPECT_EQ(window->tabs()->tabText(0), "12345.x4");
    EXPECT_EQ(window->windowTitle(), "12345.x4[*] - Kestrel");
}

// A long entry: one subentry with a table of many rows, and a second subentry.
std::string LongEntry(int rows)
{
    std::string t = "ENTRY            12345   20120309\nSUBENT        12345001   20120309\nBIB\nTITLE      A title\nENDBIB\n"
                    "NOCOMMON\nNODATA\nENDSUBENT\nSUBENT        12345002   20120309\nBIB\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n"
                    "ENDBIB\nNOCOMMON\nDATA                 2        "
        + std::to_string(rows) + "\nEN         DATA\nMEV        B\n";
    for (int i = 1; i <= rows; ++i)
        t += " " + std::to_string(i) + ".0        1.0\n";
    t += "ENDDATA\nENDSUBENT\nSUBENT        12345003   20120309\nBIB\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\n";
    // A last subentry of as many comments, so that the one before can be scrolled to the top.
    t += "SUBENT        12345004   20120309\nBIB\n";
    for (int i = 1; i <= rows; ++i)
        t += "COMMENT    Line " + std::to_string(i) + "\n";
    t += "ENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nENDENTRY\n";
    return t;
}

TEST_F(Documents, ReplaceAllReplacesEveryOccurrenceInOneUndoStepAndSaysHowMany)
{
    Start();
    const std::string text = LongEntry(500);
    Open(File("long.x4", text));
    QsciScintilla* e = window->currentEditor();
    const QString before = e->text();
    WhenModal<app::FindDialog>([](app::FindDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("TextEdt"))->setText(QStringLiteral("1.0"));
        dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceEdt"))->setText(QStringLiteral("2.5"));
        dialog->findChild<QRadioButton*>(QStringLiteral("EntireScopeRb"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAllBtn"))->click();
    });
    Trigger("Replace");
    // Every row holds "1.0", and so do 1.0, 11.0, 21.0 ...: counted here on the text itself.
    int expected = 0;
    for (std::size_t p = text.find("1.0"); p != std::string::npos; p = text.find("1.0", p + 3))
        ++expected;
    ASSERT_EQ(expected, 550);
    EXPECT_TRUE(messages.questions.empty()); // no question for each
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_EQ(messages.notices[0], "Replaced " + std::to_string(expected) + " occurrences of '1.0'");
    EXPECT_EQ(window->currentDocument()->line(17), " 2.5        2.5");
    EXPECT_EQ(window->currentDocument()->line(18), " 2.0        2.5");
    EXPECT_EQ(window->currentDocument()->line(27), " 12.5        2.5");
    EXPECT_TRUE(window->isWindowModified());
    Trigger("Undo");
    EXPECT_EQ(e->text(), before);
    EXPECT_FALSE(e->isUndoAvailable());
}

TEST_F(Documents, GoToLineIsCtrlLAndShowsTheLineInTheUpperThird)
{
    Start();
    Open(File("long.x4", LongEntry(400)));
    EXPECT_EQ(Action("GoToLine")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(Action("GoToLine")->text(), "Go to Line...");
    QsciScintilla* e = window->currentEditor();
    WhenModal<app::GoToLineDialog>([](app::GoToLineDialog* dialog) {
        EXPECT_EQ(dialog->lineBox()->maximum(), 831);
        EXPECT_FALSE(dialog->lineBox()->accessibleName().isEmpty());
        dialog->lineBox()->setValue(300);
        dialog->accept();
    });
    Trigger("GoToLine");
    EXPECT_EQ(window->currentDocument()->caretLine(), 300);
    EXPECT_EQ(window->currentDocument()->caretColumn(), 1);
    // In the upper third: neither at the bottom edge nor at the very top.
    const long onScreen = e->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    ASSERT_GT(onScreen, 8);
    const long above = 299 - e->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    EXPECT_GE(above, onScreen / 4) << onScreen;
    EXPECT_LE(above, onScreen / 2) << onScreen;
    // The help page names the key.
    const std::string help = testutil::ReadText((fs::path(testutil::SourceDir()) / "data" / "help" / "editing.html").string());
    EXPECT_NE(help.find("Go to Line... (<kbd>Ctrl+L</kbd>)"), std::string::npos);
}

TEST_F(Documents, TheStructureTreeShowsSubentryNumbersAndJumpsShowTheRecordNearTheTop)
{
    Start();
    QApplication::processEvents(); // the panels take their widths
    Open(File("long.x4", LongEntry(400)));
    QApplication::processEvents();
    auto* tree = window->findChild<QTreeView*>(QStringLiteral("StructureTree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->isVisible());
    // The widest caption (a SUBENT record's columns 1-22) fits: nothing to scroll sideways.
    tree->doItemsLayout();
    EXPECT_LE(tree->header()->sectionSize(0), tree->viewport()->width());
    EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);

    // A click on the last SUBENT node: its record stands in the upper third.
    QModelIndex last;
    for (QModelIndex i = tree->model()->index(0, 0); i.isValid(); i = tree->indexBelow(i))
        if (i.data().toString().startsWith(QStringLiteral("SUBENT")))
            last = i;
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.data().toString(), "SUBENT        12345004");
    emit tree->clicked(last);
    QsciScintilla* e = window->currentEditor();
    EXPECT_EQ(window->currentDocument()->caretLine(), 425);
    const long onScreen = e->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    ASSERT_GT(onScreen, 8);
    const long above = 424 - e->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    EXPECT_GE(above, onScreen / 4) << onScreen;
    EXPECT_LE(above, onScreen / 2) << onScreen;
}

TEST_F(Documents, TheProcessingBarOffersKestrelsOwnCheckBesideTheExternalOne)
{
    Start();
    Open(File("a.exf"));
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("ProcessingBar"));
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    const qsizetype check = actions.indexOf(Action("Check"));
    ASSERT_GE(check, 0);
    ASSERT_LT(check + 1, actions.size());
    EXPECT_EQ(actions[check + 1], Action("CheckEntry"));
    EXPECT_NE(actions[check]->iconText(), actions[check + 1]->iconText());
    actions[check + 1]->trigger();
    EXPECT_TRUE(window->errorList()->isVisibleTo(window.get()));
    EXPECT_TRUE(messages.errors.empty());

    // No CHEX in the tool folder: the external check says how to install it.
    Trigger("Check");
    ASSERT_EQ(messages.errors.size(), 1u);
    for (const char* said : { "not installed", "ZCHEX/rchex.sh", "Tool Folder", "Check Entry" })
        EXPECT_NE(messages.errors[0].find(said), std::string::npos) << said << "\n" << messages.errors[0];
}

} // namespace
