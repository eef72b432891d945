// The main window's checking commands: the external tools (CHEX, ORDER, the
// JANIS checker, X4+) started from the tool folder, their results in the
// error list, and the built-in checker, also run as the compiler types.
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/tools/errorlist.h"
#include "app/tools/findingmarks.h"
#include "app/tools/tooldialogs.h"
#include "app/tools/toolrunner.h"

#include "exfor/base/textfile.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/mainwindow/bookkeeping.h"
#include "exfor/tools/checker.h"
#include "exfor/tools/externaltools.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

namespace app {

namespace {

// How long the text must rest before the checker runs again.
constexpr int kCheckDelayMs = 400;

// A folder with the name does not count, since isFile is false for it.
bool FileExists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

// The result of remove is ignored: a file that was never there is the same as one removed.
void RemoveStale(const std::string& path) { QFile::remove(QString::fromStdString(path)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// Builds the tool actions, the hidden error list and the live-check timer. WatchForChecks connects
// to checkTimer_, so this must run before any editor is watched.
void TMainFrm::CreateToolActions()
{
    // Each tool gets an action found by name, caption and short icon text, with its trigger going
    // to a member handler.
    auto tool = [this](const char* name, const char* caption, const char* shortCaption, void (TMainFrm::*handler)()) {
        QAction* a = Add(QString::fromLatin1(name), QString::fromLatin1(caption));
        a->setIconText(QString::fromLatin1(shortCaption));
        connect(a, &QAction::triggered, this, handler);
    };
    tool("Check", "Check...", "Check", &TMainFrm::RunChex);
    tool("Order", "Order...", "Order", &TMainFrm::RunOrder);
    tool("Checker", "Checker", "Checker", &TMainFrm::RunChecker);
    tool("X4Viewer", "X4+ Viewer...", "X4+ Viewer", &TMainFrm::RunX4Viewer);
    tool("CheckEntry", "Check", "Check Entry", &TMainFrm::CheckEntry);
    // Tooltips are set after creation by looking the action up by name, so these names must match
    // the ones given to tool.
    action(QStringLiteral("CheckEntry"))->setToolTip(QStringLiteral("Check the entry with Kestrel's own checker"));
    tool("UpdateCounts", "Update Counts", "Update Counts", &TMainFrm::UpdateCounts);
    action(QStringLiteral("UpdateCounts"))->setToolTip(QStringLiteral("Make the counts of the section records say what their sections hold"));
    action(QStringLiteral("Check"))->setToolTip(QStringLiteral("Check the file with CHEX, installed in the tool folder"));
    // Starts from the saved setting, and each toggle goes through SetCheckWhileTyping.
    QAction* live = Add(QStringLiteral("CheckWhileTyping"), QStringLiteral("Check While Typing"));
    live->setCheckable(true);
    live->setChecked(settings_.CheckWhileTyping);
    connect(live, &QAction::toggled, this, &TMainFrm::SetCheckWhileTyping);
    tool("ToolFolder", "Tool Folder...", "Tool Folder", &TMainFrm::ChooseToolFolder);

    errFrm_ = new TErrFrm(this);
    addDockWidget(Qt::BottomDockWidgetArea, errFrm_);
    errFrm_->hide();
    connect(errFrm_, &TErrFrm::goToLine, this, &TMainFrm::GoToDocumentLine);
    connect(errFrm_, &TErrFrm::goToSubentryLine, this, &TMainFrm::GoToSubentryLine);
    // The error list signals back so its rows move the caret in the current document.
    connect(errFrm_, &TErrFrm::focusEditor, this, [this] {
        if (QsciScintilla* e = currentEditor())
            e->setFocus();
    });

    checkTimer_ = new QTimer(this);
    // Single shot: each start restarts the countdown, so RunLiveCheck fires once, 400 ms after the
    // last start.
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(kCheckDelayMs);
    connect(checkTimer_, &QTimer::timeout, this, &TMainFrm::RunLiveCheck);
    // A tab change schedules a check of the document that is now in front.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (settings_.CheckWhileTyping)
            checkTimer_->start();
    });
}

void TMainFrm::WatchForChecks(QsciScintilla* editor)
{
    PrepareFindingMargin(editor);
    // Each change restarts the wait: the checker runs once the typing pauses.
    connect(editor, &QsciScintilla::textChanged, checkTimer_, qOverload<>(&QTimer::start));
}

// The saved folder, or the program folder when none is set, passed through exfor::WithSlash.
std::string TMainFrm::ToolFolder() const { return exfor::WithSlash(settings_.ToolFolder.empty() ? paths_.ProgramFolder : settings_.ToolFolder); }

void TMainFrm::ChooseToolFolder()
{
    exfor::FileDialogSpec spec;
    spec.caption = "Tool Folder";
    spec.folder = ToolFolder();
    // A cancelled or empty choice leaves the setting as it was.
    if (const std::optional<std::string> chosen = chooser_.chooseFolder(spec); chosen && !chosen->empty())
        settings_.ToolFolder = exfor::WithSlash(*chosen);
}

// The codes of the open dictionary database, read again when the file changes.
const exfor::CodeIndex* TMainFrm::CheckerCodes()
{
    const QFileInfo db(Q(paths_.DictionaryDatabase));
    // The stamp joins the modification time in milliseconds and the size; a missing database gives
    // an empty stamp and an empty index without Load.
    const QString stamp = db.exists() ? db.lastModified().toString(Qt::ISODateWithMs) + QLatin1Char('/') + QString::number(db.size()) : QString();
    // The index is rebuilt on the first call or when the stamp changed.
    if (!codeIndex_ || stamp != codeIndexStamp_) {
        codeIndex_ = std::make_unique<exfor::CodeIndex>();
        // A database that cannot be read leaves the code rules out.
        if (!stamp.isEmpty() && !codeIndex_->Load(paths_.DictionaryDatabase).ok)
            codeIndex_ = std::make_unique<exfor::CodeIndex>();
        // The stamp is kept even after a failed load, so an unreadable database is tried again
        // only once the file changes.
        codeIndexStamp_ = stamp;
    }
    return codeIndex_.get();
}

// Rescans first so the subentry list matches the text being checked; with no document it returns
// no findings.
std::vector<exfor::Finding> TMainFrm::CheckCurrent()
{
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!d)
        return {};
    ws_->Rescan(ws_->current());
    return exfor::CheckDocument(*d->Editor, d->Subents, exfor::CheckOptions { CheckerCodes() });
}

void TMainFrm::CheckEntry()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    const std::vector<exfor::Finding> findings = CheckCurrent();
    ShowFindings(doc->editor(), findings);
    int errors = 0, warnings = 0;
    // The error and warning counts come back through the two pointers.
    std::vector<exfor::ErrorRow> rows = FindingRows(findings, &errors, &warnings);
    // The list shows findings from memory here, so it lets go of any XML report it held.
    errFrm_->releaseXmlFile();
    errFrm_->showTable(Q(ws_->currentDocument()->File.FileName), std::move(rows), errors, warnings);
}

void TMainFrm::RunLiveCheck()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    // Typing starts the timer whatever the setting, so a check that fires with the setting off
    // clears the marks instead.
    if (!settings_.CheckWhileTyping) {
        ClearFindings(doc->editor());
        return;
    }
    ShowFindings(doc->editor(), CheckCurrent());
}

void TMainFrm::SetCheckWhileTyping(bool on)
{
    settings_.CheckWhileTyping = on;
    // Turning it on checks soon; turning it off stops a pending check and clears the marks in
    // every tab that holds an editor.
    if (on) {
        checkTimer_->start();
        return;
    }
    checkTimer_->stop();
    for (int i = 0; i < tabs_->count(); ++i)
        if (auto* e = qobject_cast<QsciScintilla*>(tabs_->widget(i)))
            ClearFindings(e);
}

void TMainFrm::GoToDocumentLine(int line)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    ws_->Rescan(ws_->current());
    line = std::clamp(line, 1, std::max(doc->lineCount(), 1));
    // The whole line is selected, from column 1 to its length.
    doc->select(line, 1, static_cast<int>(doc->line(line).size()));
    ShowLineNearTop(doc->editor(), line);
    doc->editor()->setFocus();
}

void TMainFrm::GoToSubentryLine(int subentry, int line)
{
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!d)
        return;
    ws_->Rescan(ws_->current());
    // The caret's entry first: a file of several entries repeats subentry numbers.
    std::string entry;
    const exfor::CursorContextResult context = exfor::CursorContext(d->Subents, d->Editor->caretLine());
    if (context.Subent >= 0)
        entry = d->Subents.Items[static_cast<std::size_t>(context.Subent)].SubentN1.substr(0, 5);
    // A target of 0 or less means no matching line, and the caret stays put.
    if (const int target = exfor::ChexTargetLine(d->Subents, entry, subentry, line); target > 0)
        GoToDocumentLine(target);
}

// Common preparation: the file on disk is the one the tool reads.
std::optional<std::string> TMainFrm::FileForTool()
{
    // No document, or a declined save, stops the tool before anything runs.
    if (!ws_->currentDocument() || !ws_->AskSaveBeforeProcessing())
        return std::nullopt;
    ws_->Rescan(ws_->current());
    return ws_->currentDocument()->File.FileName;
}

void TMainFrm::RunChex()
{
    const std::optional<std::string> file = FileForTool();
    if (!file)
        return;
    // The order is: CHEX present, path length, stale report removed, run, report read.
    const exfor::ToolPaths tools = exfor::ToolPathsIn(ToolFolder());
    // Without CHEX nothing else matters: say how to install it.
    if (!FileExists(tools.Chex)) {
        messages_.error(exfor::ChexMissingText(tools.Chex));
        return;
    }
    if (exfor::ChexPathTooLong(*file)) {
        messages_.error(exfor::kPathTooLong);
        return;
    }
    // The report sits beside the file: "a.x4" gives "a.x4.err".
    const std::string result = *file + ".err";
    // A report of an earlier run must not pass for this one's.
    RemoveStale(result);
    const ToolRun run = RunTool(this, Q(tools.Chex), { Q(*file) }, Q(tools.Folder), QStringLiteral("CHEX is checking ") + Q(*file));
    if (run == ToolRun::NotStarted) {
        messages_.error(exfor::kChexNoLaunch);
        return;
    }
    // A cancelled run ends silently; a run that did not start reports an error.
    if (run == ToolRun::Cancelled)
        return;
    std::vector<std::string> lines;
    // A report that is missing or unreadable after a finished run counts as a configuration error.
    if (!FileExists(result) || !exfor::ReadFileLines(result, lines).ok) {
        messages_.error(exfor::kChexConfiguration);
        return;
    }
    errFrm_->releaseXmlFile();
    errFrm_->showChexReport(Q(*file), lines);
}

void TMainFrm::RunOrder()
{
    const std::optional<std::string> file = FileForTool();
    if (!file)
        return;
    ScintillaDocument* doc = currentDocument();
    const bool startsWithTrans = doc->line(1).find("TRANS") != std::string_view::npos;
    if (renumber_->isChecked()) {
        // Each entry's subentries take its own number, read from the text as it stands now.
        const exfor::BookkeepingResult r = exfor::RenumberSubentries(*doc, ws_->keywordLookup());
        // A renumbering error stops everything before ORDER runs.
        if (!r) {
            messages_.error(r.message);
            return;
        }
        // ORDER reads the file: what was renumbered is saved first.
        if (r.rewritten > 0) {
            Refresh();
            ws_->SaveDocument(ws_->current(), *file, false);
        }
    }
    const exfor::ToolPaths tools = exfor::ToolPathsIn(ToolFolder());
    const std::string result = *file + ".ord";
    RemoveStale(result);
    // There is no separate case for a run that did not start: it leaves no .ord file and ends in
    // the configuration error.
    const ToolRun run = RunTool(this, Q(tools.Order), { Q(*file) }, Q(tools.Folder), QStringLiteral("ORDER is ordering ") + Q(*file));
    std::vector<std::string> lines;
    if (run == ToolRun::Cancelled) {
        // Nothing to show.
    } else if (FileExists(result) && exfor::ReadFileLines(result, lines).ok) {
        TOrdRsltDlg dialog(Q(*file), exfor::TrimOrderResult(std::move(lines), startsWithTrans), messages_, this);
        dialog.showHelp = [this](const QString& page) { ShowHelpPage(page); };
        if (dialog.exec() == QDialog::Accepted) {
            // Accepting the dialog replaces the document's text with the ordered lines and checks
            // use6780_.
            ws_->ReplaceDocumentText(exfor::OrderSaveLines(dialog.lines()));
            use6780_->setChecked(true);
        }
    } else {
        messages_.error(exfor::kOrderConfiguration);
    }
    // Runs on every path after the tool, cancelled ones too.
    Refresh();
}

void TMainFrm::RunChecker()
{
    const std::optional<std::string> file = FileForTool();
    if (!file)
        return;
    const exfor::ToolPaths tools = exfor::ToolPathsIn(ToolFolder());
    // The tool gets the file and a base name made from it.
    const std::string base = exfor::JanisBaseName(*file);
    errFrm_->releaseXmlFile();
    const ToolRun run = RunTool(this, Q(tools.TransChecker), { Q(*file), Q(base) }, Q(tools.Folder),
        QStringLiteral("The TRANS checker is checking ") + Q(*file));
    if (run == ToolRun::NotStarted) {
        messages_.error(exfor::kCheckerNoLaunch);
        return;
    }
    if (run == ToolRun::Cancelled)
        return;
    // The first candidate that exists is the report; an empty result means none was found.
    const std::string xml = exfor::FirstExisting(exfor::JanisResultCandidates(*file, tools.Folder));
    if (xml.empty()) {
        messages_.error(exfor::kNoResultFile);
        return;
    }
    exfor::JanisReport report = exfor::ReadJanisReportFile(xml);
    // The report is shown even when reading it failed, with the last argument set in that case,
    // and then the reason is shown as an error.
    errFrm_->showTable(Q(*file), std::move(report.rows), report.errors, report.warnings, Q(xml), !report.status.ok);
    if (!report.status.ok)
        messages_.error(report.status.message);
}

void TMainFrm::RunX4Viewer()
{
    const std::optional<std::string> file = FileForTool();
    if (!file)
        return;
    const exfor::ToolPaths tools = exfor::ToolPathsIn(ToolFolder());
    const std::string page = exfor::X4PlusPage(*file, tools.Folder);
    // The page path is worked out before the length check, but nothing runs when the path is too
    // long.
    if (exfor::X4PlusPathTooLong(*file)) {
        messages_.error(exfor::kPathTooLong);
        return;
    }
    // An earlier page is removed so an old conversion cannot be opened as this one's.
    RemoveStale(page);
    const ToolRun run = RunTool(this, Q(tools.X4PlusConvert), { Q(*file), Q(page) }, Q(tools.Folder),
        QStringLiteral("X4+ is converting ") + Q(*file));
    if (run == ToolRun::NotStarted) {
        messages_.error(exfor::kX4PlusNoLaunch);
        return;
    }
    if (run == ToolRun::Cancelled)
        return;
    // The viewer stays open beside the editor: it is not waited for.
    if (!FileExists(page) || !FileExists(tools.X4PlusView)
        || !QProcess::startDetached(Q(tools.X4PlusView), { Q(page) }, Q(tools.X4PlusFolder)))
        messages_.error(exfor::kX4PlusConfiguration);
}

} // namespace app
