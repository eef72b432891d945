// The reaction dialogs as a user meets them: the periodic-table picker, the
// process dialog's combinations following the particle, and "Reaction Input"
// writing a pointed reaction through the composer in one undo step.
#include "mainwindow/mainwindowfixture.h"
#include "reactions/fullstore.h"

#include "app/keywords/textframe.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/keywords/nuclidefield.h"
#include "app/reactions/reactiondialogs.h"
#include "app/reactions/reactionframe.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>

namespace {

// Runs check on the modal dialog of type T the next step opens.
template <class T>
void OnModal(std::function<void(T*)> check)
{
    // QTimer::singleShot with a zero delay queues the lambda until the event loop next turns,
    // which happens inside the modal dialog's own loop. So OnModal must be called before the step
    // that opens the dialog, and the lambda then finds that dialog as the active modal widget.
    QTimer::singleShot(0, [check] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog did not show";
            // If some other modal widget is open instead, closing it lets its loop return, so the
            // test records the failure and goes on rather than waiting on a dialog nobody answers.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        // The check has to close the dialog itself, as the checks below do by pressing Select or
        // Cancel; otherwise the step that opened it never returns.
        check(dialog);
    });
}

// Collects the row texts in list order, so a whole list can be compared with one QStringList.
QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// One row per picker mode: whether the hydrogen button (Elm1) and the compound controls are
// visible, and whether HE-3 and HE-4 are offered as isotopes.
struct HeliumCase {
    exfor::PickerMode mode;
    bool hydrogen, compounds, he3;
};

class PickerOnHelium : public ::testing::TestWithParam<HeliumCase> {};

// Target mode shows hydrogen, the compound list and every helium isotope. Subfield mode hides
// hydrogen, the compounds, HE-3 and HE-4, but keeps Elm0 and HE-6. The Elm104 label is the same in
// both modes.
TEST_P(PickerOnHelium, ModeDecidesButtonsAndIsotopes)
{
    REQUIRE_FULL_STORE(store);
    const HeliumCase& c = GetParam();
    app::TElmFrm picker(*store);
    picker.setMode(c.mode);
    // Setting the mode shows helium.
    const QStringList isotopes = Items(picker.isotopes());
    // Stops the case at once if helium lists nothing, rather than reporting each isotope as a
    // separate failure.
    ASSERT_FALSE(isotopes.isEmpty());
    EXPECT_EQ(isotopes.contains("2-HE-3"), c.he3);
    EXPECT_EQ(isotopes.contains("2-HE-4"), c.he3);
    EXPECT_TRUE(isotopes.contains("2-HE-6"));
    EXPECT_EQ(picker.findChild<QToolButton*>("Elm1")->isVisibleTo(&picker), c.hydrogen);
    EXPECT_TRUE(picker.findChild<QToolButton*>("Elm0")->isVisibleTo(&picker));
    EXPECT_EQ(picker.findChild<QPushButton*>("ElemMassBtn")->isVisibleTo(&picker), c.compounds);
    EXPECT_EQ(picker.compounds()->isVisibleTo(&picker), c.compounds);
    EXPECT_EQ(picker.findChild<QToolButton*>("Elm104")->text(), "Ku  104");

    // Iron: its compounds in mode 0 only; "Select" picks the highlighted isotope.
    picker.findChild<QToolButton*>("Elm26")->click();
    // Clicking iron fills the compound list only in the mode that shows compounds, so a non-empty
    // list matches c.compounds.
    EXPECT_EQ(picker.compounds()->count() > 0, c.compounds);
    // The row is found by its exact text, so the selection does not depend on where 26-FE-56 sits
    // in the list.
    picker.isotopes()->setCurrentRow(picker.isotopes()->row(picker.isotopes()->findItems("26-FE-56", Qt::MatchExactly).value(0)));
    picker.findChild<QPushButton*>("IstpSelBtn")->click();
    EXPECT_EQ(picker.pickedText(), "26-FE-56");
}

// Two rows: Target expects everything shown, and Subfield expects hydrogen, compounds and
// HE-3/HE-4 hidden.
INSTANTIATE_TEST_SUITE_P(Modes, PickerOnHelium, ::testing::Values(
    HeliumCase { exfor::PickerMode::Target, true, true, true },
    HeliumCase { exfor::PickerMode::Subfield, false, false, false }));

TEST(ProcessDialog, CombinationsFollowTheHighlightedParticle)
{
    REQUIRE_FULL_STORE(store);
    testutil::TempDir dir("kestrel-process-dialog");
    // Binary mode keeps the CRLF line ends as written. Each "*-X" line opens the block for
    // particle X, and the lines after it are X's combinations. A has N+A, N has 2N and N+P, P has
    // N+P and 2P, and G has no block at all.
    std::ofstream((dir.path() / "allSF3.txt").string(), std::ios::binary) << "*-A\r\nN+A\r\n*-N\r\n2N\r\nN+P\r\n*-P\r\nN+P\r\n2P\r\n";
    // Points the dialog at the temporary folder. It is set back to empty at the end so that later
    // tests do not read this folder.
    app::SetReactionFilesFolder(QString::fromStdString(dir.path().string()));
    {
        // The inner scope destroys the dialog before the last check. ProcessLinkOn is true while
        // the dialog exists and false once it is gone.
        app::TSf3Dlg dialog(*store);
        EXPECT_EQ(dialog.windowTitle(), "Process");
        EXPECT_TRUE(store->ProcessLinkOn);
        QListWidget* particles = dialog.particles();
        // Matches the "CODE - " prefix, so that a code like N does not also match a longer code
        // that starts with N. It gives -1 when no row has the code.
        auto rowOf = [&](const char* code) {
            for (int i = 0; i < particles->count(); ++i)
                if (particles->item(i)->text().startsWith(QString::fromLatin1(code) + " - "))
                    return i;
            return -1;
        };
        ASSERT_GE(rowOf("N"), 0);
        particles->setCurrentRow(rowOf("N"));
        // Highlighting N lists its block's lines in file order. Highlighting P then replaces them
        // with P's own block.
        EXPECT_EQ(Items(dialog.combinations()), (QStringList { "2N", "N+P" }));
        particles->setCurrentRow(rowOf("P"));
        EXPECT_EQ(Items(dialog.combinations()), (QStringList { "N+P", "2P" }));
        // A particle without a block empties the list; "Select" then takes the particle.
        particles->setCurrentRow(rowOf("G"));
        EXPECT_EQ(dialog.combinations()->count(), 0);
        dialog.findChild<QPushButton*>("CmbSelBtn")->click();
        EXPECT_TRUE(dialog.pickedText().startsWith("G - ")) << dialog.pickedText().toStdString();
    }
    EXPECT_FALSE(store->ProcessLinkOn);
    app::SetReactionFilesFolder({});
}

// Column 1 holds the quantity name. Column 0 is the status column, which stays filled even when
// hidden.
QStringList Names(const QTreeWidget* grid)
{
    QStringList out;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        out << grid->topLevelItem(i)->text(1);
    return out;
}

TEST(CompactReactionFrame, NewRecordAndPiecesReachTheTextFrame)
{
    REQUIRE_FULL_STORE(store);
    testutil::ScriptedMessages messages;
    app::TReacFrm frame(*store, messages, 0, false);
    app::TInpReactFrm* form = frame.form();
    using exfor::RctBox;
    EXPECT_EQ(frame.frame()->label(), "REACTION");
    EXPECT_FALSE(frame.frame()->findChild<QPushButton*>("SplChckBtn")->isVisibleTo(&frame));
    EXPECT_FALSE(frame.pointerMode());
    EXPECT_FALSE(form->findChild<QLineEdit*>("PntEdt")->isEnabled());
    // Each Add button starts disabled because its box starts empty.
    for (RctBox b : { RctBox::SF1, RctBox::SF2, RctBox::SF3, RctBox::SF4, RctBox::SF6, RctBox::SF9, RctBox::Qnt })
        EXPECT_FALSE(form->addButton(b)->isEnabled());
    EXPECT_GT(form->box(RctBox::Qnt)->count(), 0); // every quantity of dictionary 236

    // Without a product the record waits for SF4; SF2 "0" empties and disables it.
    form->box(RctBox::SF1)->setEditText("26-FE-56");
    form->box(RctBox::SF2)->setEditText("N");
    form->box(RctBox::SF3)->setEditText("G - Gammas");
    form->box(RctBox::SF4)->setEditText("26-FE-57");
    form->box(RctBox::SF6)->setEditText("SIG");
    form->box(RctBox::SF9)->setEditText("EXP");
    // With target, projectile, process, product, quantity and SF9 filled, a new record is allowed.
    EXPECT_TRUE(form->newRecordButton()->isEnabled());
    form->box(RctBox::SF4)->setEditText("");
    EXPECT_FALSE(form->newRecordButton()->isEnabled());
    // SF2 "0" clears SF4 and disables both SF4 and its search button. The record then no longer
    // needs a product, so New record turns on without one.
    form->box(RctBox::SF2)->setEditText("0");
    EXPECT_EQ(form->box(RctBox::SF4)->currentText(), "");
    EXPECT_FALSE(form->box(RctBox::SF4)->isEnabled());
    EXPECT_FALSE(form->searchButton(RctBox::SF4)->isEnabled());
    ASSERT_TRUE(form->newRecordButton()->isEnabled());
    form->newRecordButton()->click();
    // The process box's " - Gammas" description is dropped, leaving the code G. Empty fields keep
    // their commas, so SF7 and SF8 show as ",,," between SIG and EXP.
    EXPECT_EQ(frame.lines(), std::vector<std::string> { "(26-FE-56(0,G),,SIG,,,EXP)" });
    for (RctBox b : { RctBox::SF1, RctBox::SF2, RctBox::SF3, RctBox::SF6, RctBox::SF9 })
        EXPECT_EQ(form->box(b)->currentText(), "");
    EXPECT_FALSE(form->newRecordButton()->isEnabled());
    // Once SF2 is cleared, SF4 is enabled again.
    EXPECT_TRUE(form->box(RctBox::SF4)->isEnabled());

    // A pointer line, then the pieces at the caret, each Add emptying its box.
    form->useBox()->setChecked(true);
    EXPECT_TRUE(frame.pointerMode());
    form->findChild<QLineEdit*>("PntEdt")->setText("1");
    // Adds pointer 1 as the start of a new line, and moves the pointer edit on to 2.
    form->findChild<QPushButton*>("PntAddBtn")->click();
    EXPECT_EQ(form->findChild<QLineEdit*>("PntEdt")->text(), "2");
    const struct {
        RctBox box;
        const char* text;
    } pieces[] = { { RctBox::SF1, "26-FE-56 - Iron 56" }, { RctBox::SF2, "N" }, { RctBox::SF3, "G" }, { RctBox::SF4, "26-FE-57" },
        { RctBox::Qnt, "SIG" } };
    for (const auto& p : pieces) {
        form->box(p.box)->setEditText(p.text);
        ASSERT_TRUE(form->addButton(p.box)->isEnabled()) << p.text;
        form->addButton(p.box)->click();
        EXPECT_EQ(form->box(p.box)->currentText(), "");
        EXPECT_FALSE(form->addButton(p.box)->isEnabled());
    }
    // The pieces build the second line "1(26-FE-56(N,G)26-FE-57,SIG)" after the pointer. The first
    // record is left as it was.
    EXPECT_EQ(frame.lines(), (std::vector<std::string> { "(26-FE-56(0,G),,SIG,,,EXP)", "1(26-FE-56(N,G)26-FE-57,SIG)" }));
    EXPECT_EQ(form->lastTarget(), "26-FE-56");
    // The caret follows the pieces: one inserted in the middle lands there.
    QTextCursor c = frame.frame()->memo()->textCursor();
    // Places the caret at column 1, right after the pointer "1".
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::Right);
    frame.frame()->memo()->setTextCursor(c);
    form->box(RctBox::SF5)->setEditText("CUM");
    form->addButton(RctBox::SF5)->click();
    // "CUM," is inserted at the caret, and the caret ends after it. "1CUM," is five characters, so
    // the column is 5.
    EXPECT_EQ(frame.lines().back(), "1CUM,(26-FE-56(N,G)26-FE-57,SIG)");
    EXPECT_EQ(frame.frame()->caret().column, 5);
}

// Select copies the chosen row's name into the quantity box, which then enables its Add button.
TEST(CompactReactionFrame, AllQuantityFieldsSearchTakesTheChosenQuantity)
{
    REQUIRE_FULL_STORE(store);
    testutil::ScriptedMessages messages;
    app::TReacFrm frame(*store, messages, 0, false);
    QString chosen;
    // Registered before the search button is clicked; the check picks the second row and keeps its
    // name for the comparison below.
    OnModal<app::TAllQntSrchDlg>([&chosen](app::TAllQntSrchDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Find Quantities");
        QTreeWidget* grid = d->quantities();
        ASSERT_GT(grid->topLevelItemCount(), 1);
        grid->setCurrentItem(grid->topLevelItem(1));
        chosen = grid->topLevelItem(1)->text(1);
        d->findChild<QPushButton*>("SelectBtn")->click();
    });
    frame.form()->searchButton(exfor::RctBox::Qnt)->click();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(frame.form()->box(exfor::RctBox::Qnt)->currentText(), chosen);
    EXPECT_TRUE(frame.form()->addButton(exfor::RctBox::Qnt)->isEnabled());
}

// The extinct and obsolete settings, and whether the status column is expected to be visible under
// them.
struct StatusCase {
    bool extinct, obsolete, statusShown;
};

class FindQuantities : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FindQuantities, TypeAndTextNarrowTheQuantities)
{
    REQUIRE_FULL_STORE(store);
    store->ExtinctUse = GetParam().extinct;
    store->ObsoleteUse = GetParam().obsolete;
    // A QuantitySearch on the same store settings gives the expected rows, so the dialog is
    // checked against the library filter rather than fixed counts.
    exfor::QuantitySearch expected(*store);
    const int all = static_cast<int>(expected.rows().size());
    app::TAllQntSrchDlg dialog(*store);
    QTreeWidget* grid = dialog.quantities();
    auto* select = dialog.findChild<QPushButton*>("SelectBtn");
    EXPECT_EQ(grid->isColumnHidden(0), !GetParam().statusShown);
    // The empty type box lists every quantity the status filter passes.
    EXPECT_EQ(dialog.types()->currentText(), "");
    ASSERT_GT(all, 0);
    EXPECT_EQ(grid->topLevelItemCount(), all);
    EXPECT_TRUE(select->isEnabled());

    // A reaction type lists its own quantities only (the transmitted quantities
    // name few of the reaction types: take the first that has some).
    int type = 0;
    // Each show() replaces the expected rows. The loop stops at the first type that has
    // quantities, so after it the expected rows belong to that type.
    for (; type < dialog.types()->count(); ++type) {
        expected.show(dialog.types()->itemText(type).toStdString());
        if (!expected.rows().empty())
            break;
    }
    ASSERT_LT(type, dialog.types()->count());
    dialog.types()->setCurrentIndex(type);
    EXPECT_LT(grid->topLevelItemCount(), all);
    EXPECT_EQ(grid->topLevelItemCount(), static_cast<int>(expected.rows().size()));
    ASSERT_FALSE(expected.rows().empty());
    EXPECT_EQ(grid->topLevelItem(0)->text(1).toStdString(), expected.name(0));

    // "Find" narrows further by its text; a text nothing holds disables "Select".
    dialog.types()->setEditText("");
    dialog.findChild<QLineEdit*>("FindEdt")->setText(",,RES");
    dialog.findChild<QPushButton*>("FindBtn")->click();
    const QStringList found = Names(grid);
    ASSERT_FALSE(found.isEmpty());
    // The first row found carries "TRA" in column 0 under both settings.
    EXPECT_EQ(grid->topLevelItem(0)->text(0), "TRA"); // the status column holds the flag, shown or not
    EXPECT_LT(found.size(), all);
    for (const QString& n : found)
        EXPECT_TRUE(n.contains(",,RES", Qt::CaseInsensitive)) << n.toStdString();
    dialog.findChild<QLineEdit*>("FindEdt")->setText("NO SUCH QUANTITY TEXT");
    dialog.findChild<QPushButton*>("FindBtn")->click();
    // A text no quantity holds leaves the grid empty. Select is then disabled, and clicking it
    // anyway picks nothing.
    EXPECT_EQ(grid->topLevelItemCount(), 0);
    EXPECT_FALSE(select->isEnabled());
    select->click();
    EXPECT_EQ(dialog.pickedText(), "");
}

INSTANTIATE_TEST_SUITE_P(StatusSettings, FindQuantities, ::testing::Values(
    StatusCase { true, true, true },
    StatusCase { false, false, false }));

TEST(NuclideFieldWidget, ListsRestrictedNuclidesAndTakesCodesBySort)
{
    REQUIRE_FULL_STORE(store);
    // The list holds exactly the names of the field's rules, and none of them ends in "-M".
    app::NuclideField byCode(*store, 0, [&](QWidget* p) { return app::SearchNuclide(*store, p); });
    ASSERT_GT(byCode.count(), 0);
    EXPECT_EQ(byCode.count(), static_cast<int>(byCode.rules().names().size()));
    for (int i = 0; i < byCode.count(); ++i)
        ASSERT_FALSE(byCode.itemText(i).endsWith("-M")) << byCode.itemText(i).toStdString();
    EXPECT_EQ(byCode.currentText(), "");
    // Typed in lower case, the code comes back upper-cased.
    byCode.setEditText("26-fe-56");
    EXPECT_EQ(byCode.code(), "26-FE-56");
    // This field takes "FE-56" and still gives the full code 26-FE-56.
    app::NuclideField byName(*store, 1, [&](QWidget* p) { return app::SearchNuclide(*store, p); });
    byName.setEditText("FE-56");
    EXPECT_EQ(byName.code(), "26-FE-56");
    // The search is the picker in its nuclide-field mode; Cancel keeps the text.
    OnModal<app::TElmDlg>([](app::TElmDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Nuclide Field");
        EXPECT_EQ(d->picker()->mode(), exfor::PickerMode::NuclideField);
        d->findChild<QPushButton*>("CancelBtn")->click();
    });
    byName.search();
    EXPECT_EQ(byName.currentText(), "FE-56");
}

class ReactionInput : public testutil::MainWindowTest {};

TEST_F(ReactionInput, NewRecordWithPointerReachesTheDocumentInOneUndoStep)
{
    // Opens a.exf and puts the caret at the start of the ENDBIB line. processEvents lets queued
    // events run before the text is saved for the undo check.
    Start();
    Open(File("a.exf"));
    window->currentEditor()->setCursorPosition(4, 0); // ENDBIB
    QApplication::processEvents();
    const QString before = window->currentEditor()->text();
    WhenModal<app::TRctDlg>([](app::TRctDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Reaction Input");
        EXPECT_EQ(d->frame()->label(), "REACTION");
        auto* newRecord = d->findChild<QPushButton*>("NewBtn");
        EXPECT_FALSE(newRecord->isEnabled());
        d->box(exfor::RctBox::SF1)->setEditText("26-FE-56");
        // The lower-case projectile "n" is written as "N" in the record.
        d->box(exfor::RctBox::SF2)->setEditText("n");
        d->box(exfor::RctBox::SF3)->setEditText("G - Gammas");
        // The head can be added once target, projectile and process are set, but a new record also
        // needs the quantity.
        EXPECT_TRUE(d->findChild<QPushButton*>("AddHeadBtn")->isEnabled());
        EXPECT_FALSE(newRecord->isEnabled());
        d->box(exfor::RctBox::SF6)->setEditText("SIG");
        ASSERT_TRUE(newRecord->isEnabled());
        d->findChild<QCheckBox*>("UseChBx")->setChecked(true);
        d->findChild<QLineEdit*>("PntEdt")->setText("2");
        newRecord->click();
        EXPECT_EQ(d->lines(), std::vector<std::string> { "2(26-FE-56(N,G),,SIG)" });
        EXPECT_TRUE(d->pointerMode());
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    Trigger("Kw_REACTION");
    const QString after = window->currentEditor()->text();
    // The record lands before ENDBIB. "REACTION" plus two spaces is ten characters, so the pointer
    // 2 sits in column 11.
    EXPECT_TRUE(after.contains("TITLE      A title\nREACTION  2(26-FE-56(N,G),,SIG)\nENDBIB\n")) << after.toStdString();
    // A single undo restores the text from before the dialog, so the insertion was one undo step.
    window->currentEditor()->undo();
    EXPECT_EQ(window->currentEditor()->text(), before);
}

TEST_F(ReactionInput, PointerInUseKeepsThePointersInColumn11AndSpellCheckingIsHidden)
{
    Start();
    const exfor::MemoryDocument doc(std::vector<std::string> {});
    const exfor::SubentList none;
    // An edited REACTION whose first reaction has no pointer and its second has one.
    const std::vector<std::string> edited { "(26-FE-56(N,G)26-FE-57,,SIG)", "2(26-FE-56(N,EL)26-FE-56,,SIG)" };
    for (const bool inUse : { false, true }) {
        // The dialog gets an empty document and no subentries; only pointerInUse changes between
        // the two passes.
        app::KeywordDialogContext context { .store = window->store(), .messages = messages, .settings = window->settings(),
            .document = doc, .subentries = none, .caret = {}, .showHelp = {}, .showLexfor = {}, .saveSettings = {},
            .searchNuclide = {}, .pointerInUse = inUse };
        app::TRctDlg d(context);
        SCOPED_TRACE(inUse);
        EXPECT_FALSE(d.frame()->findChild<QPushButton*>("SplChckBtn")->isVisibleTo(&d));
        EXPECT_TRUE(d.frame()->findChild<QPushButton*>("ClrBtn")->isVisibleTo(&d));
        EXPECT_EQ(d.findChild<QCheckBox*>("UseChBx")->isChecked(), inUse);
        EXPECT_EQ(d.findChild<QLineEdit*>("PntEdt")->isEnabled(), inUse);
        d.frame()->setLines(edited);
        const exfor::KeywordRequest r = d.request();
        EXPECT_EQ(r.pointerMode, inUse);
        exfor::ComposeInput in;
        in.keyword = r.keyword;
        in.lines = r.lines;
        in.pointerMode = r.pointerMode;
        // The keyword field fills columns 1 to 10. Column 11 is blank on the first line and holds
        // the pointer 2 on the continuation line.
        const std::vector<std::string> pointed { "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)",
            "          2(26-FE-56(N,EL)26-FE-56,,SIG)" };
        // Without the setting the two reactions read as one text.
        EXPECT_EQ(exfor::ComposeRecords(in) == pointed, inUse);
    }
}

TEST_F(ReactionInput, ClosingEmptyAsksNothingAndMissingPictureIsReported)
{
    Start();
    Open(File("a.exf"));
    window->currentEditor()->setCursorPosition(4, 0);
    QApplication::processEvents();
    WhenModal<app::TRctDlg>([this](app::TRctDlg* d) {
        // Quantity SIG with SF8 "MXW" has no help picture. The help button reports this as a
        // notice instead of opening anything.
        d->box(exfor::RctBox::SF6)->setEditText("SIG");
        d->box(exfor::RctBox::SF8)->setEditText("MXW");
        d->findChild<QPushButton*>("RctHlpBtn")->click();
        EXPECT_EQ(messages.notices, std::vector<std::string> { "There is no help on this reaction type" });
        d->reject();
    });
    Trigger("Kw_REACTION");
    // Rejecting the dialog after these edits asks the user nothing.
    EXPECT_TRUE(messages.questions.empty());
}

} // namespace
