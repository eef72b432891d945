// Composing free text: the time must grow linearly with the number of lines.
#include "exfor/core/compose.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<std::string> FreeText(int lines)
{
    static const char* const kWords[] = { "neutron", "capture", "cross", "section", "measured", "relative", "to",
        "the", "gold", "standard", "(n,g)", "at", "energies", "between", "0.1", "and", "20", "MeV,", "with", "a",
        "HPGe", "detector" };
    std::vector<std::string> out;
    unsigned k = 0;
    for (int i = 0; i < lines; ++i) {
        std::string l;
        while (l.size() < 70)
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

} // namespace
