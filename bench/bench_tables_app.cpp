// The "Data Table" editor on the largest table it takes (aim: well under a
// second): the section of 18 columns and 10,000 rows loaded, the editor shown
// with its grid painted, OK, and the table written back in place. The
// baseline, in the same run, is the model alone: the same load and write
// without the editor.
#include "app/datatables/datatabledialogs.h"

#include "exfor/base/memorydocument.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/datatables/sectionwrite.h"

#include "benchapp.h"
#include "bigtable.h"

#include <QApplication>
#include <QTableView>

namespace {

using namespace benchutil;

void BM_DataEditorLoadAndWriteBack(benchmark::State& state)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    exfor::MemoryDocument doc(BigEntry());
    exfor::SubentList list = exfor::ScanStructure(doc, exfor::BuiltinKeywordLookup());
    exfor::CursorContextResult context;
    context.Subent = 0;
    exfor::DocumentState s { doc, list, context, exfor::BuiltinKeywordLookup(), {} };
    NoMessages messages;
    const exfor::DataWrite inPlace { exfor::DataTarget::CurrentSubentry, -1, true };
    Ratio r;
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            const exfor::DataTable table = exfor::LoadDataTable(doc, &list.Items[0]);
            benchmark::DoNotOptimize(exfor::WriteDataSection(s, messages, table, inPlace));
        }
        const auto t1 = Clock::now();
        {
            app::TNewDtDlg dialog(*store, messages, exfor::LoadDataTable(doc, &list.Items[0]), true, false, {}, {});
            dialog.resize(1000, 700);
            dialog.show();
            QApplication::processEvents();
            dialog.findChild<QTableView*>()->viewport()->repaint();
            dialog.save();
            rows = dialog.editor().table().RowCount();
            if (dialog.result() == QDialog::Accepted)
                benchmark::DoNotOptimize(exfor::WriteDataSection(s, messages, dialog.editor().table(), inPlace));
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["rows"] = rows;
    if (list.Items[0].DataRows != 10000)
        state.SkipWithError("the section did not come back whole");
}
BENCHMARK(BM_DataEditorLoadAndWriteBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
