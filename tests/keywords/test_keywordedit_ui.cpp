// "CURRENT EDIT" as a compiler reaches it: the keyword under the caret opens
// in its own dialog filled from the text, OK replaces its block in one undo
// step, Cancel leaves the text alone; tables open their editors.
#include "mainwindow/mainwindowfixture.h"

#include "app/datatables/datatabledialogs.h"
#include "app/keywords/bibliographydialogs.h"
#include "app/keywords/keyworddialog.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/keywords/decaydialogs.h"
#include "app/reactions/detectordialogs.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/keywords/keywordedit.h"

#include <Qsci/qsciscintilla.h>

#include <QGroupBox>
#include <QPushButton>

namespace {

const char* kTwo = "ENTRY            12345   20120309\r\n"
                   "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      A title\r\nINSTITUTE  (1USABNL)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nENDSUBENT\r\n"
                   "SUBENT        12345002   20120309\r\nBIB\r\nREACTION  1(26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

class KeywordEditUi : public testutil::MainWindowTest {
protected:
    // line counted from 1, as the status bar shows it
    void OpenAt(int line)
    {
        Start();
        Open(File("a.exf", kTwo));
        window->currentEditor()->setCursorPosition(line - 1, 0);
        QApplication::processEvents();
    }
    QString Text() const { return window->currentEditor()->text(); }
    std::string Line(int n) const { return std::string(window->currentDocument()->line(n)); }
    static void Click(QWidget* parent, const char* name)
    {
        auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

TEST_F(KeywordEditUi, TitleOpensFilledAndOkReplacesItsBlockInOneStep)
{
    OpenAt(4);
    const QString before = Text();
    WhenModal<app::TTtlDlg>([](app::TTtlDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Title Edit");
        EXPECT_FALSE(d->findChild<QGroupBox*>(QStringLiteral("RgGrp"))->isVisibleTo(d)); // no placement in edit mode
        app::TTtlFr* title = d->frame()->titleFrame();
        EXPECT_EQ(title->lines(), std::vector<std::string> { "A title" });
        title->setLines({ "Neutron capture", "cross sections" });
        Click(d, "OKBtn");
    });
    Trigger("CurrentEdit");
    // Free text is laid out again: the two lines fit one record.
    EXPECT_EQ(Line(4), "TITLE      Neutron capture cross sections");
    EXPECT_EQ(Line(5), "INSTITUTE  (1USABNL)");
    EXPECT_TRUE(messages.questions.empty());
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(KeywordEditUi, CancelLeavesTheTextAndAsksNothing)
{
    OpenAt(5);
    const QString before = Text();
    WhenModal<app::TCodDlg>([](app::TCodDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Institute edit");
        EXPECT_EQ(d->findChild<app::TTtlFr*>()->lines(), std::vector<std::string> { "(1USABNL)" });
        Click(d, "CnclBtn");
    });
    Trigger("CurrentEdit");
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_FALSE(window->currentEditor()->isModified());
}

// The pointer of column 11 comes back with the text and stays in its column.
TEST_F(KeywordEditUi, ReactionKeepsItsPointer)
{
    OpenAt(11);
    const QString before = Text();
    WhenModal<app::TRctDlg>([](app::TRctDlg* d) {
        EXPECT_EQ(d->windowTitle(), "REACTION Edit");
        EXPECT_EQ(d->frame()->lines(), std::vector<std::string> { "1(26-FE-56(N,G)26-FE-57,,SIG)" });
        Click(d, "OKBtn");
    });
    Trigger("CurrentEdit");
    EXPECT_EQ(Line(11), "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)");
    EXPECT_EQ(Text(), before);
}

TEST_F(KeywordEditUi, PlacesWithoutADialogSaySo)
{
    OpenAt(6); // ENDBIB
    Trigger("CurrentEdit");
    OpenAt(1); // ENTRY
    Trigger("CurrentEdit");
    EXPECT_EQ(messages.notices, (std::vector<std::string> { exfor::kEditNotProvided, exfor::kSelectPositionForEditing }));
}

TEST_F(KeywordEditUi, ANoCommonRecordOpensTheCommonEditor)
{
    OpenAt(13);
    const QString before = Text();
    WhenModal<app::TCmnDlg>([](app::TCmnDlg* d) {
        EXPECT_FALSE(d->findChild<QGroupBox*>(QStringLiteral("RgGrp"))->isVisibleTo(d));
        d->reject();
    });
    Trigger("CurrentEdit");
    EXPECT_EQ(Text(), before);
}

// The nuclide keywords reopen in their own dialogs; OK with nothing changed
// gives the block back as it was.
TEST_F(KeywordEditUi, DecayAndDetectorKeywordsReopenInTheirDialogs)
{
    Start();
    Open(File("d.exf", "SUBENT        12345002   20120309\r\nBIB                  2          2\r\n"
                       "DECAY-DATA (26-FE-59,44.5D,DG,1099.2,0.565)\r\nRAD-DET    (26-FE-59,DG)\r\nENDBIB               2\r\n"
                       "NOCOMMON             0          0\r\nNODATA               0          0\r\nENDSUBENT            5\r\n"));
    const QString before = Text();
    window->currentEditor()->setCursorPosition(2, 0);
    WhenModal<app::TDecDlg>([](app::TDecDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Decay Data Description");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(26-FE-59,44.5D,DG,1099.2,0.565)" });
        Click(d, "OKBtn");
    });
    Trigger("CurrentEdit");
    window->currentEditor()->setCursorPosition(3, 0);
    WhenModal<app::TRdDetDlg>([](app::TRdDetDlg* d) {
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(26-FE-59,DG)" });
        Click(d, "OKBtn");
    });
    Trigger("CurrentEdit");
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(messages.errors.empty());
}

} // namespace
