// The main window's keyword commands: each dialog runs through the launcher,
// on the document in front, from the context of the last caret move.
#include "app/keywords/keywordlauncher.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"

#include <QFileInfo>

namespace app {

void TMainFrm::LaunchKeyword(const std::string& keyword)
{
    ScintillaDocument* doc = currentDocument();
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!doc || !d)
        return;
    KeywordDialogContext context { store_, messages_, settings_, *doc, d->Subents, d->Context,
        [this](const QString& page) { ShowHelpPage(page); }, [this](const QString& topic) { ShowExforTopic(topic); },
        [this] {
            if (const exfor::Status r = exfor::SaveSettings(paths_, settings_); !r.ok)
                messages_.error(r.message);
        },
        [this](QWidget* parent) { return SearchNuclide(store_, parent); },
        // PointerInUse: only editing a keyword line with a pointer in column 11 sets it.
        false };
    exfor::DocumentState state { *doc, d->Subents, d->Context, ws_->keywordLookup(), [this] { RebuildStructureTree(); } };
    if (launcher_->launch(keyword, context, state, this))
        Refresh();
}

void TMainFrm::ShowExforTopic(const QString& topic)
{
    ShowExforHelp();
    if (!lexforHelp_ || topic.isEmpty())
        return;
    for (const QString& page : { topic + QStringLiteral(".html"), topic + QStringLiteral(".htm") })
        if (QFileInfo::exists(QString::fromStdString(settings_.LexforFolder) + QLatin1Char('/') + page) && lexforHelp_->showPage(page))
            return;
}

} // namespace app
