#include "app/tools/toolrunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace app {

ToolRun RunTool(QWidget* parent, const QString& program, const QStringList& arguments, const QString& folder, const QString& caption)
{
    // A name without a file would be looked up on PATH: only the tool folder's own commands run.
    if (!QFileInfo(program).isFile())
        return ToolRun::NotStarted;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that Cancel also ends what a wrapper script started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    process.start();
    if (!process.waitForStarted(-1)) {
        QApplication::restoreOverrideCursor();
        return ToolRun::NotStarted;
    }
    QProgressDialog progress(caption, QStringLiteral("Cancel"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("ToolProgress"));
    progress.setWindowTitle(QStringLiteral("Kestrel"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);

    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    auto cancel = [&] {
        if (cancelled || process.state() == QProcess::NotRunning)
            return;
        cancelled = true;
        if (const qint64 pid = process.processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.kill();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, cancel);
    // Escape closes the dialog without "canceled": the tool must not run on unseen.
    QObject::connect(&progress, &QDialog::rejected, &loop, cancel);
    progress.show();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    progress.hide();
    QApplication::restoreOverrideCursor();
    return cancelled ? ToolRun::Cancelled : ToolRun::Finished;
}

} // namespace app
