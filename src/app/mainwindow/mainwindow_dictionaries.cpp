// Tools > "Update Dictionaries...": a newer transmission file (or an Access
// dictionary file) made into the user's own dictionary database, beside the
// one in use, which stays in use until the new one is complete.
#include "app/mainwindow/mainwindow.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/dictionaries/dictionaryupdate.h"
#include "exfor/reactions/codelists.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace app {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Records built between two looks at the window.
constexpr std::size_t kRecordsPerStep = 200;

const char* const kUnchanged = "The dictionary in use is unchanged.";

// An Access database file names its format at byte 4: "Standard ", three
// letters of the database format, " DB".
bool IsAccessFile(const std::string& path)
{
    QFile f(Q(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    return head.size() > 20 && head.mid(4, 9) == "Standard " && head.mid(16, 3) == " DB";
}

// kestrel-cli beside the program (installed), else the one of the build tree.
QString CliProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/kestrel-cli");
    if (QFileInfo(beside).isFile())
        return beside;
    return QStringLiteral(KESTREL_CLI_BUILT);
}

QProgressDialog* MakeProgress(QWidget* parent, const QString& caption, int total)
{
    auto* progress = new QProgressDialog(caption, QStringLiteral("Cancel"), 0, total, parent);
    progress->setObjectName(QStringLiteral("DictionaryProgress"));
    progress->setWindowTitle(QStringLiteral("Update Dictionaries"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    return progress;
}

enum class Run { Done, Failed, Cancelled };

// Builds step by step, the window answering between steps.
Run BuildWithProgress(QWidget* parent, exfor::DictionaryUpdate& update)
{
    std::unique_ptr<QProgressDialog> progress(
        MakeProgress(parent, QStringLiteral("Building the dictionary database..."), static_cast<int>(update.Total())));
    progress->show();
    QCoreApplication::processEvents();
    bool more = true;
    while (more && !progress->wasCanceled()) {
        more = update.Step(kRecordsPerStep);
        progress->setValue(static_cast<int>(update.Done()));
        QCoreApplication::processEvents();
    }
    return progress->wasCanceled() ? Run::Cancelled : Run::Done;
}

// The Access file is read by kestrel-cli, in a process of its own: the
// window does not take the Access library in, and Cancel ends the reading.
Run ImportWithProgress(QWidget* parent, const std::string& mdb, const std::string& out, std::string& message)
{
    QProcess process;
    process.setProgram(CliProgram());
    process.setArguments({ QStringLiteral("dict"), QStringLiteral("import-mdb"), Q(mdb), QStringLiteral("-o"), Q(out) });
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own: Cancel also ends the child that reads the file.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) {
        message = "Cannot start " + process.program().toStdString() + " to read the Access file.";
        return Run::Failed;
    }
    std::unique_ptr<QProgressDialog> progress(MakeProgress(parent, QStringLiteral("Reading the Access dictionary file..."), 0));
    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        if (const qint64 pid = process.processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.kill();
    });
    progress->show();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    process.waitForFinished(-1);
    if (cancelled)
        return Run::Cancelled;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        message = QString::fromUtf8(process.readAllStandardError()).trimmed().toStdString();
        if (message.empty())
            message = mdb + ": the Access file cannot be read.";
        return Run::Failed;
    }
    return Run::Done;
}

} // namespace

void TMainFrm::ShowDictionaryInUse()
{
    exfor::DictionaryInfo info;
    dictionaryInUse_ = exfor::ReadDictionaryInfo(paths_.DictionaryDatabase, info).ok ? Q(exfor::DescribeDictionary(info)) : QString();
    if (dictionaryLabel_) {
        dictionaryLabel_->setText(dictionaryInUse_.isEmpty() ? QString() : QStringLiteral("Dictionaries: ") + dictionaryInUse_);
        dictionaryLabel_->setToolTip(Q(paths_.DictionaryDatabase));
    }
}

void TMainFrm::UpdateDictionaries()
{
    exfor::FileDialogSpec spec;
    spec.caption = "Update Dictionaries";
    spec.filter = "Dictionary transmission files (trans.*)|trans.*|Access dictionary files (*.mdb)|*.mdb|All files (*.*)|*.*";
    spec.folder = paths_.HomeFolder;
    const std::vector<std::string> chosen = chooser_.chooseOpen(spec);
    if (chosen.empty())
        return;
    const std::string& source = chosen.front();
    exfor::DictionaryUpdate update(paths_.DictionaryDatabase, userData_);
    Run run = Run::Done;
    std::string failure;
    if (IsAccessFile(source)) {
        if (const exfor::Status folder = update.MakeFolder(); !folder.ok) {
            messages_.error(folder.message + "\n" + kUnchanged);
            return;
        }
        run = ImportWithProgress(this, source, update.NewPath(), failure);
    } else {
        if (const exfor::Status prepared = update.Prepare(source); !prepared.ok) {
            messages_.error(prepared.message + "\n" + kUnchanged);
            return;
        }
        run = BuildWithProgress(this, update);
        if (run == Run::Done) {
            if (const exfor::Status built = update.FinishBuild(); !built.ok) {
                run = Run::Failed;
                failure = built.message;
            }
        }
    }
    if (run == Run::Cancelled) {
        messages_.inform(std::string("The dictionary update was cancelled. ") + kUnchanged);
        return;
    }
    exfor::DictionaryDiff diff;
    if (run == Run::Done) {
        if (const exfor::Status compared = update.Compare(diff); !compared.ok) {
            run = Run::Failed;
            failure = compared.message;
        }
    }
    if (run == Run::Done) {
        if (const exfor::Status switched = update.Switch(); !switched.ok) {
            run = Run::Failed;
            failure = switched.message;
        }
    }
    if (run == Run::Failed) {
        messages_.error(failure + "\n" + kUnchanged);
        return;
    }

    // From here on the new database is in place: the store, the panels and
    // the code lists of the reaction searches follow it.
    const std::string before = paths_.DictionaryDatabase;
    paths_.DictionaryDatabase = update.TargetPath();
    if (const exfor::Status opened = OpenDictionaries(); !opened.ok) {
        paths_.DictionaryDatabase = before;
        OpenDictionaries();
        messages_.error(opened.message);
        return;
    }
    std::string notice = "The dictionaries were updated.\n";
    const auto lists = exfor::BuildCodeLists(store_, {});
    if (const exfor::Status written = exfor::WriteCodeLists(userData_, lists); written.ok) {
        SetReactionFilesFolder(Q(userData_));
        ownCodeLists_ = true;
    } else {
        notice += "The reaction code lists could not be written: " + written.message + "\n";
    }
    for (const std::string& line : exfor::SummariseDiff(diff))
        notice += "\n" + line;
    for (const std::string& w : update.warnings())
        notice += "\n" + w + " (built as it stands)";
    messages_.inform(notice);
}

} // namespace app
