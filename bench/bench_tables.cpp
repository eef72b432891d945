// The table model on the largest table the editor takes: 18 columns and
// 10,000 rows read from the text, and written back in place as one update.
#include "exfor/base/memorydocument.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/records.h"
#include "exfor/datatables/sectionwrite.h"

#include "bigtable.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadDataTable(benchmark::State& state)
{
    // The text is built and scanned once outside the loop, so each iteration times LoadDataTable
    // alone on the section of 18 columns and 10,000 rows.
    const exfor::MemoryDocument doc(benchutil::BigEntry());
    const exfor::SubentList list = exfor::ScanStructure(doc, exfor::BuiltinKeywordLookup());
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::LoadDataTable(doc, &list.Items[0]));
}
BENCHMARK(BM_LoadDataTable)->Unit(benchmark::kMillisecond);

void BM_WriteDataSectionInPlace(benchmark::State& state)
{
    exfor::MemoryDocument doc(benchutil::BigEntry());
    exfor::SubentList list = exfor::ScanStructure(doc, exfor::BuiltinKeywordLookup());
    exfor::DataTable table = exfor::LoadDataTable(doc, &list.Items[0]);
    // Seeding the first cell with "1." lets the loop flip it between "1." and "2.", so every timed
    // write carries a real change.
    table.Rows[0][0] = "1.";
    exfor::CursorContextResult context;
    // Subent 0 makes the first scanned subentry the current one for the CurrentSubentry target.
    context.Subent = 0;
    exfor::DocumentState s { doc, list, context, exfor::BuiltinKeywordLookup(), {} };
    // Quiet answers Yes to every confirm and 0 to every choice, so no question holds up a write
    // inside the timed loop.
    struct Quiet : exfor::Messages {
        exfor::Answer confirm(const std::string&, bool) override { return exfor::Answer::Yes; }
        void error(const std::string&) override {}
        void inform(const std::string&) override {}
        void warn(const std::string&) override {}
        int choose(const Choice&) override { return 0; }
    } messages;
    for (auto _ : state) {
        table.Rows[0][0] = table.Rows[0][0] == "1." ? "2." : "1.";
        // Each write goes into the same doc and list, so every iteration rewrites the text the
        // previous one left.
        benchmark::DoNotOptimize(exfor::WriteDataSection(s, messages, table, { exfor::DataTarget::CurrentSubentry, -1, true }));
    }
}
BENCHMARK(BM_WriteDataSectionInPlace)->Unit(benchmark::kMillisecond);

} // namespace
