#pragma once
// Icons of the standard commands: the desktop theme's where it has them, else
// small ones drawn here, so that the program looks the same on a bare X server.
#include <QIcon>

namespace app {

// A freedesktop icon name ("document-open", "edit-undo", ...), or one of
// Kestrel's own: the structure tree's "kestrel-entry", "kestrel-subentry",
// "kestrel-section" and "kestrel-keyword".
QIcon StandardIcon(const QString& themeName);
// The program's own icon (window, task bar, About box).
QIcon ApplicationIcon();

} // namespace app
