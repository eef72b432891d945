// Composing free text: the time must grow linearly with the length of the
// text, whether it comes as many lines or as one long line (a paragraph
// pasted whole), and for author lists too.
#include "exfor/core/compose.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<std::string> FreeText(int lines, std::size_t lineLength = 70)
{
    static const char* const kWords[] = { "neutron", "capture", "cross", "section", "measured", "relative", "to",
        "the", "gold", "standard", "(n,g)", "at", "energies", "between", "0.1", "and", "20", "MeV,", "with", "a",
        "HPGe", "detector" };
    std::vector<std::string> out;
    unsigned k = 0;
    for (int i = 0; i < lines; ++i) {
        std::string l;
        while (l.size() < lineLength)
            l += std::string(kWords[k++ % std::size(kWords)]) + " ";
        out.push_back(l);
    }
    return out;
}

void BM_ComposeFreeText(benchmark::State& state)
{
    exfor::ComposeInput in;
    in.keyword = "COMMENT";
    in.lines = FreeText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::ComposeRecords(in));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComposeFreeText)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity(benchmark::oN);

// One line of range(0) bytes, cut into about eight thousand records at 400 KB.
void BM_ComposeOneLongLine(benchmark::State& state)
{
    exfor::ComposeInput in;
    in.keyword = "COMMENT";
    in.lines = FreeText(1, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::ComposeRecords(in));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComposeOneLongLine)->Arg(25 << 10)->Arg(50 << 10)->Arg(100 << 10)->Arg(200 << 10)->Arg(400 << 10)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// An author list on one line, with a blank after each comma.
void BM_ComposeLongAuthorList(benchmark::State& state)
{
    exfor::ComposeInput in;
    in.keyword = "AUTHOR";
    in.authorMode = true;
    in.spaceAfterComma = true;
    std::string names;
    while (names.size() < static_cast<std::size_t>(state.range(0)))
        names += "a.b. smith, c. jones and d.e. brown,, f.  o'neil 2 AND g.h. ntof (1),  ";
    in.lines = { names };
    for (auto _ : state)
        benchmark::DoNotOptimize(exfor::ComposeRecords(in));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComposeLongAuthorList)->Arg(25 << 10)->Arg(50 << 10)->Arg(100 << 10)->Arg(200 << 10)->Arg(400 << 10)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
