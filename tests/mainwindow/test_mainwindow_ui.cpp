// The main window's frame as a user meets it: bars and captions, keys, the
// editor's popup, the dialogs of the Tools menu, help, the first start, the
// state of the documents shown in tabs, title and status bar.
#include "mainwindow/mainwindowfixture.h"

#include "exfor/keywords/keywordedit.h"

#include "app/keywords/keyworddialog.h"

#include "app/ui/apppaths.h"
#include "app/mainwindow/editordialogs.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/core/records.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <set>

using namespace exfor;

namespace {

using MainWindow = testutil::MainWindowTest;

// Collects the icon text of each action on the bar in bar order, skipping separators and actions
// whose icon text is empty, so the result can be compared with a plain list of button captions.
QStringList IconTexts(const QToolBar* bar)
{
    QStringList out;
    for (const QAction* a : bar->actions())
        if (!a->isSeparator() && !a->iconText().isEmpty())
            out << a->iconText();
    return out;
}

// Lists the text of each non-separator action in menu order; an entry that opens a submenu appears
// under its own action's text.
QStringList Titles(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

// Matches a push button by its caption with mnemonic ampersands removed, so a button shown as
// "E&XIT" is found as "EXIT"; when none matches it records a non-fatal test failure and returns
// nullptr.
QPushButton* ButtonCalled(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Each keyword bar must carry its title, exactly its list of button captions in order, and a
// toggle action whose text equals that title.
TEST_F(MainWindow, BarsAndButtonsCarryTheirCaptions)
{
    Start();
    const QStringList titles = { "First Line of Keywords", "Second Line of Keywords", "Third Line of Sections" };
    const std::vector<QStringList> buttons = {
        { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE", "FACILITY", "INC-SOURCE", "DETECTOR", "SAMPLE", "METHOD", "ANALYSIS",
            "ERR-ANALYS", "REACTION", "CURRENT EDIT", "ENTRY Title" },
        { "DECAY-DATA", "HALF-LIFE", "PART-DET", "RAD-DET", "ADD-RES", "MONITOR", "MONIT-REF", "REL-REF", "COMMENT",
            "CRITIQUE", "CORRECTION", "FLAG", "HISTORY", "STATUS" },
        { "SUBENTRY001", "SUBENTRY001-wizard", "SUBENTRY", "SUBENTRY-wizard", "COMMON", "DATA", "Alteration Flag C",
            "Alteration Flag I", "Code A to HISTORY" },
    };
    // The toggle actions are named "Toolbar1" to "Toolbar3", so bar index i pairs with the action
    // numbered i + 1; for example bar 0 is switched by "Toolbar1".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->keywordBar(i)->windowTitle(), titles[i]);
        EXPECT_EQ(IconTexts(window->keywordBar(i)), buttons[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(Action(("Toolbar" + std::to_string(i + 1)).c_str())->text(), titles[i]);
    }
    // Kestrel's own check stands beside the external one.
    const QStringList processing = { "EXFOR file", "Wizard", "Dummy", "Sort", "Chart", "Order", "Check", "Check Entry", "Checker",
        "Spell Check", "Num.Check", "X4+ Viewer", "Browser", "Set", "Set" }; // the last two set the entry number and date
    EXPECT_EQ(IconTexts(window->findChild<QToolBar*>(QStringLiteral("ProcessingBar"))), processing);
    for (const char* bar : { "FileBar", "EditBar", "HelpBar", "ExitBar" })
        EXPECT_NE(window->findChild<QToolBar*>(QString::fromLatin1(bar)), nullptr) << bar;
    // The drop-down buttons offer their variants.
    EXPECT_EQ(Titles(Action("FlagC")->menu()),
        QStringList({ "Entry Row", "SUBENT001 Row", "Current SUBENT Row", "Selected SUBENT Rows", "All SUBENTRIES" }));
    EXPECT_EQ(Titles(Action("FlagI")->menu()), QStringList({ "Current SUBENT Row", "Selected SUBENT Row" }));
    EXPECT_EQ(Titles(Action("HistoryA")->menu()), QStringList({ "SUBENT001", "Current SUBENT", "Selected SUBENT", "All SUBENTRIES" }));
    // The FlagC button on the third keyword bar must open its menu on any click rather than run a
    // default variant, which InstantPopup gives.
    auto* flag = qobject_cast<QToolButton*>(window->keywordBar(2)->widgetForAction(window->findChild<QAction*>(QStringLiteral("Button_FlagC"))));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->popupMode(), QToolButton::InstantPopup);
    // Standard commands show icons.
    for (const char* name : { "New", "Open", "Save", "Close", "Print", "Exit", "Undo", "Redo", "Cut", "Copy", "Paste", "Find",
             "Replace", "ProgramHelp" })
        EXPECT_FALSE(Action(name)->icon().isNull()) << name;
    // The window must also carry an icon of its own, apart from the icons of the standard
    // commands.
    EXPECT_FALSE(window->windowIcon().isNull());
}

// Enabled states are only recomputed by UpdateCommands, so each check below comes after an
// explicit call.
TEST_F(MainWindow, CommandsFollowTheirEnablingRules)
{
    Start();
    QCheckBox* renumber = window->findChild<QCheckBox*>(QStringLiteral("RenumberChBx"));
    ASSERT_NE(renumber, nullptr);
    EXPECT_EQ(renumber->text(), "Renumber Subentries before Ordering");
    // With no document open, every document command and the renumber box must be off, and the box
    // must start unchecked.
    window->UpdateCommands();
    for (const char* name : { "CurrentEdit", "EntryTitle", "FlagC", "FlagI", "HistoryA", "Kw_TITLE" })
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(renumber->isEnabled());
    EXPECT_FALSE(renumber->isChecked());

    // "ENTRY Title" as its button shows it: only a document without an ENTRY record takes one.
    QWidget* entryTitle = window->keywordBar(0)->widgetForAction(window->findChild<QAction*>(QStringLiteral("Button_EntryTitle")));
    ASSERT_NE(entryTitle, nullptr);
    // The default contents of "with.exf" include an ENTRY record, so the ENTRY Title button must
    // be disabled while the other document commands turn on.
    Open(File("with.exf"));
    window->UpdateCommands();
    EXPECT_FALSE(entryTitle->isEnabled());
    for (const char* name : { "CurrentEdit", "FlagC", "FlagI", "HistoryA", "Kw_TITLE" })
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(renumber->isEnabled());
    // This text starts at a SUBENT record and has no ENTRY line, which is the one case where ENTRY
    // Title is offered.
    Open(File("without.exf", "SUBENT        12345001\r\nBIB\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n"));
    window->UpdateCommands();
    EXPECT_TRUE(entryTitle->isEnabled());
    // Going back to the first tab shows that the button follows the document in front and not any
    // open document; UpdateCommands must run again after the tab switch.
    window->tabs()->setCurrentIndex(0);
    window->UpdateCommands();
    EXPECT_FALSE(entryTitle->isEnabled());
}

TEST_F(MainWindow, KeysAreTheProgramsAndTheDesktopsWithoutClashes)
{
    Start();
    // The desktop's Ctrl+A selects all, and Redo is left without a key so that no standard key of
    // its own can clash with the program's keys below.
    EXPECT_EQ(Action("SelectAll")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_TRUE(Action("Redo")->shortcuts().isEmpty());
    EXPECT_EQ(Action("Open")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(Action("Merge")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Action("Copy")->shortcuts(), QList<QKeySequence>({ QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C) }));
    EXPECT_EQ(Action("Save")->shortcuts().front(), QKeySequence(Qt::Key_F2));
    // Every shortcut of every action in the window goes into a set by its text form; a failed
    // insert means a second action claims the same key.
    std::set<QString> seen;
    for (QAction* a : window->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            EXPECT_TRUE(seen.insert(k.toString()).second) << k.toString().toStdString() << " is given twice";
}

TEST_F(MainWindow, EditCommandsRefreshTheStructure)
{
    Start();
    Open(File("a.exf"));
    app::ScintillaDocument* doc = window->currentDocument();
    QsciScintilla* e = window->currentEditor();
    // Reads EndBibLine from the parsed structure of the document in front; it is 5 for the default
    // text and -1 once no ENDBIB record is found.
    const auto endBib = [&] { return window->workspace().currentDocument()->Subents.Items.at(0).EndBibLine; };
    ASSERT_EQ(endBib(), 5);
    // Deleting the text of ENDBIB keeps the line count: only the command's refresh sees it.
    e->setSelection(4, 0, 4, 6);
    Trigger("Delete");
    EXPECT_EQ(doc->line(5), "");
    EXPECT_EQ(endBib(), -1);
    // Undo and Redo must refresh the structure as well, so EndBibLine follows the text back to 5
    // and forward to -1 again.
    Trigger("Undo");
    EXPECT_EQ(endBib(), 5);
    Trigger("Redo");
    EXPECT_EQ(endBib(), -1);
    Trigger("Undo");
    e->setSelection(4, 0, 4, 6);
    // Cut both removes the record, so the structure loses ENDBIB, and puts the removed text on the
    // clipboard.
    Trigger("Cut");
    EXPECT_EQ(endBib(), -1);
    EXPECT_EQ(QApplication::clipboard()->text(), "ENDBIB");
}

TEST_F(MainWindow, PasteExpandsTheLinesItEndsAndTheKeysGoThroughIt)
{
    Start();
    Open(File("a.exf"));
    app::ScintillaDocument* doc = window->currentDocument();
    // One line without a line end: pasted as it is.
    doc->setCaret(4, 1);
    QApplication::clipboard()->setText(QStringLiteral("X\tY"));
    Trigger("Paste");
    EXPECT_EQ(doc->line(4), "X\tYTITLE      A title");
    window->currentEditor()->undo();
    // Lines ended by the paste get their tabs expanded, by menu or by key.
    for (const QKeySequence& key : { QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V) }) {
        doc->setCaret(4, 1);
        // The tab after "COMMENT" expands so that the text starts after an 11-character keyword
        // field: 7 letters plus 4 spaces, with "one" starting at column 12.
        QApplication::clipboard()->setText(QStringLiteral("COMMENT\tone\nCOMMENT\ttwo\n"));
        window->UpdateCommands();
        window->activateWindow();
        // Simulated keys reach the editor only once the window is active and the editor has focus,
        // so the test waits for both before sending them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->currentEditor()->setFocus();
        QTest::keySequence(window->currentEditor(), key);
        EXPECT_EQ(doc->line(4), "COMMENT    one") << key.toString().toStdString();
        EXPECT_EQ(doc->line(5), "COMMENT    two") << key.toString().toStdString();
        window->currentEditor()->undo();
        EXPECT_EQ(doc->line(4), "TITLE      A title"); // one undo step
    }
}

TEST_F(MainWindow, TheMiddleButtonPastesLikeEveryPaste)
{
    Start();
    Open(File("a.exf"));
    app::ScintillaDocument* doc = window->currentDocument();
    // The pasted text is placed in the X11-style selection clipboard, which is what a middle click
    // pastes from.
    QApplication::clipboard()->setText(QStringLiteral("COMMENT\tone\n"), QClipboard::Selection);
    if (QApplication::clipboard()->text(QClipboard::Selection).isEmpty())
        GTEST_SKIP() << "this platform keeps no selection clipboard";
    QsciScintilla* e = window->currentEditor();
    const long start = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 3L);
    const QPoint at(static_cast<int>(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start)),
        static_cast<int>(e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start)) + 2);
    QTest::mouseClick(e->viewport(), Qt::MiddleButton, Qt::NoModifier, at);
    EXPECT_EQ(doc->line(4), "COMMENT    one");
    EXPECT_EQ(doc->line(5), "TITLE      A title");
}

TEST_F(MainWindow, TypedCharactersOutsideTheCodePageAreNotSavedSilently)
{
    Start();
    const std::string a = File("a.exf");
    Open(a);
    app::ScintillaDocument* doc = window->currentDocument();
    // The TITLE line has 18 characters, so column 19 is its end, the place where both characters
    // are typed.
    doc->setCaret(4, 19);
    window->currentEditor()->insert(QString::fromUtf8("\xe2\x82\xac")); // the euro sign: Windows-1251 has one
    window->currentEditor()->insert(QString::fromUtf8("\xc3\xa9"));       // e acute: it has none
    // The queued answer No refuses the save, so the file on disk must still hold the unchanged
    // entry text.
    messages.answers = { Answer::No };
    Trigger("Save");
    ASSERT_EQ(messages.questions.size(), 1u);
    // The question must name the position of the character the code page lacks and quote that
    // character itself.
    EXPECT_NE(messages.questions[0].find("Line 4, column 19"), std::string::npos) << messages.questions[0];
    EXPECT_NE(messages.questions[0].find("\xc3\xa9"), std::string::npos);
    EXPECT_EQ(testutil::ReadText(a), testutil::kEntry);
    messages.answers = { Answer::Yes };
    // The answer Yes writes the file anyway, so the TITLE line now ends with the two typed
    // characters in the file's single-byte form.
    Trigger("Save");
    EXPECT_NE(testutil::ReadText(a).find("TITLE      A title?\x88\r\n"), std::string::npos);
}

TEST_F(MainWindow, FindAndReplaceOpenWithTheSelectionOrEmpty)
{
    Start();
    Open(File("a.exf"));
    QsciScintilla* e = window->currentEditor();
    for (const char* command : { "Find", "Replace" }) {
        e->setSelection(3, 11, 3, 16);
        WhenModal<app::FindDialog>([](app::FindDialog* d) {
            EXPECT_EQ(d->text(), "A tit");
            d->reject();
        });
        Trigger(command);
        // Moving the cursor clears the selection, and the dialog must then open empty rather than
        // with the text of the previous search.
        e->setCursorPosition(0, 0);
        WhenModal<app::FindDialog>([](app::FindDialog* d) {
            EXPECT_EQ(d->text(), ""); // not the last search
            d->reject();
        });
        Trigger(command);
    }
}

TEST_F(MainWindow, EditorPopupOffersEditInsertAndTheClipboard)
{
    Start();
    Open(File("a.exf"));
    QMenu* popup = window->editorMenu();
    EXPECT_EQ(Titles(popup), QStringList({ "EDIT...", "INSERT", "Case Format...", "Substitute", "Copy", "Cut", "Delete", "Paste" }));
    // Action 1 of the popup is INSERT, whose entries are groups that each open their own submenu;
    // the captions of all groups are merged before the keywords are looked up.
    QMenu* insert = popup->actions().at(1)->menu();
    ASSERT_NE(insert, nullptr);
    QStringList offered;
    for (QAction* group : insert->actions())
        offered += Titles(group->menu());
    for (const char* c : { "TITLE...", "REACTION...", "DECAY-DATA...", "SUBENTRY001", "SUBENTRY", "COMMON", "DATA..." })
        EXPECT_TRUE(offered.contains(QString::fromLatin1(c))) << c;
    // Action 3 is Substitute, and its submenu must hold exactly 12 entries.
    EXPECT_EQ(popup->actions().at(3)->menu()->actions().size(), 12);

    // "EDIT..." runs the edit command: on the ENTRY record there is nothing to edit.
    window->UpdateCommands();
    popup->actions().at(0)->trigger();
    EXPECT_EQ(messages.notices, std::vector<std::string> { exfor::kSelectPositionForEditing });
    // A double click in the BIB section edits the keyword there; elsewhere it only selects.
    bool opened = false;
    WhenModal<app::KeywordDialog>([&opened](app::KeywordDialog* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), "Title Edit");
        d->reject();
    });
    window->currentEditor()->setCursorPosition(3, 0);
    // The double-click signal is emitted directly, with the caret already placed on the TITLE
    // line; the handler must open the keyword dialog titled "Title Edit".
    emit window->currentEditor()->SCN_DOUBLECLICK(0, 3, 0);
    EXPECT_TRUE(opened);
    window->currentEditor()->setCursorPosition(5, 0);
    emit window->currentEditor()->SCN_DOUBLECLICK(0, 5, 0);
    EXPECT_EQ(messages.notices.size(), 1u);
}

TEST_F(MainWindow, CustomiseDefaultOkAndCancel)
{
    // The settings file hides the TITLE button and the second keyword bar before the window
    // starts.
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, "[Show Options]\nTitle=0\nToolbar2=0\n").ok);
    Start();
    EXPECT_FALSE(window->keywordButtons()[0]->isVisible());
    WhenModal<app::CustomiseDialog>([](app::CustomiseDialog* d) {
        auto* pages = d->findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->tabText(0), "Toolbars");
        EXPECT_EQ(pages->tabText(1), "Keyword Buttons");
        QStringList captions;
        for (QCheckBox* b : pages->widget(1)->findChildren<QCheckBox*>())
            captions << b->text();
        // The Keyword Buttons page has one check box per keyword button, kShowButtonCount in all.
        EXPECT_EQ(captions.size(), kShowButtonCount);
        for (const char* c : { "CURRENT EDTIT", "ENTRY Title", "MONITOR-REF", "SUBENTRY001-wizard", "Alteration Flag C" })
            EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
        // Default checks every box and OK applies them, so afterwards each keyword button and bar
        // must be shown again.
        d->findChild<QPushButton*>(QStringLiteral("DefaultBtn"))->click();
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Trigger("Customise");
    for (QAction* b : window->keywordButtons())
        EXPECT_TRUE(b->isVisible()) << b->iconText().toStdString(); // RAD-DET, CORRECTION and HISTORY too
    EXPECT_TRUE(window->keywordBar(1)->isVisibleTo(window.get()));
    EXPECT_TRUE(Action("Toolbar2")->isChecked());

    // With every box cleared and Cancel pressed, nothing may change: AUTHOR and the first bar stay
    // visible.
    WhenModal<app::CustomiseDialog>([](app::CustomiseDialog* d) {
        for (QCheckBox* b : d->findChildren<QCheckBox*>())
            b->setChecked(false);
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Trigger("Customise");
    EXPECT_TRUE(window->keywordButtons()[1]->isVisible()); // AUTHOR
    EXPECT_TRUE(window->keywordBar(0)->isVisibleTo(window.get()));
}

TEST_F(MainWindow, EditorOptionsApplyTheFontOnTheFontDialogsOk)
{
    Start();
    Open(File("a.exf"));
    Open(File("b.exf"));
    const QFont chosen(QStringLiteral("Liberation Mono"), 13);
    // The font dialog is modal inside the options dialog, so its handler is armed before FontBtn
    // is clicked.
    WhenModal<app::EditorOptionsDialog>([this, chosen](app::EditorOptionsDialog* d) {
        // The font dialog offers fixed-pitch fonts only; its OK changes every editor at once.
        WhenModal<QFontDialog>([this, chosen](QFontDialog* f) {
            EXPECT_TRUE(f->testOption(QFontDialog::MonospacedFonts));
            f->setCurrentFont(chosen);
            f->accept();
        });
        d->findChild<QPushButton*>(QStringLiteral("FontBtn"))->click();
        // The font must reach the editor of every tab as soon as the font dialog's OK is pressed,
        // before the options dialog closes.
        for (int i = 0; i < window->tabs()->count(); ++i)
            EXPECT_EQ(static_cast<QsciScintilla*>(window->tabs()->widget(i))->font().pointSize(), 13);
        // Cancelling the font dialog leaves the font.
        WhenModal<QFontDialog>([](QFontDialog* f) { f->reject(); });
        d->findChild<QPushButton*>(QStringLiteral("FontBtn"))->click();
        d->findChild<QLineEdit*>(QStringLiteral("LexforEdt"))->setText(QStringLiteral("/srv/lexfor"));
        // EXIT closes the options dialog; the chosen font and the Lexfor folder must then be in
        // the window's settings.
        ButtonCalled(d, QStringLiteral("EXIT"))->click();
    });
    Trigger("EditorOptions");
    EXPECT_EQ(window->settings().FontSize, 13);
    EXPECT_EQ(window->settings().FontName, "Liberation Mono");
    EXPECT_EQ(window->settings().LexforFolder, "/srv/lexfor");
    EXPECT_EQ(window->currentEditor()->font().pointSize(), 13);
}

TEST_F(MainWindow, FirstStartTakesMostOfTheScreenAndStoredSizesFitIt)
{
    Start();
    const QRect screen = window->screen()->availableGeometry();
    const QRect normal = window->normalGeometry();
    // A first start must size the window to four fifths of the available screen, within 2 pixels;
    // on a 1920-pixel-wide screen that is 1536.
    EXPECT_NEAR(normal.width(), screen.width() * 4 / 5, 2);
    EXPECT_NEAR(normal.height(), screen.height() * 4 / 5, 2);
    EXPECT_NEAR(normal.center().x(), screen.center().x(), 2);
    EXPECT_EQ(window->settings().LastCatalog, paths.HomeFolder); // never the program folder
    // Closing and destroying the window lets the next Start read the settings file again.
    window->close();
    window.reset();

    // The stored width is the largest int and the height is negative; on start the window must
    // clamp both, keeping its width within the screen and its height above zero.
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, "[Options]\nMain window maximized=0\nMain window width=2147483647\n"
                                                    "Main window height=-5\n").ok);
    Start();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_GT(window->height(), 0);
}

TEST_F(MainWindow, FilesNamedOrDroppedOpen)
{
    Start();
    const std::string a = File("a.exf");
    const std::string b = File("b.exf");
    // OpenFiles opens the named file in a new document, so the workspace holds exactly one.
    window->OpenFiles({ QString::fromStdString(a) });
    ASSERT_EQ(window->workspace().count(), 1);

    // A file dropped on the text opens; so does one dropped on the window.
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(QString::fromStdString(b)) });
    QWidget* viewport = window->currentEditor()->viewport();
    // The drag-enter event must be accepted, since a real drag only delivers the drop to a widget
    // that accepted the enter.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // processEvents lets any work queued by the drop run before the workspace is counted.
    QApplication::processEvents();
    ASSERT_EQ(window->workspace().count(), 2);
    EXPECT_EQ(window->workspace().document(1).File.FileName, b);
    EXPECT_EQ(window->currentDocument()->line(1), "ENTRY            12345   20120309"); // the text itself was not changed

    // Text dropped on the text is the editor's, not a file to open.
    QMimeData text;
    text.setText(QStringLiteral("COMMENT"));
    // This data holds only text and no URLs, so it must not be taken as a file: no new document
    // and no error.
    QDropEvent textDrop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->currentEditor()->viewport(), &textDrop);
    QApplication::processEvents();
    EXPECT_EQ(window->workspace().count(), 2);
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(MainWindow, TabsTitleAndStatusBarShowTheDocumentsState)
{
    Start();
    const std::string a = File("a.exf");
    Open(a);
    Open(File("b.exf"));
    // "[*]" is Qt's placeholder for the modified mark, which shows only while isWindowModified is
    // true.
    EXPECT_EQ(window->windowTitle(), "b.exf[*] - Kestrel");
    EXPECT_FALSE(window->isWindowModified());
    window->currentEditor()->insert(QStringLiteral("X"));
    EXPECT_TRUE(window->isWindowModified());
    // Only the changed document's tab gets the " *" suffix; the other tab keeps its plain name.
    EXPECT_EQ(window->tabs()->tabText(1), "b.exf *");
    EXPECT_EQ(window->tabs()->tabText(0), "a.exf");

    // Save all looks at every document, not only the one in front.
    window->tabs()->setCurrentIndex(0);
    window->UpdateCommands();
    EXPECT_FALSE(Action("Save")->isEnabled());
    EXPECT_TRUE(Action("SaveAll")->isEnabled());
    Trigger("SaveAll");
    EXPECT_EQ(window->tabs()->tabText(1), "b.exf");

    // A save says so; after Save as the status bar shows the new path.
    window->currentEditor()->insert(QStringLiteral("Y"));
    Trigger("Save");
    EXPECT_NE(window->statusPanel(4).indexOf(QStringLiteral("saved")), -1) << window->statusPanel(4).toStdString();
    EXPECT_TRUE(window->statusPanel(4).startsWith(QString::fromStdString(a)));
    const std::string renamed = (root / "files" / "renamed.exf").string();
    // The queued path answers the Save As file dialog, so the document is written under
    // renamed.exf.
    chooser.saves.push_back(renamed);
    Trigger("SaveAs");
    EXPECT_TRUE(window->statusPanel(4).startsWith(QString::fromStdString(renamed))) << window->statusPanel(4).toStdString();
    EXPECT_EQ(window->windowTitle(), "renamed.exf[*] - Kestrel");

    // Row never passes Total, also past the last line end.
    window->currentDocument()->setCaret(window->currentDocument()->lineCount() + 1, 1);
    window->UpdateStatus();
    EXPECT_EQ(window->statusPanel(1).mid(5), window->statusPanel(2).mid(7));

    // The context of the last caret move is kept for the next keyword insertion.
    window->currentDocument()->setCaret(4, 1);
    window->UpdateStatus();
    const CursorContextResult& c = window->workspace().currentDocument()->Context;
    EXPECT_TRUE(c.InBib);
    EXPECT_EQ(c.StatusText, "SUBENTRY 12345001  BIB section");
}

TEST_F(MainWindow, HelpAboutAndTheExforManual)
{
    Start();
    Trigger("ProgramHelp");
    ASSERT_NE(window->helpWindow(), nullptr);
    EXPECT_TRUE(window->helpWindow()->isVisible());
    EXPECT_EQ(window->helpWindow()->windowTitle(), "Kestrel Help");
    // Program help opens on index.html and can switch to another page such as files.html.
    EXPECT_EQ(window->helpWindow()->currentPage(), "index.html");
    EXPECT_TRUE(window->helpWindow()->showPage(QStringLiteral("files.html")));
    EXPECT_NE(app::AboutText().indexOf(QStringLiteral(KESTREL_VERSION)), -1);

    // Without its pages, "EXFOR help" says how to set them up.
    Trigger("ExforHelp");
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_NE(messages.notices[0].find("Editor Options"), std::string::npos);
    const auto lexfor = root / "lexfor";
    std::filesystem::create_directories(lexfor);
    ASSERT_TRUE(WriteFileAtomic((lexfor / "intro.html").string(), "<html><title>LEXFOR</title><body>Manual</body></html>").ok);
    // Once the folder holds intro.html, EXFOR help adds no further notice and shows a top-level
    // window titled "EXFOR help" on that page.
    window->settings().LexforFolder = lexfor.string();
    Trigger("ExforHelp");
    EXPECT_EQ(messages.notices.size(), 1u);
    QWidget* shown = nullptr;
    // The help window is found by its title among all visible top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "EXFOR help" && w->isVisible())
            shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(static_cast<app::HelpWindow*>(shown)->currentPage(), "intro.html");
}

TEST(DataFolder, InstalledBuiltOrConfigured)
{
    // DataFolderFor takes the program's folder and a configured folder and returns the data folder
    // with a trailing slash.
    testutil::TempDir temp("kestrel-data");
    namespace fs = std::filesystem;
    const fs::path root = temp.path();
    // Each candidate data folder is created with a d4acc1.db file in it.
    const auto make = [](const fs::path& folder) {
        fs::create_directories(folder);
        ASSERT_TRUE(WriteFileAtomic((folder / "d4acc1.db").string(), "x").ok);
    };
    make(root / "usr" / "share" / "kestrel");
    fs::create_directories(root / "usr" / "bin");
    // From an installed program in usr/bin the data folder is usr/share/kestrel under the same
    // prefix.
    EXPECT_EQ(app::DataFolderFor(QString::fromStdString((root / "usr" / "bin").string()), {}),
        QString::fromStdString((root / "usr" / "share" / "kestrel").string()) + "/");
    make(root / "build" / "share" / "kestrel");
    fs::create_directories(root / "build" / "src" / "app");
    // From a build tree, with the program three levels below the build root, the data folder is
    // share/kestrel in that root.
    EXPECT_EQ(app::DataFolderFor(QString::fromStdString((root / "build" / "src" / "app").string()), {}),
        QString::fromStdString((root / "build" / "share" / "kestrel").string()) + "/");
    fs::create_directories(root / "elsewhere" / "bin");
    // When the program's folder leads to no data folder, the configured folder is the one
    // returned.
    EXPECT_EQ(app::DataFolderFor(QString::fromStdString((root / "elsewhere" / "bin").string()),
                  QString::fromStdString((root / "usr" / "share" / "kestrel").string())),
        QString::fromStdString((root / "usr" / "share" / "kestrel").string()) + "/");
}

} // namespace
