// The checker on damaged entries: a REACTION left open for n continuation
// records, and a file of DATA sections whose N1 no table can have. Each is
// timed at n records and at ten times n in the same run; x_tenfold is the
// time of the larger over the smaller, 10 when the time is linear (it was
// about 100, quadratic, while an open REACTION copied its text once a line).
// x_scan is the checker's time over the structure scan of the same text.
#include "exfor/base/memorydocument.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/reactions/reactionparse.h"
#include "exfor/tools/checker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string OpenReaction(int records)
{
    std::string text = "ENTRY            12345   20200101\nSUBENT        12345001   20200101\nBIB\nTITLE      T\n"
                       "REACTION   ((1-H-1(N,G)1-H-2,,SIG)/\n";
    for (int k = 0; k < records; ++k)
        text += "           (1-H-1(N,G)1-H-2,,SIG)/\n";
    return text + "ENDBIB\nNOCOMMON\nENDSUBENT\nENDENTRY\n";
}

// Sections whose DATA N1 is 2147483648, each with a few rows.
std::string DamagedCounts(int records)
{
    std::string text = "ENTRY            12345   20200101\n";
    for (int s = 0; s * 12 < records; ++s)
        text += "SUBENT        12345" + std::to_string(100 + s % 900).substr(0, 3) + "   20200101\nBIB\nTITLE      T\nENDBIB\n"
                "NOCOMMON\nDATA        2147483648          3\nEN         DATA\nMEV        MB\n        1.0        2.0\n"
                "        2.0        3.0\n        3.0        4.0\nENDDATA\nENDSUBENT\n";
    return text + "ENDENTRY\n";
}

double Seconds(const std::string& text, bool check)
{
    const exfor::BufferLines doc(text);
    const auto lookup = exfor::BuiltinKeywordLookup();
    const auto t0 = Clock::now();
    const exfor::SubentList list = exfor::ScanStructure(doc, lookup);
    if (check)
        benchmark::DoNotOptimize(exfor::CheckDocument(doc, list, {}));
    else
        benchmark::DoNotOptimize(list);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

template <std::string (*Make)(int)>
void BM_Check(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string small = Make(n), large = Make(10 * n);
    double smallTime = 0, largeTime = 0, scanTime = 0;
    for (auto _ : state) {
        smallTime += Seconds(small, true);
        largeTime += Seconds(large, true);
        scanTime += Seconds(large, false);
    }
    state.counters["records"] = 10 * n;
    state.counters["x_tenfold"] = smallTime > 0 ? largeTime / smallTime : 0;
    state.counters["x_scan"] = scanTime > 0 ? largeTime / scanTime : 0;
}
BENCHMARK_TEMPLATE(BM_Check, OpenReaction)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Check, DamagedCounts)->Arg(4000)->Unit(benchmark::kMillisecond);

// The REACTION reader alone, which reactions and check share.
void BM_ReactionStringsOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string smallText = OpenReaction(n), largeText = OpenReaction(10 * n);
    const exfor::BufferLines small(smallText), large(largeText);
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(exfor::ReactionStrings(small));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(exfor::ReactionStrings(large));
        auto t2 = Clock::now();
        smallTime += std::chrono::duration<double>(t1 - t0).count();
        largeTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["x_tenfold"] = smallTime > 0 ? largeTime / smallTime : 0;
}
BENCHMARK(BM_ReactionStringsOpen)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
