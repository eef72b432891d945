// Scanning speed over the largest entry of the shared corpus. Each figure is
// read against BM_CountLines, a plain line count over the same bytes measured
// in the same run.
#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"

#include "benchutil.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

namespace {

// The entry is read once. It stays empty if no corpus path was found or the read fails.
const std::string& LargestEntry()
{
    static const std::string bytes = [] {
        const std::string path = benchutil::LargestEntry();
        std::string text;
        if (!path.empty())
            exfor::ReadFileBytes(path, text);
        return text;
    }();
    return bytes;
}

// Each benchmark here returns at once when this reports no corpus.
bool HaveCorpus(benchmark::State& state)
{
    if (LargestEntry().empty()) {
        state.SkipWithError("shared corpus not found");
        return false;
    }
    return true;
}

void BM_CountLines(benchmark::State& state)
{
    if (!HaveCorpus(state))
        return;
    const std::string& text = LargestEntry();
    for (auto _ : state) {
        std::size_t n = 0;
        // memchr jumps from newline to newline, and ++p steps past each hit; the loop ends when no
        // newline is left. "a\nb\n" gives 2; a last line without a newline is not counted.
        for (const char* p = text.data(), *end = p + text.size(); (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CountLines);

void BM_SplitLines(benchmark::State& state)
{
    if (!HaveCorpus(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::SplitLines(LargestEntry()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargestEntry().size()));
}
BENCHMARK(BM_SplitLines);

void BM_ScanStructure(benchmark::State& state)
{
    if (!HaveCorpus(state))
        return;
    // The lines are read from the static text, which outlives the document.
    const exfor::BufferLines doc(LargestEntry());
    const auto lookup = exfor::BuiltinKeywordLookup();
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::ScanStructure(doc, lookup));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargestEntry().size()));
    state.counters["lines"] = doc.lineCount();
}
BENCHMARK(BM_ScanStructure);

// Linear in the number of lines: the same entry repeated k times.
void BM_ScanStructureScaling(benchmark::State& state)
{
    if (!HaveCorpus(state))
        return;
    std::string text;
    // The entry is repeated range(0) times, so 1, 2 and 4 copies. Equal bytes per second across
    // these arguments means the scan is linear.
    for (int k = 0; k < state.range(0); ++k)
        text += LargestEntry();
    const exfor::BufferLines doc(text);
    const auto lookup = exfor::BuiltinKeywordLookup();
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::ScanStructure(doc, lookup));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanStructureScaling)->Arg(1)->Arg(2)->Arg(4);

void BM_RepairUnchanged(benchmark::State& state)
{
    if (!HaveCorpus(state))
        return;
    // FromText builds an in-memory document from the entry; the same document is passed to
    // RepairStructure in every iteration.
    exfor::MemoryDocument doc = exfor::MemoryDocument::FromText(LargestEntry());
    const auto lookup = exfor::BuiltinKeywordLookup();
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::RepairStructure(doc, lookup));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargestEntry().size()));
}
BENCHMARK(BM_RepairUnchanged);

} // namespace

// BENCHMARK_MAIN provides main for this file's benchmarks.
BENCHMARK_MAIN();
