#include "mainwindow/apppaths.h"
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QSplashScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrel"));

    QPixmap picture(360, 120);
    picture.fill(QColor(40, 70, 110));
    QSplashScreen splash(picture);
    splash.showMessage(QStringLiteral("Loading..."), Qt::AlignCenter, Qt::white);
    splash.show();
    application.processEvents();

    const exfor::ResourcePaths paths = exfor::DerivePaths(app::DataFolder().toStdString(), exfor::SystemTempFolder());
    app::TMainFrm window(paths);
    std::string error;
    if (!window.OpenDictionaries(error)) {
        splash.close();
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromStdString(error));
        return 1;
    }
    window.show();
    splash.finish(&window);
    window.FirstActivation();
    return application.exec();
}
