// The application on the largest entry of the shared corpus: opening it until
// it is shown, and the rescan that follows one new line (aim: one frame).
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/base/textfile.h"

#include "benchapp.h"
#include "benchutil.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture holds one shared main window over a temporary directory, with a copy of the sample
// database and a copy of the largest corpus entry. It is built once, through Shared(), and every
// benchmark in this file starts from it.
struct Fixture {
    // The process id in the directory name keeps two runs on the same machine from sharing or
    // deleting each other's files.
    fs::path root = fs::temp_directory_path() / ("kestrel-bench-app-" + std::to_string(::getpid()));
    exfor::ResourcePaths paths;
    std::unique_ptr<app::TMainFrm> window;
    std::string file;
    Fixture()
    {
        fs::create_directories(root / "program");
        fs::create_directories(root / "temp");
        // The sample database goes into the program directory as d4acc1.db. overwrite_existing
        // lets a directory left over under the same name be reused instead of throwing.
        fs::copy_file(KESTREL_SAMPLE_DB, root / "program" / "d4acc1.db", fs::copy_options::overwrite_existing);
        // The temporary directory is passed as both the second and the third path.
        paths = exfor::DerivePaths((root / "program").string(), (root / "temp").string(), (root / "temp").string());
        window = std::make_unique<app::TMainFrm>(paths);
        // The dictionaries are opened before the window is shown, so showing it already has them.
        window->OpenDictionaries();
        window->show();
        const std::string largest = benchutil::LargestEntry();
        // An empty result means no corpus was found. file then stays empty, and each benchmark
        // skips on that.
        if (!largest.empty()) {
            // The entry is copied into root, so opening, editing and closing act on the copy and
            // never on the corpus file.
            file = (root / fs::path(largest).filename()).string();
            fs::copy_file(largest, file, fs::copy_options::overwrite_existing);
        }
    }
    ~Fixture()
    {
        // The window is destroyed first; then the whole tree under root goes, with the database
        // and the copied entry.
        window.reset();
        fs::remove_all(root);
    }
};

Fixture& Shared()
{
    // The function-local static is built on the first call, from inside a benchmark, so the
    // QApplication made in main already exists. A run that selects none of these benchmarks never
    // builds a window.
    static Fixture f;
    return f;
}

void BM_OpenLargestUntilShown(benchmark::State& state)
{
    Fixture& f = Shared();
    // Each benchmark checks the same condition: without the copied entry there is nothing to open.
    if (f.file.empty()) {
        state.SkipWithError("shared corpus not found");
        return;
    }
    for (auto _ : state) {
        // The timed part is opening the file, letting queued events run, and a synchronous repaint
        // of the current editor, so "until shown" includes drawing it.
        f.window->workspace().OpenFiles({ f.file });
        QApplication::processEvents();
        f.window->currentEditor()->repaint();
        // Closing is kept out of the timing, so every iteration starts with no file open.
        // Iterations(5) fixes the count.
        state.PauseTiming();
        f.window->workspace().CloseAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargestUntilShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RescanAfterOneNewLine(benchmark::State& state)
{
    Fixture& f = Shared();
    if (f.file.empty()) {
        state.SkipWithError("shared corpus not found");
        return;
    }
    f.window->workspace().OpenFiles({ f.file });
    QsciScintilla* editor = f.window->currentEditor();
    editor->setCursorPosition(1000, 0);
    // Only the insertion is timed. The untimed undo restores the text, so every iteration adds its
    // line to the same line count.
    for (auto _ : state) {
        // Typing a line break: the line count changes, the window rescans.
        editor->insert(QStringLiteral("\n"));
        state.PauseTiming();
        editor->undo();
        state.ResumeTiming();
    }
    // This count is read after the last undo, so it is the file's own line count.
    state.counters["lines"] = f.window->currentDocument()->lineCount();
    f.window->workspace().CloseAll();
}
BENCHMARK(BM_RescanAfterOneNewLine)->Unit(benchmark::kMillisecond);

// Merging inserts the file line by line inside one update: linear, not quadratic.
void BM_MergeLargestIntoNewFile(benchmark::State& state)
{
    Fixture& f = Shared();
    if (f.file.empty()) {
        state.SkipWithError("shared corpus not found");
        return;
    }
    // The chooser answers every open dialog with the largest entry, so Merge reads it without a
    // dialog. It answers every save dialog with nothing.
    struct Chooser : exfor::FileChooser {
        std::string file;
        std::vector<std::string> chooseOpen(const exfor::FileDialogSpec&) override { return { file }; }
        std::optional<std::string> chooseSave(const exfor::FileDialogSpec&) override { return std::nullopt; }
    };
    Chooser chooser;
    chooser.file = f.file;
    exfor::Settings settings;
    settings.LastCatalog = f.root.string();
    // This window is separate from the shared one and gets the chooser, so merging never touches
    // the shared window's files.
    app::TMainFrm window(f.paths, nullptr, &chooser);
    for (auto _ : state) {
        state.PauseTiming();
        // Only Merge is timed; making the empty file and closing it afterwards are paused.
        window.workspace().NewEmptyFile();
        state.ResumeTiming();
        window.workspace().Merge();
        state.PauseTiming();
        // The merged document is marked as at its save point before CloseAll.
        window.currentDocument()->setSavePoint();
        window.workspace().CloseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeLargestIntoNewFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Replace All" over a large table against opening the same file, in the
// same run. KESTREL_REPLACE_FILE and KESTREL_REPLACE_TEXT name another file
// and text (a library entry with tens of thousands of one value).
void BM_ReplaceAllAgainstOpening(benchmark::State& state)
{
    Fixture& f = Shared();
    // If KESTREL_REPLACE_FILE is set and not empty, that file is copied into root as replace.x4
    // and used; otherwise the shared entry is used.
    const char* other = std::getenv("KESTREL_REPLACE_FILE");
    std::string file = f.file;
    if (other && *other) {
        file = (f.root / "replace.x4").string();
        fs::copy_file(other, file, fs::copy_options::overwrite_existing);
    }
    if (file.empty()) {
        state.SkipWithError("shared corpus not found");
        return;
    }
    const char* text = std::getenv("KESTREL_REPLACE_TEXT");
    // Without KESTREL_REPLACE_TEXT, the text replaced is "1.0", read as Latin-1.
    const QString find = QString::fromLatin1(text && *text ? text : "1.0");
    exfor::SearchOptions all;
    all.entireScope = true;
    benchutil::Ratio ratio;
    int replaced = 0;
    for (auto _ : state) {
        // Times are taken by hand. t0 to t1 is opening (the baseline) and t1 to t2 is Replace All;
        // with UseManualTime only the second is reported as the iteration time.
        const auto t0 = benchutil::Clock::now();
        f.window->workspace().OpenFiles({ file });
        QApplication::processEvents();
        const auto t1 = benchutil::Clock::now();
        // replaced keeps the count from the last iteration only.
        replaced = exfor::ReplaceAllInDocument(*f.window->currentDocument(), find.toStdString(), "x", all);
        QApplication::processEvents();
        const auto t2 = benchutil::Clock::now();
        ratio.baseline += benchutil::Seconds(t0, t1);
        ratio.measured += benchutil::Seconds(t1, t2);
        ++ratio.n;
        state.SetIterationTime(benchutil::Seconds(t1, t2));
        f.window->currentDocument()->setSavePoint();
        f.window->workspace().CloseAll();
    }
    state.counters["replaced"] = replaced;
    ratio.report(state);
}
BENCHMARK(BM_ReplaceAllAgainstOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before QApplication exists, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication sees the arguments first; Initialize then takes the benchmark flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
