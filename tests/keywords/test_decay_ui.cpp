// The decay keyword dialogs through the main window, on the dictionary built
// from the real transmission file: each command opens its dialog, the fields
// compose the records, OK writes them in one undo step and Cancel leaves the
// file alone; the dialogs also take the lines of a block to edit.
#include "mainwindow/mainwindowfixture.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/decaydialogs.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/nuclidefield.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/keywords/decaydata.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Built once for the run: the dictionary of the shared transmission file.
const std::string& RealDictionary()
{
    // Both statics live for the whole run, so the database is built at most once and its directory
    // outlives every test. The path is left empty when the transmission file is missing or the
    // build fails, and SetUp skips on that.
    static testutil::TempDir dir { "kestrel-decay-dictionary" };
    static const std::string path = [] {
        const std::string db = (dir.path() / "d4acc1.db").string();
        if (!std::filesystem::exists(testutil::TransFile())
            || !BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()), db).status.ok)
            return std::string();
        return db;
    }();
    return path;
}

// Line 11 (from 0) is the ENDBIB of subentry 002.
const char* kEntry = "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                     "TITLE      A title\r\nINSTITUTE  (1USABNL)\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                     "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-58(N,G)26-FE-59,,SIG)\r\nENDBIB\r\n"
                     "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

// The last BIB record of subentry 002. The checks expect inserted records right after it, with the
// editor's text using "\n" line ends.
const QString kReaction = QStringLiteral("REACTION   (26-FE-58(N,G)26-FE-59,,SIG)\n");

class DecayDialogs : public testutil::MainWindowTest {
protected:
    // The dictionary is copied into the program folder before Start so the window opens it. The
    // caret goes to the ENDBIB of subentry 002, where the dialogs insert, and pending events are
    // processed so the caret move takes effect first.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (RealDictionary().empty())
            GTEST_SKIP() << "shared dictionary not found; skipped";
        std::filesystem::copy_file(RealDictionary(), root / "program" / "d4acc1.db", std::filesystem::copy_options::overwrite_existing);
        Start();
        Open(File("a.exf", kEntry));
        window->currentEditor()->setCursorPosition(11, 0);
        QApplication::processEvents();
    }
    QString Text() const { return window->currentEditor()->text(); }
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        T* w = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fails the test if the button is disabled, then clicks it anyway.
    static void Click(QWidget* parent, const char* name)
    {
        if (auto* b = Child<QPushButton>(parent, name)) {
            EXPECT_TRUE(b->isEnabled()) << name;
            b->click();
        }
    }
    static bool Enabled(QWidget* parent, const char* name) { return Child<QPushButton>(parent, name)->isEnabled(); }
    // Fills the fields of a decay frame; an empty text leaves the field empty.
    static void Fill(app::TDecFrm* f, const char* nuclide, const char* number, const char* unit, const char* type = "",
        const char* energy = "", const char* abundance = "")
    {
        f->nuclideBox()->setEditText(QString::fromLatin1(nuclide));
        Child<QLineEdit>(f, "HlEdt")->setText(QString::fromLatin1(number));
        f->unitBox()->setEditText(QString::fromLatin1(unit));
        f->radiationBox()->setEditText(QString::fromLatin1(type));
        Child<QLineEdit>(f, "Sf2Edt")->setText(QString::fromLatin1(energy));
        Child<QLineEdit>(f, "Sf3Edt")->setText(QString::fromLatin1(abundance));
    }
};

TEST_F(DecayDialogs, DecayDataComposesRecordsAndInsertsThemInOneStep)
{
    const QString before = Text();
    // The handler runs inside the dialog that Trigger below opens.
    WhenModal<app::TDecDlg>([this](app::TDecDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Decay Data Description");
        EXPECT_EQ(d->keyword(), "DECAY-DATA");
        app::TDecFrm* f = d->frame();
        EXPECT_EQ(f->textFrame()->label(), "DECAY-DATA");
        EXPECT_TRUE(Child<QGroupBox>(d, "FlgGrpBx")->isVisibleTo(d));
        EXPECT_FALSE(Child<QGroupBox>(d, "HdGrpBx")->isVisibleTo(d));
        // The unit list holds the ten time units.
        EXPECT_EQ(f->unitBox()->count(), 10); // the time units
        EXPECT_GE(f->radiationBox()->findText(QStringLiteral("DG "), Qt::MatchStartsWith), 0);
        // With every field empty, no add button is enabled.
        for (const char* b : { "NewBtn", "NclAddBtn", "HlAddBtn", "Sf1AddBtn", "Sf2AddBtn", "Sf3AddBtn", "RadAddBtn", "FlgAddBtn" })
            EXPECT_FALSE(Enabled(d, b)) << b;

        Fill(f, "26-FE-59", "44.5", "D", "DG", "1099.2", "0.565");
        EXPECT_TRUE(Enabled(d, "HlAddBtn"));
        EXPECT_TRUE(Enabled(d, "RadAddBtn"));
        Click(d, "NewBtn");
        // New Code composes one whole record, "(nuclide,half-life and
        // unit,radiation,energy,abundance)", then clears the fields and turns its buttons off
        // again.
        EXPECT_EQ(d->lines(), Lines { "(26-FE-59,44.5D,DG,1099.2,0.565)" });
        EXPECT_EQ(f->nuclideBox()->currentText(), "");
        EXPECT_EQ(f->radiationBox()->currentText(), "");
        EXPECT_FALSE(Enabled(d, "NewBtn"));
        EXPECT_FALSE(Enabled(d, "RadAddBtn"));

        Child<QCheckBox>(d, "FlgChkBx")->setChecked(true);
        EXPECT_TRUE(Enabled(d, "FlgAddBtn"));
        Fill(f, "27-CO-60", "5.27", "YR", "DG", "1173.2", "1");
        Click(d, "NewBtn");
        // A flagged New Code writes "((1.)...)", upper-cases the unit and writes the abundance "1"
        // as "1.". The flag counter then moves from 1 to 2.
        EXPECT_EQ(Child<QSpinBox>(d, "FlgSpn")->value(), 2);
        // A flagged record of two radiations: the flag line, the nuclide, then each radiation.
        Click(d, "FlgAddBtn");
        EXPECT_EQ(Child<QSpinBox>(d, "FlgSpn")->value(), 3);
        // Each add button below writes one part of the flagged record: the nuclide, the half-life,
        // then one radiation per click. The second radiation goes on a continuation line that
        // starts with blanks and a comma.
        Fill(f, "27-CO-60", "", "");
        Click(d, "NclAddBtn");
        Fill(f, "", "5.27", "yr");
        Click(d, "HlAddBtn");
        Fill(f, "", "", "", "DG", "1173.2", "1");
        Click(d, "RadAddBtn");
        Fill(f, "", "", "", "DG", "1332.5", "1");
        Click(d, "RadAddBtn");
        EXPECT_EQ(d->lines(), (Lines { "(26-FE-59,44.5D,DG,1099.2,0.565)", "((1.)27-CO-60,5.27YR,DG,1173.2,1.)",
                                  "((2.)27-CO-60,5.27YR,DG,1173.2,1.", "                    ,DG,1332.5,1." }));
        Click(d, "OKBtn");
    });
    Trigger("Kw_DECAY-DATA");
    // The composer lays the continued record out on its own terms; the two whole ones stand as built.
    EXPECT_TRUE(Text().contains(kReaction + "DECAY-DATA (26-FE-59,44.5D,DG,1099.2,0.565)\n"
                                            "           ((1.)27-CO-60,5.27YR,DG,1173.2,1.)\n"
                                            "           ((2.)27-CO-60,5.27YR,DG,1173.2,1."))
        << Text().toStdString();
    // The continued record is closed when it is written, just before ENDBIB.
    EXPECT_TRUE(Text().contains(QStringLiteral(",DG,1332.5,1.)\nENDBIB\n"))) << Text().toStdString();
    // A single undo takes back the whole insertion, which shows OK wrote it as one step.
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(DecayDialogs, DecayMonitorTagsRecordsWithItsHeadings)
{
    WhenModal<app::TDecMonDlg>([this](app::TDecMonDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Decay Data Description");
        EXPECT_EQ(d->keyword(), "DECAY-MON");
        app::TDecFrm* f = d->frame();
        EXPECT_EQ(f->textFrame()->label(), "DECAY-MON");
        // DECAY-MON shows the heading group in place of the flag group. Its headings list starts
        // with MONIT and leaves out MONIT-ERR.
        EXPECT_FALSE(Child<QGroupBox>(d, "FlgGrpBx")->isVisibleTo(d));
        EXPECT_TRUE(Child<QGroupBox>(d, "HdGrpBx")->isVisibleTo(d));
        QComboBox* headings = f->headingBox();
        ASSERT_GT(headings->count(), 0);
        EXPECT_TRUE(headings->itemText(0).startsWith(QStringLiteral("MONIT ")));
        EXPECT_EQ(headings->findText(QStringLiteral("MONIT-ERR"), Qt::MatchStartsWith), -1);

        headings->setEditText(QStringLiteral("monit"));
        // The heading add button stays off until the heading check box says headings are in use.
        EXPECT_FALSE(Enabled(d, "HdAddBtn")); // not in use
        Child<QCheckBox>(d, "HdChkBx")->setChecked(true);
        EXPECT_TRUE(Enabled(d, "HdAddBtn"));
        Fill(f, "24-CR-51", "27.7", "D");
        // The lower-case "monit" is written upper-cased as "(MONIT)" ahead of the record, and the
        // heading box is cleared.
        Click(d, "NewBtn");
        EXPECT_EQ(headings->currentText(), "");
        headings->setEditText(QStringLiteral("MONIT9"));
        Fill(f, "25-MN-54", "312.", "D", "DG", "834.8");
        Click(d, "NewBtn");
        // An unknown heading reports one error, and the record is still written, without a
        // heading.
        EXPECT_EQ(messages.errors, Lines { "Code MONIT9 does not exist" });
        EXPECT_EQ(d->lines(), (Lines { "((MONIT)24-CR-51,27.7D)", "(25-MN-54,312.D,DG,834.8)" }));
        Click(d, "OKBtn");
    });
    Trigger("Kw_DECAY-MON");
    // The keyword is padded to 11 columns, and each further record starts with 11 blanks.
    EXPECT_TRUE(Text().contains(kReaction + "DECAY-MON  ((MONIT)24-CR-51,27.7D)\n           (25-MN-54,312.D,DG,834.8)\nENDBIB\n"))
        << Text().toStdString();
}

TEST_F(DecayDialogs, HalfLifeNumbersItsHeadingsAndClosesTheLastLine)
{
    const QString before = Text();
    WhenModal<app::THlfDlg>([this](app::THlfDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Information about Half-Lives");
        app::THlfFrm* f = d->frame();
        EXPECT_EQ(f->textFrame()->label(), "HALF-LIFE");
        EXPECT_FALSE(Enabled(d, "NewBtn"));
        EXPECT_FALSE(Enabled(d, "NclAddBtn"));
        f->nuclideBox()->setEditText(QStringLiteral("26-FE-59"));
        Click(d, "NewBtn");
        EXPECT_EQ(f->nuclideBox()->currentText(), "");
        // New Code numbers its heading HL1 and then moves the heading number on to 2.
        EXPECT_EQ(f->headingNumber()->value(), 2);
        Click(d, "HdAddBtn");
        f->nuclideBox()->setEditText(QStringLiteral("27-CO-60"));
        Click(d, "NclAddBtn");
        f->headingNumber()->setValue(7);
        Click(d, "HdAddBtn");
        // Typed text after the HL7 heading leaves the last record open.
        f->textFrame()->insertAtCaret("24-CR-51");
        EXPECT_EQ(d->lines(), (Lines { "(HL1,26-FE-59)", "(HL2,27-CO-60)", "(HL7,24-CR-51" }));
        Click(d, "OKBtn");
    });
    Trigger("Kw_HALF-LIFE");
    // OK closes the open last record before writing, giving "(HL7,24-CR-51)".
    EXPECT_TRUE(Text().contains(kReaction + "HALF-LIFE  (HL1,26-FE-59)\n           (HL2,27-CO-60)\n           (HL7,24-CR-51)\nENDBIB\n"))
        << Text().toStdString();
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

// A keyword command and a record typed into its text.
struct CancelCase {
    const char* command;
    const char* line; // typed into the text
};

class DecayCancel : public DecayDialogs, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(DecayCancel, EmptyOkSaysSoAndCancelLeavesTheFileAlone)
{
    const QString before = Text();
    // The first close question is answered No and the second Yes.
    messages.answers = { Answer::No, Answer::Yes };
    WhenModal<app::KeywordDialog>([this](app::KeywordDialog* d) {
        Click(d, "OKBtn");
        // OK with empty text reports the error and keeps the dialog open.
        EXPECT_EQ(messages.errors, Lines { "Code is not defined" });
        EXPECT_TRUE(d->isVisible());
        // Once the text holds a record, Cancel asks before closing without adding it.
        d->findChild<app::TTtlFr*>()->insertAtCaret(GetParam().line);
        Click(d, "CnclBtn"); // No: still open
        EXPECT_TRUE(d->isVisible());
        Click(d, "CnclBtn");
    });
    Trigger(GetParam().command);
    // Two questions, one per Cancel, and the editor text is unchanged.
    EXPECT_EQ(messages.questions, (Lines { app::kCloseWithoutAdding, app::kCloseWithoutAdding }));
    EXPECT_EQ(Text(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecayCancel, ::testing::Values(
    CancelCase { "Kw_DECAY-DATA", "(26-FE-59,44.5D)" },
    CancelCase { "Kw_DECAY-MON", "((MONIT)24-CR-51,27.7D)" },
    CancelCase { "Kw_HALF-LIFE", "(HL1,26-FE-59)" }));

TEST_F(DecayDialogs, RadiationSearchOffersTheDecayParticles)
{
    WhenModal<app::TDecDlg>([this](app::TDecDlg* d) {
        app::TDecFrm* f = d->frame();
        f->radiationBox()->setEditText(QStringLiteral("Decay Gam"));
        WhenModal<app::TSrchDlg>([this](app::TSrchDlg* search) {
            // While the search dialog is open the radiation table is filtered. The typed "Decay
            // Gam" leaves one row.
            EXPECT_TRUE(window->store().table("IncTbl")->filtered());
            auto* grid = Child<QTableView>(search, "TblGrd");
            EXPECT_EQ(grid->model()->rowCount(), 1); // started from the typed text
            Child<QPushButton>(search, "SelectBtn")->click();
        });
        Click(d, "Sf1FndBtn");
        // The typed text is not a radiation code, so the error is reported and the search then
        // opens.
        EXPECT_EQ(messages.errors, Lines { kRadiationCodeDoesNotExist });
        EXPECT_TRUE(f->radiationBox()->currentText().startsWith(QStringLiteral("DG "))) << f->radiationBox()->currentText().toStdString();
        // After the selection the filter is lifted and the store's FindText is emptied again.
        EXPECT_FALSE(window->store().table("IncTbl")->filtered());
        EXPECT_EQ(window->store().FindText, "");
        Fill(f, "26-FE-59", "", "", f->radiationBox()->currentText().toLatin1().constData(), "1099.2");
        Click(d, "RadAddBtn");
        // Add Radiation writes only the code of the selected list entry, its energy and a leading
        // comma, without the nuclide.
        EXPECT_EQ(d->lines(), Lines { ",DG,1099.2" });
        d->frame()->textFrame()->clear();
        d->reject();
    });
    Trigger("Kw_DECAY-DATA");
}

struct RegisteredCase {
    const char* keyword;
    const char* caption;
    const char* page;
    const char* topic;
};

class DecayRegistration : public DecayDialogs, public ::testing::WithParamInterface<RegisteredCase> {};

// Created as the edit command does: in edit mode, filled with the block's lines.
TEST_P(DecayRegistration, CaptionHelpAndEditMode)
{
    // The dialog is built through the launcher, away from the main window, on an empty document
    // with no subentries. The help callbacks only record the page and topic they are given.
    const RegisteredCase& c = GetParam();
    const MemoryDocument doc(Lines {});
    const SubentList none;
    QString page, topic;
    app::KeywordDialogContext context { .store = window->store(), .messages = messages, .settings = window->settings(),
        .document = doc, .subentries = none, .caret = {}, .showHelp = [&page](const QString& p) { page = p; },
        .showLexfor = [&topic](const QString& t) { topic = t; }, .saveSettings = {}, .searchNuclide = {}, .pointerInUse = false };
    app::KeywordLauncher launcher;
    app::RegisterReactionDialogs(launcher); // as the main window does
    // After the reaction dialogs are registered, the launcher also creates the decay keyword
    // dialogs.
    std::unique_ptr<app::KeywordDialog> d = launcher.create(c.keyword, context, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->keyword(), c.keyword);
    EXPECT_EQ(d->windowTitle(), c.caption);
    // Help gives the page with its anchor, and the other help button gives the Lexfor topic.
    Child<QPushButton>(d.get(), "HlpBtn")->click();
    Child<QPushButton>(d.get(), "ExfHlpBtn")->click();
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(topic, c.topic);
    // The page and its section exist.
    const QString file = page.section(QLatin1Char('#'), 0, 0), anchor = page.section(QLatin1Char('#'), 1);
    // The help page is read from the source tree's help folder, and the anchor must appear there
    // as an id attribute.
    const std::string html = testutil::ReadText(testutil::SourceDir() + "/data/help/" + file.toStdString());
    EXPECT_NE(html.find("id=\"" + anchor.toStdString() + "\""), std::string::npos) << page.toStdString();

    d->panel()->setEditMode();
    const Lines block { "(26-FE-59,44.5D,DG,1099.2,0.565,", "                ,DG,1291.6,0.432)" };
    // In edit mode the block's lines, continuation included, are taken and returned exactly as
    // given.
    d->findChild<app::TTtlFr*>()->setLines(block);
    EXPECT_EQ(d->lines(), block);
    d->show();
    Click(d.get(), "CnclBtn"); // no question in edit mode
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(messages.questions.empty());
}

// DECAY-DATA and DECAY-MON share a caption but open different help sections and topics.
INSTANTIATE_TEST_SUITE_P(Cases, DecayRegistration, ::testing::Values(
    RegisteredCase { "DECAY-DATA", "Decay Data Description", "decay.html#Decay-Data", "Decay_Data" },
    RegisteredCase { "DECAY-MON", "Decay Data Description", "decay.html#Decay_Mon", "Decay_Mon1" },
    RegisteredCase { "HALF-LIFE", "Information about Half-Lives", "decay.html#Half-Life", "Half_life1" }));

} // namespace
