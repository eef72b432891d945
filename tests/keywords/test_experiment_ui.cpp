// The experiment keyword dialogs through the main window: each command opens
// its dialog, the fields compose the records, OK writes them at the caret in
// one undo step; ERR-ANALYS keeps its headings filtered only while open.
#include "mainwindow/mainwindowfixture.h"
#include "reactions/fullstore.h"

#include "app/dictionaries/findtextdialog.h"
#include "app/keywords/codedframe.h"
#include "app/keywords/experimentdialogs.h"
#include "app/keywords/keywordlauncher.h"
#include "app/keywords/textframe.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/keywords/experiment.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Subentry 001 names two institutes; line 11 (from 0) is the ENDBIB of subentry 002.
std::string EntryText(const char* institute = "(1USABNL,1USAORL)")
{
    return std::string("ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                       "TITLE      A title\r\nINSTITUTE  ")
        + institute
        + "\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
          "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
          "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";
}

const QString kReaction = QStringLiteral("REACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n");

class ExperimentDialogs : public testutil::MainWindowTest {
protected:
    // Places the caret at column 0 of a 0-based line, then lets pending events run so the window
    // sees the new caret before any command is triggered.
    void OpenAt(int line, const std::string& text = EntryText())
    {
        Start();
        Open(File("a.exf", text));
        window->currentEditor()->setCursorPosition(line, 0);
        QApplication::processEvents();
    }
    QString Text() const { return window->currentEditor()->text(); }
    // Finds a named descendant. A null parent yields null without searching, and a missing child
    // records a failure that names it while the test goes on.
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        T* w = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A button of one group of the dialog (the groups reuse the frames' names).
    static void Click(QWidget* parent, const char* name)
    {
        // Clicks only when the button exists, and records a failure naming it if it is disabled.
        if (auto* b = Child<QPushButton>(parent, name)) {
            EXPECT_TRUE(b->isEnabled()) << name;
            b->click();
        }
    }
    // Collects every item text in order, so a whole list can be compared in one expectation.
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // The store's uncertainty-heading table. Its filtered state shows whether the ERR-ANALYS
    // dialog is still holding the filter.
    DictTable& ErrorHeadings() { return *window->store().table("ErrAnlTbl"); }
};

TEST_F(ExperimentDialogs, ErrorAnalysisComposesRecordsAndInsertsThemAtTheCaretInOneStep)
{
    OpenAt(11);
    const QString before = Text();
    messages.answers = { Answer::No };
    WhenModal<app::TErrAnlDlg>([this](app::TErrAnlDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Error Souce Description");
        EXPECT_EQ(d->frame()->textFrame()->label(), "ERR-ANALYS");
        EXPECT_TRUE(Child<QRadioButton>(d, "CrBtn")->isChecked());
        EXPECT_TRUE(Child<QPushButton>(d->frame(), "ErrAddBtn")->isVisibleTo(d));
        EXPECT_FALSE(Child<QPushButton>(d->frame(), "NewBtn")->isVisibleTo(d));
        EXPECT_TRUE(d->headingFilterOn());
        EXPECT_TRUE(ErrorHeadings().filtered());
        // Only the uncertainty headings of the sample dictionary.
        QComboBox* box = d->frame()->box();
        // Ten headings survive the filter, each with "ERR" in its code part before " - ".
        EXPECT_EQ(box->count(), 10);
        for (const QString& item : Items(box))
            EXPECT_TRUE(item.section(QStringLiteral(" - "), 0, 0).contains(QStringLiteral("ERR"))) << item.toStdString();

        // ANG is in the full dictionary but not in the filtered list, so adding it is refused.
        box->setEditText(QStringLiteral("ANG")); // a heading, but no uncertainty
        Click(d->frame(), "ErrAddBtn");
        EXPECT_EQ(messages.errors, Lines { kCodeDoesNotExist });
        box->setCurrentIndex(box->findText(QStringLiteral("ERR-S - "), Qt::MatchStartsWith));
        Click(d->frame(), "ErrAddBtn");
        // The record stays open (no closing parenthesis) until the correlation step completes it.
        EXPECT_EQ(d->lines(), Lines { "(ERR-S" });

        auto* minimum = Child<QGroupBox>(d, "MinGrpBx");
        auto* maximum = Child<QGroupBox>(d, "MaxGrpBx");
        auto* correlation = Child<QGroupBox>(d, "CrlGrpBx");
        // The minimum's Add button stays disabled until a value is typed.
        EXPECT_FALSE(Child<QPushButton>(minimum, "AddBtn")->isEnabled());
        Child<QLineEdit>(minimum, "MinVlEdt")->setText(QStringLiteral("5"));
        Click(minimum, "AddBtn");
        Child<QLineEdit>(maximum, "MaxVlEdt")->setText(QStringLiteral("150"));
        Click(maximum, "AddMxBtn");
        // Values are percentages, so 150 is refused and the record keeps only its minimum.
        EXPECT_EQ(messages.errors.back(), "150 should be <= 100%");
        Child<QLineEdit>(maximum, "MaxVlEdt")->setText(QStringLiteral("10"));
        Click(maximum, "AddMxBtn");
        auto* letters = Child<QComboBox>(correlation, "CrlBx");
        // The five items include an empty one at index 0. Choosing it only yields a notice, and
        // index 1 gives the letter U.
        EXPECT_EQ(letters->count(), 5);
        Click(correlation, "CfBtn"); // the empty item
        EXPECT_EQ(messages.notices, Lines { kCorrelationNotGiven });
        letters->setCurrentIndex(1);
        Click(correlation, "CfBtn");
        // Both values are written with a trailing decimal point: 5 becomes "5." and 10 becomes
        // "10.".
        EXPECT_EQ(d->lines(), Lines { "(ERR-S,5.,10.,U)" });

        // New Record: only a maximum.
        box->setEditText(QStringLiteral("err-t"));
        Child<QLineEdit>(minimum, "MinVlEdt")->clear();
        Child<QLineEdit>(maximum, "MaxVlEdt")->setText(QStringLiteral("3"));
        letters->setCurrentIndex(0);
        Click(d, "NewErrBtn");
        EXPECT_EQ(d->lines(), (Lines { "(ERR-S,5.,10.,U)", "(ERR-T,,3.)" }));

        // Cancel asks the close question. The queued No keeps the dialog visible and the heading
        // filter on, after which OK writes the records.
        Click(d, "CnclBtn"); // No to "Close without adding?": still open, still filtered
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(ErrorHeadings().filtered());
        Click(d, "OKBtn");
    });
    // Trigger runs the command whose modal dialog is driven by the callback above. The
    // expectations after it run once the dialog has closed.
    Trigger("Kw_ERR-ANALYS");
    EXPECT_EQ(messages.questions, Lines { app::kCloseWithoutAdding });
    // The keyword is padded to 11 columns and each further record is indented by 11 spaces. The
    // records go after the REACTION record and before ENDBIB.
    EXPECT_TRUE(Text().contains(kReaction + "ERR-ANALYS (ERR-S,5.,10.,U)\n           (ERR-T,,3.)\nENDBIB\nNOCOMMON\nNODATA"))
        << Text().toStdString();
    // Closing the dialog lifts the filter on the heading table.
    EXPECT_FALSE(ErrorHeadings().filtered());
    // A single undo restores the whole text, so the insertion was one undo step.
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(ExperimentDialogs, ErrorAnalysisCancelledLeavesTheFileAndTheHeadingsAlone)
{
    OpenAt(11);
    const QString before = Text();
    messages.answers = { Answer::Yes };
    WhenModal<app::TErrAnlDlg>([this](app::TErrAnlDlg* d) {
        // OK with nothing collected reports an error and leaves the dialog open.
        Click(d, "OKBtn"); // nothing collected: the dialog stays
        EXPECT_EQ(messages.errors, Lines { "Code is not defined" });
        EXPECT_TRUE(d->isVisible());
        // New Record here takes the typed code alone and yields a record with no values.
        d->frame()->box()->setEditText(QStringLiteral("ERR-1"));
        Click(d, "NewErrBtn");
        EXPECT_EQ(d->lines(), Lines { "(ERR-1)" });
        // With Yes queued, Cancel discards the collected record, so neither the text nor the
        // filter is left changed.
        Click(d, "CnclBtn");
    });
    Trigger("Kw_ERR-ANALYS");
    EXPECT_EQ(messages.questions, Lines { app::kCloseWithoutAdding });
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(ErrorHeadings().filtered());
}

TEST_F(ExperimentDialogs, FacilityOffersTheInstitutesOfSubentryOne)
{
    OpenAt(11);
    WhenModal<app::TFacDlg>([this](app::TFacDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Facility Description");
        EXPECT_EQ(d->frame()->textFrame()->label(), "FACILITY");
        auto* institutes = Child<QGroupBox>(d, "InstGrpBx");
        EXPECT_EQ(institutes->title(), "Institute Dictionary");
        QComboBox* box = d->instituteBox();
        // Subentry 001 names two institutes, so the box offers exactly those two codes and nothing
        // from the dictionary.
        EXPECT_EQ(Items(box), (QStringList { QStringLiteral("1USABNL"), QStringLiteral("1USAORL") }));
        EXPECT_FALSE(Child<QPushButton>(institutes, "AddBtn")->isEnabled());

        d->frame()->box()->setEditText(QStringLiteral("cyclo"));
        // New Record opens "(CYCLO". Adding the institute at index 1 then closes it as
        // "(CYCLO,1USAORL)".
        Click(d->frame(), "NewBtn");
        box->setCurrentIndex(1);
        Click(institutes, "AddBtn");
        EXPECT_EQ(d->lines(), Lines { "(CYCLO,1USAORL)" });
        // After an add, the box is emptied and its Add button is disabled again.
        EXPECT_EQ(box->currentText(), "");
        EXPECT_FALSE(Child<QPushButton>(institutes, "AddBtn")->isEnabled());
        // A code outside the box's list is refused, and the collected lines stay as they were.
        box->setEditText(QStringLiteral("1zzzxxx"));
        Click(institutes, "AddBtn");
        EXPECT_EQ(messages.errors, Lines { kInstituteCodeDoesNotExist });
        EXPECT_EQ(d->lines(), Lines { "(CYCLO,1USAORL)" });
        Click(d, "OKBtn");
    });
    Trigger("Kw_FACILITY");
    EXPECT_TRUE(Text().contains(kReaction + "FACILITY   (CYCLO,1USAORL)\nENDBIB\n")) << Text().toStdString();
}

TEST_F(ExperimentDialogs, FacilityWithOneInstituteOffersTheWholeDictionaryAndItsSearch)
{
    OpenAt(11, EntryText("(1USABNL)"));
    WhenModal<app::TFacDlg>([this](app::TFacDlg* d) {
        auto* institutes = Child<QGroupBox>(d, "InstGrpBx");
        QComboBox* box = d->instituteBox();
        // With a single institute, the whole sample dictionary of 12 entries is offered in "code -
        // name" form.
        EXPECT_EQ(box->count(), 12);
        EXPECT_TRUE(box->itemText(0).startsWith(QStringLiteral("1USABNL - ")));
        box->setEditText(QStringLiteral("Geel"));
        // The nested handler is registered before the Find click so that it drives the search
        // dialog opened by that click. That dialog starts from the typed "Geel" and shows one row.
        WhenModal<app::TSrchDlg>([](app::TSrchDlg* search) {
            auto* grid = Child<QTableView>(search, "TblGrd");
            EXPECT_EQ(grid->model()->rowCount(), 1); // started from the typed text
            Child<QPushButton>(search, "SelectBtn")->click();
        });
        Click(institutes, "FndBtn");
        EXPECT_TRUE(box->currentText().startsWith(QStringLiteral("2ZZZGEL - "))) << box->currentText().toStdString();
        Click(institutes, "AddBtn");
        EXPECT_EQ(d->lines(), Lines { "(2ZZZGEL)" });
        // Rejecting with a record collected raises the close question, so a Yes is queued before
        // the command runs.
        d->reject();
    });
    messages.answers = { Answer::Yes };
    Trigger("Kw_FACILITY");
}

TEST_F(ExperimentDialogs, SampleComposesNuclideAndAbundance)
{
    OpenAt(11);
    WhenModal<app::TSmplDlg>([this](app::TSmplDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Target Description");
        EXPECT_EQ(d->frame()->label(), "SAMPLE:");
        auto* nuclides = Child<QGroupBox>(d, "NclGrpBx");
        auto* abundance = Child<QGroupBox>(d, "AbdGrpBx");
        QComboBox* box = d->nuclideBox();
        // The sample dictionary yields 27 nuclides in table order, and all three add buttons start
        // disabled.
        EXPECT_EQ(box->count(), 27);
        EXPECT_EQ(box->itemText(0), "1-H-1"); // table order, by charge
        for (const char* b : { "NclAddBtn", "AbdAddBtn", "NewBtn" })
            EXPECT_FALSE(Child<QPushButton>(d, b)->isEnabled()) << b;

        // Search starts from a text that is no code and gives the chosen nuclide.
        box->setEditText(QStringLiteral("fe-5"));
        // "fe-5" is not a code, so Find opens the element search in nuclide-field mode. Element
        // 26's button lists the iron isotopes, and the chosen row is returned to the box.
        WhenModal<app::TElmDlg>([](app::TElmDlg* search) {
            EXPECT_EQ(search->windowTitle(), "Nuclide Field");
            EXPECT_EQ(search->picker()->mode(), exfor::PickerMode::NuclideField);
            // Iron's isotopes on the periodic table, the row chosen in them.
            Child<QToolButton>(search, "Elm26")->click();
            QListWidget* isotopes = search->picker()->isotopes();
            const QList<QListWidgetItem*> found = isotopes->findItems(QStringLiteral("26-FE-54"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            isotopes->setCurrentItem(found[0]);
            Child<QPushButton>(search, "IstpSelBtn")->click();
        });
        Click(nuclides, "NclFndBtn");
        EXPECT_EQ(box->currentText(), "26-FE-54");
        // The isotope table the search used is closed again once it returns.
        EXPECT_FALSE(window->store().table("IstpTbl")->isOpen());
        Click(nuclides, "NclAddBtn");
        EXPECT_EQ(box->currentText(), "");
        auto* modifier = Child<QComboBox>(abundance, "AbCmbBx");
        // The modifier starts at NAT=. Index 1 is the ENR= that appears in the result.
        EXPECT_EQ(modifier->currentText(), "NAT=");
        modifier->setCurrentIndex(1);
        auto* value = Child<QLineEdit>(abundance, "ValEdt");
        value->setText(QStringLiteral("1"));
        Click(abundance, "AbdAddBtn");
        // An abundance of 1 is refused as not normalized, and the value is kept so it can be
        // corrected.
        EXPECT_EQ(messages.errors, Lines { kAbundanceNotNormalized });
        EXPECT_EQ(value->text(), "1");
        value->setText(QStringLiteral("0.9764"));
        Click(abundance, "AbdAddBtn");
        // An accepted abundance clears the value field and closes the record.
        EXPECT_EQ(value->text(), "");
        EXPECT_EQ(d->lines(), Lines { "(26-FE-54,ENR=0.9764)" });

        // The lowercase code is normalized to "92-U-235". The non-numeric "abc" is refused first.
        box->setEditText(QStringLiteral("92-u-235"));
        modifier->setCurrentIndex(0);
        value->setText(QStringLiteral("abc"));
        Click(d, "NewBtn");
        EXPECT_EQ(messages.errors.back(), kIncorrectAbundance);
        value->setText(QStringLiteral("0.0072"));
        // New Record with both nuclide and abundance adds a complete record and clears both
        // fields.
        Click(d, "NewBtn");
        EXPECT_EQ(box->currentText(), "");
        EXPECT_EQ(value->text(), "");
        Click(d, "OKBtn");
    });
    Trigger("Kw_SAMPLE");
    EXPECT_TRUE(Text().contains(kReaction + "SAMPLE     (26-FE-54,ENR=0.9764)\n           (92-U-235,NAT=0.0072)\nENDBIB\n"))
        << Text().toStdString();
}

TEST_F(ExperimentDialogs, SampleByNameTurnsElementNamesIntoCodes)
{
    OpenAt(11);
    // ElementSort 1 lists nuclides without the charge prefix, starting at H-1. Adding one still
    // writes its full code, so "FE-56" becomes "(26-FE-56".
    window->settings().ElementSort = 1;
    WhenModal<app::TSmplDlg>([](app::TSmplDlg* d) {
        QComboBox* box = d->nuclideBox();
        EXPECT_EQ(box->itemText(0), "H-1");
        box->setCurrentIndex(box->findText(QStringLiteral("FE-56")));
        Click(d, "NclAddBtn");
        EXPECT_EQ(d->lines(), Lines { "(26-FE-56" });
        // No answer is queued in this test, so the collected line is cleared before reject.
        d->frame()->clear();
        d->reject();
    });
    Trigger("Kw_SAMPLE");
}

TEST_F(ExperimentDialogs, MiscColTakesOnlyItsHeadings)
{
    OpenAt(11);
    WhenModal<app::TMscDlg>([this](app::TMscDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Description of  Miscellaneous Fields");
        EXPECT_EQ(d->frame()->label(), "MISC-COL");
        auto* group = Child<QGroupBox>(d, "HdGrpBx");
        EXPECT_EQ(group->title(), "Heading Field");
        QComboBox* box = d->headingBox();
        // Only the three MISC headings are offered, not the rest of the heading dictionary.
        EXPECT_EQ(Items(box), (QStringList { QStringLiteral("MISC - Miscellaneous"),
                                  QStringLiteral("MISC1 - First miscellaneous field, defined under MISC-COL"),
                                  QStringLiteral("MISC2 - Second miscellaneous field, defined under MISC-COL") }));
        EXPECT_FALSE(Child<QPushButton>(group, "AddBtn")->isEnabled());
        // ANG exists in the dictionary but not in this list, so it is refused.
        box->setEditText(QStringLiteral("ANG")); // a heading of the dictionary, not of this list
        Click(group, "AddBtn");
        EXPECT_EQ(messages.errors, Lines { kCodeDoesNotExist });
        box->setCurrentIndex(1);
        Click(group, "AddBtn");
        // The lowercase text is matched case-insensitively, and each add yields its own closed
        // record.
        box->setEditText(QStringLiteral("misc2"));
        Click(group, "AddBtn");
        EXPECT_EQ(d->lines(), (Lines { "(MISC1)", "(MISC2)" }));
        EXPECT_EQ(box->currentText(), "");
        Click(d, "OKBtn");
    });
    Trigger("Kw_MISC-COL");
    EXPECT_TRUE(Text().contains(kReaction + "MISC-COL   (MISC1)\n           (MISC2)\nENDBIB\n")) << Text().toStdString();
}

// One registered keyword: the keyword itself, the expected window caption, the help page passed to
// showHelp, and the topic passed to showLexfor.
struct RegisteredCase {
    const char* keyword;
    const char* caption;
    const char* page;
    const char* topic;
};

class ExperimentRegistration : public ExperimentDialogs, public ::testing::WithParamInterface<RegisteredCase> {};

// The dialogs are built straight from the launcher with an empty document and no subentries,
// without going through a main-window command.
TEST_P(ExperimentRegistration, CaptionHelpAndHeadingFilter)
{
    const RegisteredCase& c = GetParam();
    Start();
    const MemoryDocument doc(Lines {});
    const SubentList none;
    QString page, topic;
    // The context's later members are not needed by these dialogs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    app::KeywordDialogContext context { .store = window->store(), .messages = messages, .settings = window->settings(),
        .document = doc, .subentries = none, .caret = {}, .showHelp = [&page](const QString& p) { page = p; },
        .showLexfor = [&topic](const QString& t) { topic = t; } };
#pragma GCC diagnostic pop
    // The two lambdas in the context record the page and topic that the help buttons pass on.
    const app::KeywordLauncher launcher;
    {
        // A null parent leaves ownership with the unique_ptr, so the dialog is destroyed at the
        // end of the block.
        std::unique_ptr<app::KeywordDialog> d = launcher.create(c.keyword, context, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->keyword(), c.keyword);
        EXPECT_EQ(d->windowTitle(), c.caption);
        // HlpBtn reports through showHelp, and ExfHlpBtn through showLexfor.
        Child<QPushButton>(d.get(), "HlpBtn")->click();
        Child<QPushButton>(d.get(), "ExfHlpBtn")->click();
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(topic, c.topic);
        // The uncertainty headings are filtered only for ERR-ANALYS, until its dialog goes.
        EXPECT_EQ(ErrorHeadings().filtered(), std::string(c.keyword) == "ERR-ANALYS");
    } // destroyed without closing
    // Destroying the dialog without closing it must also lift the filter.
    EXPECT_FALSE(ErrorHeadings().filtered());
}

TEST(SampleDialog, ListsEveryNuclideOfTheRealDictionaryIsomericStatesIncluded)
{
    // This test is skipped unless the shared full dictionary file is available.
    REQUIRE_SHARED(testutil::TransFile());
    TDtMd* store = testutil::FullReactionStore();
    ASSERT_NE(store, nullptr);
    testutil::ScriptedMessages messages;
    Settings settings;
    const MemoryDocument doc(Lines {});
    const SubentList none;
    // Every member of the context is given, since the dialog is built directly rather than through
    // a launcher.
    app::KeywordDialogContext context { .store = *store, .messages = messages, .settings = settings, .document = doc,
        .subentries = none, .caret = {}, .showHelp = {}, .showLexfor = {}, .saveSettings = {}, .searchNuclide = {},
        .pointerInUse = false };
    app::TSmplDlg d(context);
    const CodeList all = LoadNuclides(*store, 0);
    // The full dictionary holds over 4000 nuclide codes, and the box must list one entry per name.
    ASSERT_GT(all.Codes.size(), 4000u);
    QComboBox* box = d.nuclideBox();
    ASSERT_EQ(box->count(), static_cast<int>(all.Names.size()));
    // A sample of an isomer: 73-TA-180-M is in the box and is taken as it stands.
    const int isomer = box->findText(QStringLiteral("73-TA-180-M"), Qt::MatchStartsWith);
    ASSERT_NE(isomer, -1);
    box->setCurrentIndex(isomer);
    // The button is looked up directly, because this test has no fixture to supply Child or Click.
    d.findChild<QPushButton*>(QStringLiteral("NclAddBtn"))->click();
    EXPECT_EQ(d.lines(), Lines { "(73-TA-180-M" });
    EXPECT_TRUE(messages.errors.empty());
}

// All four keywords share the launcher path, and the filter check expects true only for the
// ERR-ANALYS case.
INSTANTIATE_TEST_SUITE_P(Cases, ExperimentRegistration, ::testing::Values(
    RegisteredCase { "FACILITY", "Facility Description", "experiment.html#Facility", "Facility1" },
    RegisteredCase { "SAMPLE", "Target Description", "experiment.html#Sample", "Sample1" },
    RegisteredCase { "ERR-ANALYS", "Error Souce Description", "experiment.html#Err-Analysis", "Err-Analysis1" },
    RegisteredCase { "MISC-COL", "Description of  Miscellaneous Fields", "experiment.html#Misc_col", "Misc_col1" }));

} // namespace
