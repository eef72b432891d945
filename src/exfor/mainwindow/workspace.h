#pragma once
// The open documents of the main window and the file commands over them:
// creating, opening, reopening, merging, saving and closing, with every
// question on the way. The window supplies the editors and shows the tabs.
#include "exfor/base/document.h"
#include "exfor/base/filechooser.h"
#include "exfor/base/lineends.h"
#include "exfor/base/messages.h"
#include "exfor/base/textfile.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/settings.h"
#include "exfor/core/structure.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace exfor {

enum class DocumentKind { New = 0, Opened = 1, FromPattern = 2 };

struct TOpenFlRec {
    std::string FileName;
    DocumentKind Kind = DocumentKind::New;
};

// What Kestrel last knew of a file on disk: another program's change shows
// as a different time or size.
struct DiskStamp {
    bool Exists = false;
    std::filesystem::file_time_type Time {};
    std::uintmax_t Size = 0;
    bool operator==(const DiskStamp&) const = default;
};
DiskStamp StampOf(const std::string& path);

// Whether two paths name one file: the same text, or the same file reached
// another way (a link, another spelling of the folder).
bool SameFile(const std::string& a, const std::string& b);

struct OpenDocument {
    TOpenFlRec File;
    // The file as Kestrel read or wrote it last, and a later change the user
    // chose not to reload (not asked about again; a save still asks).
    DiskStamp Disk;
    DiskStamp Dismissed;
    // The line ends the file is written with: its own, or the settings' for a new file.
    LineEnd Ends = LineEnd::CrLf;
    std::unique_ptr<EditorDocument> Editor;
    SubentList Subents;
    // The context of the caret line at the last caret move: the next keyword
    // insertion works from it, not from a fresh scan.
    CursorContextResult Context;
    // The number of the entry holding the caret, from the last scan; empty
    // when it has none (no ENTRY record and no numbered subentry).
    std::string EntryNumber;
};

// What the window does for the workspace: editors and tabs.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual std::unique_ptr<EditorDocument> createEditor() = 0;
    virtual void documentAdded(int /*index*/) {}
    virtual void documentRemoved(int /*index*/) {}
    virtual void documentRenamed(int /*index*/) {}
    // The document was written to disk.
    virtual void documentSaved(int /*index*/) {}
    // The tab-change step: the window shows document index (-1: none).
    virtual void currentChanged(int /*index*/) {}
    virtual void reopenListChanged() {}
};

// Which commands are enabled, from the state of the documents.
struct CommandState {
    bool documentOpen = false;    // Close, Close All, Merge, keyword commands ...
    bool saveAs = false;
    bool textPresent = false;     // Print, Select All, Find, Replace, tools ...
    bool save = false;
    bool saveAll = false;
    bool entryTitle = false;
    bool reopen = false;
    bool paste = false;
};

inline constexpr const char* kNewFileError = "Error of new file creation.";
inline constexpr const char* kTooManyFiles = "Number of open files is lager than maximum. Close one to open new file";
inline constexpr const char* kRewriteExisting = "File with such name exists. Rewrite it?";
inline constexpr const char* kRewriteOnSave = "A file with such name exists. Rewrite it?";
inline constexpr const char* kSaveFailed = "Ошибка при сохранении файла.";
inline constexpr const char* kExitQuestion = "Exit the program?";
inline constexpr const char* kSaveBeforeProcessing = "Save file before processing?";
// A new file would replace the open document of the same path that holds changes not saved.
inline std::string OpenWithChangesText(const std::string& path)
{
    return path + " is open with changes not saved. The new file replaces it and those changes are lost. Go on?";
}

// The questions about a file another program changed.
std::string OverwriteChangedQuestion(const std::string& path);
std::string ReloadChangedQuestion(const std::string& path, bool modified);

// The names the tabs and the window title show for documents of these paths:
// the file name, followed by as much of its folder as tells it from the other
// documents of the same name, as "a.x4 (2019/xs)".
std::vector<std::string> DocumentTitles(const std::vector<std::string>& paths);

// Moves path to the head of the reopen list, dropping later duplicates and
// keeping at most 8 entries.
void AddToReopenList(std::vector<std::string>& list, const std::string& path);


class Workspace {
public:
    Workspace(Settings& settings, Messages& messages, FileChooser& chooser, DocumentHost& host, KeywordLookup isKeyword);

    int count() const { return static_cast<int>(docs_.size()); }
    int current() const { return current_; }
    OpenDocument& document(int index) { return docs_.at(static_cast<std::size_t>(index)); }
    const OpenDocument& document(int index) const { return docs_.at(static_cast<std::size_t>(index)); }
    OpenDocument* currentDocument() { return current_ >= 0 ? &docs_[static_cast<std::size_t>(current_)] : nullptr; }
    const KeywordLookup& keywordLookup() const { return isKeyword_; }
    int newFileCounter() const { return newFileCounter_; }
    // The document that holds path's file, or -1.
    int IndexOf(const std::string& path) const;

    // Start: reopens the documents of the last run that still exist.
    void StartUp();
    // Exit: asks, saves; false keeps the window open. Then Shutdown stores the list.
    bool Exit();
    void Shutdown();

    bool NewEmptyFile();
    void Open();
    // The accepted choice of the Open dialog.
    bool OpenFiles(const std::vector<std::string>& paths);
    bool Reopen(int index);
    bool Merge();
    // Inserts lines at the caret (line and column), each followed by a line
    // end: text before the caret stays in front of the first of them, text
    // after it follows the last one. One update; the caret ends after them.
    static void InsertAtCaret(EditableDocument& doc, const std::vector<std::string>& lines);
    bool Save();
    bool SaveAs();
    // With the question (Exit) Cancel returns false.
    bool SaveAll(bool withQuestion = false);
    bool Close();
    bool CloseAll();
    bool AskSaveBeforeProcessing();
    void ReplaceDocumentText(const std::vector<std::string>& lines);
    // Creation by a pattern, wizard or dummy dialog: write fills the new file.
    bool CreateDocumentFile(const std::string& entryNumber, const std::function<bool(const std::string& path)>& write);
    // The Entry Number box's "Set" on the current document, then the question
    // "Save file under new name?": Yes saves it as the entry number with the
    // old extension, in the same folder (the old file stays). Text that is no
    // entry number is refused with an error.
    bool SetEntryNumber(const std::string& text);
    // The Entry Date box's "Set": the SUBENT records take the document's own
    // entry number, read afresh from its text.
    bool SetEntryDate(const std::string& date);

    // Documents whose files another program changed since Kestrel read or
    // wrote them, not counting changes already declined.
    std::vector<int> ChangedOnDisk() const;
    // Offers to reload each of them; returns how many were reloaded.
    int OfferReloads();
    // Reads the document's file again in place of its text.
    bool Reload(int index);

    // The tab-change step for the document of index.
    void SetCurrent(int index);
    void Rescan(int index);
    Status SaveDocument(int index, const std::string& path, bool rename);
    CommandState Commands(bool clipboardHasText) const;

private:
    bool Room(int wanted);
    int AddDocument(const std::string& path, DocumentKind kind);
    bool LoadInto(OpenDocument& d);
    void Remove(int index);
    bool SaveWithQuestion(int index, bool* cancelled);
    bool SaveNewDocument(int index, bool* stop);
    bool SaveAsIndex(int index);
    std::string LastCatalog() const;

    Settings& settings_;
    Messages& messages_;
    FileChooser& chooser_;
    DocumentHost& host_;
    KeywordLookup isKeyword_;
    std::vector<OpenDocument> docs_;
    int current_ = -1;
    int newFileCounter_ = 0;
};

} // namespace exfor
