// RAD-DET, PART-DET, LEVEL-PROP, MONITOR, ASSUMED, EN-SEC, MOM-SEC and RESULT
// through the main window: each command opens its dialog with its caption,
// the fields compose a record, OK writes it in one undo step and Cancel
// changes nothing. The lists and the records that need the whole dictionary
// are checked on dialogs made on the real store.
#include "mainwindow/mainwindowfixture.h"
#include "reactions/fullstore.h"

#include "app/keywords/codedframe.h"
#include "app/keywords/keyworddialog.h"
#include "app/keywords/textframe.h"
#include "app/reactions/detectordialogs.h"
#include "app/reactions/reactiondialogs.h"
#include "app/reactions/reactionframe.h"

#include "exfor/base/memorydocument.h"
#include "exfor/keywords/codedframe.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Line 11 (from 0) is the ENDBIB of subentry 002.
const char* kEntryText = "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                         "TITLE      A title\r\nINSTITUTE  (1USABNL)\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\n"
                         "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                         "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

// Finds a widget by object name among all of the parent's descendants. A missing widget or a null
// parent records a non-fatal failure that names the widget and returns null, so the test goes on
// and the helpers below skip null.
template <class T>
T* Child(QObject* parent, const char* name)
{
    T* w = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Expects the named button to be enabled before clicking it. A case that clicks a button the
// dialog has left disabled therefore fails here with the button's name, rather than just leaving
// the lines unchanged.
void Click(QObject* parent, const char* name)
{
    if (auto* b = Child<QPushButton>(parent, name)) {
        EXPECT_TRUE(b->isEnabled()) << name;
        b->click();
    }
}

// Sets only the combo box's edit text, as typing would. No list item is selected, so the dialog
// has to read and resolve the typed text itself.
void Type(QObject* parent, const char* name, const char* text)
{
    if (auto* box = Child<QComboBox>(parent, name))
        box->setEditText(QString::fromLatin1(text));
}

// A coded dialog keeps its text frame inside its coded frame, which is reached through frame().
// Any other dialog is searched for the frame among its children, and the result may be null.
app::TTtlFr* TextFrameOf(app::KeywordDialog* d)
{
    if (auto* coded = qobject_cast<app::TCodDlg*>(d))
        return coded->frame()->textFrame();
    return d->findChild<app::TTtlFr*>();
}

// One row per keyword command: the action name triggered on the main window, the keyword and
// caption the dialog must show, the label of its text frame, how to fill it, and the two expected
// texts.
struct CommandCase {
    const char* command;
    const char* keyword;
    const char* caption;
    const char* label;
    // Fills the dialog's fields and clicks its buttons (the sample dictionary).
    void (*compose)(app::KeywordDialog* d);
    const char* line;     // the dialog's one line after compose
    const char* inserted; // the record as the document then holds it
};

// Runs each CommandCase on a started main window with the sample dictionary and one open entry.
class DetectorCommands : public testutil::MainWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DetectorCommands, OpensComposesAndInsertsInOneStepCancelChangesNothing)
{
    const CommandCase& c = GetParam();
    Start();
    Open(File("a.exf", kEntryText));
    // The caret is put at the start of the second subentry's ENDBIB, so OK is expected to place
    // the record right after the REACTION record and before that ENDBIB, which the check after the
    // second Trigger requires.
    window->currentEditor()->setCursorPosition(11, 0);
    // Lets the editor take in the caret move before the reference text is read.
    QApplication::processEvents();
    // The reference for both the Cancel check and the undo check.
    const QString before = window->currentEditor()->text();

    // Cancel with nothing typed: no question, nothing written.
    WhenModal<app::KeywordDialog>([&](app::KeywordDialog* d) {
        EXPECT_EQ(d->windowTitle(), c.caption);
        EXPECT_EQ(d->keyword(), c.keyword);
        Click(d, "CnclBtn");
    });
    Trigger(c.command);
    EXPECT_EQ(window->currentEditor()->text(), before);
    // Cancel on an untouched dialog must ask no question.
    EXPECT_TRUE(messages.questions.empty());

    WhenModal<app::KeywordDialog>([&](app::KeywordDialog* d) {
        EXPECT_EQ(d->windowTitle(), c.caption);
        app::TTtlFr* frame = TextFrameOf(d);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->label(), c.label);
        // After compose the dialog must hold exactly the one expected line, and no step of compose
        // may have raised an error.
        c.compose(d);
        EXPECT_EQ(d->lines(), Lines { c.line });
        EXPECT_TRUE(messages.errors.empty()) << messages.errors.front();
        Click(d, "OKBtn");
    });
    Trigger(c.command);
    const QString after = window->currentEditor()->text();
    // The expected text uses "\n" line ends, and the record must sit directly between the REACTION
    // record and ENDBIB.
    EXPECT_TRUE(after.contains(QStringLiteral("REACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n") + c.inserted + "\nENDBIB\n"))
        << after.toStdString();
    // A single undo must give back the exact text from before, so OK wrote the record as one undo
    // step.
    window->currentEditor()->undo();
    EXPECT_EQ(window->currentEditor()->text(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, DetectorCommands, ::testing::Values(
    CommandCase { "Kw_RAD-DET", "RAD-DET", "Information about Decay Radiation and Nuclides in Reaction", "RAD-DET",
        [](app::KeywordDialog* d) {
            // RAD-DET: with nuclide and radiation typed, NewBtn writes the whole record at once.
            Type(d, "NclBx", "26-FE-56");
            Type(d, "RadBx", "G");
            Click(d, "NewBtn");
        },
        "(26-FE-56,G)", "RAD-DET    (26-FE-56,G)" },
    CommandCase { "Kw_PART-DET", "PART-DET", "Information about Particles Detected in Experiment", "PART-DET",
        [](app::KeywordDialog* d) {
            // PART-DET: NewCodeBtn opens a record with the first particle and AddStrBtn appends
            // the second; the lower-case "p" is written as "P".
            Type(d, "PrtBx", "N");
            Click(d, "NewCodeBtn");
            Type(d, "PrtBx", "p");
            Click(d, "AddStrBtn");
        },
        "(N,P)", "PART-DET   (N,P)" },
    CommandCase { "Kw_LEVEL-PROP", "LEVEL-PROP", "Information on Spin and Parity of Excited States", "LEVEL-PROP",
        [](app::KeywordDialog* d) {
            // LEVEL-PROP: a nuclide alone leaves NewBtn disabled. With level energy and spin it
            // can write, and spin "2" comes out as "2.".
            Type(d, "NclBx", "26-FE-56");
            EXPECT_FALSE(Child<QPushButton>(d, "NewBtn")->isEnabled());
            Child<QLineEdit>(d, "ElvlEdt")->setText("0.847");
            Child<QLineEdit>(d, "SpinEdt")->setText("2");
            Type(d, "PrtBx", "+1.");
            Click(d, "NewBtn");
        },
        "(26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1.)", "LEVEL-PROP (26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1.)" },
    CommandCase { "Kw_MONITOR", "MONITOR", "Standard Reference Data (Monitor)", "MONITOR",
        [](app::KeywordDialog* d) {
            // The cast relies on the MONITOR command opening a TMntDlg.
            auto* m = static_cast<app::TMntDlg*>(d);
            // With HdChBx ticked, the heading MONIT is written in its own parenthesis in front of
            // the reaction.
            Child<QCheckBox>(d, "HdChBx")->setChecked(true);
            Type(d, "HdBx", "MONIT");
            app::TInpReactFrm* r = m->reactionFrame();
            r->box(RctBox::SF1)->setEditText("26-FE-56");
            r->box(RctBox::SF2)->setEditText("N");
            r->box(RctBox::SF3)->setEditText("P");
            r->box(RctBox::SF4)->setEditText("25-MN-56");
            r->box(RctBox::SF6)->setEditText("SIG");
            // MntNewBtn writes the record and then clears the reaction boxes and the heading box
            // for the next one.
            Click(d, "MntNewBtn");
            EXPECT_EQ(r->box(RctBox::SF1)->currentText(), "");
            EXPECT_EQ(m->headingBox()->currentText(), "");
        },
        "((MONIT)26-FE-56(N,P)25-MN-56,,SIG)", "MONITOR    ((MONIT)26-FE-56(N,P)25-MN-56,,SIG)" },
    // The sample dictionary has no assumed headings: free text.
    CommandCase { "Kw_ASSUMED", "ASSUMED", "Information about Assumed Values", "ASSUMED",
        [](app::KeywordDialog* d) { static_cast<app::TAssmDlg*>(d)->setLines({ "(ASSUM1,6-C-12(N,EL)6-C-12,,SIG)" }); },
        "(ASSUM1,6-C-12(N,EL)6-C-12,,SIG)", "ASSUMED    (ASSUM1,6-C-12(N,EL)6-C-12,,SIG)" },
    CommandCase { "Kw_EN-SEC", "EN-SEC", "Information about Secondary Energies", "EN-SEC",
        [](app::KeywordDialog* d) {
            // EN-SEC: a heading alone leaves NewBtn disabled, and adding a particle enables it.
            Type(d, "HdBx", "E");
            EXPECT_FALSE(Child<QPushButton>(d, "NewBtn")->isEnabled());
            Type(d, "PrtBx", "G");
            Click(d, "NewBtn");
        },
        "(E,G)", "EN-SEC     (E,G)" },
    CommandCase { "Kw_MOM-SEC", "MOM-SEC", "Information about Secondary Linear Momentum", "MOM-SEC",
        [](app::KeywordDialog* d) { static_cast<app::TSecDlg*>(d)->setLines({ "(MOM-SEC,N)" }); },
        "(MOM-SEC,N)", "MOM-SEC    (MOM-SEC,N)" },
    CommandCase { "Kw_RESULT", "RESULT", "Description of Commonly Used Quantities in Reaction", "RESULT",
        [](app::KeywordDialog* d) {
            // RESULT opens a coded dialog. The code goes into its frame's box, and the frame's own
            // NewBtn writes "(DFRCT)".
            auto* coded = static_cast<app::TCodDlg*>(d);
            coded->frame()->box()->setEditText("DFRCT");
            Click(coded->frame(), "NewBtn");
        },
        "(DFRCT)", "RESULT     (DFRCT)" }));

// ---- Dialogs on the real dictionary

class DetectorDialogs : public testutil::MainWindowTest {
protected:
    // Builds a context on the given store with the fixture's empty document and subentry list and
    // no callbacks, so a dialog can be made without the main window's command. pointerInUse is the
    // only option the tests vary.
    app::KeywordDialogContext Context(TDtMd& store, bool pointerInUse = false)
    {
        return { .store = store, .messages = messages, .settings = window->settings(), .document = doc, .subentries = none,
            .caret = {}, .showHelp = {}, .showLexfor = {}, .saveSettings = {}, .searchNuclide = {}, .pointerInUse = pointerInUse };
    }
    // The empty document and subentry list are fixture members, so they exist for as long as any
    // dialog made in a test.
    const MemoryDocument doc { std::vector<std::string> {} };
    const SubentList none;
};

TEST_F(DetectorDialogs, RadDetPointerFlagAndRefusedRadiation)
{
    REQUIRE_FULL_STORE(store);
    Start();
    // The pointer option only sets pointerMode. Either way PntChBx starts unticked, NewBtn and
    // PntAddBtn start disabled, and the radiation list holds the same 37 entries.
    for (const bool inUse : { false, true }) {
        app::KeywordDialogContext context = Context(*store, inUse);
        app::TRdDetDlg d(context);
        SCOPED_TRACE(inUse);
        EXPECT_EQ(d.pointerMode(), inUse);
        EXPECT_FALSE(Child<QCheckBox>(&d, "PntChBx")->isChecked());
        EXPECT_FALSE(Child<QPushButton>(&d, "NewBtn")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&d, "PntAddBtn")->isEnabled());
        EXPECT_EQ(d.radiationBox()->count(), 37);
    }
    app::KeywordDialogContext context = Context(*store);
    app::TRdDetDlg d(context);
    // Pointer 2 with the flag box ticked gives "2((1.)26-FE-59,DG)". Afterwards the flag spin box
    // moves on to 2, the pointer stays 2 and the nuclide box is cleared.
    Child<QCheckBox>(&d, "PntChBx")->setChecked(true);
    Child<QLineEdit>(&d, "PntEdt")->setText("2");
    Child<QCheckBox>(&d, "FlgChBx")->setChecked(true);
    d.nuclideBox()->setEditText("26-FE-59");
    d.radiationBox()->setEditText("DG");
    Click(&d, "NewBtn");
    EXPECT_EQ(d.lines(), Lines { "2((1.)26-FE-59,DG)" });
    EXPECT_EQ(Child<QLineEdit>(&d, "PntEdt")->text(), "2");
    EXPECT_EQ(Child<QSpinBox>(&d, "FlgSpn")->value(), 2);
    EXPECT_TRUE(d.pointerMode());
    EXPECT_EQ(d.nuclideBox()->currentText(), "");

    d.radiationBox()->setEditText("HE4"); // a particle, but no decay radiation
    // Adding HE4 to the record is refused with kReactionTypeCodeDoesNotExist, and the lines stay
    // as they were.
    Click(&d, "RadAddBtn");
    EXPECT_EQ(messages.errors, Lines { kReactionTypeCodeDoesNotExist });
    EXPECT_EQ(d.lines(), Lines { "2((1.)26-FE-59,DG)" });
    // PntAddBtn starts a new line made of the current pointer and "(", then advances the pointer
    // edit from 2 to 3.
    Click(&d, "PntAddBtn");
    EXPECT_EQ(d.lines().back(), "2(");
    EXPECT_EQ(Child<QLineEdit>(&d, "PntEdt")->text(), "3");

    // The edit command fills it with a block's lines and its pointer flag.
    app::TRdDetDlg edited(context);
    edited.setLines({ "1(26-FE-59,DG)", "2(27-CO-60,DG)" });
    edited.setPointerFlag(true);
    // request() returns the lines as set and the pointer mode given by setPointerFlag.
    EXPECT_EQ(edited.request().lines, (Lines { "1(26-FE-59,DG)", "2(27-CO-60,DG)" }));
    EXPECT_TRUE(edited.request().pointerMode);
}

TEST_F(DetectorDialogs, LevelPropNewRecordNeedsIdentificationOrFlagAndOkClosesTheLine)
{
    REQUIRE_FULL_STORE(store);
    Start();
    app::KeywordDialogContext context = Context(*store);
    app::TLvlPrpDlg d(context);
    auto* newRecord = Child<QPushButton>(&d, "NewBtn");
    d.nuclideBox()->setEditText("26-FE-56");
    // A nuclide alone does not enable NewBtn. Ticking the flag does, and so does a level number
    // once the flag is unticked again.
    EXPECT_FALSE(newRecord->isEnabled());
    Child<QCheckBox>(&d, "FlgChBx")->setChecked(true);
    EXPECT_TRUE(newRecord->isEnabled());
    Child<QCheckBox>(&d, "FlgChBx")->setChecked(false);
    Child<QLineEdit>(&d, "LvlNmbEdt")->setText("4.7");
    ASSERT_TRUE(newRecord->isEnabled());
    // Level number "4.7" is written as "LVL-NUMB=4." (its integer part with a point), and the edit
    // box is then cleared.
    newRecord->click();
    EXPECT_EQ(d.lines(), Lines { "(26-FE-56,LVL-NUMB=4.)" });
    EXPECT_EQ(Child<QLineEdit>(&d, "LvlNmbEdt")->text(), "");

    // An unclosed record given to setLines comes back from lines() with ")" added.
    d.setLines({ "((1.)26-FE-56,E-LVL=0.847,SPIN=2." });
    EXPECT_EQ(d.lines(), Lines { "((1.)26-FE-56,E-LVL=0.847,SPIN=2.)" });
}

TEST_F(DetectorDialogs, MonitorOptionsPointerAndMissingSubfields)
{
    REQUIRE_FULL_STORE(store);
    Start();
    // pointerInUse is true, so the dialog opens in pointer mode. The pointer group is shown; the
    // heading group and the reaction frame's new-record button and use box are hidden, yet the
    // heading list is still loaded.
    app::KeywordDialogContext context = Context(*store, true);
    app::TMntDlg d(context);
    // PointerInUse ticks "Use Pointer".
    EXPECT_TRUE(Child<QCheckBox>(&d, "PntChBx")->isChecked());
    EXPECT_TRUE(Child<QGroupBox>(&d, "PntGrpBx")->isVisibleTo(&d));
    EXPECT_TRUE(d.pointerMode());
    EXPECT_FALSE(Child<QGroupBox>(&d, "HdGrpBx")->isVisibleTo(&d));
    EXPECT_FALSE(d.reactionFrame()->newRecordButton()->isVisibleTo(&d));
    EXPECT_FALSE(d.reactionFrame()->useBox()->isVisibleTo(&d));
    EXPECT_GT(d.headingBox()->count(), 0);

    app::TInpReactFrm* r = d.reactionFrame();
    Child<QLineEdit>(&d, "PntEdt")->setText("3");
    r->box(RctBox::SF1)->setEditText("26-FE-56");
    r->box(RctBox::SF2)->setEditText("N");
    r->box(RctBox::SF4)->setEditText("25-MN-56");
    r->box(RctBox::SF6)->setEditText("SIG");
    // Without SF3, MntNewBtn reports kReactionFieldsNotDetermined and writes nothing.
    Click(&d, "MntNewBtn");
    EXPECT_EQ(messages.errors, Lines { kReactionFieldsNotDetermined });
    EXPECT_TRUE(d.lines().empty());
    r->box(RctBox::SF3)->setEditText("P");
    // With every needed field filled, the record takes pointer 3 and the pointer edit advances to
    // 4.
    Click(&d, "MntNewBtn");
    EXPECT_EQ(d.lines(), Lines { "3(26-FE-56(N,P)25-MN-56,,SIG)" });
    EXPECT_EQ(Child<QLineEdit>(&d, "PntEdt")->text(), "4");

    // Only free text: the reaction goes, the options are unticked and disabled; ")" is not added.
    auto* free = Child<QCheckBox>(&d, "FreeChBx");
    free->setChecked(true);
    EXPECT_FALSE(Child<QGroupBox>(&d, "RctGrpBx")->isVisibleTo(&d));
    EXPECT_FALSE(Child<QGroupBox>(&d, "CodeGrpBx")->isVisibleTo(&d));
    EXPECT_FALSE(Child<QCheckBox>(&d, "PntChBx")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&d, "PntChBx")->isEnabled());
    // In free-text mode the text given to setLines is kept exactly, still unclosed.
    d.setLines({ "(26-FE-56(N,P)25-MN-56,,SIG" });
    EXPECT_EQ(d.lines(), Lines { "(26-FE-56(N,P)25-MN-56,,SIG" });
    // Leaving free-text mode enables the options again, and lines() now closes the open record.
    free->setChecked(false);
    EXPECT_TRUE(Child<QCheckBox>(&d, "HdChBx")->isEnabled());
    EXPECT_EQ(d.lines(), Lines { "(26-FE-56(N,P)25-MN-56,,SIG)" });
    // A line that opens no parenthesis comes back unchanged.
    d.setLines({ "252Cf source calibrated in manganese sulfate bath" });
    EXPECT_EQ(d.lines(), Lines { "252Cf source calibrated in manganese sulfate bath" });
}

TEST_F(DetectorDialogs, AssumedHeadingTargetAndRecordFromTheReactionFrame)
{
    REQUIRE_FULL_STORE(store);
    Start();
    app::KeywordDialogContext context = Context(*store);
    app::TAssmDlg d(context);
    QStringList headings;
    for (int i = 0; i < d.headingBox()->count(); ++i)
        headings << d.headingBox()->itemText(i).section(QStringLiteral(" - "), 0, 0);
    // The ASSUMED list holds ASSUM1 but not ASSUM1-ERR, and SF9 is hidden in its reaction frame.
    EXPECT_TRUE(headings.contains("ASSUM1"));
    EXPECT_FALSE(headings.contains("ASSUM1-ERR"));
    EXPECT_FALSE(d.reactionFrame()->box(RctBox::SF9)->isVisibleTo(&d));
    // Building the dialog leaves the store's FindText empty.
    EXPECT_EQ(store->FindText, "");

    d.headingBox()->setEditText("ASSUM1");
    // HdAddBtn starts the record "(ASSUM1,", and TgtBxAddBtn appends the target with an opening
    // parenthesis for the reaction.
    Click(&d, "HdAddBtn");
    EXPECT_EQ(d.lines(), Lines { "(ASSUM1," });
    app::TInpReactFrm* r = d.reactionFrame();
    r->box(RctBox::SF1)->setEditText("6-C-12");
    Click(r, "TgtBxAddBtn");
    EXPECT_EQ(d.lines(), Lines { "(ASSUM1,6-C-12(" });

    // MONIT is a heading but is not in the ASSUMED list, so NewBtn refuses it with
    // kCodeDoesNotExist even though the reaction is complete.
    d.headingBox()->setEditText("MONIT");
    r->box(RctBox::SF1)->setEditText("6-C-12");
    r->box(RctBox::SF2)->setEditText("N");
    r->box(RctBox::SF3)->setEditText("EL");
    r->box(RctBox::SF4)->setEditText("6-C-12");
    r->box(RctBox::SF6)->setEditText("SIG");
    Click(r, "NewBtn");
    EXPECT_EQ(messages.errors, Lines { kCodeDoesNotExist });
    d.headingBox()->setEditText("ASSUM1");
    // With ASSUM1, NewBtn adds a complete second line, leaves the open first line as it was, and
    // clears SF3.
    Click(r, "NewBtn");
    EXPECT_EQ(d.lines(), (Lines { "(ASSUM1,6-C-12(", "(ASSUM1,6-C-12(N,EL)6-C-12,,SIG)" }));
    EXPECT_EQ(r->box(RctBox::SF3)->currentText(), "");
}

TEST_F(DetectorDialogs, SecondaryDialogSwitchesEveryListWithItsMode)
{
    REQUIRE_FULL_STORE(store);
    Start();
    app::KeywordDialogContext context = Context(*store);
    auto codes = [](const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i).section(QStringLiteral(" - "), 0, 0).trimmed();
        return out;
    };
    // ASSUMED filters the headings by "ASSUM" for its list; EN-SEC opened next is not limited by it.
    { app::TAssmDlg assumed(context); }
    // TSecDlg opens in energy mode with keyword EN-SEC; its nucleus list is only checked to hold
    // more than 4000 entries.
    app::TSecDlg d(context);
    EXPECT_EQ(d.keyword(), "EN-SEC");
    const QStringList energy = codes(d.headingBox());
    EXPECT_TRUE(energy.contains("E1"));
    EXPECT_FALSE(energy.contains("MOM-SEC"));
    EXPECT_GT(d.nucleusBox()->count(), 4000);
    // setMode switches the caption, frame label, keyword and heading list together, and no
    // momentum code appears in the energy list.
    d.setMode(SecondaryMode::Momentum);
    EXPECT_EQ(d.windowTitle(), "Information about Secondary Linear Momentum");
    EXPECT_EQ(d.frame()->label(), "MOM-SEC");
    EXPECT_EQ(d.keyword(), "MOM-SEC");
    const QStringList momentum = codes(d.headingBox());
    EXPECT_TRUE(momentum.contains("MOM-SEC"));
    for (const QString& code : momentum)
        EXPECT_FALSE(energy.contains(code)) << code.toStdString();

    d.headingBox()->setEditText("MOM-SEC");
    d.nucleusBox()->setEditText("3-LI-7");
    // NewBtn writes heading and nucleus as one closed record. HdAddBtn and PrtAddBtn instead build
    // the open record "(MOM-SEC1,P" on a new line.
    Click(&d, "NewBtn");
    EXPECT_EQ(d.lines(), Lines { "(MOM-SEC,3-LI-7)" });
    d.headingBox()->setEditText("MOM-SEC1");
    Click(&d, "HdAddBtn");
    d.particleBox()->setEditText("P");
    Click(&d, "PrtAddBtn");
    EXPECT_EQ(d.lines(), (Lines { "(MOM-SEC,3-LI-7)", "(MOM-SEC1,P" }));
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(DetectorDialogs, PartDetSearchOffersParticlesWithoutCombinations)
{
    REQUIRE_FULL_STORE(store);
    Start();
    // ElementSort 1 makes the dialog take nuclides by name, so "FE-56" added later is written as
    // "26-FE-56".
    window->settings().ElementSort = 1;
    app::KeywordDialogContext context = Context(*store);
    app::TPrtDetDlg d(context);
    // The search dialog shows its particle list without the combinations list. The loop leaves the
    // last item starting with "A - " selected, and PrtSelBtn takes it.
    WhenModal<app::TSf7Dlg>([](app::TSf7Dlg* s) {
        EXPECT_EQ(s->windowTitle(), "Particle Concidered");
        EXPECT_FALSE(s->combinations()->isVisibleTo(s));
        QListWidget* particles = s->particles();
        for (int i = 0; i < particles->count(); ++i)
            if (particles->item(i)->text().startsWith("A - "))
                particles->setCurrentRow(i);
        Click(s, "PrtSelBtn");
    });
    Click(&d, "SrchBtn");
    // The choice from the search dialog lands in the particle box with its description.
    EXPECT_TRUE(d.particleBox()->currentText().startsWith("A - ")) << d.particleBox()->currentText().toStdString();
    // NewCodeBtn opens a record with the code "A" and AddStrBtn adds the nuclide; the particle box
    // is then cleared and NewCodeBtn disabled.
    Click(&d, "NewCodeBtn");
    d.particleBox()->setEditText("FE-56");
    Click(&d, "AddStrBtn");
    EXPECT_EQ(d.lines(), Lines { "(A,26-FE-56)" });
    EXPECT_EQ(d.particleBox()->currentText(), "");
    EXPECT_FALSE(Child<QPushButton>(&d, "NewCodeBtn")->isEnabled());
}

TEST_F(DetectorDialogs, HelpOpensTheDialogsSectionOfItsPage)
{
    REQUIRE_FULL_STORE(store);
    Start();
    app::KeywordDialogContext context = Context(*store);
    QString page;
    // The help callback records the page it is asked for instead of showing it.
    context.showHelp = [&](const QString& p) { page = p; };
    // The help file is read from the source tree so each anchor can be looked up in it.
    const std::string html = testutil::ReadText(std::string(testutil::SourceDir()) + "/data/help/detectors.html");
    // MOM-SEC is checked on a TSecDlg switched to momentum mode.
    auto sec = [](app::KeywordDialogContext& c) {
        auto d = std::make_unique<app::TSecDlg>(c);
        d->setMode(SecondaryMode::Momentum);
        return std::unique_ptr<app::KeywordDialog>(std::move(d));
    };
    const std::vector<std::pair<std::function<std::unique_ptr<app::KeywordDialog>(app::KeywordDialogContext&)>, const char*>> dialogs {
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TRdDetDlg>(c); }, "Rad-Det" },
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TPrtDetDlg>(c); }, "Part-Det" },
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TLvlPrpDlg>(c); }, "Level_Prop" },
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TMntDlg>(c); }, "Monitor" },
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TAssmDlg>(c); }, "Assumed" },
        { [](app::KeywordDialogContext& c) { return std::make_unique<app::TSecDlg>(c); }, "En_Sec" },
        { sec, "Mom_Sec" },
    };
    for (const auto& [make, anchor] : dialogs) {
        // page is cleared on each pass, so a help button that does nothing fails instead of
        // keeping the previous dialog's page.
        page.clear();
        std::unique_ptr<app::KeywordDialog> d = make(context);
        Click(d.get(), "HlpBtn");
        EXPECT_EQ(page, QStringLiteral("detectors.html#") + anchor);
        // Each anchor must exist as an element id in the help file.
        EXPECT_NE(html.find(std::string("id=\"") + anchor + "\""), std::string::npos) << anchor;
    }
}

} // namespace
