// The keyword dialogs as a user reaches them: the command opens the dialog
// with its placement, the frames collect the text, OK puts it into the file in
// one undo step, and the closing rules keep text from being lost.
#include "mainwindow/mainwindowfixture.h"

#include "app/keywords/bibliographydialogs.h"
#include "app/keywords/codedframe.h"
#include "app/keywords/keyworddialog.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/keywords/codedframe.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTextBlock>

using namespace exfor;

namespace {

// The sample entry as saved on disk, with CR LF ends; once opened, the editor rows counted from 0
// are ENTRY, SUBENT 001, BIB, TITLE, ENDBIB, NOCOMMON, ENDSUBENT, then SUBENT 002 at 7 with BIB at
// 8, REACTION at 9, ENDBIB at 10, NOCOMMON at 11, NODATA at 12, ENDSUBENT at 13 and ENDENTRY at
// 14.
const char* kTwo = "ENTRY            12345   20120309\r\n"
                   "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                   "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

class KeywordDialogs : public testutil::MainWindowTest {
protected:
    // Starts the window, opens the sample and puts the caret at the start of a row counted from 0;
    // processEvents then runs the pending events, so whatever follows the caret move has done so
    // before a command is triggered.
    void OpenAt(int line)
    {
        Start();
        Open(File("a.exf", kTwo));
        window->currentEditor()->setCursorPosition(line, 0);
        QApplication::processEvents();
    }
    // The editor holds LF line ends; saving writes CR LF.
    QString Text() const { return window->currentEditor()->text(); }
    // Finds a child by its object name; a missing widget fails the test with that name, and null
    // is returned.
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QAbstractButton::click does nothing on a disabled button, so the enabled check turns a
    // silently ignored click into a reported failure; a missing button is reported by Child and
    // then skipped.
    static void Click(QWidget* parent, const char* name)
    {
        if (auto* b = Child<QPushButton>(parent, name)) {
            EXPECT_TRUE(b->isEnabled()) << name;
            b->click();
        }
    }
};

// The handler is set up with WhenModal before Trigger opens the dialog; it drives the modal dialog
// and closes it, and the file text is checked after Trigger returns.
TEST_F(KeywordDialogs, CodedDialogComposesCodesAndInsertsAtTheCaretInOneStep)
{
    OpenAt(4); // the ENDBIB of subentry 1: keyword text may go here
    const QString before = Text();
    WhenModal<app::TCodDlg>([](app::TCodDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Laboratory, institute or university input");
        EXPECT_EQ(d->frame()->textFrame()->label(), "INSTITUTE");
        EXPECT_TRUE(Child<QRadioButton>(d, "CrBtn")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(d, "Sb1Btn")->isEnabled());
        EXPECT_TRUE(Child<QLabel>(d, "CrLbl")->isVisibleTo(d));
        QComboBox* box = d->frame()->box();
        EXPECT_EQ(box->count(), 12);
        EXPECT_FALSE(Child<QPushButton>(d, "NewBtn")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(d, "ErrAddBtn")->isVisibleTo(d));

        // A code typed in lowercase is added as its own record and comes back upper-cased; after
        // NewBtn the box is empty, so AddBtn has nothing to add and is disabled.
        box->setEditText(QStringLiteral("1usabnl"));
        Click(d, "NewBtn");
        EXPECT_EQ(box->currentText(), "");
        EXPECT_FALSE(Child<QPushButton>(d, "AddBtn")->isEnabled());
        // MatchStartsWith finds the list entry that begins with the code; AddBtn then puts that
        // code into the same record, giving one parenthesis that holds both codes.
        box->setCurrentIndex(box->findText(QStringLiteral("1USAORL"), Qt::MatchStartsWith));
        Click(d, "AddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(1USABNL,1USAORL)" });
        Click(d, "OKBtn");
    });
    Trigger("Kw_INSTITUTE");
    // The keyword goes between TITLE and ENDBIB of subentry 1, with its name padded out to column
    // 11.
    EXPECT_TRUE(Text().contains(QStringLiteral("TITLE      A title\nINSTITUTE  (1USABNL,1USAORL)\nENDBIB\n")))
        << Text().toStdString();
    EXPECT_TRUE(messages.errors.empty());
    // A single undo restores the whole insertion, so the dialog's text went in as one undo step.
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(KeywordDialogs, UnknownCodesDuplicatesAndEmptyOk)
{
    OpenAt(4);
    const QString before = Text();
    WhenModal<app::TCodDlg>([this](app::TCodDlg* d) {
        QComboBox* box = d->frame()->box();
        box->setEditText(QStringLiteral("NOSUCH"));
        Click(d, "NewBtn");
        // An unknown code is refused with kCodeDoesNotExist, and nothing is collected.
        EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeDoesNotExist });
        EXPECT_TRUE(d->lines().empty());
        Click(d, "OKBtn"); // nothing collected: the dialog stays
        EXPECT_EQ(messages.errors.back(), "Code is not defined");
        EXPECT_TRUE(d->isVisible());

        // The answers are used in order: No to the duplicate question raised by the second TOF,
        // then No and Yes to the two close questions; the first TOF asks nothing and uses no
        // answer.
        messages.answers = { Answer::No, Answer::No, Answer::Yes };
        box->setEditText(QStringLiteral("TOF"));
        Click(d, "NewBtn");
        // The text after the code in a list entry is not part of the code, so this counts as TOF
        // again and raises the duplicate question.
        box->setEditText(QStringLiteral("TOF - Time-of-flight"));
        Click(d, "NewBtn"); // No to the duplicate
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(TOF)" });
        Click(d, "CnclBtn"); // No to closing: still open
        EXPECT_TRUE(d->isVisible());
        Click(d, "CnclBtn");
    });
    Trigger("Kw_METHOD");
    // Exactly three questions were asked, in the order the answers were spent, and Cancel left the
    // file as it was.
    EXPECT_EQ(messages.questions, (std::vector<std::string> { kCodeAlreadyEntered, app::kCloseWithoutAdding, app::kCloseWithoutAdding }));
    EXPECT_EQ(Text(), before);
}

// One row of the placement table: the command, the caret row counted from 0, the radio button
// expected to be checked, and whether CrBtn is enabled.
struct PlacementCase {
    const char* command;
    int line;
    const char* checked;
    bool cursorEnabled;
};

// Reuses the dialog fixture, so each row starts from a freshly opened sample.
class KeywordDialogPlacement : public KeywordDialogs, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(KeywordDialogPlacement, FollowsTheCaret)
{
    const PlacementCase& c = GetParam();
    OpenAt(c.line);
    // Rejecting right after the checks leaves the text unchanged, so each row tests placement
    // alone; EndBtn is enabled in every row.
    WhenModal<app::KeywordDialog>([&c](app::KeywordDialog* d) {
        EXPECT_TRUE(Child<QRadioButton>(d, c.checked)->isChecked()) << c.command << " at " << c.line;
        EXPECT_EQ(Child<QRadioButton>(d, "CrBtn")->isEnabled(), c.cursorEnabled) << c.command << " at " << c.line;
        EXPECT_TRUE(Child<QRadioButton>(d, "EndBtn")->isEnabled());
        d->reject();
    });
    Trigger(c.command);
}

// The same caret gives different placements per keyword: on the TITLE at row 3, INSTITUTE checks
// CrBtn while RESULT falls back to Sb1Btn with CrBtn disabled, and on ENDBIB of subentry 2 it is
// the other way round; COMMENT leaves CrBtn disabled in both of its rows.
INSTANTIATE_TEST_SUITE_P(Cases, KeywordDialogPlacement, ::testing::Values(
    PlacementCase { "Kw_INSTITUTE", 3, "CrBtn", true },
    PlacementCase { "Kw_INSTITUTE", 10, "Sb1Btn", false },
    PlacementCase { "Kw_RESULT", 10, "CrBtn", true },
    PlacementCase { "Kw_RESULT", 3, "Sb1Btn", false },
    PlacementCase { "Kw_COMMENT", 12, "CrSbBtn", false },
    PlacementCase { "Kw_COMMENT", 0, "Sb1Btn", false }));

TEST_F(KeywordDialogs, FreeTextGoesIntoTheCurrentSubentry)
{
    OpenAt(11); // NOCOMMON of subentry 2: Current SUBENTRY
    // OK with an empty memo reports an error and keeps the dialog open, so only the second OK
    // inserts.
    WhenModal<app::TTitlDlg>([this](app::TTitlDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Comments on Data Quality");
        EXPECT_EQ(d->frame()->label(), "CRITIQUE :");
        EXPECT_TRUE(Child<QRadioButton>(d, "CrSbBtn")->isChecked());
        Click(d, "OKBtn");
        EXPECT_EQ(messages.errors, std::vector<std::string> { "Information is not defined" });
        d->frame()->memo()->setPlainText(QStringLiteral("Data   are   good."));
        Click(d, "CmprBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "Data are good." });
        Click(d, "OKBtn");
    });
    Trigger("Kw_CRITIQUE");
    // Although the caret was on NOCOMMON, the text lands at the end of subentry 2's BIB section,
    // after the REACTION and before ENDBIB.
    EXPECT_TRUE(Text().contains(QStringLiteral("(26-FE-56(N,G)26-FE-57,,SIG)\nCRITIQUE   Data are good.\nENDBIB\nNOCOMMON\nNODATA")))
        << Text().toStdString();
}

// ClrBtn and CmprBtn are enabled only while the memo holds text; they follow it both when text is
// set and when Clear empties it.
TEST_F(KeywordDialogs, TextFrameButtonsFollowTheLines)
{
    OpenAt(4);
    WhenModal<app::TTitlDlg>([](app::TTitlDlg* d) {
        QPushButton* clear = Child<QPushButton>(d, "ClrBtn");
        QPushButton* compress = Child<QPushButton>(d, "CmprBtn");
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_FALSE(compress->isEnabled());
        d->frame()->memo()->setPlainText(QStringLiteral("one\ntwo"));
        EXPECT_TRUE(clear->isEnabled());
        EXPECT_TRUE(compress->isEnabled());
        clear->click();
        EXPECT_TRUE(d->lines().empty());
        EXPECT_FALSE(compress->isEnabled());
        d->reject(); // nothing to lose: no question
    });
    Trigger("Kw_COMMENT");
}

// Selects from (line, column) to (line, column) of the memo.
void Select(QPlainTextEdit* memo, int fromLine, int fromColumn, int toLine, int toColumn)
{
    // A position is the block's start plus the column, so a column past its line's end would run
    // into the next line; the first setPosition sets the anchor, so a from point after the to
    // point gives a backwards selection.
    QTextDocument* d = memo->document();
    QTextCursor c(d);
    c.setPosition(d->findBlockByNumber(fromLine).position() + fromColumn);
    c.setPosition(d->findBlockByNumber(toLine).position() + toColumn, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
}

TEST_F(KeywordDialogs, CancelAtTheInputModeQuestionGoesBackToTheDialogWithItsText)
{
    OpenAt(9); // the REACTION of subentry 2: the keyword is there already
    const std::vector<std::string> typed { "(26-FE-56(N,P)25-MN-56,,SIG)" };
    WhenModal<app::TRctDlg>([this, &typed](app::TRctDlg* d) {
        d->frame()->setLines(typed);
        // After this Cancel the dialog must still hold exactly what was typed, so choosing Cancel
        // loses nothing.
        messages.choices = { -1 }; // Cancel
        Click(d, "OKBtn");
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(d->lines(), typed);
        messages.choices = { 1 }; // Add Information
        Click(d, "OKBtn");
        EXPECT_FALSE(d->isVisible());
    });
    Trigger("Kw_REACTION");
    // The Input Mode question was shown once for each OK, and Add Information put the new reaction
    // as a continuation record under the existing one.
    ASSERT_EQ(messages.choicesShown.size(), 2u);
    EXPECT_EQ(messages.choicesShown[0].caption, "Input Mode");
    EXPECT_EQ(messages.choicesShown[0].message, "This SUBENTRY already contains REACTION");
    EXPECT_TRUE(Text().contains(QStringLiteral(
        "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n           (26-FE-56(N,P)25-MN-56,,SIG)\nENDBIB\n")))
        << Text().toStdString();

    // No to replacing the TITLE goes back too; Yes then replaces it.
    window->currentEditor()->setCursorPosition(3, 0);
    QApplication::processEvents();
    // The caret moves without reopening the file, so the added reaction is still there; row 3 is
    // still the TITLE because the addition lay in subentry 2.
    WhenModal<app::TTtlDlg>([this](app::TTtlDlg* d) {
        d->frame()->titleFrame()->setLines({ "New title" });
        messages.answers = { Answer::No };
        Click(d, "OKBtn");
        ASSERT_TRUE(d->isVisible());
        messages.answers = { Answer::Yes };
        Click(d, "OKBtn");
    });
    Trigger("Kw_TITLE");
    // kTitleExists was asked on both OKs: the No kept the dialog open, and the Yes let the new
    // title replace the old one right after BIB.
    EXPECT_EQ(messages.questions, (std::vector<std::string> { kTitleExists, kTitleExists }));
    EXPECT_TRUE(Text().contains(QStringLiteral("BIB\nTITLE      New title\nENDBIB\n"))) << Text().toStdString();
}

TEST_F(KeywordDialogs, CharactersTheFileCannotHoldAreRefusedAsTheyAreTyped)
{
    OpenAt(4);
    // The expected error is kCannotBeWritten followed by each refused character once, separated by
    // blanks, in the order typed.
    const std::string refused = std::string(kCannotBeWritten) + "\xCE\xB1 \xE2\x89\xA4 \xC3\xA9";
    WhenModal<app::TTtlDlg>([this, &refused](app::TTtlDlg* d) {
        QPlainTextEdit* memo = d->frame()->titleFrame()->memo();
        // The literal is split after a hex escape so the digit that follows is not read as part of
        // that escape; the text goes in as one insertion, yet every refused character is dropped
        // and named in a single error.
        memo->insertPlainText(QString::fromUtf8("Cross sections for \xCE\xB1\xE2\x89\xA4" "1 MeV, caf\xC3\xA9"));
        EXPECT_EQ(messages.errors, std::vector<std::string> { refused });
        EXPECT_EQ(d->lines(), std::vector<std::string> { "Cross sections for 1 MeV, caf" });
        Click(d, "OKBtn");
    });
    // Set outside the handler, this answers the TITLE-exists question asked on OK.
    messages.answers = { Answer::Yes }; // replace the TITLE
    Trigger("Kw_TITLE");
    EXPECT_TRUE(Text().contains(QStringLiteral("TITLE      Cross sections for 1 MeV, caf\n"))) << Text().toStdString();
    // Refused characters are left out, not written as question marks.
    EXPECT_FALSE(Text().contains(QLatin1Char('?')));

    // A field, before its text is added to the lines.
    window->currentEditor()->setCursorPosition(10, 0);
    QApplication::processEvents();
    // Row 10 is the ENDBIB of subentry 2; the flag comment field refuses characters before any
    // record is composed.
    WhenModal<app::KeywordDialog>([this](app::KeywordDialog* d) {
        auto* comment = Child<QLineEdit>(d, "CmntEdt");
        // Typed key by key, as a keyboard with a Greek layout sends it.
        for (const QChar c : QString::fromUtf8("from \xCE\xB1-decay")) {
            // Each character arrives in its own KeyPress with Key_unknown, so only the event's
            // text carries it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(comment, &press);
        }
        EXPECT_EQ(comment->text(), "from -decay");
        EXPECT_EQ(messages.errors.back(), std::string(kCannotBeWritten) + "\xCE\xB1");
        // FlgAddBtn composes a flag record from the comment field, with the flag written as (1.)
        // before the text.
        Click(d, "FlgAddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(1.) from -decay" });
        // Clearing the collected lines first leaves reject nothing to lose; as the button test
        // shows, an empty dialog closes without a question.
        d->findChild<app::TTtlFr*>()->clear();
        d->reject();
    });
    Trigger("Kw_FLAG");
}

TEST_F(KeywordDialogs, MenuCaptionsAreTheDialogsOwn)
{
    Start();
    // Some captions end in an ellipsis and some do not; each must match the dialog's own caption
    // exactly.
    const std::pair<const char*, const char*> captions[] = { { "Kw_HISTORY", "HISTORY" }, { "Kw_FLAG", "FLAG" },
        { "Kw_STATUS", "STATUS..." }, { "Kw_EXP-YEAR", "EXP-YEAR..." }, { "Kw_TITLE", "TITLE..." } };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Action(name)->text(), QString::fromLatin1(caption)) << name;
}

TEST(KeywordTextFrame, CaseFormatAndInsertionActOnASelectionOfSeveralLines)
{
    // The frame is built without the main window; ScriptedMessages records any message it would
    // show.
    testutil::ScriptedMessages messages;
    app::TTtlFr frame(messages);
    frame.setLines({ "measured AT the", "linac OF", "(ERR-S,x)" });
    // Column 9 of the first line through column 5 of the second covers "AT the", the break and
    // "linac"; Upper changes only these, leaving "measured" and "OF".
    Select(frame.memo(), 0, 9, 1, 5);
    frame.formatSelection(CaseMode::Upper);
    EXPECT_EQ(frame.lines(), (std::vector<std::string> { "measured AT THE", "LINAC OF", "(ERR-S,x)" }));
    Select(frame.memo(), 0, 0, 1, 8);
    // Proper over both whole lines capitalises each word; the third line lies outside the
    // selection and keeps its lowercase x.
    frame.formatSelection(CaseMode::Proper);
    EXPECT_EQ(frame.lines(), (std::vector<std::string> { "Measured At The", "Linac Of", "(ERR-S,x)" }));

    // Backwards over two lines: the whole selection goes, the text comes in.
    Select(frame.memo(), 2, 7, 1, 6);
    // The anchor at column 7 of the third line and the caret at column 6 of the second cover "Of",
    // the break and "(ERR-S,"; what remains joins into "Linac " + ",5." + "x)", and the caret ends
    // after the insert, at 6 + 3 = 9.
    frame.insertAtCaret(",5.");
    EXPECT_EQ(frame.lines(), (std::vector<std::string> { "Measured At The", "Linac ,5.x)" }));
    EXPECT_EQ(frame.caret().line, 1);
    EXPECT_EQ(frame.caret().column, 9);
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(KeywordDialogs, HelpOpensTheKeywordsSectionAndTakesInputOverTheDialog)
{
    OpenAt(4);
    WhenModal<app::TCodDlg>([this](app::TCodDlg* d) {
        // The help window is a child of the dialog, so findChild on the dialog locates it; it
        // opens on the keywords page.
        Click(d, "HlpBtn");
        auto* help = d->findChild<app::HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentPage(), "keywords.html");
        Click(d, "ExfHlpBtn"); // no LEXFOR folder yet: says where to set it
        ASSERT_EQ(messages.notices.size(), 1u);
        EXPECT_NE(messages.notices[0].find("EXFOR Help Pages"), std::string::npos);
        d->reject();
    });
    Trigger("Kw_DETECTOR");
}

} // namespace
