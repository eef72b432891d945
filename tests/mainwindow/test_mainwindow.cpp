// The main window driven as a user would, offscreen, with scripted answers.
#include "mainwindow/mainwindowfixture.h"

#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/base/inifile.h"
#include "exfor/base/textfile.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QToolBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <filesystem>

namespace fs = std::filesystem;
using namespace exfor;

namespace {

using MainWindow = testutil::MainWindowTest;
using testutil::kEntry;

// A paint device that keeps the text drawn on it, with where it went.
class TextCapture : public QPaintEngine {
public:
    // Claiming every feature makes QPainter hand drawing calls to this engine instead of emulating
    // them.
    TextCapture() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Stores the baseline y with each text, so tests can check both the order and the vertical
    // placement. Pixmaps are dropped.
    void drawTextItem(const QPointF& at, const QTextItem& item) override { texts.emplace_back(at.y(), item.text()); }
    Type type() const override { return QPaintEngine::User; }
    std::vector<std::pair<double, QString>> texts;
};

// A 2000 by 2000 pixel device at 96 dpi. engine is mutable because paintEngine is const.
class CaptureDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled metric is just Qt's scale factor.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            // Metrics not listed answer 0.
            return 0;
        }
    }
    mutable TextCapture engine;
};

TEST_F(MainWindow, StartsWithItsBarsAndAClearErrorWithoutDictionaries)
{
    // Written before Start, so the window starts with the second keyword bar and the TITLE button
    // hidden.
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, "[Show Options]\nToolbar2=0\nTitle=0\n").ok);
    Start();
    EXPECT_EQ(window->windowTitle(), "Kestrel");
    EXPECT_TRUE(window->keywordBar(0)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->keywordBar(1)->isVisibleTo(window.get()));
    const std::vector<QAction*>& buttons = window->keywordButtons();
    EXPECT_FALSE(buttons[0]->isVisible()); // TITLE
    EXPECT_FALSE(buttons[17]->isVisible()); // RAD-DET: no key, hidden in every run
    EXPECT_TRUE(buttons[1]->isVisible()); // AUTHOR
    // A hidden button leaves its command in the menus.
    EXPECT_TRUE(window->action("Kw_TITLE")->isVisible());
    EXPECT_FALSE(window->action("Close")->isEnabled());
    EXPECT_TRUE(window->action("Open")->isEnabled());
    // A command of a later part says so and changes nothing.
    window->action("SubentryWizard")->setEnabled(true);
    window->action("SubentryWizard")->trigger();
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_NE(messages.notices[0].find("not available"), std::string::npos);

    // A second frame on the same paths, missing one dictionary file, must fail. The message names
    // the file and the command that builds it.
    std::filesystem::remove(root / "program" / "d4acc1.db");
    app::TMainFrm second(paths, &messages, &chooser);
    const Status failed = second.OpenDictionaries();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("d4acc1.db"), std::string::npos);
    EXPECT_NE(failed.message.find("kestrel-cli dict build"), std::string::npos);
}

TEST_F(MainWindow, OpenEditCloseWithEachAnswer)
{
    Start();
    const std::string a = File("a.exf");
    // Each inner list is what one open dialog answers, so one Open can open several files.
    chooser.opens = { { a } };
    Trigger("Open");
    ASSERT_EQ(window->workspace().count(), 1);
    EXPECT_EQ(window->tabs()->count(), 1);
    EXPECT_EQ(window->tabs()->tabText(0), "a.exf");
    EXPECT_EQ(window->entryNumber(), "12345");
    app::ScintillaDocument* doc = window->currentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->lineCount(), 9);
    // Rows count from 1: with the caret on row 4 of 9, the last panel names the subentry and the
    // section of that row.
    doc->setCaret(4, 1);
    window->UpdateStatus();
    EXPECT_EQ(window->statusPanel(1), "Row: 4");
    EXPECT_EQ(window->statusPanel(2), "Total: 9");
    EXPECT_EQ(window->statusPanel(5), "SUBENTRY 12345001  BIB section");

    window->currentEditor()->insert(QStringLiteral("COMMENT    typed\n"));
    EXPECT_TRUE(doc->isModified());
    // Cancel keeps the modified tab. Yes then saves before closing, with CR LF line ends and the
    // typed line before TITLE.
    messages.answers = { Answer::Cancel };
    Trigger("Close");
    EXPECT_EQ(window->tabs()->count(), 1);
    messages.answers = { Answer::Yes };
    Trigger("Close");
    EXPECT_EQ(window->tabs()->count(), 0);
    EXPECT_NE(testutil::ReadText(a).find("\r\nCOMMENT    typed\r\nTITLE"), std::string::npos) << testutil::ReadText(a);
    // The closed file goes to the front of the reopen list.
    EXPECT_EQ(window->settings().ReopenList.front(), a);
    EXPECT_EQ(window->statusPanel(0), "");
    EXPECT_FALSE(window->action("Close")->isEnabled());
}

TEST_F(MainWindow, EditorKeepsOneUndoStepPerCommand)
{
    Start();
    chooser.opens = { { File("a.exf") } };
    Trigger("Open");
    app::ScintillaDocument* doc = window->currentDocument();
    const std::string before = [&] {
        std::string s;
        for (int n = 1; n <= doc->lineCount(); ++n)
            s += std::string(doc->line(n)) + "\n";
        return s;
    }();
    // Each transaction inserts, replaces, deletes and appends, and must count as one undo step.
    for (int k = 0; k < 3; ++k) {
        EditTransaction t(*doc);
        doc->insertLine(2, "COMMENT    one");
        doc->replaceLine(3, "SUBENT        12345001");
        doc->deleteLine(doc->lineCount());
        doc->insertLine(doc->lineCount() + 1, "ENDENTRY");
    }
    EXPECT_EQ(doc->line(2), "COMMENT    one");
    {
        // Lines far apart rewritten as one edit; the lines between stay.
        const std::string between(doc->line(4));
        EditTransaction t(*doc);
        exfor::RewriteLines(*doc, { { 5, "TITLE      \xc0\xe1" }, { 3, "SUBENT        12345002" } });
        EXPECT_EQ(doc->line(3), "SUBENT        12345002");
        EXPECT_EQ(doc->line(4), between);
        EXPECT_EQ(doc->line(5), "TITLE      \xc0\xe1");
    }
    // Four undos cover the three loop transactions and the RewriteLines one. They must bring back
    // both the text and the unmodified state.
    for (int k = 0; k < 4; ++k)
        window->currentEditor()->undo();
    std::string after;
    for (int n = 1; n <= doc->lineCount(); ++n)
        after += std::string(doc->line(n)) + "\n";
    EXPECT_EQ(after, before);
    EXPECT_FALSE(doc->isModified()); // back at the save point
}

TEST_F(MainWindow, PasteExpandsTabsAndColumns6780AreCut)
{
    Start();
    // Each line holds 66 characters of data and an 11-character number in columns 67 to 77.
    // Cutting columns 67 to 80 leaves exactly 66.
    chooser.opens = { { File("a.exf", "ENTRY            12345   20120309" + std::string(33, ' ') + "12345000001\r\n"
                                      "SUBENT        12345001" + std::string(44, ' ') + "12345001000\r\nENDSUBENT\r\nENDENTRY\r\n") } };
    Trigger("Open");
    app::ScintillaDocument* doc = window->currentDocument();
    doc->setCaret(3, 1);
    // COMMENT and the padding from the tab take 11 characters, so x lands in column 12.
    QApplication::clipboard()->setText(QStringLiteral("COMMENT\tx\r\n"));
    Trigger("Paste");
    EXPECT_EQ(doc->line(3), "COMMENT    x");
    QCheckBox* box = window->findChild<QCheckBox*>(QStringLiteral("Use6780ChBx"));
    ASSERT_NE(box, nullptr);
    box->click(); // leaves it unchecked: the identification columns go
    EXPECT_EQ(doc->line(1).size(), 66u);
    EXPECT_EQ(doc->line(2).size(), 66u);
    window->currentEditor()->undo();
    EXPECT_GT(doc->line(1).size(), 66u); // one undo step
}

TEST_F(MainWindow, SettingsAreWrittenAtExitAndReadAtTheNextStart)
{
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, "[Options]\nMain window maximized=0\nMain window width=800\n"
                                                    "Main window height=600\n[Mine]\nkept=1\n").ok);
    Start();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->width(), 800);
    const std::string a = File("a.exf");
    const std::string b = File("b.exf");
    chooser.opens = { { a, b } };
    Trigger("Open");
    EXPECT_TRUE(window->close());
    std::string ini;
    ASSERT_TRUE(ReadFileBytes(paths.SettingsFile, ini).ok);
    const IniFile parsed = IniFile::Parse(ini);
    EXPECT_EQ(parsed.get("Files", "Open file quantaty"), "2");
    EXPECT_EQ(parsed.get("Files", "Open File Name 2"), b);
    EXPECT_EQ(parsed.get("Mine", "kept"), "1");

    // The first window must be destroyed, which writes its settings, before the next one reads the
    // same file.
    fs::remove(b);
    window.reset();
    Start();
    EXPECT_EQ(window->workspace().count(), 1); // the missing file is dropped
    EXPECT_EQ(window->tabs()->tabText(0), "a.exf");
}

TEST_F(MainWindow, ExitAsksForModifiedDocuments)
{
    Start();
    chooser.opens = { { File("a.exf") } };
    Trigger("Open");
    window->currentEditor()->insert(QStringLiteral("X"));
    // First No to the exit question. Then Yes with Cancel to saving the file. Only Yes with No
    // (don't save) lets the window close.
    messages.answers = { Answer::No };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.questions.back(), kExitQuestion);
    messages.answers = { Answer::Yes, Answer::Cancel };
    EXPECT_FALSE(window->close());
    messages.answers = { Answer::Yes, Answer::No };
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindow, FindReplaceCaseAndPrint)
{
    Start();
    chooser.opens = { { File("a.exf", "TITLE      iron and IRON\r\nCOMMENT    more iron\r\n") } };
    Trigger("Open");
    app::ScintillaDocument* doc = window->currentDocument();
    SearchOptions o;
    o.entireScope = true;
    // entireScope searches from the start, and matching ignores case here. The caret at column 25
    // is just past the second match, which fills columns 21 to 24. A third FindAgain finds nothing
    // and says so.
    ASSERT_TRUE(window->FindText("IRON", o));
    EXPECT_EQ(window->currentEditor()->selectedText(), "iron");
    ASSERT_TRUE(window->FindAgain());
    EXPECT_EQ(doc->caretLine(), 1);
    EXPECT_EQ(doc->caretColumn(), 25);
    ASSERT_TRUE(window->FindAgain());
    EXPECT_EQ(doc->caretLine(), 2);
    EXPECT_FALSE(window->FindAgain());
    EXPECT_EQ(messages.notices.back(), "Search string IRON not found");

    messages.answers = { Answer::Yes, Answer::No, Answer::Cancel };
    EXPECT_EQ(window->ReplaceText("iron", "cobalt", o), 1);
    EXPECT_EQ(doc->line(1), "TITLE      cobalt and IRON");
    EXPECT_EQ(doc->line(2), "COMMENT    more iron");
    window->currentEditor()->undo();
    EXPECT_EQ(doc->line(1), "TITLE      iron and IRON"); // one undo step

    window->currentEditor()->setSelection(0, 11, 0, 15);
    window->FormatSelection(CaseMode::Upper);
    EXPECT_EQ(doc->line(1), "TITLE      IRON and IRON");

    // What a print job draws: every line once, in order, over as many pages as it takes.
    CaptureDevice device;
    QPainter painter(&device);
    int newPages = 0;
    // The callback counts page breaks and always returns true, so printing goes on. false asks for
    // the whole document.
    const int pages = window->PaintDocument(painter, 10, [&] { return ++newPages > 0; }, false);
    painter.end();
    ASSERT_EQ(device.engine.texts.size(), 3u);
    EXPECT_EQ(device.engine.texts[0].second, "TITLE      IRON and IRON");
    EXPECT_EQ(device.engine.texts[1].second, "COMMENT    more iron");
    EXPECT_EQ(device.engine.texts[2].second, "ENDENTRY"); // added on opening
    EXPECT_EQ(pages, 3); // ten pixels hold one line
    EXPECT_EQ(newPages, 2);
    // "Selection" draws blanks for what precedes the selection on its first line.
    window->currentEditor()->setSelection(0, 20, 1, 7);
    CaptureDevice selection;
    QPainter selectionPainter(&selection);
    EXPECT_EQ(window->PaintDocument(selectionPainter, 2000, [] { return true; }, true), 1);
    selectionPainter.end();
    ASSERT_EQ(selection.engine.texts.size(), 2u);
    EXPECT_EQ(selection.engine.texts[0].second, QString(20, QLatin1Char(' ')) + "IRON");
    EXPECT_EQ(selection.engine.texts[1].second, "COMMENT");
    // The first selected line is drawn above the second.
    EXPECT_LT(selection.engine.texts[0].first, selection.engine.texts[1].first);

    // And a real printer: a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = (root / "out.pdf").string();
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(window->PrintTo(printer, false));
    EXPECT_EQ(testutil::ReadText(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(MainWindow, MergeAndReplaceTheTextThroughTheEditor)
{
    Start();
    chooser.opens = { { File("a.exf") } };
    Trigger("Open");
    app::ScintillaDocument* doc = window->currentDocument();
    doc->setCaret(4, 1);
    chooser.opens = { { File("m.txt", "COMMENT    one\nCOMMENT    two\n") } };
    Trigger("Merge");
    EXPECT_EQ(doc->line(4), "COMMENT    one");
    EXPECT_EQ(doc->line(5), "COMMENT    two");
    EXPECT_EQ(doc->line(6), "TITLE      A title");
    EXPECT_EQ(doc->caretLine(), 6);
    EXPECT_EQ(doc->lineCount(), 11);
    window->currentEditor()->undo(); // one step
    EXPECT_EQ(doc->lineCount(), 9);

    // Replaced lines are padded to 80 columns: the first has 22 characters of text and 58 blanks.
    window->workspace().ReplaceDocumentText({ "ENTRY            12345", "ENDENTRY" });
    EXPECT_EQ(doc->lineCount(), 2);
    EXPECT_EQ(doc->line(1), std::string("ENTRY            12345") + std::string(58, ' '));
    EXPECT_EQ(doc->line(2).size(), 80u);
    doc->deleteLines(1, 2);
    EXPECT_EQ(doc->lineCount(), 0);
}

TEST(FileDialogs, FiltersMatchEitherCaseAndTheLibraryExtension)
{
    // Each |-separated description and pattern pair becomes one Qt filter. Patterns gain both
    // cases, EXF also gains x4 in both cases, and *.* becomes *.
    EXPECT_EQ(app::QtFilter("Files EXFOR (*.EXF)|*.EXF|All files (*.*)|*.*"),
        "Files EXFOR (*.exf *.EXF *.x4 *.X4);;All files (*)");
    EXPECT_EQ(app::QtFilter("TEXT Files (*.TXT)|*.TXT"), "TEXT Files (*.txt *.TXT)");
}

TEST_F(MainWindow, RealEntriesOpenAndSaveUnchangedThroughTheEditor)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    Start();
    int n = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        // Every tenth file, the largest, and the two with withdrawn subentries.
        const bool named = path.find("23368") != std::string::npos || path.find("30564") != std::string::npos
            || path.find("F0659") != std::string::npos;
        // n counts every file, so the first, eleventh, twenty-first and so on are taken, along
        // with the three named ones.
        if (n++ % 10 != 0 && !named)
            continue;
        std::string original;
        ASSERT_TRUE(ReadFileBytes(path, original).ok);
        const std::string copy = File("copy.x4", original);
        // Only a copy is opened and saved, so the corpus file is never written.
        ASSERT_TRUE(window->workspace().OpenFiles({ copy }));
        ASSERT_TRUE(window->workspace().SaveDocument(0, copy, false).ok);
        std::vector<std::string> before, after;
        for (std::string_view l : SplitLines(original))
            before.emplace_back(l);
        const std::string saved = testutil::ReadText(copy);
        for (std::string_view l : SplitLines(saved))
            after.emplace_back(l);
        EXPECT_EQ(before, after) << path;
        // The line list is compared first for a readable difference, and the whole bytes second,
        // which also catches changed line ends.
        EXPECT_TRUE(saved == original) << path << ": the line ends were changed";
        // Closing everything keeps the next file at document index 0.
        window->workspace().CloseAll();
    }
}

} // namespace
