#pragma once
// Runs an external tool without freezing the window: the wait cursor, a
// small progress dialog whose "Cancel" ends the tool (and whatever it
// started), and the event loop going on meanwhile.
#include <QString>
#include <QStringList>

class QWidget;

namespace app {

enum class ToolRun { Finished, NotStarted, Cancelled };

// The arguments go to the program as they are, never through a shell. The
// tool runs in folder, its input empty and its output dropped.
ToolRun RunTool(QWidget* parent, const QString& program, const QStringList& arguments, const QString& folder, const QString& caption);

} // namespace app
