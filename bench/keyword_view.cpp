// Shows the dialog "CURRENT EDIT" opens on a keyword of a real entry, filled
// from the text, and saves a picture of it for the documentation
// (scripts/screenshot-edit.sh):
//   keyword_view DICTIONARY-DB ENTRY-FILE LINE OUT.png
#include "app/keywords/keywordlauncher.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/settings.h"
#include "exfor/keywords/keywordedit.h"

#include "benchapp.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The application object comes first, since every widget below needs it.
    QApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: keyword_view DICTIONARY-DB ENTRY-FILE LINE OUT.png\n");
        return 2;
    }
    exfor::TDtMd store;
    std::string text;
    if (!store.OpenStore(argv[1]).ok || !exfor::ReadFileBytes(argv[2], text).ok) {
        std::fprintf(stderr, "cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const exfor::MemoryDocument doc = exfor::MemoryDocument::FromText(text);
    const exfor::SubentList list = exfor::ScanStructure(doc, exfor::BuiltinKeywordLookup());
    // A LINE that is not a number gives 0.
    const int line = std::atoi(argv[3]);
    const exfor::CursorContextResult caret = exfor::CursorContext(list, line);
    // Plans the edit CURRENT EDIT would make with the caret on that line; only a keyword target
    // has a dialog to show.
    const exfor::EditTarget target = exfor::PlanCurrentEdit(doc, list, caret, line);
    if (target.kind != exfor::EditTarget::Kind::Keyword) {
        std::fprintf(stderr, "line %d holds no keyword to edit\n", line);
        return 1;
    }
    benchutil::NoMessages messages;
    exfor::Settings settings;
    // The dialog gets the real store and text but silent messages, which answer No to every
    // confirm.
    app::KeywordDialogContext context { store, messages, settings, doc, list, caret, {}, {}, {}, {}, target.pointerFlag };
    app::KeywordLauncher launcher;
    // Registering the reaction dialogs lets the launcher create them; a keyword with no registered
    // dialog gives null.
    app::RegisterReactionDialogs(launcher);
    std::unique_ptr<app::KeywordDialog> dialog = launcher.create(target.keyword, context, nullptr);
    if (!dialog) {
        std::fprintf(stderr, "no dialog edits %s\n", target.keyword.c_str());
        return 1;
    }
    // As the edit command opens it.
    dialog->panel()->setEditMode();
    if (!target.caption.empty())
        dialog->setWindowTitle(QString::fromStdString(target.caption));
    // The lines PlanCurrentEdit read from the text fill the dialog.
    dialog->setLines(target.lines);
    dialog->show();
    // The 1500 ms wait lets the event loop lay out and paint the dialog before it is grabbed; a
    // failed save exits with 1.
    QTimer::singleShot(1500, &app, [&] {
        const bool saved = dialog->grab().save(QString::fromLocal8Bit(argv[4]));
        app.exit(saved ? 0 : 1);
    });
    // Runs until the timer ends the loop.
    return app.exec();
}
