// The dictionary database built from the real transmission: building it,
// opening the store on it, and a text filter over its largest table.
#include "exfor/base/textfile.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The transmission is read once, on the first call. The read result is not checked; an empty text
// is what each benchmark tests before it skips.
const std::string& Transmission()
{
    static const std::string text = [] {
        std::string t;
        exfor::ReadFileBytes(std::string(KESTREL_SHARED_DIR) + "/data/dictionaries/trans.9127", t);
        return t;
    }();
    return text;
}

// The path carries the process id, so concurrent runs build separate files.
std::string DbPath() { return (std::filesystem::temp_directory_path() / ("kestrel-bench-" + std::to_string(::getpid()) + ".db")).string(); }

const std::string& BuiltDb()
{
    // The database is built once, on first use, and reused by BM_OpenStore and
    // BM_TextFilterLargestTable.
    static const std::string path = [] {
        const std::string p = DbPath();
        exfor::BuildDictionaryDatabase(Transmission(), p);
        return p;
    }();
    return path;
}

void BM_BuildDatabase(benchmark::State& state)
{
    if (Transmission().empty()) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    // Building goes to its own ".build" path, so the shared database from BuiltDb is not
    // overwritten. The file is removed after the loop.
    const std::string out = DbPath() + ".build";
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::BuildDictionaryDatabase(Transmission(), out));
    std::filesystem::remove(out);
}
BENCHMARK(BM_BuildDatabase)->Unit(benchmark::kMillisecond);

void BM_OpenStore(benchmark::State& state)
{
    if (Transmission().empty()) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    for (auto _ : state) {
        // A new store in each iteration, so every iteration times a fresh open of the same file.
        exfor::TDtMd store;
        benchmark::DoNotOptimize(store.OpenStore(BuiltDb()));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// The nuclides (dictionary 227) are the largest table; the browser filters
// them by text like every other dictionary.
void BM_TextFilterLargestTable(benchmark::State& state)
{
    if (Transmission().empty()) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    exfor::TDtMd store;
    store.OpenStore(BuiltDb());
    store.OpenBrowseTables();
    exfor::DictTable& t = *store.table("Dic227");
    // The filter text is set once; each iteration re-applies it to the same table.
    store.FindText = "fe-5";
    for (auto _ : state) {
        store.ApplyFilter(t);
        benchmark::DoNotOptimize(t.recordCount());
    }
    // rows is the table's full size; found is how many records passed the filter.
    state.counters["rows"] = t.rowCount();
    state.counters["found"] = t.recordCount();
}
BENCHMARK(BM_TextFilterLargestTable)->Unit(benchmark::kMillisecond);

} // namespace
