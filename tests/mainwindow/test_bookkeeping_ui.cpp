// The entry bookkeeping and New EXFOR File as a user reaches them.
#include "mainwindow/mainwindowfixture.h"

#include "app/creation/newexfdialog.h"
#include "app/mainwindow/bookkeepingdialogs.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/mainwindow/bookkeeping.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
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

QAction* MenuItem(QAction* owner, const QString& caption)
{
    for (QAction* a : owner->menu()->actions())
        if (a->text() == caption)
            return a;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

TEST_F(Bookkeeping, EntryNumberSetSavesUnderTheNewNameOnYes)
{
    Start();
    Open(File("a.exf", kThree));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("EntryNumberEdt"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "12345");
    box->setText(QStringLiteral("54321"));
    messages.answers = { Answer::Yes };
    Trigger("SetEntryNumber");
    EXPECT_EQ(messages.questions.back(), kSaveUnderNewName);
    const std::string renamed = (root / "files" / "54321.exf").string();
    EXPECT_EQ(window->workspace().document(0).File.FileName, renamed);
    EXPECT_EQ(window->tabs()->tabText(0), "54321.exf");
    EXPECT_NE(testutil::ReadText(renamed).find("SUBENT        54321003   20120309"), std::string::npos);
    EXPECT_EQ(box->text(), "54321");
}

TEST_F(Bookkeeping, FlagCOnSelectedSubentries)
{
    Start();
    Open(File("a.exf", kThree));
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
    window->currentEditor()->undo(); // one step
    EXPECT_EQ(doc->line(2).substr(0, 11), "SUBENT     ");
    EXPECT_EQ(doc->line(1).substr(0, 11), "ENTRY      ");

    // Outside every subentry "Current SUBENT Row" says so and changes nothing.
    doc->setCaret(1, 1);
    window->UpdateStatus();
    MenuItem(Action("FlagI"), QStringLiteral("Current SUBENT Row"))->trigger();
    EXPECT_EQ(messages.notices.back(), kSelectSubentry);
    EXPECT_FALSE(doc->isModified());
}

TEST_F(Bookkeeping, EntryTitleAndHistoryCode)
{
    Start();
    Open(File("bare.exf", "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      T\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\nENDENTRY\r\n"));
    WhenModal<app::AddEntryDialog>([](app::AddEntryDialog* d) {
        EXPECT_EQ(d->number(), "12345");
        d->findChild<QCheckBox*>(QStringLiteral("FlagChBx"))->setChecked(true);
        d->accept();
    });
    Trigger("EntryTitle");
    app::ScintillaDocument* doc = window->currentDocument();
    EXPECT_EQ(doc->line(1).substr(0, 22), "ENTRY     C      12345");
    EXPECT_EQ(doc->lineCount(), 8); // ENDENTRY was there already
    EXPECT_EQ(window->entryNumber(), "12345");
    window->UpdateCommands();
    EXPECT_FALSE(Action("EntryTitle")->isEnabled());

    MenuItem(Action("HistoryA"), QStringLiteral("SUBENT001"))->trigger();
    EXPECT_EQ(doc->line(5).substr(0, 12), "HISTORY    (");
    EXPECT_EQ(doc->line(5).substr(20, 3), "A)");
}

TEST_F(Bookkeeping, NewExforFileCreatesAndOpensThePattern)
{
    Start();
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

} // namespace
