// The side panels: the structure tree of the largest shared entry (aim:
// under 50 ms to build and show), the dictionary panel over the full
// dictionary (aim: under 200 ms) and the panel's Find (aim: under 20 ms).
// Each reports its time against a baseline measured in the same run: the
// scan the tree is built from, reading the browsing tables the panel is
// built from, and a plain substring search over the same captions.
#include "app/dictionaries/dictionarypanel.h"
#include "app/mainwindow/structurepanel.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarytree.h"

#include "benchapp.h"

#include <QApplication>
#include <QListWidget>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace benchutil;

void BM_StructureTreeOfLargestEntry(benchmark::State& state)
{
    const std::string path = benchutil::LargestEntry();
    std::string bytes;
    if (path.empty() || !exfor::ReadFileBytes(path, bytes).ok) {
        state.SkipWithError("shared corpus not found");
        return;
    }
    std::vector<std::string> lines;
    for (std::string_view l : exfor::SplitLines(bytes))
        lines.emplace_back(l);
    const exfor::MemoryDocument doc(std::move(lines));
    const exfor::KeywordLookup keywords = exfor::BuiltinKeywordLookup();
    app::StructurePanel panel;
    panel.resize(300, 700);
    panel.show();
    Ratio r;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const exfor::SubentList scan = exfor::ScanStructure(doc, keywords);
        const auto t1 = Clock::now();
        panel.setTree(exfor::BuildStructureTree(doc, scan), true);
        panel.view()->viewport()->repaint();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["lines"] = doc.lineCount();
    state.counters["nodes"] = static_cast<double>(panel.tree().Nodes.size());
}
BENCHMARK(BM_StructureTreeOfLargestEntry)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DictionaryPanelOverFullDictionary(benchmark::State& state)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    NoMessages messages;
    app::DictionaryPanel panel(messages);
    panel.resize(320, 700);
    panel.show();
    Ratio r;
    for (auto _ : state) {
        // Baseline: opening and closing the browsing tables, which the build does too.
        const auto t0 = Clock::now();
        store->OpenBrowseTables();
        store->CloseBrowseTables();
        const auto t1 = Clock::now();
        panel.build(*store);
        panel.view()->viewport()->repaint();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["codes"] = panel.tree().leafCount();
}
BENCHMARK(BM_DictionaryPanelOverFullDictionary)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PanelFind(benchmark::State& state, const char* text)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    exfor::DictionaryTree tree;
    exfor::BuildDictionaryTree(*store, tree);
    NoMessages messages;
    Ratio r;
    std::size_t found = 0;
    for (auto _ : state) {
        // Baseline: the same captions searched as they are, without folding case.
        const auto t0 = Clock::now();
        std::size_t plain = 0;
        for (const std::string& caption : tree.Leaves)
            plain += caption.find(text) != std::string::npos;
        benchmark::DoNotOptimize(plain);
        const auto t1 = Clock::now();
        found = exfor::FindInDictionaryTree(tree, text, messages).size();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_PanelFind, iron, "iron")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PanelFind, one_letter, "a")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Find as the user waits for it: the search and the "Searching Results" list it fills.
void BM_PanelFindWithResultsList(benchmark::State& state, const char* text)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    exfor::DictionaryTree tree;
    exfor::BuildDictionaryTree(*store, tree);
    NoMessages messages;
    for (auto _ : state) {
        QStringList captions;
        for (const exfor::DictionaryNode& n : exfor::FindInDictionaryTree(tree, text, messages))
            captions << QString::fromStdString(exfor::LeafCaption(tree, n));
        app::SearchResultsDialog dialog(captions);
        benchmark::DoNotOptimize(dialog.list()->count());
    }
}
BENCHMARK_CAPTURE(BM_PanelFindWithResultsList, iron, "iron")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanelFindWithResultsList, one_letter, "a")->Unit(benchmark::kMillisecond);

} // namespace
