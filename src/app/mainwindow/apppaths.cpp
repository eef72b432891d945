/*
 * Tries share/kestrel one, two and three levels above the executable's folder and returns the
 * first that holds d4acc1.db; if none does, it returns the one-level path. For example, /opt/k/bin
 * gives /opt/k/share/kestrel/, always with a trailing slash.
 */
#include "app/mainwindow/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

QString DataFolder()
{
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& candidate : { QStringLiteral("../share/kestrel"), QStringLiteral("../../share/kestrel"),
             QStringLiteral("../../../share/kestrel") }) {
        const QString path = QDir::cleanPath(exe.filePath(candidate));
        if (QFileInfo(path + QStringLiteral("/d4acc1.db")).exists())
            return path + QLatin1Char('/');
    }
    return QDir::cleanPath(exe.filePath(QStringLiteral("../share/kestrel"))) + QLatin1Char('/');
}

} // namespace app
