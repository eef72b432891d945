#pragma once
// What the application benchmarks share: timing against a baseline measured
// in the same run, silent messages, and the full dictionary database.
#include "exfor/base/messages.h"
#include "exfor/base/textfile.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarystore.h"

#include "benchutil.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace benchutil {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Sets the iteration's time to measured and reports the baseline and the ratio.
struct Ratio {
    double measured = 0, baseline = 0;
    int n = 0;
    void report(benchmark::State& state)
    {
        if (n == 0)
            return;
        state.counters["baseline_ms"] = baseline / n * 1000;
        state.counters["x_baseline"] = baseline > 0 ? measured / baseline : 0;
    }
};

struct NoMessages : exfor::Messages {
    exfor::Answer confirm(const std::string&, bool) override { return exfor::Answer::No; }
    void error(const std::string&) override {}
    void inform(const std::string&) override {}
    int choose(const Choice&) override { return -1; }
};

// The full dictionary database, built once from the shared transmission.
inline exfor::TDtMd* FullStore()
{
    static std::unique_ptr<exfor::TDtMd> store = []() -> std::unique_ptr<exfor::TDtMd> {
        std::string text;
        if (!exfor::ReadFileBytes(std::string(KESTREL_SHARED_DIR) + "/data/dictionaries/trans.9127", text).ok)
            return nullptr;
        const std::string db = (std::filesystem::temp_directory_path() / ("kestrel-bench-store-" + std::to_string(::getpid()) + ".db")).string();
        if (!exfor::BuildDictionaryDatabase(text, db).status.ok)
            return nullptr;
        auto s = std::make_unique<exfor::TDtMd>();
        const bool opened = s->OpenStore(db).ok;
        std::filesystem::remove(db); // the store holds it open
        return opened ? std::move(s) : nullptr;
    }();
    return store.get();
}

} // namespace benchutil
