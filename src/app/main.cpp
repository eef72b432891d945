/*
 * Starts the application. It sets the names and icon, parses the command line, and shows a splash
 * screen while the main window opens its dictionaries. It then shows the window and opens any
 * files given. If the dictionaries fail to open, no window is shown and the program exits with
 * code 1.
 */
#include "app/ui/apppaths.h"
#include "app/mainwindow/mainwindow.h"
#include "app/ui/icons.h"

#include "exfor/dictionaries/dictionaryupdate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSplashScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrel"));
    QApplication::setApplicationVersion(QStringLiteral(KESTREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrel"));
    QApplication::setWindowIcon(app::ApplicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kestrel, an editor of EXFOR files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("EXFOR files to open."), QStringLiteral("[FILE...]"));
    // process handles --help and --version itself and exits after printing.
    parser.process(application);

    QPixmap picture(360, 120);
    picture.fill(QColor(40, 70, 110));
    QSplashScreen splash(picture);
    splash.showMessage(QStringLiteral("Loading..."), Qt::AlignCenter, Qt::white);
    splash.show();
    // The splash gets painted now, because the loading below runs before the event loop starts.
    application.processEvents();

    const exfor::ResourcePaths paths = exfor::DerivePaths(app::DataFolder().toStdString(), exfor::SystemTempFolder(),
        exfor::SystemHomeFolder());
    app::TMainFrm window(paths);
    // Where Tools > Update Dictionaries puts a newer dictionary: the data folder is read-only once installed.
    window.setUserDataFolder(exfor::SystemUserDataFolder());
    if (const exfor::Status opened = window.OpenDictionaries(); !opened.ok) {
        // The splash is closed first so the error box cannot be hidden behind it.
        splash.close();
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromStdString(opened.message));
        return 1;
    }
    window.show();
    // finish waits for the window to appear before it hides the splash.
    splash.finish(&window);
    window.FirstActivation();
    // The files named on the command line open after those of the last run.
    window.OpenFiles(parser.positionalArguments());
    return application.exec();
}
