/*
 * Finds the folder that holds the dictionary database d4acc1.db. It tries share/kestrel one, two
 * and three levels above the executable's folder, then the configured install folder. DataFolder
 * passes the running executable's folder and the build-time install path to DataFolderFor, which
 * does the search. Each returned path ends in "/".
 */
#include "app/ui/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

QString DataFolderFor(const QString& exeFolder, const QString& installedFolder)
{
    const QDir exe(exeFolder);
    // The candidates are tried nearest first, so the first share/kestrel that holds d4acc1.db
    // wins. For example, an executable in /opt/k/bin tries /opt/k/share/kestrel, then
    // /opt/share/kestrel, then /share/kestrel.
    for (const QString& candidate : { QStringLiteral("../share/kestrel"), QStringLiteral("../../share/kestrel"),
             QStringLiteral("../../../share/kestrel") }) {
        const QString path = QDir::cleanPath(exe.filePath(candidate));
        if (QFileInfo::exists(path + QStringLiteral("/d4acc1.db")))
            return path + QLatin1Char('/');
    }
    // An empty installed folder is skipped rather than tested, so the search falls through to the
    // default path below.
    if (!installedFolder.isEmpty() && QFileInfo::exists(installedFolder + QStringLiteral("/d4acc1.db")))
        return QDir::cleanPath(installedFolder) + QLatin1Char('/');
    // Nothing found: name the usual place, so that the error says where the database belongs.
    return QDir::cleanPath(exe.filePath(QStringLiteral("../share/kestrel"))) + QLatin1Char('/');
}

QString DataFolder()
{
    // KESTREL_INSTALLED_DATA_DIR is a string macro that must be defined when this file is
    // compiled.
    return DataFolderFor(QCoreApplication::applicationDirPath(), QStringLiteral(KESTREL_INSTALLED_DATA_DIR));
}

} // namespace app
