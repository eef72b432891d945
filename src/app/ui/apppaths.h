#pragma once
#include <QString>

namespace app {

// The folder of Kestrel's data (dictionary database, help pages): share/kestrel
// beside the executable's bin when installed, share/kestrel of the build tree
// when started from there, else the folder the build was configured to install
// to. Ends with "/".
QString DataFolder();
// The same rule for an executable in exeFolder, with the installed folder as the last resort.
QString DataFolderFor(const QString& exeFolder, const QString& installedFolder);

} // namespace app
