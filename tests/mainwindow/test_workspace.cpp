/*
 * Tests Workspace, which keeps the open documents and their files and writes back to the Settings
 * it holds by reference. A TestHost makes the editors and records tab changes, while scripted
 * messages and a chooser give answers and file names in order. The tests cover new, open, close,
 * reopen, exit and start-up, and the save paths with repair, tab expansion, backups, encodings,
 * line ends and changes made on disk. They also cover entry renumbering, pattern files, merging,
 * command states and tab titles.
 */
#include "exfor/mainwindow/workspace.h"
#include "exfor/mainwindow/bookkeeping.h"

#include "support/testutil.h"

#include <chrono>
#include <filesystem>
#include <functional>

using namespace exfor;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// A document in which the test can plant a character Windows-1251 cannot hold.
class FlaggedDocument : public MemoryDocument {
public:
    // findUnencodable reports this value. It is empty by default, so nothing is flagged until a
    // test sets it.
    std::optional<CharacterAt> flagged;
    std::optional<CharacterAt> findUnencodable() const override { return flagged; }
};

class TestHost : public DocumentHost {
public:
    // Every editor is a FlaggedDocument, which lets tests cast Editor to plant an unencodable
    // character.
    std::unique_ptr<EditorDocument> createEditor() override { return std::make_unique<FlaggedDocument>(); }
    // Records each index the workspace makes current, in order.
    void currentChanged(int index) override { shown.push_back(index); }
    std::vector<int> shown;
};

// A complete CR LF entry, used as the default content of test files and as the reference for a
// file left untouched.
const char* kEntry = "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                     "TITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LastCatalog has to point at the temporary folder before the Workspace is built, since
        // new and pattern files are expected to land there.
        settings.LastCatalog = dir.string();
        ws = std::make_unique<Workspace>(settings, messages, chooser, host, BuiltinKeywordLookup());
    }
    std::string File(const std::string& name, const std::string& text = kEntry)
    {
        // Writes the file atomically into the temporary folder and returns its path.
        const std::string p = (dir / name).string();
        EXPECT_TRUE(WriteFileAtomic(p, text).ok);
        return p;
    }
    void Type(int index, const std::string& line)
    {
        // Inserting a line at the top inside an EditTransaction marks the document modified.
        EditorDocument& e = *ws->document(index).Editor;
        EditTransaction t(e);
        e.insertLine(1, line);
    }
    testutil::TempDir temp { "kestrel-ws" };
    fs::path dir = temp.path();
    Settings settings;
    testutil::ScriptedMessages messages;
    testutil::ScriptedChooser chooser;
    TestHost host;
    std::unique_ptr<Workspace> ws;
};

TEST_F(WorkspaceTest, NewFilesAreNamedAndCreatedOnDisk)
{
    ASSERT_TRUE(ws->NewEmptyFile());
    ASSERT_TRUE(ws->NewEmptyFile());
    // New files are numbered in creation order as NewExf00, NewExf01 and so on, each created on
    // disk at once.
    EXPECT_EQ(ws->document(0).File.FileName, (dir / "NewExf00").string());
    EXPECT_EQ(ws->document(1).File.FileName, (dir / "NewExf01").string());
    EXPECT_EQ(ws->document(1).File.Kind, DocumentKind::New);
    EXPECT_TRUE(fs::exists(dir / "NewExf00"));
    EXPECT_EQ(ws->current(), 1);

    // Save names it and deletes the NewExf file; Save as keeps the old file.
    Type(1, "TITLE      x");
    // A New document's Save asks the chooser for a name. It writes the named file, deletes
    // NewExf01 and turns the document into an Opened one.
    chooser.saves = { (dir / "named.exf").string() };
    ASSERT_TRUE(ws->Save());
    EXPECT_FALSE(fs::exists(dir / "NewExf01"));
    EXPECT_EQ(ws->document(1).File.Kind, DocumentKind::Opened);
    EXPECT_EQ(testutil::ReadText((dir / "named.exf").string()), "TITLE      x\r\n");
    EXPECT_EQ(chooser.specs.back().caption, "Save EXFOR file");
    ws->SetCurrent(0);
    chooser.saves = { (dir / "other.exf").string() };
    // Save as writes the other name but leaves NewExf00 on disk.
    ASSERT_TRUE(ws->SaveAs());
    EXPECT_TRUE(fs::exists(dir / "NewExf00"));
    EXPECT_TRUE(fs::exists(dir / "other.exf"));
}

TEST_F(WorkspaceTest, OpenRepairsAndActivatesAnOpenFileAgain)
{
    const std::string a = File("a.exf", "SUBENT        12345001\nBIB\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\n");
    const std::string b = File("b.EXF");
    // One chooser answer opens both files, and the last one opened becomes current.
    chooser.opens = { { a, b } };
    ws->Open();
    ASSERT_EQ(ws->count(), 2);
    EXPECT_EQ(chooser.specs[0].caption, "Open file");
    EXPECT_EQ(ws->current(), 1);
    // The missing ENDENTRY was appended: the document is modified at once.
    EXPECT_TRUE(ws->document(0).Editor->isModified());
    EXPECT_EQ(ws->document(0).Editor->line(7), "ENDENTRY");
    EXPECT_FALSE(ws->document(1).Editor->isModified());
    EXPECT_EQ(ws->document(1).Subents.size(), 1);
    // Opening a again adds no document and only makes index 0 current.
    chooser.opens = { { a } };
    ws->Open();
    EXPECT_EQ(ws->count(), 2);
    EXPECT_EQ(ws->current(), 0);
}

TEST_F(WorkspaceTest, FortyNineOpenDocumentsRefuseOpenAndReopen)
{
    std::vector<std::string> files;
    for (int i = 0; i < 50; ++i)
        files.push_back(File("f" + std::to_string(i) + ".exf"));
    // Open and Reopen accept 49 documents and refuse a fiftieth, each with the kTooManyFiles
    // notice.
    ASSERT_TRUE(ws->OpenFiles(std::vector<std::string>(files.begin(), files.begin() + 48)));
    EXPECT_EQ(ws->count(), 48);
    ASSERT_TRUE(ws->OpenFiles({ files[48] }));
    EXPECT_EQ(ws->count(), 49);
    EXPECT_FALSE(ws->OpenFiles({ files[49] }));
    settings.ReopenList = { files[49] };
    EXPECT_FALSE(ws->Reopen(0));
    EXPECT_EQ(messages.notices, (std::vector<std::string> { kTooManyFiles, kTooManyFiles }));
    // A new empty file is still allowed as the fiftieth document, but not as a fifty-first.
    EXPECT_TRUE(ws->NewEmptyFile()); // the fiftieth
    EXPECT_FALSE(ws->NewEmptyFile());
    EXPECT_EQ(ws->count(), 50);
}

TEST_F(WorkspaceTest, CloseAsksAndFillsTheReopenList)
{
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i)
        files.push_back(File("r" + std::to_string(i) + ".exf"));
    ws->OpenFiles(files);
    ws->SetCurrent(0);
    Type(0, "COMMENT    changed");
    messages.answers = { Answer::Cancel };
    // Cancel keeps the modified document open.
    EXPECT_FALSE(ws->Close());
    EXPECT_EQ(ws->count(), 10);
    EXPECT_EQ(messages.questions.back(), "Save changes in file " + files[0] + "?");
    messages.answers = { Answer::No };
    // No closes it unsaved. The next document moves up to index 0 and stays current.
    ASSERT_TRUE(ws->Close());
    EXPECT_EQ(testutil::ReadText(files[0]), kEntry); // not saved
    EXPECT_EQ(ws->current(), 0);
    Type(0, "COMMENT    kept");
    messages.answers = { Answer::Yes };
    // Yes saves files[1] before closing, so its first line is the typed COMMENT.
    ASSERT_TRUE(ws->Close());
    EXPECT_EQ(testutil::ReadText(files[1]).substr(0, 19), "COMMENT    kept\r\nEN");
    while (ws->count() > 0)
        ws->Close();
    EXPECT_EQ(ws->current(), -1);
    // Closing files 0 to 9 in order puts each at the head of the list, and only 8 are kept, so
    // files[9] leads and files[2] ends it.
    ASSERT_EQ(settings.ReopenList.size(), 8u);
    EXPECT_EQ(settings.ReopenList.front(), files[9]);
    EXPECT_EQ(settings.ReopenList.back(), files[2]);
    // Reopening takes an entry out; closing it again puts it back at the head.
    ASSERT_TRUE(ws->Reopen(3));
    EXPECT_EQ(ws->document(0).File.FileName, files[6]);
    EXPECT_EQ(settings.ReopenList.size(), 7u);
    ws->Close();
    EXPECT_EQ(settings.ReopenList.front(), files[6]);
    EXPECT_EQ(settings.ReopenList.size(), 8u);
    fs::remove(files[9]);
    // files[6] now leads, so index 1 is files[9], which was deleted. Reopen fails with an error
    // naming it.
    EXPECT_FALSE(ws->Reopen(1));
    EXPECT_EQ(messages.errors.back(), "File " + files[9] + " does not exist");
}

TEST_F(WorkspaceTest, ExitWithEveryAnswer)
{
    const std::string a = File("a.exf");
    ws->OpenFiles({ a });
    // With nothing modified, Exit asks nothing.
    EXPECT_TRUE(ws->Exit()); // nothing modified: no question
    Type(0, "COMMENT    changed");
    messages.answers = { Answer::No };
    // For a modified document the first answer decides whether to leave at all and the second
    // whether to save. No stays, Yes then Cancel stays, Yes then No leaves unsaved, and Yes then
    // Yes saves.
    EXPECT_FALSE(ws->Exit());
    messages.answers = { Answer::Yes, Answer::Cancel };
    EXPECT_FALSE(ws->Exit());
    messages.answers = { Answer::Yes, Answer::No };
    EXPECT_TRUE(ws->Exit());
    EXPECT_EQ(testutil::ReadText(a), kEntry);
    messages.answers = { Answer::Yes, Answer::Yes };
    EXPECT_TRUE(ws->Exit());
    EXPECT_EQ(testutil::ReadText(a).substr(0, 18), "COMMENT    changed");
    // Shutdown writes the open files' paths into settings.OpenFiles.
    ws->Shutdown();
    EXPECT_EQ(settings.OpenFiles, std::vector<std::string> { a });

    // The next run reopens what still exists.
    Settings next = settings;
    next.OpenFiles.push_back((dir / "gone.exf").string());
    TestHost host2;
    Workspace ws2(next, messages, chooser, host2, BuiltinKeywordLookup());
    // StartUp opens the listed files that exist and skips gone.exf, making the first opened one
    // current.
    ws2.StartUp();
    EXPECT_EQ(ws2.count(), 1);
    EXPECT_EQ(ws2.current(), 0);
}

TEST_F(WorkspaceTest, FailedSaveKeepsTheFileAndSays)
{
    const std::string a = File("a.exf");
    ws->OpenFiles({ a });
    Type(0, "COMMENT    changed");
    // A folder in the way of the target: the write fails even for root.
    const std::string blocked = (dir / "blocked.exf").string();
    // The folder at the target path makes the write fail. The scripted Yes answers any question
    // raised before the write.
    fs::create_directories(fs::path(blocked) / "x");
    chooser.saves = { blocked };
    messages.answers = { Answer::Yes };
    EXPECT_FALSE(ws->SaveAs());
    ASSERT_FALSE(messages.errors.empty());
    EXPECT_NE(messages.errors.back().find("blocked.exf"), std::string::npos);
    // After the failure the document stays modified, keeps its old name, and its file is
    // unchanged.
    EXPECT_TRUE(ws->document(0).Editor->isModified());
    EXPECT_EQ(ws->document(0).File.FileName, a);
    EXPECT_EQ(testutil::ReadText(a), kEntry);
}

TEST_F(WorkspaceTest, SaveExpandsTabsAndKeepsABackup)
{
    const std::string a = File("a.exf");
    ws->OpenFiles({ a });
    {
        EditorDocument& e = *ws->document(0).Editor;
        EditTransaction t(e);
        // Tabs step to columns 12 and 23. "COMMENT" is 7 characters, so x is preceded by 4 blanks
        // and y by 10.
        e.insertLine(4, "COMMENT\tx\ty");
    }
    ASSERT_TRUE(ws->Save());
    const std::string saved = testutil::ReadText(a);
    EXPECT_NE(saved.find("\r\nCOMMENT    x          y\r\n"), std::string::npos) << saved;
    // Saving first copies the old contents to a ".bak" file beside the original.
    EXPECT_EQ(testutil::ReadText(a + ".bak"), kEntry);
    EXPECT_FALSE(ws->document(0).Editor->isModified());
    // With nothing modified, Save writes nothing and returns false.
    EXPECT_FALSE(ws->Save()); // nothing to save
}

TEST_F(WorkspaceTest, EverySavePathRepairsAndExpandsTabs)
{
    const std::string a = File("a.exf");
    const std::string b = File("b.exf");
    ws->OpenFiles({ a, b });
    ASSERT_EQ(ws->current(), 1);
    // Each document gets a tab and loses its last line, ENDENTRY.
    for (int i : { 0, 1 }) {
        EditorDocument& e = *ws->document(i).Editor;
        EditTransaction t(e);
        e.insertLine(4, "COMMENT\tx");
        e.deleteLine(e.lineCount()); // ENDENTRY
    }
    // SaveAll repairs and expands tabs in the non-current a as well as the current b, so both end
    // with ENDENTRY and hold no tab.
    ASSERT_TRUE(ws->SaveAll());
    // The document behind the front one is written as the front one is.
    for (const std::string& p : { a, b }) {
        const std::string saved = testutil::ReadText(p);
        EXPECT_NE(saved.find("\r\nCOMMENT    x\r\n"), std::string::npos) << p << saved;
        EXPECT_EQ(saved.find('\t'), std::string::npos) << p;
        EXPECT_EQ(saved.substr(saved.size() - 10), "ENDENTRY\r\n") << p;
    }
}

TEST_F(WorkspaceTest, FilesThatAreNoTextAreRefusedAndNothingIsWritten)
{
    const std::string binary = File("binary.x4", "ENTRY            12345\r\nSUB\0ENT\r\n\x7f" "ELF"s);
    const std::string before = testutil::ReadText(binary);
    EXPECT_FALSE(ws->OpenFiles({ binary }) && ws->count() > 0);
    EXPECT_EQ(ws->count(), 0);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("binary.x4"), std::string::npos);
    EXPECT_NE(messages.errors[0].find("line 2"), std::string::npos) << messages.errors[0];
    EXPECT_EQ(testutil::ReadText(binary), before);

    // Named in the settings of the last run: refused at start, like a device.
    settings.OpenFiles = { binary, "/dev/zero", File("fine.exf") };
    messages.errors.clear();
    ws->StartUp();
    EXPECT_EQ(ws->count(), 1);
    ASSERT_EQ(messages.errors.size(), 2u);
    EXPECT_NE(messages.errors[1].find("not a regular file"), std::string::npos) << messages.errors[1];
}

TEST_F(WorkspaceTest, TabsAreExpandedBeforeTheOpeningRepair)
{
    // Records whose fields are separated by tabs, ENDENTRY among them.
    const std::string a = File("tabs.exf", "ENTRY\t\t12345\r\nSUBENT\t\t12345001\r\nBIB\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\n"
                                            "ENDSUBENT\t\t5\r\nENDENTRY\t\t1\r\n");
    // Tabs are expanded before the repair looks for ENDENTRY. "ENDENTRY" is 8 characters, and tabs
    // to columns 12 and 23 give 3 plus 11 blanks. The record is recognised, so no second ENDENTRY
    // is appended.
    ws->OpenFiles({ a });
    const EditorDocument& e = *ws->document(0).Editor;
    ASSERT_EQ(e.lineCount(), 8); // no second ENDENTRY
    EXPECT_EQ(e.line(8), "ENDENTRY" + std::string(14, ' ') + "1");
    EXPECT_TRUE(e.isModified()); // the tabs are gone from the text: it differs from the file
}

TEST_F(WorkspaceTest, UtfEightIsSaidOnceAndSavedBackAsItWas)
{
    const std::string text = "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                             "TITLE      Caf\xc3\xa9 m\xc3\xbcon\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";
    const std::string a = File("utf8.exf", text);
    // UTF-8 text gives one notice when opened.
    ws->OpenFiles({ a });
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_NE(messages.notices[0].find("utf8.exf looks like UTF-8"), std::string::npos);
    Type(0, "COMMENT    x");
    EditorDocument& e = *ws->document(0).Editor;
    {
        EditTransaction t(e);
        // The typed line is deleted again, so the save sees the original lines and writes the same
        // bytes back.
        e.deleteLine(1);
    }
    ASSERT_TRUE(ws->Save());
    EXPECT_EQ(testutil::ReadText(a), text);
    // A Windows-1251 file with Cyrillic letters is no UTF-8: nothing is said.
    ws->OpenFiles({ File("cp1251.exf", "TITLE      \xcf\xf0\xe8\xe2\xe5\xf2\r\nENDENTRY\r\n") });
    EXPECT_EQ(messages.notices.size(), 1u);
}

TEST_F(WorkspaceTest, CharactersWindows1251CannotHoldAreNeverSavedSilently)
{
    const std::string a = File("a.exf");
    ws->OpenFiles({ a });
    Type(0, "COMMENT    caf?");
    static_cast<FlaggedDocument&>(*ws->document(0).Editor).flagged = CharacterAt { 1, 15, "\xc3\xa9" };
    messages.answers = { Answer::No };
    // No refuses the save; the file stays as it was and the document stays modified.
    EXPECT_FALSE(ws->Save());
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_NE(messages.questions[0].find("Line 1, column 15"), std::string::npos) << messages.questions[0];
    EXPECT_NE(messages.questions[0].find("\xc3\xa9"), std::string::npos);
    EXPECT_EQ(testutil::ReadText(a), kEntry); // untouched
    EXPECT_TRUE(ws->document(0).Editor->isModified());
    // Refused on exit too: the window stays.
    messages.answers = { Answer::Yes, Answer::Yes, Answer::No };
    EXPECT_FALSE(ws->Exit());
    messages.answers = { Answer::Yes };
    EXPECT_TRUE(ws->Save());
    EXPECT_EQ(testutil::ReadText(a).rfind("COMMENT    caf?\r\n", 0), 0u);
}

TEST_F(WorkspaceTest, EntryNumberSetAndSavedUnderTheNewName)
{
    const std::string a = File("a.x4");
    ws->OpenFiles({ a });
    messages.answers = { Answer::No };
    ASSERT_TRUE(ws->SetEntryNumber("54321"));
    EXPECT_EQ(messages.questions.back(), kSaveUnderNewName);
    EXPECT_TRUE(ws->document(0).Editor->isModified());
    EXPECT_EQ(ws->document(0).Editor->line(2), "SUBENT        54321001   20120309");
    messages.answers = { Answer::Yes };
    // Yes saves under "<number>" with the old extension in the same folder and leaves the old file
    // as it was.
    ASSERT_TRUE(ws->SetEntryNumber("98765"));
    const std::string renamed = (dir / "98765.x4").string();
    EXPECT_EQ(ws->document(0).File.FileName, renamed);
    EXPECT_FALSE(ws->document(0).Editor->isModified());
    EXPECT_EQ(testutil::ReadText(a), kEntry); // the old file stays
    EXPECT_NE(testutil::ReadText(renamed).find("ENTRY            98765   20120309\r\n"), std::string::npos);
    // Another file of the new name is not replaced without a word.
    const std::string other = File("11111.x4", "other");
    // 11111.x4 already exists. Yes then No keeps it unchanged and the document keeps its name, yet
    // SetEntryNumber still returns true.
    messages.answers = { Answer::Yes, Answer::No };
    ASSERT_TRUE(ws->SetEntryNumber("11111"));
    EXPECT_EQ(testutil::ReadText(other), "other");
    EXPECT_EQ(ws->document(0).File.FileName, renamed);
}

TEST_F(WorkspaceTest, PatternFilesReplaceTheirOpenTab)
{
    // Makes a file writer that writes the given text to whatever path it receives.
    auto writer = [](const std::string& text) {
        return [text](const std::string& path) { return WriteFileAtomic(path, text).ok; };
    };
    // A pattern file is named after the entry number, 12345.exf, and its document has the kind
    // FromPattern.
    ASSERT_TRUE(ws->CreateDocumentFile("12345", writer(kEntry)));
    EXPECT_EQ(ws->document(0).File.Kind, DocumentKind::FromPattern);
    ws->OpenFiles({ File("b.exf") });
    messages.answers = { Answer::Yes };
    // Yes to rewriting the existing file closes its old tab. b moves to index 0, and the new
    // two-line document is added and made current.
    ASSERT_TRUE(ws->CreateDocumentFile("12345", writer("ENTRY            12345\r\nENDENTRY\r\n")));
    ASSERT_EQ(ws->count(), 2);
    EXPECT_EQ(ws->document(0).File.FileName, (dir / "b.exf").string());
    EXPECT_EQ(ws->document(1).Editor->lineCount(), 2);
    EXPECT_EQ(ws->current(), 1);
    messages.answers = { Answer::No };
    // No to kRewriteExisting creates nothing and returns false.
    EXPECT_FALSE(ws->CreateDocumentFile("12345", writer("x")));
    EXPECT_EQ(messages.questions.back(), kRewriteExisting);
}

// The tab of the new file's path goes whether or not the file was on disk;
// with 50 documents open the limit is said before any question.
TEST_F(WorkspaceTest, PatternFilesCheckTheLimitFirstAndReplaceATabOfAFileGone)
{
    auto writer = [](const std::string& text) {
        return [text](const std::string& path) { return WriteFileAtomic(path, text).ok; };
    };
    ASSERT_TRUE(ws->CreateDocumentFile("12345", writer(kEntry)));
    // With the file gone from disk, its open tab is still replaced, and nothing is asked.
    fs::remove(dir / "12345.exf");
    ASSERT_TRUE(ws->CreateDocumentFile("12345", writer("ENTRY            12345\r\nENDENTRY\r\n")));
    ASSERT_EQ(ws->count(), 1);
    EXPECT_EQ(ws->document(0).Editor->lineCount(), 2);
    EXPECT_TRUE(messages.questions.empty());

    // Fills the workspace up to kMaxOpenFiles with pattern files.
    for (int i = 1; i < kMaxOpenFiles; ++i)
        ASSERT_TRUE(ws->CreateDocumentFile(std::to_string(20000 + i), writer(kEntry)));
    ASSERT_EQ(ws->count(), kMaxOpenFiles);
    File("99999.exf");
    // At the limit the notice comes before any question, and the existing 99999.exf keeps its
    // content.
    EXPECT_FALSE(ws->CreateDocumentFile("99999", writer("x")));
    EXPECT_EQ(messages.notices.back(), kTooManyFiles);
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(testutil::ReadText((dir / "99999.exf").string()), kEntry);
    // The path of an open tab takes no new slot.
    messages.answers = { Answer::Yes };
    // 20001 is already open, so replacing it is allowed at the limit; the Yes answers the rewrite
    // question.
    EXPECT_TRUE(ws->CreateDocumentFile("20001", writer(kEntry)));
    EXPECT_EQ(ws->count(), kMaxOpenFiles);
}

TEST_F(WorkspaceTest, MergeReplaceAndProcessing)
{
    const std::string a = File("a.exf");
    const std::string m = File("m.txt", "COMMENT    merged 1\nCOMMENT    merged 2\n");
    ws->OpenFiles({ a });
    EditorDocument& e = *ws->document(0).Editor;
    e.setCaret(4, 3);
    chooser.opens = { { m } };
    ASSERT_TRUE(ws->Merge());
    // The file goes in at the caret, column 3 of the TITLE record.
    EXPECT_EQ(e.line(4), "TICOMMENT    merged 1");
    EXPECT_EQ(e.line(5), "COMMENT    merged 2");
    EXPECT_EQ(e.line(6), "TLE      A title");
    EXPECT_EQ(e.caretLine(), 6);
    EXPECT_EQ(chooser.specs.back().caption, "Merge File");

    messages.answers = { Answer::Cancel };
    // Cancel on the save question stops the tool.
    EXPECT_FALSE(ws->AskSaveBeforeProcessing());
    // A save that fails stops the tool.
    auto& flaggedDoc = static_cast<FlaggedDocument&>(e);
    flaggedDoc.flagged = CharacterAt { 1, 1, "\xe4\xb8\xad" };
    // The first answer accepts the save and the second refuses the flagged character, so the save
    // fails and processing is refused.
    messages.answers = { Answer::Yes, Answer::No }; // save; not with "?" in place of the character
    EXPECT_FALSE(ws->AskSaveBeforeProcessing());
    EXPECT_TRUE(e.isModified());
    flaggedDoc.flagged.reset();
    messages.answers = { Answer::Yes };
    // With nothing flagged, Yes saves and processing may go on.
    EXPECT_TRUE(ws->AskSaveBeforeProcessing());
    EXPECT_FALSE(e.isModified());

    // A line with C in column 80 is kept whole. A line with Q in column 80 gets that column
    // blanked.
    ws->ReplaceDocumentText({ std::string(79, 'a') + "C" + "12", std::string(79, 'b') + "Q" });
    EXPECT_EQ(e.lineCount(), 2);
    EXPECT_EQ(e.line(1), std::string(79, 'a') + "C12"); // flagged: nothing cut
    EXPECT_EQ(e.line(2), std::string(79, 'b') + " ");
}

TEST_F(WorkspaceTest, CommandsFollowTheDocuments)
{
    // With no document, documentOpen, saveAs and paste are all off.
    CommandState c = ws->Commands(true);
    EXPECT_FALSE(c.documentOpen);
    EXPECT_FALSE(c.saveAs);
    EXPECT_FALSE(c.paste);
    ws->OpenFiles({ File("a.exf"), File("b.exf", "SUBENT        12345001\r\nBIB\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n") });
    c = ws->Commands(true);
    EXPECT_TRUE(c.documentOpen && c.saveAs && c.textPresent && c.paste);
    EXPECT_FALSE(c.save);
    // entryTitle is on for the current b, which has no ENTRY record, and off for a.
    EXPECT_TRUE(c.entryTitle); // b has no ENTRY record
    ws->SetCurrent(0);
    EXPECT_FALSE(ws->Commands(false).entryTitle);
    // Typing into b while a is current turns on saveAll, but save follows only the current,
    // unmodified a.
    Type(1, "X");
    c = ws->Commands(false);
    EXPECT_FALSE(c.save);
    EXPECT_TRUE(c.saveAll);
}

struct CaretInsertCase {
    const char* name;
    int line, column;
    std::vector<std::string> expected;
    int caretLine;
};

class InsertAtCaret : public ::testing::TestWithParam<CaretInsertCase> {};

// Merged lines go in at the caret itself, each followed by a line end.
TEST_P(InsertAtCaret, SplitsTheCaretLine)
{
    const CaretInsertCase& c = GetParam();
    MemoryDocument doc({ "ABCDEF", "GHI" });
    doc.setCaret(c.line, c.column);
    // All lines go in within one update, and the caret ends at column 1 of the line after the last
    // one inserted.
    Workspace::InsertAtCaret(doc, { "one", "two" });
    EXPECT_EQ(doc.lines(), c.expected);
    EXPECT_EQ(doc.caretLine(), c.caretLine);
    EXPECT_EQ(doc.caretColumn(), 1);
    EXPECT_EQ(doc.updateCount(), 1);
    EXPECT_EQ(doc.editsOutsideUpdate(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertAtCaret, ::testing::Values(
    CaretInsertCase { "StartOfLine", 2, 1, { "ABCDEF", "one", "two", "GHI" }, 4 },
    CaretInsertCase { "MiddleOfLine", 1, 4, { "ABCone", "two", "DEF", "GHI" }, 3 },
    CaretInsertCase { "EndOfLine", 1, 7, { "ABCDEFone", "two", "", "GHI" }, 3 },
    CaretInsertCase { "PastTheLineEnd", 2, 40, { "ABCDEF", "GHIone", "two", "" }, 4 },
    CaretInsertCase { "EndOfText", 3, 1, { "ABCDEF", "GHI", "one", "two" }, 5 }),
    [](const auto& p) { return std::string(p.param.name); });

// Each path goes to the head and an earlier copy is removed. The second "a" moves up, the list is
// cut to 8, and "b" drops off the end.
TEST(ReopenList, HeadDuplicatesAndLength)
{
    std::vector<std::string> l;
    for (const char* p : { "a", "b", "a", "c", "d", "e", "f", "g", "h", "i" })
        AddToReopenList(l, p);
    EXPECT_EQ(l, (std::vector<std::string> { "i", "h", "g", "f", "e", "d", "c", "a" }));
}

// Every real entry, opened and saved unchanged, keeps its records (CR LF).
TEST_F(WorkspaceTest, RealEntriesSurviveOpenAndSave)
{
    // Runs only with the shared corpus directory at hand.
    REQUIRE_SHARED(testutil::CorpusDir());
    for (const std::string& path : testutil::CorpusFiles()) {
        std::string original;
        ASSERT_TRUE(ReadFileBytes(path, original).ok);
        const std::string copy = File("copy.x4", original);
        ASSERT_TRUE(ws->OpenFiles({ copy }));
        // A document left unmodified by opening would make Save return false. An insert and delete
        // make it modified, so the file is written.
        if (!ws->document(0).Editor->isModified()) {
            EditorDocument& e = *ws->document(0).Editor;
            { EditTransaction t(e); e.insertLine(1, "x"); e.deleteLine(1); }
        }
        ASSERT_TRUE(ws->Save()) << path;
        std::string saved = testutil::ReadText(copy);
        std::vector<std::string> before, after;
        for (std::string_view l : SplitLines(original))
            before.emplace_back(l);
        for (std::string_view l : SplitLines(saved))
            after.emplace_back(l);
        // The bodiless SUBENT placeholders of two files get closing records;
        // every original line stays, in order.
        if (before.size() == after.size()) {
            EXPECT_EQ(before, after) << path;
            EXPECT_TRUE(saved == original) << path; // byte for byte, line ends too
        } else {
            // Counts the original lines found in order in the saved text; every line must be
            // found.
            std::size_t k = 0;
            for (const std::string& l : after)
                if (k < before.size() && l == before[k])
                    ++k;
            EXPECT_EQ(k, before.size()) << path;
        }
        // The library's files end their lines with LF; saving keeps that.
        EXPECT_EQ(DetectLineEnd(saved, LineEnd::Cr), DetectLineEnd(original, LineEnd::Cr)) << path;
        // The number of carriage returns must stay the same, so no line end is changed.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\r'), std::count(original.begin(), original.end(), '\r')) << path;
        // Clears the answers before CloseAll, so no leftover answer is used.
        messages.answers = {};
        ws->CloseAll();
    }
}

} // namespace

namespace {

// Another program rewrites a file: new bytes and, so that the change shows on
// file systems with coarse times, a different size and time.
void ChangeBehindKestrel(const std::string& path, const std::string& text)
{
    // The time is moved 2 seconds past the earlier one. A failed ASSERT returns only from this
    // helper.
    const auto before = fs::last_write_time(path);
    ASSERT_TRUE(WriteFileAtomic(path, text).ok);
    fs::last_write_time(path, before + std::chrono::seconds(2));
}

} // namespace

TEST_F(WorkspaceTest, AFileHasOneDocumentHoweverItIsReached)
{
    const std::string a = File("a.exf");
    const std::string b = File("b.exf");
    // A symbolic link gives a third way to reach a.
    fs::create_symlink(a, dir / "link.exf");
    ASSERT_TRUE(ws->OpenFiles({ a, b }));
    ASSERT_EQ(ws->current(), 1);
    Type(0, "COMMENT    typed in the first tab");

    // Open, another spelling of the path, a link, Reopen: each shows the open document.
    struct Case {
        const char* how;
        std::function<bool()> open;
    };
    const std::vector<Case> cases = {
        { "Open of the same path", [&] { return ws->OpenFiles({ a }); } },
        { "a path through ./ and ../", [&] { return ws->OpenFiles({ (dir / "." / ".." / dir.filename() / "a.exf").string() }); } },
        { "a link to the file", [&] { return ws->OpenFiles({ (dir / "link.exf").string() }); } },
        { "Reopen", [&] {
             settings.ReopenList = { a };
             return ws->Reopen(0);
         } },
    };
    // Each way of opening a activates index 0 and keeps the typed line, so the file gets no second
    // document.
    for (const Case& c : cases) {
        ws->SetCurrent(1);
        EXPECT_TRUE(c.open()) << c.how;
        EXPECT_EQ(ws->count(), 2) << c.how;
        EXPECT_EQ(ws->current(), 0) << c.how;
        EXPECT_EQ(ws->document(0).Editor->line(1), "COMMENT    typed in the first tab") << c.how;
    }
    EXPECT_TRUE(settings.ReopenList.empty()); // the reopened entry is taken out as it is open
    // IndexOf finds an open path and returns -1 for a path not open.
    EXPECT_EQ(ws->IndexOf(b), 1);
    EXPECT_EQ(ws->IndexOf((dir / "c.exf").string()), -1);

    // The list of the last run naming one file twice opens it once.
    Settings next;
    // a and its link are one file, so the three paths open two documents.
    next.OpenFiles = { a, (dir / "link.exf").string(), b };
    TestHost host2;
    Workspace ws2(next, messages, chooser, host2, BuiltinKeywordLookup());
    ws2.StartUp();
    EXPECT_EQ(ws2.count(), 2);
}

TEST_F(WorkspaceTest, AFileAnotherProgramChangedIsNotOverwrittenSilently)
{
    const std::string a = File("a.exf");
    ws->OpenFiles({ a });
    Type(0, "COMMENT    typed in Kestrel");
    const std::string theirs = "ENTRY            12345   20120309\r\nENDENTRY\r\n";
    ChangeBehindKestrel(a, theirs);

    // No keeps the other program's file and the text in Kestrel.
    messages.answers = { Answer::No };
    // No writes nothing, keeps the other program's text on disk and keeps the document modified.
    EXPECT_FALSE(ws->Save());
    EXPECT_EQ(messages.questions, std::vector<std::string> { OverwriteChangedQuestion(a) });
    EXPECT_EQ(testutil::ReadText(a), theirs);
    EXPECT_TRUE(ws->document(0).Editor->isModified());
    // Yes writes; the next save has nothing to ask.
    messages.answers = { Answer::Yes };
    ASSERT_TRUE(ws->Save());
    EXPECT_EQ(testutil::ReadText(a).substr(0, 26), "COMMENT    typed in Kestre");
    Type(0, "COMMENT    again");
    // Once Yes has written the file, the next save asks nothing, so the question count stays 2.
    ASSERT_TRUE(ws->Save());
    EXPECT_EQ(messages.questions.size(), 2u);

    // Coming back to the window: a changed file is offered for reloading once.
    EXPECT_TRUE(ws->ChangedOnDisk().empty());
    ChangeBehindKestrel(a, theirs);
    // A change on disk lists the document's index until its offer has been answered.
    EXPECT_EQ(ws->ChangedOnDisk(), std::vector<int> { 0 });
    messages.answers = { Answer::No };
    EXPECT_EQ(ws->OfferReloads(), 0);
    // The false passed to the question fits a document without unsaved edits.
    EXPECT_EQ(messages.questions.back(), ReloadChangedQuestion(a, false));
    EXPECT_TRUE(ws->ChangedOnDisk().empty()); // declined: not asked again
    EXPECT_EQ(ws->document(0).Editor->line(1), "COMMENT    again");
    ChangeBehindKestrel(a, "ENTRY            12345   20120310\r\nENDENTRY\r\n");
    Type(0, "COMMENT    unsaved");
    messages.answers = { Answer::Yes };
    // After typing, the question passes true. Yes reloads the two disk lines and leaves the
    // document unmodified.
    EXPECT_EQ(ws->OfferReloads(), 1);
    EXPECT_EQ(messages.questions.back(), ReloadChangedQuestion(a, true));
    const EditorDocument& e = *ws->document(0).Editor;
    ASSERT_EQ(e.lineCount(), 2);
    EXPECT_EQ(e.line(1), "ENTRY            12345   20120310");
    EXPECT_FALSE(e.isModified());
    EXPECT_TRUE(ws->ChangedOnDisk().empty());
}

TEST_F(WorkspaceTest, EachFileKeepsItsLineEndsAndNewFilesTakeTheSettings)
{
    const std::string body = "ENTRY            12345   20120309|SUBENT        12345001   20120309|BIB|TITLE      A title|ENDBIB|"
                             "NOCOMMON|NODATA|ENDSUBENT|ENDENTRY|";
    // Turns the body into a text by replacing each '|' with the given line end.
    auto with = [&](const std::string& end) {
        std::string t;
        for (char c : body)
            t += c == '|' ? end : std::string(1, c);
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string end; // of the saved file
    };
    const std::vector<Case> cases = {
        { "lf.x4", with("\n"), "\n" },
        { "crlf.exf", with("\r\n"), "\r\n" },
        { "cr.exf", with("\r"), "\r" },
        { "mixed.x4", with("\n") + "COMMENT    x\r\n", "\n" },
    };
    // CR is set for new files to show that files opened from disk keep their own line ends.
    settings.NewFileLineEnds = "CR";
    for (const Case& c : cases) {
        const std::string path = File(c.name, c.text);
        ASSERT_TRUE(ws->OpenFiles({ path }));
        const int i = ws->IndexOf(path);
        {
            EditorDocument& e = *ws->document(i).Editor;
            EditTransaction t(e);
            e.insertLine(5, "COMMENT\tadded"); // after TITLE
        }
        ws->SetCurrent(i);
        ASSERT_TRUE(ws->Save()) << c.name;
        const std::string saved = testutil::ReadText(path);
        // The saved file uses the file's own line end. The mixed file is written with LF, the line
        // end its body mostly uses.
        EXPECT_NE(saved.find("TITLE      A title" + c.end + "COMMENT    added" + c.end), std::string::npos) << c.name << saved;
        EXPECT_EQ(DetectLineEnd(saved, LineEnd::CrLf), DetectLineEnd(c.text, LineEnd::CrLf)) << c.name;
        // Save as takes the document's line ends along.
        const std::string copy = (dir / (std::string("copy-") + c.name)).string();
        chooser.saves = { copy };
        ASSERT_TRUE(ws->SaveAs());
        // Save as writes the same bytes as Save.
        EXPECT_EQ(testutil::ReadText(copy), saved) << c.name;
    }

    // A new file, empty or from a pattern, ends its lines as the settings say.
    settings.NewFileLineEnds = "LF";
    ASSERT_TRUE(ws->NewEmptyFile());
    Type(ws->current(), "TITLE      x");
    const std::string named = (dir / "named.exf").string();
    chooser.saves = { named };
    ASSERT_TRUE(ws->Save());
    // A new empty file saved under LF settings ends its lines with LF.
    EXPECT_EQ(testutil::ReadText(named), "TITLE      x\n");
    ASSERT_TRUE(ws->CreateDocumentFile("23456", [](const std::string& path) {
        return WriteFileAtomic(path, "ENTRY            23456   20120309\r\nENDENTRY\r\n").ok;
    }));
    Type(ws->current(), "COMMENT    y");
    ASSERT_TRUE(ws->Save());
    // The pattern was written with CR LF, but after an edit the document is saved with the
    // settings' LF.
    EXPECT_EQ(testutil::ReadText((dir / "23456.exf").string()), "COMMENT    y\nENTRY            23456   20120309\nENDENTRY\n");
}

TEST(DocumentTitles, TheFolderIsAddedWhereNamesCollide)
{
    struct Case {
        std::vector<std::string> paths, titles;
    };
    // Titles get a folder suffix only within a group of the same name. The group takes the fewest
    // trailing folders that tell all its members apart: the p, q, r case needs two, so r/y gets
    // two as well. The root shows as "/", case counts, and each group is handled on its own.
    const std::vector<Case> cases = {
        { {}, {} },
        { { "/d/12345.exf" }, { "12345.exf" } },
        { { "/d/a.x4", "/d/b.x4", "/e/c.x4" }, { "a.x4", "b.x4", "c.x4" } },
        { { "/lib/a.x4", "/work/a.x4", "/work/b.x4" }, { "a.x4 (lib)", "a.x4 (work)", "b.x4" } },
        // The same last folder: one more is added, to each of the group alike.
        { { "/p/x/a.x4", "/q/x/a.x4", "/r/y/a.x4" }, { "a.x4 (p/x)", "a.x4 (q/x)", "a.x4 (r/y)" } },
        { { "/a.x4", "/d/a.x4" }, { "a.x4 (/)", "a.x4 (d)" } },
        // Names differing only in case are different files here.
        { { "/d/A.x4", "/e/a.x4" }, { "A.x4", "a.x4" } },
        { { "/x/1/a.x4", "/y/2/a.x4", "/x/1/b.x4", "/z/1/b.x4" }, { "a.x4 (1)", "a.x4 (2)", "b.x4 (x/1)", "b.x4 (z/1)" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentTitles(c.paths), c.titles) << (c.paths.empty() ? "" : c.paths.front());
}
