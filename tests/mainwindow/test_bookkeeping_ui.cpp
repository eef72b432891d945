// The entry bookkeeping and New EXFOR File as a user reaches them.
#include "mainwindow/mainwindowfixture.h"

#include "app/creation/newexfdialog.h"
#include "app/mainwindow/bookkeepingdialogs.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/core/recount.h"
#include "exfor/mainwindow/bookkeeping.h"
#include "exfor/mainwindow/workspace.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace exfor;

namespace {

using Bookkeeping = testutil::MainWindowTest;

const char* kThree = "ENTRY            12345   20120309\r\n"
                     "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      T\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                     "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                     "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\n"
                     "SUBENT        12345003   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                     "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

// Takes a snapshot of every line, numbered from 1 as the document numbers them, so a test can
// check that a command or an undo left the text exactly as it was.
std::vector<std::string> Lines(const app::ScintillaDocument* doc)
{
    std::vector<std::string> out;
    for (int n = 1; n <= doc->lineCount(); ++n)
        out.emplace_back(doc->line(n));
    return out;
}

// Finds the submenu item whose text equals the caption exactly. When there is none it records a
// non-fatal test failure and returns nullptr.
QAction* MenuItem(QAction* owner, const QString& caption)
{
    for (QAction* a : owner->menu()->actions())
        if (a->text() == caption)
            return a;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

// Renaming the entry rewrites every record's number, as subentry 003's line shows with 54321003.
// Yes then saves the file as the new number plus ".exf" in the opened file's folder, and the tab
// and the box follow the new name.
TEST_F(Bookkeeping, EntryNumberSetSavesUnderTheNewNameOnYes)
{
    Start();
    Open(File("a.exf", kThree));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("EntryNumberEdt"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "12345");
    box->setText(QStringLiteral("54321"));
    // The answers are consumed by the questions in order, so this Yes answers the
    // save-under-new-name question.
    messages.answers = { Answer::Yes };
    Trigger("SetEntryNumber");
    EXPECT_EQ(messages.questions.back(), kSaveUnderNewName);
    const std::string renamed = (root / "files" / "54321.exf").string();
    EXPECT_EQ(window->workspace().document(0).File.FileName, renamed);
    EXPECT_EQ(window->tabs()->tabText(0), "54321.exf");
    EXPECT_NE(testutil::ReadText(renamed).find("SUBENT        54321003   20120309"), std::string::npos);
    EXPECT_EQ(box->text(), "54321");
}

// The date command takes the document's own entry number, whatever the box
// was left holding; the box follows the document; a box that holds no entry
// number is refused.
TEST_F(Bookkeeping, EntryDateTakesTheDocumentsNumberNotAStaleBox)
{
    Start();
    Open(File("a.exf", kThree));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("EntryNumberEdt"));
    auto* date = window->findChild<QDateEdit*>(QStringLiteral("EntryDateEdt"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(date, nullptr);
    app::ScintillaDocument* doc = window->currentDocument();
    box->setText(QStringLiteral("54321"));
    messages.answers = { Answer::No };
    Trigger("SetEntryNumber");
    EXPECT_EQ(doc->line(8), "SUBENT        54321002   20120309");
    // The undo must bring back 12345, because the date check below relies on the document still
    // holding that number while the box says 54321.
    window->currentEditor()->undo();
    ASSERT_EQ(doc->line(8), "SUBENT        12345002   20120309");
    // The date 2026-12-12 is written as 20261212 into the ENTRY record and every SUBENT record.
    date->setDate(QDate(2026, 12, 12));
    Trigger("SetEntryDate");
    EXPECT_EQ(doc->line(1), "ENTRY            12345   20261212");
    EXPECT_EQ(doc->line(8), "SUBENT        12345002   20261212");
    EXPECT_EQ(box->text(), "12345");

    const std::vector<std::string> before = Lines(doc);
    // "123" has only three digits, so it is refused with an error and no line changes.
    box->setText(QStringLiteral("123"));
    Trigger("SetEntryNumber");
    ASSERT_FALSE(messages.errors.empty());
    EXPECT_NE(messages.errors.back().find("is not an entry number"), std::string::npos);
    EXPECT_EQ(Lines(doc), before);
}

// On a file of two entries the flags and the A code go to the entry of the
// caret, and N3 to N5 of the flagged records stay.
TEST_F(Bookkeeping, FlagsWorkOnTheEntryOfTheCaret)
{
    Start();
    const std::string first = "ENTRY            12345   20120309   20130101       17\r\n"
                              "SUBENT        12345001   20120309   20130101       17\r\nBIB\r\nTITLE      T\r\nENDBIB\r\nNOCOMMON\r\n"
                              "ENDSUBENT\r\nENDENTRY\r\n";
    const std::string second = "ENTRY            23456   20150505   20160101\r\n"
                               "SUBENT        23456001   20150505   20160101        5\r\nBIB\r\nTITLE      T\r\nENDBIB\r\nNOCOMMON\r\n"
                               "ENDSUBENT\r\nENDENTRY\r\n";
    Open(File("two.exf", first + second));
    app::ScintillaDocument* doc = window->currentDocument();
    const std::vector<std::string> before = Lines(doc);
    doc->setCaret(12, 1);
    window->UpdateStatus();
    MenuItem(Action("FlagC"), QStringLiteral("All SUBENTRIES"))->trigger();
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(doc->line(n), before[static_cast<std::size_t>(n - 1)]) << n;
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    // The C goes to column 11 and today's date replaces the N2 date, while 20160101 stays. The
    // record is padded to 80 columns: 25 characters, plus 8 for the date, plus 11, plus 36 blanks.
    EXPECT_EQ(doc->line(9), "ENTRY     C      23456   " + today + "   20160101" + std::string(36, ' '));
    // The same layout applies here: 25 + 8 + 11 + 9 for the count 5, plus 27 blanks, makes 80.
    EXPECT_EQ(doc->line(10), "SUBENT    C   23456001   " + today + "   20160101        5" + std::string(27, ' '));
    MenuItem(Action("HistoryA"), QStringLiteral("SUBENT001"))->trigger();
    EXPECT_EQ(doc->line(13), "HISTORY    (" + today + "A)");
    EXPECT_EQ(doc->line(14), "ENDBIB");
    EXPECT_EQ(doc->line(3), "BIB");
    EXPECT_EQ(doc->line(4), "TITLE      T");
}

TEST_F(Bookkeeping, FlagCOnSelectedSubentries)
{
    Start();
    Open(File("a.exf", kThree));
    // The rows are numbered from 0, so checking rows 0 and 2 selects subentries 001 and 003. The
    // ENTRY record gets the flag as well.
    WhenModal<app::SubentrySelectionDialog>([](app::SubentrySelectionDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Select SUBENT Lines for Ateration  Flag");
        d->setChecked(0, true);
        d->setChecked(2, true);
        d->accept();
    });
    window->UpdateCommands();
    MenuItem(Action("FlagC"), QStringLiteral("Selected SUBENT Rows"))->trigger();
    app::ScintillaDocument* doc = window->currentDocument();
    EXPECT_EQ(doc->line(1)[10], 'C');
    EXPECT_EQ(doc->line(2)[10], 'C');
    EXPECT_EQ(doc->line(8).substr(0, 11), "SUBENT     "); // not checked
    EXPECT_EQ(doc->line(15)[10], 'C');
    // A single undo takes back all three flagged records.
    window->currentEditor()->undo(); // one step
    EXPECT_EQ(doc->line(2).substr(0, 11), "SUBENT     ");
    EXPECT_EQ(doc->line(1).substr(0, 11), "ENTRY      ");

    // Outside every subentry "Current SUBENT Row" says so and changes nothing.
    doc->setCaret(1, 1);
    window->UpdateStatus();
    MenuItem(Action("FlagI"), QStringLiteral("Current SUBENT Row"))->trigger();
    EXPECT_EQ(messages.notices.back(), kSelectSubentry);
    // The undo above already returned the document to its unmodified state, so this shows that the
    // refused command added no edit.
    EXPECT_FALSE(doc->isModified());
}

TEST_F(Bookkeeping, EntryTitleAndHistoryCode)
{
    Start();
    // This file has no ENTRY record. The dialog proposes 12345, taken from SUBENT 12345001.
    Open(File("bare.exf", "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      T\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\nENDENTRY\r\n"));
    WhenModal<app::AddEntryDialog>([](app::AddEntryDialog* d) {
        EXPECT_EQ(d->number(), "12345");
        d->findChild<QCheckBox*>(QStringLiteral("FlagChBx"))->setChecked(true);
        d->accept();
    });
    Trigger("EntryTitle");
    app::ScintillaDocument* doc = window->currentDocument();
    EXPECT_EQ(doc->line(1).substr(0, 22), "ENTRY     C      12345");
    // The file had 7 lines and only the ENTRY record is added, so no second ENDENTRY appears.
    EXPECT_EQ(doc->lineCount(), 8); // ENDENTRY was there already
    EXPECT_EQ(window->entryNumber(), "12345");
    window->UpdateCommands();
    // Once an ENTRY record exists, the command is disabled.
    EXPECT_FALSE(Action("EntryTitle")->isEnabled());

    MenuItem(Action("HistoryA"), QStringLiteral("SUBENT001"))->trigger();
    EXPECT_EQ(doc->line(5).substr(0, 12), "HISTORY    (");
    EXPECT_EQ(doc->line(5).substr(20, 3), "A)");
}

TEST_F(Bookkeeping, NewExforFileCreatesAndOpensThePattern)
{
    Start();
    // The Create button stays disabled until an entry number is typed. The lowercase "a1234"
    // becomes A1234 in the file name and in the SUBENT records.
    WhenModal<app::TExfNewDlg>([this](app::TExfNewDlg* d) {
        auto* create = d->findChild<QPushButton*>(QStringLiteral("OkBtn"));
        EXPECT_FALSE(create->isEnabled());
        d->findChild<QLineEdit*>(QStringLiteral("EntrEdt"))->setText(QStringLiteral("a1234"));
        EXPECT_TRUE(create->isEnabled());
        d->findChild<QSpinBox*>(QStringLiteral("SubQntEdt"))->setValue(3);
        // Unchecking an obligatory keyword is warned about and leaves it out.
        d->findChild<QCheckBox*>(QStringLiteral("Kw_AUTHOR"))->setChecked(false);
        EXPECT_EQ(messages.warnings, std::vector<std::string> { kObligatory });
        create->click();
    });
    Trigger("NewPattern");
    ASSERT_EQ(window->workspace().count(), 1);
    // The pattern file is written in the home folder, not in the folder of opened files.
    const std::string path = (root / "home" / "A1234.exf").string();
    EXPECT_EQ(window->workspace().document(0).File.FileName, path);
    EXPECT_EQ(window->workspace().document(0).File.Kind, DocumentKind::FromPattern);
    const SubentList& list = window->workspace().document(0).Subents;
    ASSERT_EQ(list.size(), 3);
    for (const TSubent& s : list.Items)
        EXPECT_EQ(CheckSubentry(s).Number, 0);
    const std::string text = testutil::ReadText(path);
    EXPECT_EQ(text.find("AUTHOR"), std::string::npos);
    EXPECT_NE(text.find("SUBENT        A1234003"), std::string::npos);
}

// "Update Counts" in the Processing menu fills every count in one undo step;
// saving a document whose counts differ offers it.
TEST_F(Bookkeeping, UpdateCountsAndTheOfferOnSaving)
{
    Start();
    const std::string path = File("a.exf", kThree);
    Open(path);
    app::ScintillaDocument* doc = window->currentDocument();
    const std::vector<std::string> before = Lines(doc);
    bool inMenu = false;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Processing"))
            inMenu = menu->menu()->actions().contains(Action("UpdateCounts"));
    EXPECT_TRUE(inMenu);
    Trigger("UpdateCounts");
    EXPECT_EQ(messages.notices.back(), CountsUpdatedText(10));
    // The counts of subentry 001 follow from its lines. BIB holds one keyword on one line. Its
    // ENDSUBENT counts four records: BIB, TITLE, ENDBIB and NOCOMMON.
    EXPECT_EQ(doc->line(3), "BIB                  1          1");
    EXPECT_EQ(doc->line(5), "ENDBIB               1");
    EXPECT_EQ(doc->line(7), "ENDSUBENT            4");
    // Subentry 002 also has NODATA, so it has five records. ENDENTRY counts the three subentries.
    EXPECT_EQ(doc->line(14), "ENDSUBENT            5");
    EXPECT_EQ(doc->line(22), "ENDENTRY             3");
    // A single undo takes back every count that was filled in.
    window->currentEditor()->undo();
    EXPECT_EQ(Lines(doc), before);
    Trigger("UpdateCounts");
    // The second run finds every count already right and changes nothing.
    Trigger("UpdateCounts");
    EXPECT_EQ(messages.notices.back(), kCountsRight);

    // Counts that are right (or still blank) are saved without a question.
    Trigger("Save");
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_NE(testutil::ReadText(path).find("ENDENTRY             3"), std::string::npos);
    // A keyword added makes them wrong: saving offers the update; Yes writes the counts with the edit.
    {
        EditTransaction t(*doc);
        doc->insertLine(5, "COMMENT    Added");
    }
    messages.answers = { Answer::Yes };
    Trigger("Save");
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions.back(), kUpdateCountsQuestion);
    const std::string saved = testutil::ReadText(path);
    // With the added COMMENT, BIB goes from 1 to 2 keywords and lines, ENDBIB to 2, and ENDSUBENT
    // from 4 to 5.
    EXPECT_NE(saved.find("BIB                  2          2\r\nTITLE      T\r\nCOMMENT    Added\r\nENDBIB               2\r\n"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find("ENDSUBENT            5"), std::string::npos);
    // Saving with the updated counts leaves the document unmodified.
    EXPECT_FALSE(doc->isModified());
    // No saves the text as it is.
    {
        EditTransaction t(*doc);
        doc->insertLine(5, "COMMENT    Second");
    }
    // Answering No saves the old "2 2" counts, even though the BIB now holds three lines.
    messages.answers = { Answer::No };
    Trigger("Save");
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_NE(testutil::ReadText(path).find("BIB                  2          2\r\nTITLE      T\r\nCOMMENT    Second\r\n"),
        std::string::npos);
}

// "EXFOR file..." with the number of an open document that holds changes
// asks before those changes go; No keeps them and writes nothing.
TEST_F(Bookkeeping, NewExforFileAsksBeforeReplacingAModifiedDocument)
{
    Start();
    // Each call runs the New EXFOR File dialog with the same number, A1234, so every call after
    // the first names the file that is already open.
    auto create = [this] {
        WhenModal<app::TExfNewDlg>([](app::TExfNewDlg* d) {
            d->findChild<QLineEdit*>(QStringLiteral("EntrEdt"))->setText(QStringLiteral("A1234"));
            d->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        Trigger("NewPattern");
    };
    create();
    ASSERT_EQ(window->workspace().count(), 1);
    app::ScintillaDocument* doc = window->currentDocument();
    {
        EditTransaction t(*doc);
        // This unsaved edit to the pattern's TITLE line is what the next creation has to ask
        // about.
        doc->replaceLine(4, "TITLE      Typed and not saved");
    }
    const std::string path = (root / "home" / "A1234.exf").string();
    const std::string onDisk = testutil::ReadText(path);
    // No keeps the tab with its edit and leaves the file on disk untouched.
    messages.answers = { Answer::No };
    create();
    EXPECT_EQ(messages.questions.back(), OpenWithChangesText(path));
    ASSERT_EQ(window->workspace().count(), 1);
    EXPECT_EQ(window->currentDocument()->line(4), "TITLE      Typed and not saved");
    EXPECT_EQ(testutil::ReadText(path), onDisk);
    // Yes, then Yes to rewriting the file: the new pattern replaces the tab.
    messages.answers = { Answer::Yes, Answer::Yes };
    create();
    EXPECT_EQ(messages.questions.back(), kRewriteExisting);
    ASSERT_EQ(window->workspace().count(), 1);
    EXPECT_EQ(window->currentDocument()->line(4), "TITLE      ");
}

} // namespace
