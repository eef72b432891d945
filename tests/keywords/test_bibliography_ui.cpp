// The TITLE, AUTHOR, EXP-YEAR, HISTORY, STATUS and FLAG dialogs as a user
// reaches them: from the keyword command, through their fields and buttons,
// to the records OK puts into the file in one undo step.
#include "mainwindow/mainwindowfixture.h"

#include "app/keywords/bibliographydialogs.h"
#include "app/keywords/codedframe.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/core/settings.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace exfor;

namespace {

// Subentry 1 without TITLE and AUTHOR, subentry 2 with a REACTION.
const char* kBare = "ENTRY            12345   20120309\r\n"
                    "SUBENT        12345001   20120309\r\nBIB\r\nINSTITUTE  (1USABNL)\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                    "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                    "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";
constexpr int kEndBib1 = 4;  // line of subentry 1's ENDBIB, from 0
constexpr int kEndBib2 = 10; // subentry 2's

class BibliographyDialogs : public testutil::MainWindowTest {
protected:
    // The cursor goes to the start of the line. processEvents lets pending events run before a
    // command is triggered.
    void OpenAt(int line, const char* text = kBare)
    {
        Start();
        Open(File("a.exf", text));
        window->currentEditor()->setCursorPosition(line, 0);
        QApplication::processEvents();
    }
    // The checks below expect lines joined by "\n" alone, although kBare uses "\r\n".
    QString Text() const { return window->currentEditor()->text(); }
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        // A missing child, or a null parent, records a failure that does not stop the test and
        // yields null.
        T* w = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QWidget* parent, const char* name)
    {
        if (auto* b = Child<QPushButton>(parent, name)) {
            EXPECT_TRUE(b->isEnabled()) << name;
            b->click();
        }
    }
    // The whole memo text is replaced by the UTF-8 text.
    static void Type(app::TTtlFr* frame, const char* utf8) { frame->memo()->setPlainText(QString::fromUtf8(utf8)); }
};

TEST_F(BibliographyDialogs, TitleGoesIntoSubentryOneInOneUndoStep)
{
    OpenAt(kEndBib1);
    const QString before = Text();
    // The callback is registered before Trigger runs the command that shows the modal dialog. The
    // callback then drives that dialog.
    WhenModal<app::TTtlDlg>([this](app::TTtlDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Title Input");
        EXPECT_TRUE(Child<QRadioButton>(d, "CrBtn")->isChecked());
        app::TTitFrm* f = d->frame();
        EXPECT_EQ(f->titleFrame()->label(), "TITLE");
        EXPECT_FALSE(f->commentFrame()->isVisibleTo(d));
        Click(d, "OKBtn"); // nothing typed: the dialog stays
        EXPECT_EQ(messages.errors, std::vector<std::string> { kTitleNotDefined });
        EXPECT_TRUE(d->isVisible());
        // The runs of blanks and the line break collapse into single blanks in the composed
        // record.
        Type(f->titleFrame(), "Capture   cross sections\nof 56Fe");
        Click(d, "OKBtn");
    });
    Trigger("Kw_TITLE");
    EXPECT_TRUE(Text().contains(QStringLiteral("INSTITUTE  (1USABNL)\nTITLE      Capture cross sections of 56Fe\nENDBIB\n")))
        << Text().toStdString();
    EXPECT_TRUE(messages.questions.empty());
    // One undo has to bring back the exact text from before OK.
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(BibliographyDialogs, NoTitleWritesTheRecordAndTheCommentBlock)
{
    // Subentry 1 holds a TITLE: it is replaced after the question.
    OpenAt(kEndBib1, testutil::kEntry);
    const QString before = Text();
    // The single Yes answers kTitleExists, so the TITLE already in kEntry is replaced, not kept.
    messages.answers = { Answer::Yes };
    WhenModal<app::TTtlDlg>([this](app::TTtlDlg* d) {
        app::TTitFrm* f = d->frame();
        Child<QCheckBox>(d, "NoTtlChBx")->click();
        EXPECT_TRUE(f->commentFrame()->isVisibleTo(d));
        EXPECT_FALSE(f->titleFrame()->isVisibleTo(d));
        EXPECT_EQ(f->commentFrame()->label(), "COMMENT");
        Click(d, "OKBtn");
        EXPECT_EQ(messages.errors, std::vector<std::string> { kTitleNotDefined });
        Type(f->commentFrame(), "Thesis   chapter without a title.");
        Click(d, "OKBtn");
    });
    Trigger("Kw_TITLE");
    EXPECT_TRUE(Text().contains(QStringLiteral(
        "BIB\nTITLE      No Title\nCOMMENT    Thesis chapter without a title.\nENDBIB\n"))) << Text().toStdString();
    EXPECT_FALSE(Text().contains(QStringLiteral("A title")));
    EXPECT_EQ(messages.questions, std::vector<std::string> { kTitleExists });
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

struct LifecycleCase {
    const char* command;
    const char* caption;
    const char* empty; // the error of OK without text
    const char* help;
    const char* lexfor;
};

class BibliographyLifecycle : public BibliographyDialogs, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(BibliographyLifecycle, EmptyOkHelpAndCancelWithText)
{
    const LifecycleCase& c = GetParam();
    OpenAt(kEndBib2);
    const QString before = Text();
    // The two answers go to the two Cancel clicks below: No keeps the dialog open, and Yes closes
    // it.
    messages.answers = { Answer::No, Answer::Yes };
    WhenModal<app::KeywordDialog>([this, &c](app::KeywordDialog* d) {
        EXPECT_EQ(d->windowTitle(), c.caption);
        Click(d, "OKBtn");
        EXPECT_EQ(messages.errors, std::vector<std::string> { c.empty });
        EXPECT_TRUE(d->isVisible());

        QString page, topic;
        // The panel's help signals are captured so the page and topic each button asks for can be
        // checked.
        QObject::connect(d->panel(), &app::TPnl::helpRequested, [&page](const QString& p) { page = p; });
        QObject::connect(d->panel(), &app::TPnl::lexforRequested, [&topic](const QString& t) { topic = t; });
        Click(d, "HlpBtn");
        EXPECT_EQ(page, c.help);
        auto* help = d->findChild<app::HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentPage(), "bibliography.html");
        const std::string html = testutil::ReadText(testutil::SourceDir() + "/data/help/bibliography.html");
        // The anchor after '#' has to exist as an id in the help page.
        EXPECT_NE(html.find("id=\"" + page.section(QLatin1Char('#'), 1).toStdString() + "\""), std::string::npos) << c.help;
        Click(d, "ExfHlpBtn");
        EXPECT_EQ(topic, c.lexfor);
        help->close();

        // Text in the visible text frame: closing asks, No keeps the dialog.
        for (app::TTtlFr* f : d->findChildren<app::TTtlFr*>())
            if (f->isVisibleTo(d)) {
                f->memo()->setPlainText(QStringLiteral("(X)"));
                break;
            }
        Click(d, "CnclBtn");
        EXPECT_TRUE(d->isVisible());
        Click(d, "CnclBtn");
        EXPECT_FALSE(d->isVisible());
    });
    Trigger(c.command);
    EXPECT_EQ(messages.questions, (std::vector<std::string> { app::kCloseWithoutAdding, app::kCloseWithoutAdding }));
    EXPECT_EQ(Text(), before);
}

// TITLE has its own empty-text error; every other dialog refuses an empty OK with "Code is not
// defined".
INSTANTIATE_TEST_SUITE_P(Cases, BibliographyLifecycle, ::testing::Values(
    LifecycleCase { "Kw_TITLE", "Title Input", kTitleNotDefined, "bibliography.html#Title", "Title1" },
    LifecycleCase { "Kw_AUTHOR", "Author List Input", "Code is not defined", "bibliography.html#Author", "Author1" },
    LifecycleCase { "Kw_EXP-YEAR", "Year of Experiment Performance", "Code is not defined", "bibliography.html#Year", "Year1" },
    LifecycleCase { "Kw_HISTORY", "Handling of Entry", "Code is not defined", "bibliography.html#History", "History" },
    LifecycleCase { "Kw_STATUS", "Input of data status and actual value source", "Code is not defined",
        "bibliography.html#Status", "Status1" },
    LifecycleCase { "Kw_FLAG", "Flags", "Code is not defined", "bibliography.html#Flag", "Flags" }));

TEST_F(BibliographyDialogs, AuthorConvertsNamesAddsTheCollaborationAndKeepsTheSpacing)
{
    OpenAt(kEndBib1);
    ASSERT_FALSE(window->settings().UseSpaceInAuthorList);
    WhenModal<app::TAuthDlg>([this](app::TAuthDlg* d) {
        app::TTtlFr* f = d->frame()->textFrame();
        EXPECT_EQ(f->label(), "AUTHOR");
        EXPECT_FALSE(Child<QPushButton>(d, "SplChckBtn")->isVisibleTo(d));
        QCheckBox* spaces = Child<QCheckBox>(d, "SpcChBx");
        EXPECT_FALSE(spaces->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "ClbrEdt")->text(), "nTOF Collaboration");

        Type(f, "а.б. щука, в.объездов");
        Click(d, "TrnclBtn");
        // Conversion keeps the case as typed; capital initials come only when OK composes the
        // record.
        EXPECT_EQ(d->lines(), std::vector<std::string> { "a.b. shchuka, v.ob'ezdov" });
        Click(d, "AddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "a.b. shchuka, v.ob'ezdov,nTOF Collaboration" });
        // The setting is in the file before the dialog closes.
        spaces->click();
        // Clicking the check box writes the setting to the file at once. With blanks on, the
        // composed list keeps ", " between names.
        EXPECT_TRUE(LoadSettings(paths).UseSpaceInAuthorList);
        Click(d, "OKBtn");
    });
    Trigger("Kw_AUTHOR");
    EXPECT_TRUE(Text().contains(QStringLiteral("INSTITUTE  (1USABNL)\nAUTHOR     (A.B.Shchuka, V.Ob'ezdov, nTOF Collaboration)\nENDBIB\n")))
        << Text().toStdString();
    EXPECT_TRUE(window->settings().UseSpaceInAuthorList);
}

TEST_F(BibliographyDialogs, YearRecordFromTheFirstFourCharacters)
{
    OpenAt(kEndBib2);
    WhenModal<app::TYearDlg>([](app::TYearDlg* d) {
        QLineEdit* year = Child<QLineEdit>(d, "YEdt");
        QPushButton* add = Child<QPushButton>(d, "NewBtn");
        year->setText(QStringLiteral("198"));
        EXPECT_FALSE(add->isEnabled());
        year->setText(QStringLiteral("19851"));
        Click(d, "NewBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(1985)" });
        // After an add, the field is cleared, which disables the button again.
        EXPECT_TRUE(year->text().isEmpty());
        EXPECT_FALSE(add->isEnabled());
        Click(d, "OKBtn");
    });
    Trigger("Kw_EXP-YEAR");
    EXPECT_TRUE(Text().contains(QStringLiteral("SIG)\nEXP-YEAR   (1985)\nENDBIB\n"))) << Text().toStdString();
}

TEST_F(BibliographyDialogs, HistoryDatesItsCodes)
{
    OpenAt(kEndBib1);
    messages.answers = { Answer::No };
    WhenModal<app::THistDlg>([this](app::THistDlg* d) {
        app::THistFrm* f = d->frame();
        EXPECT_EQ(f->textFrame()->label(), "HISTORY");
        EXPECT_EQ(f->datePicker()->date(), QDate::currentDate());
        QComboBox* box = f->box();
        EXPECT_EQ(box->count(), 3); // A, C and D of the sample dictionary
        QPushButton* add = Child<QPushButton>(d, "NewBtn");
        EXPECT_FALSE(add->isEnabled());

        f->datePicker()->setDate(QDate(2007, 11, 5));
        // The lowercase "c" is upper-cased; after the add, the box is cleared and the button
        // disabled.
        box->setEditText(QStringLiteral("c"));
        Click(d, "NewBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(20071105C)" });
        EXPECT_TRUE(box->currentText().isEmpty());
        EXPECT_FALSE(add->isEnabled());
        box->setCurrentIndex(box->findText(QStringLiteral("C - "), Qt::MatchStartsWith));
        // The single scripted No declines this duplicate, so the lines stay as they were.
        Click(d, "NewBtn"); // the same code and date: No
        box->setEditText(QStringLiteral("Z"));
        Click(d, "NewBtn");
        EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeDoesNotExist });
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(20071105C)" });
        Click(d, "OKBtn");
    });
    Trigger("Kw_HISTORY");
    EXPECT_EQ(messages.questions, std::vector<std::string> { kCodeAlreadyEntered });
    EXPECT_TRUE(Text().contains(QStringLiteral("INSTITUTE  (1USABNL)\nHISTORY    (20071105C)\nENDBIB\n"))) << Text().toStdString();
}

TEST_F(BibliographyDialogs, StatusWithSourceAndSubaccessions)
{
    OpenAt(kEndBib2);
    WhenModal<app::TStatDlg>([this](app::TStatDlg* d) {
        app::TCodFrm* coded = d->frame()->codedFrame();
        EXPECT_EQ(coded->objectName(), "CdFrm");
        EXPECT_EQ(coded->textFrame()->label(), "STATUS");
        auto* source = Child<QGroupBox>(d, "SrcGrpBx");
        auto* sub = Child<QGroupBox>(d, "SbntGrpBx");
        ASSERT_TRUE(source && sub);

        coded->box()->setCurrentIndex(coded->box()->findText(QStringLiteral("APRVD"), Qt::MatchStartsWith));
        Click(coded, "NewBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(APRVD)" });

        QLineEdit* subentry = Child<QLineEdit>(sub, "SbntEdt");
        EXPECT_TRUE(subentry->text().isEmpty());
        subentry->setText(QStringLiteral("1234500"));
        EXPECT_FALSE(Child<QPushButton>(sub, "AddBtn")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(sub, "NewCdBtn")->isEnabled());
        subentry->setText(QStringLiteral("123450021"));
        Click(sub, "AddBtn");
        EXPECT_EQ(messages.errors, std::vector<std::string> { kIncorrectSubentryNumber });
        subentry->setText(QStringLiteral("12345002"));
        Click(sub, "AddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(APRVD,12345002)" });

        QSpinBox* number = Child<QSpinBox>(source, "NmbEdt");
        EXPECT_FALSE(number->isVisibleTo(d));
        Child<QComboBox>(source, "SrcBx")->setCurrentIndex(2); // TABLE
        EXPECT_TRUE(number->isVisibleTo(d));
        number->setValue(2);
        Click(source, "NewBtn");
        // The source information goes at the end of the last line, after one blank.
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(APRVD,12345002) Data were obtained from TABLE 2" });

        coded->box()->setEditText(QStringLiteral("dep"));
        subentry->setText(QStringLiteral("12345003"));
        // This button builds a new record from the code in the box and the subentry field,
        // upper-casing "dep".
        Click(sub, "NewCdBtn");
        EXPECT_EQ(d->lines(), (std::vector<std::string> { "(APRVD,12345002) Data were obtained from TABLE 2", "(DEP,12345003)" }));
        Click(d, "OKBtn");
    });
    Trigger("Kw_STATUS");
    // Continuation records start at column 12, under the text of the STATUS record.
    EXPECT_TRUE(Text().contains(QStringLiteral(
        "SIG)\nSTATUS     (APRVD,12345002) Data were obtained from TABLE 2\n           (DEP,12345003)\nENDBIB\n")))
        << Text().toStdString();
}

TEST_F(BibliographyDialogs, FlagsStepUp)
{
    OpenAt(kEndBib2);
    WhenModal<app::TFlgDlg>([](app::TFlgDlg* d) {
        QSpinBox* flag = Child<QSpinBox>(d, "FlgEdt");
        QLineEdit* comment = Child<QLineEdit>(d, "CmntEdt");
        EXPECT_EQ(flag->value(), 1);
        EXPECT_EQ(flag->maximum(), 1000);
        flag->setValue(3);
        Click(d, "FlgAddBtn");
        EXPECT_EQ(d->lines(), std::vector<std::string> { "(3.) " });
        // Each add steps the spin box to the next flag value.
        EXPECT_EQ(flag->value(), 4);
        comment->setText(QStringLiteral("Data taken from graph"));
        Click(d, "FlgAddBtn");
        EXPECT_EQ(d->lines(), (std::vector<std::string> { "(3.) ", "(4.) Data taken from graph" }));
        EXPECT_EQ(flag->value(), 5);
        EXPECT_TRUE(comment->text().isEmpty());
        Click(d, "OKBtn");
    });
    Trigger("Kw_FLAG");
    // The dialog's trailing blank in "(3.) " is gone from the composed FLAG record.
    EXPECT_TRUE(Text().contains(QStringLiteral("SIG)\nFLAG       (3.)\n           (4.) Data taken from graph\nENDBIB\n")))
        << Text().toStdString();
}

} // namespace
