// REFERENCE, REL-REF and MONIT-REF as a user reaches them: the command opens
// the dialog, the composer builds the reference from its fields, OK puts the
// lines into the file in one undo step, and text is not lost on Cancel.
#include "mainwindow/mainwindowfixture.h"

#include "app/keywords/referencedialogs.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace exfor;

namespace {

// The sample file has CRLF line ends, while the checks below look for plain \n between lines in
// the editor text; each of its two subentries has its own ENDBIB for the caret.
const char* kTwo = "ENTRY            12345   20120309\r\n"
                   "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                   "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";
// Zero-based editor lines: 4 is the ENDBIB of subentry 001 and 10 that of subentry 002, and the
// new keyword lines are expected just above the caret's line.
constexpr int kEndBib1 = 4; // lines from 0
constexpr int kEndBib2 = 10;

class ReferenceDialogs : public testutil::MainWindowTest {
protected:
    // Opens kTwo through the Open command and puts the caret at the start of the given line;
    // processEvents handles the events queued by opening and moving the caret before any command
    // is triggered.
    void OpenAt(int line)
    {
        Start();
        Open(File("a.exf", kTwo));
        window->currentEditor()->setCursorPosition(line, 0);
        QApplication::processEvents();
    }
    QString Text() const { return window->currentEditor()->text(); }
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        // EXPECT_NE records a missing widget without ending the test, so callers can get null and
        // must check it, as Set does.
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Set(QWidget* parent, const char* name, const char* text)
    {
        if (auto* e = Child<QLineEdit>(parent, name))
            e->setText(QString::fromLatin1(text));
    }
    static void Click(QPushButton* b)
    {
        // ASSERT_NE leaves at once on a null button; the enabled check matters because
        // QAbstractButton::click does nothing on a disabled button.
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " " << b->text().toStdString();
        b->click();
    }
    static void Click(QWidget* parent, const char* name) { Click(Child<QPushButton>(parent, name)); }
    static void Choose(QComboBox* box, const char* start)
    {
        // MatchStartsWith takes the first item beginning with start, so a prefix such as "JENDL-"
        // selects a whole entry; with no match the box is left unchanged.
        const int i = box->findText(QString::fromLatin1(start), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << start;
        box->setCurrentIndex(i);
    }
    // A journal reference in the composer's fields.
    static void Journal(app::TRfrnBsFrm* f, const char* code, const char* volume, const char* page, const char* date)
    {
        Choose(f->typeBox(), "Journal");
        Choose(f->codeBox(), code);
        Set(f, "VlEdt", volume);
        Set(f, "PgEdt", page);
        Set(f, "YearEdt", date);
    }
};

TEST_F(ReferenceDialogs, ReferenceWithDoiGoesIntoSubentryOneInOneStep)
{
    OpenAt(kEndBib1);
    const QString before = Text();
    // WhenModal must come before Trigger: its check runs from a zero-delay timer inside the
    // dialog's modal loop, and Trigger returns only once the dialog closes.
    WhenModal<app::TRfrnDlg>([this](app::TRfrnDlg* d) {
        app::TRfrnBsFrm* f = d->composer();
        EXPECT_EQ(d->frame()->label(), "REFERENCE");
        EXPECT_TRUE(Child<QRadioButton>(d, "CrBtn")->isChecked());
        // The fourth type comes first: a journal, with its code box and no author.
        EXPECT_EQ(f->typeBox()->currentText(), "Journal");
        EXPECT_TRUE(f->codeBox()->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(f, "AuthEdt")->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(f, "NmbEdt")->isEnabled());
        EXPECT_FALSE(f->newButton()->isEnabled()); // no code yet

        // With the date x5 the new button reports kErrorInDateField and adds no line.
        Journal(f, "PR/C", "50", "1234", "x5");
        Set(f, "IssEdt", "2");
        d->doiEdit()->setText(QStringLiteral("10.1103/PhysRevC.50.1234"));
        Click(f->newButton());
        EXPECT_EQ(messages.errors, std::vector<std::string> { kErrorInDateField });
        EXPECT_TRUE(d->lines().empty());
        EXPECT_EQ(d->doiEdit()->text(), "10.1103/PhysRevC.50.1234"); // kept for the next try

        // The two-digit year 94 becomes 1994 and issue 2 goes in parentheses after volume 50; the
        // DOI follows as its own line, and its field is then emptied and its button disabled.
        Set(f, "YearEdt", "94");
        Click(f->newButton());
        EXPECT_EQ(d->lines(), (std::vector<std::string> { "(J,PR/C,50,(2),1234,1994)", "#doi:10.1103/PhysRevC.50.1234" }));
        EXPECT_TRUE(d->doiEdit()->text().isEmpty());
        EXPECT_FALSE(d->doiButton()->isEnabled());
        Click(d->panel()->findChild<QPushButton*>(QStringLiteral("OKBtn")));
    });
    Trigger("Kw_REFERENCE");
    // The first line follows the keyword padded to 11 columns and the second is indented 11
    // spaces, both just above the ENDBIB of subentry 001.
    EXPECT_TRUE(Text().contains(QStringLiteral("TITLE      A title\nREFERENCE  (J,PR/C,50,(2),1234,1994)\n"
                                               "           #doi:10.1103/PhysRevC.50.1234\nENDBIB\nNOCOMMON\nENDSUBENT\n")))
        << Text().toStdString();
    // Still only the error from the bad date: the second try raised none.
    EXPECT_EQ(messages.errors.size(), 1u);
    // One undo brings back the whole text, so both lines went in as a single undo step.
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(ReferenceDialogs, ReferenceCancelAsksBeforeLosingLines)
{
    OpenAt(kEndBib1);
    const QString before = Text();
    // The scripted answers are used in order: No for the first Cancel, Yes for the second.
    messages.answers = { Answer::No, Answer::Yes };
    WhenModal<app::TRfrnDlg>([](app::TRfrnDlg* d) {
        app::TRfrnBsFrm* f = d->composer();
        // A thesis takes no code, so the new button is usable without one.
        Choose(f->typeBox(), "Thesis");
        EXPECT_FALSE(f->codeBox()->isEnabled());
        EXPECT_TRUE(Child<QLineEdit>(f, "AuthEdt")->isEnabled());
        EXPECT_TRUE(f->newButton()->isEnabled());
        Set(f, "AuthEdt", "J.SMITH");
        Set(f, "YearEdt", "1995");
        Click(f->newButton());
        d->doiEdit()->setText(QStringLiteral("10.1/thesis"));
        Click(d->doiButton());
        EXPECT_EQ(d->lines(), (std::vector<std::string> { "(T,J.SMITH,1995)", "#doi:10.1/thesis" }));
        QPushButton* cancel = d->panel()->findChild<QPushButton*>(QStringLiteral("CnclBtn"));
        Click(cancel); // No: the dialog stays
        EXPECT_TRUE(d->isVisible());
        // The second Cancel is answered Yes and closes the dialog without adding anything.
        Click(cancel);
    });
    Trigger("Kw_REFERENCE");
    EXPECT_EQ(messages.questions, (std::vector<std::string> { app::kCloseWithoutAdding, app::kCloseWithoutAdding }));
    EXPECT_EQ(Text(), before);
}

TEST_F(ReferenceDialogs, RelatedReferenceFromAJournalAndFromALibrary)
{
    // Caret on the ENDBIB of subentry 002, so REL-REF goes right after its REACTION record.
    OpenAt(kEndBib2);
    WhenModal<app::TRelRefDlg>([this](app::TRelRefDlg* d) {
        EXPECT_EQ(d->frame()->label(), "REL-REF");
        app::TInfRefFrm* fields = d->fields();
        Click(d->relationButton()); // nothing chosen yet
        EXPECT_EQ(messages.errors, std::vector<std::string> { kRelRefCodeIsEmpty });

        Choose(d->relationBox(), "D");
        fields->subaccession()->setText(QStringLiteral("12345002"));
        fields->author()->setText(QStringLiteral("a.smith"));
        Journal(fields->standard(), "NP/A", "50", "1234", "1994");
        Click(fields->standard()->newButton());
        // The author typed as a.smith comes out as A.Smith; relation code and subaccession lead
        // the line, the journal reference follows.
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(D,12345002,A.Smith,J,NP/A,50,1234,1994)" });

        // The data library: choosing it brings its date.
        fields->pages()->setCurrentIndex(1);
        app::TDtLbrFrm* library = fields->library();
        Choose(library->codeBox(), "JENDL-");
        // setCurrentIndex does not emit textActivated, which QComboBox sends only for a user's
        // choice, so the test emits it to make the date fill in.
        emit library->codeBox()->textActivated(library->codeBox()->currentText());
        EXPECT_EQ(library->dateEdit()->text(), "202601");
        Set(library, "VrsEdt", "4.0");
        // With the author cleared its field stays empty, which gives the doubled comma after the
        // subaccession in the E line.
        fields->author()->clear();
        Choose(d->relationBox(), "E");
        Click(library->newButton());
        EXPECT_EQ(d->lines(),
            (std::vector<std::string> { "(D,12345002,A.Smith,J,NP/A,50,1234,1994)", "(E,12345002,,3,JENDL-4.0,,202601)" }));
        Click(d->panel()->findChild<QPushButton*>(QStringLiteral("OKBtn")));
    });
    Trigger("Kw_REL-REF");
    EXPECT_TRUE(Text().contains(QStringLiteral("(26-FE-56(N,G)26-FE-57,,SIG)\nREL-REF    (D,12345002,A.Smith,J,NP/A,50,1234,1994)\n"
                                               "           (E,12345002,,3,JENDL-4.0,,202601)\nENDBIB\n")))
        << Text().toStdString();
}

TEST_F(ReferenceDialogs, MonitorReferenceStepByStepAndAtOnce)
{
    OpenAt(kEndBib2);
    WhenModal<app::TMntRefDlg>([this](app::TMntRefDlg* d) {
        app::TInfRefFrm* fields = d->fields();
        QComboBox* heading = d->headingBox();
        // The monitor values, without their uncertainties.
        ASSERT_EQ(heading->count(), 1);
        EXPECT_TRUE(heading->itemText(0).startsWith(QStringLiteral("MONIT - ")));

        Choose(heading, "MONIT");
        // The heading button moves the chosen heading into the line being built, leaving the box
        // empty and the button disabled.
        Click(d->headingButton());
        EXPECT_TRUE(heading->currentText().isEmpty());
        EXPECT_FALSE(d->headingButton()->isEnabled());
        fields->subaccession()->setText(QStringLiteral("12345002"));
        fields->author()->setText(QStringLiteral("a.smith"));
        // Adding subaccession and author one at a time gives an unfinished line ending in a comma;
        // ClrBtn empties the lines, while the later lines show both fields keep their text.
        Click(fields, "SubAddBtn");
        Click(fields, "AuthAddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "((MONIT)12345002,A.Smith," });
        Click(d->frame(), "ClrBtn");

        heading->setEditText(QStringLiteral("NOPE"));
        Journal(fields->standard(), "PR/C", "50", "1234", "1994");
        Click(fields->standard()->newButton());
        EXPECT_EQ(messages.errors, std::vector<std::string> { "Code NOPE does not exist" });
        EXPECT_TRUE(d->lines().empty());

        // Lowercase monit is accepted and written as MONIT; an empty heading gives the same
        // reference without the (MONIT) prefix.
        heading->setEditText(QStringLiteral("monit"));
        Click(fields->standard()->newButton());
        heading->setEditText(QString());
        Click(fields->standard()->newButton());
        EXPECT_EQ(d->lines(), (std::vector<std::string> { "((MONIT)12345002,A.Smith,J,PR/C,50,1234,1994)",
                                  "(12345002,A.Smith,J,PR/C,50,1234,1994)" }));
        Click(d->panel()->findChild<QPushButton*>(QStringLiteral("OKBtn")));
    });
    Trigger("Kw_MONIT-REF");
    EXPECT_TRUE(Text().contains(QStringLiteral("MONIT-REF  ((MONIT)12345002,A.Smith,J,PR/C,50,1234,1994)\n"
                                               "           (12345002,A.Smith,J,PR/C,50,1234,1994)\nENDBIB\n")))
        << Text().toStdString();
}

struct HelpCase {
    const char* command;
    const char* title;
};

class ReferenceDialogHelp : public ReferenceDialogs, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ReferenceDialogHelp, TitleAndHelpPage)
{
    OpenAt(kEndBib1);
    // GetParam is static, so the lambda captures nothing; waiting for app::KeywordDialog lets one
    // lambda serve all three commands.
    WhenModal<app::KeywordDialog>([](app::KeywordDialog* d) {
        EXPECT_EQ(d->windowTitle(), GetParam().title);
        // The help button opens a HelpWindow child of the dialog; reject then closes the dialog so
        // Trigger can return.
        Click(d->panel()->findChild<QPushButton*>(QStringLiteral("HlpBtn")));
        auto* help = d->findChild<app::HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentPage(), "references.html");
        d->reject();
    });
    Trigger(GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceDialogHelp, ::testing::Values(
    HelpCase { "Kw_REFERENCE", "Reference Input" },
    HelpCase { "Kw_REL-REF", "Input of Related Reference Information" },
    HelpCase { "Kw_MONIT-REF", "Information Input about Source Reference for Standrad Data" }));

} // namespace
