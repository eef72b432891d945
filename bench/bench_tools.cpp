// The built-in checker in the editor: the largest shared entry in a
// QScintilla editor, checked against the full dictionary and its findings
// marked in the margin and under the lines (aim: under 100 ms), against the
// rescan alone, measured in the same run, as baseline.
#include "app/mainwindow/scintilladocument.h"
#include "app/tools/findingmarks.h"

#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/tools/checker.h"
#include "exfor/tools/codeindex.h"

#include "benchapp.h"

#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace benchutil;

// The codes of the full dictionary, read once from a database built for the run.
const exfor::CodeIndex* FullCodes()
{
    static std::unique_ptr<exfor::CodeIndex> codes = []() -> std::unique_ptr<exfor::CodeIndex> {
        std::string text;
        if (!exfor::ReadFileBytes(std::string(KESTREL_SHARED_DIR) + "/data/dictionaries/trans.9127", text).ok)
            return nullptr;
        const std::string db = (std::filesystem::temp_directory_path() / ("kestrel-bench-codes-" + std::to_string(::getpid()) + ".db")).string();
        auto index = std::make_unique<exfor::CodeIndex>();
        const bool ok = exfor::BuildDictionaryDatabase(text, db).status.ok && index->Load(db).ok;
        std::filesystem::remove(db);
        return ok ? std::move(index) : nullptr;
    }();
    return codes.get();
}

void BM_CheckLargestEntryInEditor(benchmark::State& state)
{
    const std::string path = LargestEntry();
    std::vector<std::string> lines;
    const exfor::CodeIndex* codes = FullCodes();
    if (path.empty() || !exfor::ReadFileLines(path, lines).ok || !codes) {
        state.SkipWithError("shared corpus or dictionary not found");
        return;
    }
    auto* editor = new QsciScintilla;
    app::SetUpEditor(editor, "Monospace", 10);
    app::PrepareFindingMargin(editor);
    // The editor owns its document, as in the window.
    app::ScintillaDocument& doc = *new app::ScintillaDocument(editor);
    doc.load(lines);
    editor->resize(900, 700);
    editor->show();
    const exfor::KeywordLookup keywords = exfor::BuiltinKeywordLookup();
    Ratio r;
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const exfor::SubentList scan = exfor::ScanStructure(doc, keywords);
        const auto t1 = Clock::now();
        const std::vector<exfor::Finding> found = exfor::CheckDocument(doc, scan, exfor::CheckOptions { codes });
        app::ShowFindings(editor, found);
        const auto t2 = Clock::now();
        findings = found.size();
        // The check as the editor runs it: a rescan and then the checker.
        state.SetIterationTime(Seconds(t0, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t0, t2);
        ++r.n;
    }
    r.report(state);
    state.counters["lines"] = doc.lineCount();
    state.counters["findings"] = static_cast<double>(findings);
    delete editor;
}
BENCHMARK(BM_CheckLargestEntryInEditor)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
