// Shows the "Data Table" editor on a DATA section of a real entry and saves
// a picture of it, for the documentation (scripts/screenshot_datatable.sh):
//   datatable_view DICTIONARY-DB ENTRY-FILE OUT.png [SUBENTRY]
// Without SUBENTRY the section of most rows is taken.
#include "app/datatables/datatabledialogs.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"

#include "benchapp.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: datatable_view DICTIONARY-DB ENTRY-FILE OUT.png [SUBENTRY]\n");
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
    const exfor::TSubent* section = nullptr;
    for (const exfor::TSubent& s : list.Items) {
        if (!s.HasData)
            continue;
        if (argc > 4 ? s.SubentN1 == argv[4] : (!section || s.DataRows > section->DataRows))
            section = &s;
    }
    if (!section) {
        std::fprintf(stderr, "no such DATA section\n");
        return 1;
    }
    benchutil::NoMessages messages;
    const QString label = QString::fromStdString(section->SubentN1);
    app::TNewDtDlg dialog(store, messages, exfor::LoadDataTable(doc, section), false, true, { label }, label);
    dialog.resize(1180, 720);
    dialog.show();
    QTimer::singleShot(1500, &app, [&] {
        const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[3]));
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}
