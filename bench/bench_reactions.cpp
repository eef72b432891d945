// "Reaction Input" opening on the full dictionary (aim: under 150 ms), against
// filling its lists alone; and the example search over REACSTR built from the
// whole shared library (aim: under 50 ms), against a plain substring scan of
// the same codes.
#include "app/reactions/reactiondialogs.h"

#include "exfor/base/memorydocument.h"
#include "exfor/reactions/reactionparse.h"

#include "benchapp.h"

#include <QApplication>

namespace {

using namespace benchutil;

// Opening the Reaction Input dialog (timed) is compared with opening TpRctTbl, filling the
// reaction lists and closing it again (baseline).
void BM_ReactionInputOpen(benchmark::State& state)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    NoMessages messages;
    exfor::Settings settings;
    exfor::MemoryDocument doc(std::vector<std::string> {});
    exfor::SubentList subentries;
    // The dialog gets an empty document and no subentries, so only the dictionary feeds its lists.
    app::KeywordDialogContext context { *store, messages, settings, doc, subentries, {}, {}, {}, {}, {} };
    Ratio r;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store->openTable("TpRctTbl");
        const exfor::ReactionLists lists = exfor::FillReactionLists(*store, 0, exfor::ReactionFrameKind::Form);
        benchmark::DoNotOptimize(lists.Target.data());
        store->closeTable("TpRctTbl");
        const auto t1 = Clock::now();
        {
            app::TRctDlg dialog(context);
            dialog.show();
            QApplication::processEvents();
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
}
BENCHMARK(BM_ReactionInputOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The full dictionary with the example reactions of the shared library.
exfor::TDtMd* ExampleStore()
{
    // The store is built once. It is null if reading trans.9127, building the database, adding the
    // examples or opening the store fails.
    static std::unique_ptr<exfor::TDtMd> store = []() -> std::unique_ptr<exfor::TDtMd> {
        std::string text;
        if (!exfor::ReadFileBytes(std::string(KESTREL_SHARED_DIR) + "/data/dictionaries/trans.9127", text).ok)
            return nullptr;
        const std::string db = (std::filesystem::temp_directory_path() / ("kestrel-bench-reacstr-" + std::to_string(::getpid()) + ".db")).string();
        if (!exfor::BuildDictionaryDatabase(text, db).status.ok)
            return nullptr;
        std::vector<std::string> reactions;
        // Reaction strings come from every file in data/exfor; a file that cannot be read is
        // skipped.
        for (const auto& e : std::filesystem::directory_iterator(std::string(KESTREL_SHARED_DIR) + "/data/exfor")) {
            std::string bytes;
            if (!exfor::ReadFileBytes(e.path().string(), bytes).ok)
                continue;
            exfor::BufferLines doc(bytes);
            for (const exfor::ReactionString& s : exfor::ReactionStrings(doc))
                reactions.push_back(s.text);
        }
        if (!exfor::AddReactionExamples(db, reactions).status.ok)
            return nullptr;
        auto s = std::make_unique<exfor::TDtMd>();
        const bool opened = s->OpenStore(db).ok;
        // The database file is removed right after the open attempt, whether or not it succeeded.
        std::filesystem::remove(db);
        return opened ? std::move(s) : nullptr;
    }();
    return store.get();
}

void BM_ReactionExamplesFilter(benchmark::State& state)
{
    exfor::TDtMd* store = ExampleStore();
    if (!store) {
        state.SkipWithError("shared data not found");
        return;
    }
    // SF1 and SF2 are copied once into memory, with a missing value read as empty, so the baseline
    // does no table access.
    store->openTable("RctSrchTbl");
    exfor::DictTable& t = *store->table("RctSrchTbl");
    std::vector<std::pair<std::string, std::string>> columns;
    for (int r = 0; r < t.rowCount(); ++r)
        columns.emplace_back(t.value(r, "SF1").value_or(""), t.value(r, "SF2").value_or(""));
    store->closeTable("RctSrchTbl");
    Ratio r;
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::size_t n = 0;
        for (const auto& [sf1, sf2] : columns)
            n += sf1.find("92-U-235") != std::string::npos && sf2.find('N') != std::string::npos;
        benchmark::DoNotOptimize(n);
        const auto t1 = Clock::now();
        // The five flags enable the first two of the five search fields, "92-U-235" and "N".
        exfor::ReactionExampleSearch search(*store, { "92-U-235", "N", "", "", "" });
        search.find({ true, true, false, false, false });
        shown = search.codes().size();
        // Closing the search falls inside t1 to t2, so it counts toward the measured time.
        search.close();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["examples"] = static_cast<double>(columns.size());
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_ReactionExamplesFilter)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
