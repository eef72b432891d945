// The checking commands in the window: stand-in tools written by each test
// into the tool folder leave their results as the real ones do; the
// built-in checker lists its findings and marks the editor.
#include "mainwindow/mainwindowfixture.h"

#include "app/mainwindow/scintilladocument.h"
#include "app/tools/errorlist.h"
#include "app/tools/findingmarks.h"
#include "app/tools/tooldialogs.h"

#include "exfor/tools/externaltools.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <fstream>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

// An entry whose SUBENT record carries an impossible date (line 2).
const char* kFaulty = "ENTRY            12345   20120309\r\nSUBENT        12345001   20121345\r\nBIB                  1          1\r\n"
                      "TITLE      A title\r\nENDBIB               1\r\nNOCOMMON             0          0\r\n"
                      "NODATA               0          0\r\nENDSUBENT            5\r\nENDENTRY             1\r\n";

// Fixture on top of MainWindowTest: it writes tool scripts under root/program, waits for a modal
// dialog of a given type while a command runs, and reaches the error list and the current document
// of the window.
class ToolsUi : public testutil::MainWindowTest {
protected:
    // The scripts written here are the ones the commands run in these tests, except in
    // ToolFolderFromTheSettings, which points the ToolFolder setting at another folder.
    fs::path toolFolder() const { return root / "program"; }
    // A stand-in tool: a shell script at path (relative to the tool folder).
    void Script(const std::string& path, const std::string& body, bool executable = true)
    {
        // The path may hold a subfolder, such as ZCHEX/rchex.sh, so the parent folders are created
        // first.
        const fs::path p = toolFolder() / path;
        fs::create_directories(p.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the
        // permissions below apply to the finished file.
        std::ofstream(p) << "#!/bin/sh\n" << body;
        // Without the execute bit the script cannot be launched; the ChexNotExecutable case uses
        // this to make the launch fail.
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    // Runs check on the dialog of type T once it is the modal window: the
    // progress window of the tool comes first.
    template <class T>
    void WhenDialog(std::function<void(T*)> check)
    {
        // Trigger does not return until the dialog closes, so the dialog can only be reached from
        // inside the event loop; a 10 ms timer keeps firing while the progress window and then the
        // dialog are modal.
        dialogPoll_.setInterval(10);
        // check is captured by value because WhenDialog returns long before the timer fires.
        QObject::connect(&dialogPoll_, &QTimer::timeout, [this, check] {
            if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // The timer stops before check runs, so check runs once even if it spins the event
                // loop itself. dialogShown_ lets the test fail when the dialog never came, which
                // would otherwise leave the expectations inside check unrun and the test passing.
                dialogPoll_.stop();
                dialogShown_ = true;
                check(dialog);
            }
        });
        dialogPoll_.start();
    }
    // A member, so the timer outlives WhenDialog and keeps polling through the whole Trigger call.
    QTimer dialogPoll_;
    bool dialogShown_ = false;
    app::TErrFrm* List() { return window->errorList(); }
    app::ScintillaDocument* Doc() { return window->currentDocument(); }
    // Looks up a label of the error list by object name and dereferences it, so the label must
    // exist.
    QString Label(const char* name) { return List()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
};

// The script writes its report to the first argument with ".err" appended. The expected memo shows
// which report lines survive: the version line, "Report:", the "**" line with the line after it,
// and the "Entry" line. Banners, noise, the blank line, "Label invalid or missing" and the
// end-of-file line are dropped.
TEST_F(ToolsUi, ChexReportAndClicks)
{
    Script("ZCHEX/rchex.sh", "cat > \"$1.err\" <<'EOF'\n"
                             " CHEX version x\n banner 1\n banner 2\n Report:\n\n"
                             "  Label invalid or missing\n noise 1\n noise 2\n"
                             " ** Keyword missing\n   SUBENT 12345001    3\n"
                             " End-of-file found while looking for ENDENTRY\n"
                             " Entry 12345000 2\n"
                             "EOF\n");
    Start();
    const std::string file = File("12345.exf");
    Open(file);
    Trigger("Check");
    EXPECT_EQ(messages.errors, std::vector<std::string> {});
    ASSERT_TRUE(List()->isVisibleTo(window.get()));
    EXPECT_EQ(List()->mode(), app::TErrFrm::MemoMode);
    EXPECT_EQ(List()->caption(), QStringLiteral("Errors for ") + QString::fromStdString(file));
    EXPECT_EQ(List()->memoLines(), (QStringList { " CHEX version x", " Report:", " ** Keyword missing", "   SUBENT 12345001    3", " Entry 12345000 2" }));

    // The "**" line leads to the line after it: line 3 of subentry 001 is line 4.
    List()->ErrMemClick(2);
    // Subentry 1 comes from the last three digits of 12345001.
    EXPECT_EQ(List()->lastSubentry(), 1);
    EXPECT_EQ(Doc()->caretLine(), 4);
    EXPECT_TRUE(Doc()->hasSelection());
    // Subentry 0: the first line.
    List()->ErrMemClick(4);
    EXPECT_EQ(Doc()->caretLine(), 1);
}

// The file names are sized so the full paths come out at exactly 81 and 71 characters. folder
// counts the separator, and 4 is ".exf". With a 30-character folder, for example, the name is 47
// letters plus ".exf", and 30 + 51 = 81. Check refuses the 81-character path and writes no report;
// X4Viewer refuses the 71-character path, which Check then accepts.
TEST_F(ToolsUi, ChexPathLengthAndX4PlusPathLength)
{
    Script("ZCHEX/rchex.sh", "printf 'a\\nb\\nc\\nd\\n' > \"$1.err\"\n");
    Start();
    const std::size_t folder = (root / "files").string().size() + 1;
    // Keeps both name lengths positive, so the unsigned subtractions below cannot wrap.
    ASSERT_LT(folder + 5, 70u);
    const std::string p81 = File(std::string(81 - folder - 4, 'a') + ".exf");
    const std::string p71 = File(std::string(71 - folder - 4, 'b') + ".exf");
    ASSERT_EQ(p81.size(), 81u);
    ASSERT_EQ(p71.size(), 71u);
    Open(p81);
    Trigger("Check");
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kPathTooLong }));
    EXPECT_FALSE(fs::exists(p81 + ".err"));
    messages.errors.clear();
    Open(p71);
    Trigger("X4Viewer");
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kPathTooLong }));
    messages.errors.clear();
    Trigger("Check");
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(fs::exists(p71 + ".err"));
    // The report has four lines, a to d, and only the first and the last are expected in the memo.
    EXPECT_EQ(List()->memoLines(), (QStringList { "a", "d" }));
}

// The script writes "$1.ord". The dialog is expected to show the result without the TRANS lines.
// Saving replaces the document with the same number of lines, each padded to 80 columns, and a
// single undo brings back the unpadded original title.
TEST_F(ToolsUi, OrderResultReplacesTheTextInOneUndoStep)
{
    // ORDER wraps the entry in TRANS records and changes the title.
    Script("ORDER/order.sh", "{ echo 'TRANS       0001'; sed 's/A title/Ordered title/' \"$1\"; echo 'ENDTRANS             1'; } > \"$1.ord\"\n");
    Start();
    const std::string file = File("12345.exf");
    Open(file);
    const int lines = Doc()->lineCount();
    QCheckBox* use6780 = window->findChild<QCheckBox*>(QStringLiteral("Use6780ChBx"));
    // Cleared first, so the later isChecked expectation shows that running Order turns it on.
    use6780->setChecked(false);
    // The queued Yes answers the kReplaceSourceFile question asked after SaveBtn is clicked.
    messages.answers = { Answer::Yes };
    // Set up before Trigger, because Trigger blocks until the dialog is closed.
    WhenDialog<app::TOrdRsltDlg>([&](app::TOrdRsltDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ORDER Results for ") + QString::fromStdString(file));
        const QString shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("RsltMem"))->toPlainText();
        EXPECT_FALSE(shown.contains(QStringLiteral("TRANS")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Ordered title")));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->toolTip(), QStringLiteral("Replace EXFOR file with ordered results"));
        dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
    });
    Trigger("Order");
    EXPECT_TRUE(dialogShown_);
    EXPECT_EQ(messages.questions, (std::vector<std::string> { kReplaceSourceFile }));
    EXPECT_TRUE(messages.errors.empty());
    ASSERT_EQ(Doc()->lineCount(), lines);
    EXPECT_EQ(std::string(Doc()->line(4)), "TITLE      Ordered title" + std::string(56, ' '));
    for (int n = 1; n <= lines; ++n)
        EXPECT_EQ(Doc()->line(n).size(), 80u) << n;
    EXPECT_TRUE(use6780->isChecked());
    Doc()->editor()->undo();
    EXPECT_EQ(std::string(Doc()->line(4)), "TITLE      A title");
}

TEST_F(ToolsUi, RenumberedSubentriesAreSavedBeforeOrderRuns)
{
    // ORDER copies the file it is given: what it reads is what was saved.
    Script("ORDER/order.sh", "cp \"$1\" \"$1.ord\"\n");
    Start();
    // The subentry is numbered 003 and the records carry no counts. With RenumberChBx on, the file
    // on disk must already say 001 when the script copies it.
    const std::string text = "ENTRY            12345   20120309\r\nSUBENT        12345003   20120309\r\nBIB\r\n"
                             "TITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";
    const std::string file = File("12345.exf", text);
    Open(file);
    window->findChild<QCheckBox*>(QStringLiteral("RenumberChBx"))->setChecked(true);
    // reject closes the dialog without replacing anything. The expectations after Trigger show the
    // renumbering reached both the saved file and the editor, and left the editor unmodified.
    WhenDialog<app::TOrdRsltDlg>([](app::TOrdRsltDlg* dialog) {
        EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("RsltMem"))->toPlainText().contains(QStringLiteral("12345001")));
        dialog->reject();
    });
    Trigger("Order");
    EXPECT_TRUE(dialogShown_);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_NE(testutil::ReadText(file).find("SUBENT        12345001"), std::string::npos);
    EXPECT_EQ(std::string(Doc()->line(2)).substr(0, 22), "SUBENT        12345001");
    EXPECT_FALSE(Doc()->editor()->isModified());
}

// The script writes "$2.xml", and the report is expected at toolFolder()/12345.xml for the opened
// file 12345.x4.exf. The warning carries a line and the exception does not.
TEST_F(ToolsUi, JanisReportFillsTheTableAndCloseDeletesIt)
{
    // The checker leaves B.xml in its working folder, the tool folder.
    Script("Trans_Checker/janis-trans-checker.sh",
        "cat > \"$2.xml\" <<'EOF'\n<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"x.xsl\"?>\n<report>\n"
        "<warning msg1=\"Obsolete code\" msg2=\"null\"><exforrefs accession_number=\"12345\" subaccession_number=\"1\"/>"
        "<position line=\"4\"/></warning>\n"
        "<exception msg1=\"Unknown code\" msg2=\"INSTITUTE\"><exforrefs accession_number=\"12345\" subaccession_number=\"1\"/></exception>\n"
        "</report>\nEOF\n");
    Start();
    Open(File("12345.x4.exf"));
    Trigger("Checker");
    EXPECT_TRUE(messages.errors.empty());
    const fs::path xml = toolFolder() / "12345.xml";
    ASSERT_TRUE(fs::exists(xml));
    EXPECT_EQ(List()->mode(), app::TErrFrm::TableMode);
    ASSERT_EQ(List()->model().rowCount(), 2);
    // Column 1 joins the accession number 12345 with subaccession 1 padded to three digits:
    // 12345001.
    EXPECT_EQ(List()->model().index(0, 1).data().toString(), QStringLiteral("12345001"));
    // msg2="null" in the report is expected as empty text.
    EXPECT_EQ(List()->model().index(0, 3).data().toString(), QString());
    EXPECT_TRUE(List()->model().index(1, 0).data(Qt::BackgroundRole).isValid()); // EXCEPTION highlighted
    EXPECT_FALSE(List()->model().index(0, 0).data(Qt::BackgroundRole).isValid());
    // The exception counts as the one error and the warning as the one warning, so the OK label
    // stays hidden.
    EXPECT_EQ(Label("ErrLbl"), QStringLiteral("1"));
    EXPECT_EQ(Label("WrnLbl"), QStringLiteral("1"));
    EXPECT_FALSE(List()->findChild<QLabel*>(QStringLiteral("OKLbl"))->isVisibleTo(List()));
    List()->XGrdClick(0);
    EXPECT_EQ(Doc()->caretLine(), 4);
    List()->XGrdClick(1); // no line: the editor only gets the focus
    EXPECT_EQ(Doc()->caretLine(), 4);
    List()->ClsBtnClick();
    EXPECT_FALSE(List()->isVisibleTo(window.get()));
    // Closing the list also removes the report file from the tool folder.
    EXPECT_FALSE(fs::exists(xml));
}

// One failing tool setup: name becomes the test name suffix, command is the action triggered,
// scripts are written before Start, and error is the single message expected.
struct FailureCase {
    const char* name;
    const char* command;
    std::vector<std::pair<std::string, std::string>> scripts; // path, body ("-" for a file that cannot run)
    const char* error;
};

class ToolFailures : public ToolsUi, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ToolFailures, SayWhatWentWrong)
{
    // A "-" body still writes a script, "exit 0", but without the execute bit.
    for (const auto& [path, body] : GetParam().scripts)
        Script(path, body == "-" ? "exit 0\n" : body, body != "-");
    Start();
    Open(File("12345.exf"));
    Trigger(GetParam().command);
    // An empty error selects the computed CHEX-missing text for the CHEX path under the program
    // folder.
    const std::string expected = *GetParam().error ? GetParam().error : ChexMissingText(ToolPathsIn(paths.ProgramFolder).Chex);
    EXPECT_EQ(messages.errors, (std::vector<std::string> { expected }));
}

// The last argument names each instance after its name field, for example
// Cases/ToolFailures.SayWhatWentWrong/ChexMissing.
INSTANTIATE_TEST_SUITE_P(Cases, ToolFailures,
    ::testing::Values(FailureCase { "ChexMissing", "Check", {}, "" }, // "": the text that says how to install CHEX
        FailureCase { "ChexNotExecutable", "Check", { { "ZCHEX/rchex.sh", "-" } }, kChexNoLaunch },
        FailureCase { "ChexNoReport", "Check", { { "ZCHEX/rchex.sh", "exit 0\n" } }, kChexConfiguration },
        FailureCase { "OrderMissing", "Order", {}, kOrderConfiguration },
        FailureCase { "CheckerMissing", "Checker", {}, kCheckerNoLaunch },
        FailureCase { "CheckerNoResult", "Checker", { { "Trans_Checker/janis-trans-checker.sh", "exit 3\n" } }, kNoResultFile },
        FailureCase { "CheckerBadXml", "Checker", { { "Trans_Checker/janis-trans-checker", "echo '<report><warning' > \"$2.xml\"\n" } },
            kXmlError },
        FailureCase { "X4PlusMissing", "X4Viewer", {}, kX4PlusNoLaunch },
        FailureCase { "X4PlusNoPage", "X4Viewer", { { "x4plus/x4tox4plus.sh", "exit 0\n" } }, kX4PlusConfiguration },
        FailureCase { "X4PlusNoViewer", "X4Viewer", { { "x4plus/x4tox4plus.sh", "echo page > \"$2\"\n" } }, kX4PlusConfiguration }),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// Reads /proc/<pid>/stat, where the state letter follows the last ')' and one space. The process
// name may itself contain ')' and spaces, hence rfind. For "123 (sleep) S 1 ...", paren + 2 points
// at 'S'. A missing file or a zombie ('Z') counts as not running.
bool Running(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] != 'Z';
}

TEST_F(ToolsUi, ToolThatNeverEndsIsCancelled)
{
    const fs::path pidFile = root / "child.pid";
    // The script starts a long sleep in the background, records its pid and waits for it, so the
    // tool never ends on its own.
    Script("ZCHEX/rchex.sh", "sleep 600 &\necho $! > '" + pidFile.string() + "'\nwait\n");
    Start();
    Open(File("12345.exf"));
    // The window keeps handling events while the tool runs: this timer fires
    // and finds the progress dialog, then cancels it.
    bool sawProgress = false;
    // This timer fires while Trigger runs, because the window keeps handling events during the
    // tool run.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("ToolProgress"));
        // Cancelling only once the pid file is non-empty makes sure the background child exists
        // and its pid can be read afterwards.
        if (progress && progress->isVisible() && fs::exists(pidFile) && fs::file_size(pidFile) > 0) {
            sawProgress = true;
            QPushButton* cancel = progress->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
            cancel->click();
        }
    });
    poll.start();
    Trigger("Check");
    poll.stop();
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(messages.errors.empty());
    // A cancelled run reports no error and does not show the list.
    EXPECT_FALSE(List()->isVisibleTo(window.get()));
    int child = 0;
    std::ifstream(pidFile) >> child;
    ASSERT_GT(child, 0);
    // What the script started ends with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Running(child); }, 10000));
}

// The edited document makes Check ask kSaveBeforeProcessing each time. The first answer, Cancel,
// leaves no report; the second, Yes, saves the edit and then runs the script.
TEST_F(ToolsUi, SaveQuestionCancelStartsNothing)
{
    Script("ZCHEX/rchex.sh", "printf 'x\\n' > \"$1.err\"\n");
    Start();
    const std::string file = File("12345.exf");
    Open(file);
    Doc()->replaceLine(4, "TITLE      Changed");
    messages.answers = { Answer::Cancel, Answer::Yes };
    Trigger("Check");
    EXPECT_FALSE(fs::exists(file + ".err"));
    Trigger("Check");
    EXPECT_EQ(messages.questions, (std::vector<std::string> { kSaveBeforeProcessing, kSaveBeforeProcessing }));
    EXPECT_TRUE(fs::exists(file + ".err"));
    EXPECT_NE(testutil::ReadText(file).find("TITLE      Changed"), std::string::npos);
}

// The script lives outside root/program. The chooser hands the ToolFolder action that folder, the
// setting is stored with a trailing '/', and Check then runs the script from there.
TEST_F(ToolsUi, ToolFolderFromTheSettings)
{
    const fs::path other = root / "home" / "tools";
    fs::create_directories(other / "ZCHEX");
    {
        std::ofstream(other / "ZCHEX" / "rchex.sh") << "#!/bin/sh\nprintf 'elsewhere\\n' > \"$1.err\"\n";
    }
    fs::permissions(other / "ZCHEX" / "rchex.sh", fs::perms::owner_all);
    Start();
    chooser.folders.push_back(other.string());
    Trigger("ToolFolder");
    EXPECT_EQ(window->settings().ToolFolder, other.string() + "/");
    Open(File("12345.exf"));
    Trigger("Check");
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(List()->memoLines(), (QStringList { "elsewhere" }));
}

TEST_F(ToolsUi, BuiltInCheckListsMarksAndClearsAFault)
{
    Start();
    Open(File("12345.exf", kFaulty));
    QsciScintilla* editor = Doc()->editor();
    Trigger("CheckEntry");
    ASSERT_TRUE(List()->isVisibleTo(window.get()));
    EXPECT_EQ(List()->mode(), app::TErrFrm::TableMode);
    int row = -1;
    for (int r = 0; r < List()->model().rowCount(); ++r)
        if (List()->model().rows()[static_cast<std::size_t>(r)].line == "2" && List()->model().rows()[static_cast<std::size_t>(r)].details == "date")
            row = r;
    ASSERT_GE(row, 0) << "no date finding on line 2";
    EXPECT_EQ(List()->model().index(row, 0).data().toString(), QStringLiteral("ERROR"));
    EXPECT_GE(Label("ErrLbl").toInt(), 1);
    Doc()->setCaret(9, 1);
    List()->XGrdClick(row);
    EXPECT_EQ(Doc()->caretLine(), 2);
    EXPECT_TRUE(editor->markersAtLine(1) & (1 << app::kErrorMarker));
    EXPECT_FALSE(editor->annotation(1).isEmpty());

    // Fixing the date: the marker stays until the typing pauses, then goes.
    Doc()->replaceLine(2, "SUBENT        12345001   20120309");
    // An edit starts the check timer rather than checking at once. RunLiveCheck is called directly
    // instead of waiting for the timer.
    EXPECT_TRUE(window->checkTimer()->isActive());
    EXPECT_TRUE(editor->markersAtLine(1) & (1 << app::kErrorMarker));
    window->RunLiveCheck();
    EXPECT_FALSE(editor->markersAtLine(1) & (1 << app::kErrorMarker));
    EXPECT_TRUE(editor->annotation(1).isEmpty());

    // Planted again while typing: marked again after the pause.
    Doc()->replaceLine(2, "SUBENT        12345001   20129999");
    window->RunLiveCheck();
    EXPECT_TRUE(editor->markersAtLine(1) & (1 << app::kErrorMarker));

    // Check While Typing off: the marks go and stay away.
    QAction* live = Action("CheckWhileTyping");
    ASSERT_TRUE(live->isChecked());
    live->setChecked(false);
    EXPECT_FALSE(window->settings().CheckWhileTyping);
    EXPECT_FALSE(editor->markersAtLine(1) & (1 << app::kErrorMarker));
    Doc()->replaceLine(4, "TITLE      Another");
    window->RunLiveCheck();
    EXPECT_FALSE(editor->markersAtLine(1) & (1 << app::kErrorMarker));
}

// With the date fixed, the entry is expected to give no rows, an error count of 0, the OK label
// shown and the grid hidden.
TEST_F(ToolsUi, BuiltInCheckOfACleanEntrySaysItsOk)
{
    Start();
    Open(File("12345.exf", kFaulty));
    Doc()->replaceLine(2, "SUBENT        12345001   20120309");
    Trigger("CheckEntry");
    std::string found;
    // found is used only as the failure message, listing any rows that were not expected.
    for (const ErrorRow& r : List()->model().rows())
        found += r.type + " " + r.line + " " + r.details + ": " + r.message + "\n";
    EXPECT_EQ(List()->model().rowCount(), 0) << found;
    EXPECT_EQ(Label("ErrLbl"), QStringLiteral("0"));
    EXPECT_TRUE(List()->findChild<QLabel*>(QStringLiteral("OKLbl"))->isVisibleTo(List()));
    EXPECT_FALSE(List()->findChild<QTableView*>(QStringLiteral("XGrd"))->isVisibleTo(List()));
}

} // namespace
