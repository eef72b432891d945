/*
 * Keeps the open documents in tab order, the index of the current one and the settings they share
 * (last folder, reopen list, open files), and carries out the file commands on them. Each document
 * enters through AddDocument, which reads, repairs and scans it in LoadInto before the host is
 * told. Each write goes through SaveDocument, which repairs, offers a recount, backs up, writes
 * atomically and records a disk stamp. Those stamps let ChangedOnDisk and OfferReloads notice
 * edits made by other programs. Removing a document puts its path at the head of the reopen list,
 * and SetCurrent rescans the document being left before switching.
 */
#include "exfor/mainwindow/workspace.h"

#include "exfor/base/codepage.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/core/recount.h"
#include "exfor/core/repair.h"
#include "exfor/mainwindow/bookkeeping.h"

#include <algorithm>
#include <filesystem>

namespace exfor {

namespace fs = std::filesystem;

namespace {

const FileDialogSpec kOpenDialog { "Open file", "Files EXFOR (*.EXF)|*.EXF|All files (*.*)|*.*", "*.EXF", "", true };
const FileDialogSpec kMergeDialog { "Merge File", "Files EXFOR (*.EXF)|*.EXF|TEXT Files (*.TXT)|*.TXT|All files (*.*)|*.*", "", "", false };
const FileDialogSpec kSaveDialog { "Save EXFOR file", "EXFOR files (*.EXF)|*.EXF|All files (*.*)|*.*", "*.exf", "", false };

// LastCatalog also passes through WithSlash, and file names are appended to it directly.
std::string FolderOf(const std::string& path) { return WithSlash(fs::path(path).parent_path().string()); }

bool Exists(const std::string& path)
{
    // The error_code overload does not throw: a path that cannot be checked counts as absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace

// Any failure, or a path that is not a regular file, gives a stamp with Exists false; a failure
// after the time was read returns a fresh stamp, so no partly filled one is kept.
DiskStamp StampOf(const std::string& path)
{
    std::error_code ec;
    DiskStamp s;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st))
        return s;
    s.Time = fs::last_write_time(path, ec);
    if (ec)
        return {};
    s.Size = fs::file_size(path, ec);
    if (ec)
        return {};
    s.Exists = true;
    return s;
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code ec;
    // For a file that does not exist fs::equivalent gives false, leaving the decision to the
    // lexical comparison below. Example: "dir/../a.exf" and "a.exf" in the working folder come out
    // equal.
    if (fs::equivalent(a, b, ec))
        return true;
    // Files not on disk (yet) compare by their cleaned absolute paths.
    const fs::path pa = fs::absolute(a, ec).lexically_normal();
    const fs::path pb = fs::absolute(b, ec).lexically_normal();
    return !ec && pa == pb;
}

std::string OverwriteChangedQuestion(const std::string& path)
{
    return "The file " + path + " was changed on disk by another program after Kestrel read it. "
           "Saving replaces that program's version by the text in Kestrel. Overwrite it?";
}

std::string ReloadChangedQuestion(const std::string& path, bool modified)
{
    return "The file " + path + " was changed on disk by another program. "
        + (modified ? "Reload it and lose the changes made in Kestrel?" : "Reload it?");
}

// Files with the same name get the fewest trailing folders that set them apart. Example:
// /x/p/a.exf, /y/p/a.exf and /z/q/a.exf give p, p, q with one folder, still clashing, so two are
// used: "a.exf (x/p)", "a.exf (y/p)", "a.exf (z/q)". A name met once stays the bare file name.
std::vector<std::string> DocumentTitles(const std::vector<std::string>& paths)
{
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> folders; // each path's folders, innermost first
    for (const std::string& p : paths) {
        const fs::path path(p);
        titles.push_back(path.filename().string());
        std::vector<std::string> up;
        // The root has no file name, so the walk stops there and the root is never listed as a
        // folder.
        for (fs::path f = path.parent_path(); !f.empty() && f.has_filename(); f = f.parent_path())
            up.push_back(f.filename().string());
        folders.push_back(std::move(up));
    }
    std::vector<std::string> out = titles;
    std::vector<bool> done(paths.size(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (done[i])
            continue;
        std::vector<std::size_t> group;
        // Grouping is by exact, case-sensitive file name.
        for (std::size_t j = i; j < paths.size(); ++j)
            if (titles[j] == titles[i])
                group.push_back(j);
        for (std::size_t j : group)
            done[j] = true;
        if (group.size() < 2)
            continue;
        // The fewest folders, counted from the file up, that tell them all apart.
        std::size_t deepest = 0;
        for (std::size_t j : group)
            deepest = std::max(deepest, folders[j].size());
        auto tail = [&](std::size_t j, std::size_t k) {
            std::string t;
            // The k innermost folders are written outermost first, joined by "/"; a file with no
            // folders gets "/".
            for (std::size_t n = std::min(k, folders[j].size()); n > 0; --n)
                t += folders[j][n - 1] + (n > 1 ? "/" : "");
            return t.empty() ? std::string("/") : t;
        };
        std::size_t k = 1;
        // k stops at the deepest folder count even if tails still clash, since no more folders
        // exist to add.
        for (; k < deepest; ++k) {
            std::vector<std::string> tails;
            for (std::size_t j : group)
                tails.push_back(tail(j, k));
            std::sort(tails.begin(), tails.end());
            if (std::adjacent_find(tails.begin(), tails.end()) == tails.end())
                break;
        }
        for (std::size_t j : group)
            out[j] = titles[j] + " (" + tail(j, k) + ")";
    }
    return out;
}

void AddToReopenList(std::vector<std::string>& list, const std::string& path)
{
    // Inserting first and keeping the first of each duplicate moves a path already listed to the
    // head instead of listing it twice.
    list.insert(list.begin(), path);
    // Later entries equal to an earlier one go; the list keeps 8 at most.
    std::vector<std::string> unique;
    for (const std::string& p : list)
        if (std::find(unique.begin(), unique.end(), p) == unique.end())
            unique.push_back(p);
    if (unique.size() > static_cast<std::size_t>(kMaxReopenFiles))
        unique.resize(static_cast<std::size_t>(kMaxReopenFiles));
    list = std::move(unique);
}

Workspace::Workspace(Settings& settings, Messages& messages, FileChooser& chooser, DocumentHost& host, KeywordLookup isKeyword)
    : settings_(settings), messages_(messages), chooser_(chooser), host_(host), isKeyword_(std::move(isKeyword))
{
}

std::string Workspace::LastCatalog() const { return WithSlash(settings_.LastCatalog); }

bool Workspace::Room(int wanted)
{
    // 49 open documents refuse Open and Reopen; the table holds 50.
    if (count() >= kMaxOpenFiles - 1 || count() + wanted > kMaxOpenFiles) {
        messages_.inform(kTooManyFiles);
        return false;
    }
    return true;
}

int Workspace::IndexOf(const std::string& path) const
{
    // SameFile lets different spellings of one path find the same document; -1 when none matches.
    for (int i = 0; i < count(); ++i)
        if (SameFile(docs_[static_cast<std::size_t>(i)].File.FileName, path))
            return i;
    return -1;
}

bool Workspace::LoadInto(OpenDocument& d)
{
    // Taken before reading: a change made while the file is read shows later.
    d.Disk = StampOf(d.File.FileName);
    // A dismissed change belongs to the old contents, so it is forgotten on each load.
    d.Dismissed = {};
    std::string bytes;
    Status r = ReadFileBytes(d.File.FileName, bytes);
    if (r.ok)
        r = CheckText(d.File.FileName, bytes);
    if (!r.ok) {
        messages_.error(r.message);
        return false;
    }
    d.Ends = DetectLineEnd(bytes, LineEndNamed(settings_.NewFileLineEnds));
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(bytes))
        lines.emplace_back(l);
    const bool utf8 = LooksLikeUtf8(bytes);
    bytes = {};
    if (utf8)
        messages_.inform(d.File.FileName + " looks like UTF-8 text. EXFOR files are read and written in the Windows-1251 "
                                           "code page, so its letters beyond ASCII show as other characters; they are saved back as they are.");
    // Tabs are counted before ExpandTabsInLines removes them, for the notice below.
    const int linesWithTabs = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\t') != std::string::npos; }));
    d.Editor->load(lines);
    RepairReport repaired;
    {
        // Opened files get their missing closing records at once, the scan
        // seeing the records as they will be saved: they may show modified.
        EditTransaction t(*d.Editor);
        ExpandTabsInLines(*d.Editor, 1, d.Editor->lineCount());
        repaired = RepairStructure(*d.Editor, isKeyword_);
    }
    // Scanned after the repair, so the structure matches the repaired text.
    d.Subents = ScanStructure(*d.Editor, isKeyword_);
    d.EntryNumber = EntryNumberFor(*d.Editor, d.Subents, EntryAt(*d.Editor, d.Subents, d.Editor->caretLine()));
    // What changed is said: the "*" on the tab alone does not tell what or where.
    if (const std::string notice = RepairNotice(d.File.FileName, repaired, linesWithTabs); !notice.empty())
        messages_.inform(notice);
    return true;
}

int Workspace::AddDocument(const std::string& path, DocumentKind kind)
{
    OpenDocument d;
    d.File = { path, kind };
    d.Editor = host_.createEditor();
    // On a failed load the new document and its editor are dropped; the host hears only of
    // documents that loaded.
    if (!LoadInto(d))
        return -1;
    docs_.push_back(std::move(d));
    host_.documentAdded(count() - 1);
    return count() - 1;
}

void Workspace::Rescan(int index)
{
    // Out-of-range indexes, -1 included, are ignored, so callers may pass current_ when nothing is
    // current.
    if (index < 0 || index >= count())
        return;
    OpenDocument& d = document(index);
    d.Subents = ScanStructure(*d.Editor, isKeyword_);
    d.EntryNumber = EntryNumberFor(*d.Editor, d.Subents, EntryAt(*d.Editor, d.Subents, d.Editor->caretLine()));
}

void Workspace::SetCurrent(int index)
{
    // The document being left is rescanned so its structure reflects the edits made while it was
    // current.
    Rescan(current_);
    current_ = index >= 0 && index < count() ? index : -1;
    host_.currentChanged(current_);
}

void Workspace::StartUp()
{
    std::vector<std::string> files;
    // Missing files and second spellings of a file already kept are skipped; files that fail to
    // load are skipped too.
    for (const std::string& f : settings_.OpenFiles)
        if (Exists(f) && std::none_of(files.begin(), files.end(), [&](const std::string& o) { return SameFile(o, f); }))
            files.push_back(f);
    for (const std::string& f : files)
        if (count() < kMaxOpenFiles)
            AddDocument(f, DocumentKind::Opened);
    SetCurrent(count() > 0 ? 0 : -1);
    host_.reopenListChanged();
}

bool Workspace::NewEmptyFile()
{
    if (count() >= kMaxOpenFiles) {
        messages_.inform(kTooManyFiles);
        return false;
    }
    // Example: newFileCounter_ 3 gives NewExf03 in the last folder. The empty file is written
    // first because LoadInto reads every document from disk.
    const std::string path = LastCatalog() + "NewExf" + PadLeft(std::to_string(newFileCounter_), '0', 2);
    if (!WriteFileAtomic(path, "").ok) {
        messages_.error(kNewFileError);
        return false;
    }
    if (AddDocument(path, DocumentKind::New) < 0)
        return false;
    // The counter advances only after a successful add, so a failed attempt reuses the number.
    ++newFileCounter_;
    SetCurrent(count() - 1);
    return true;
}

void Workspace::Open()
{
    FileDialogSpec spec = kOpenDialog;
    spec.folder = LastCatalog();
    const std::vector<std::string> chosen = chooser_.chooseOpen(spec);
    if (!chosen.empty())
        OpenFiles(chosen);
}

bool Workspace::OpenFiles(const std::vector<std::string>& paths)
{
    // Room(1) is checked once for the batch; the loop checks the count again before each new file.
    if (paths.empty() || !Room(1))
        return false;
    settings_.LastCatalog = FolderOf(paths.front());
    int remembered = -1;
    for (const std::string& p : paths) {
        // A file has one document: the file open already is shown, not read twice.
        if (const int open = IndexOf(p); open >= 0) {
            remembered = open;
            continue;
        }
        if (count() >= kMaxOpenFiles) {
            messages_.inform(kTooManyFiles);
            break;
        }
        if (AddDocument(p, DocumentKind::Opened) >= 0)
            remembered = -1;
    }
    SetCurrent(remembered >= 0 ? remembered : count() - 1);
    return true;
}

bool Workspace::Reopen(int index)
{
    if (index < 0 || index >= static_cast<int>(settings_.ReopenList.size()) || !Room(1))
        return false;
    std::string path = settings_.ReopenList[static_cast<std::size_t>(index)];
    // Every '&' is removed from the stored entry before it is used as a path.
    path.erase(std::remove(path.begin(), path.end(), '&'), path.end());
    if (!Exists(path)) {
        messages_.error("File " + path + " does not exist");
        return false;
    }
    settings_.LastCatalog = FolderOf(path);
    const int open = IndexOf(path);
    if (open < 0 && AddDocument(path, DocumentKind::Opened) < 0)
        return false;
    // The entry leaves the list once the file is shown; Remove puts it back at the head when the
    // document closes.
    settings_.ReopenList.erase(settings_.ReopenList.begin() + index);
    host_.reopenListChanged();
    SetCurrent(open >= 0 ? open : count() - 1);
    return true;
}

bool Workspace::Merge()
{
    OpenDocument* d = currentDocument();
    if (!d)
        return false;
    FileDialogSpec spec = kMergeDialog;
    spec.folder = LastCatalog();
    const std::vector<std::string> chosen = chooser_.chooseOpen(spec);
    if (chosen.empty())
        return false;
    settings_.LastCatalog = FolderOf(chosen.front());
    std::vector<std::string> lines;
    // Only the first chosen file is merged, read as plain lines without the tab expansion and
    // repair that LoadInto applies.
    if (const Status r = ReadFileLines(chosen.front(), lines); !r.ok) {
        messages_.error(r.message);
        return false;
    }
    InsertAtCaret(*d->Editor, lines);
    Rescan(current_);
    host_.currentChanged(current_);
    return true;
}

void Workspace::InsertAtCaret(EditableDocument& doc, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    EditTransaction t(doc);
    // A caret line past the end means the lines are appended and the caret goes below them.
    const int line = std::clamp(doc.caretLine(), 1, doc.lineCount() + 1);
    if (line > doc.lineCount()) {
        doc.insertLines(line, lines);
        doc.setCaret(line + static_cast<int>(lines.size()), 1);
        return;
    }
    const std::string current(doc.line(line));
    // The caret column becomes a 0-based offset cut to the line length, so a caret past the end
    // splits after the last character.
    const std::size_t column = std::min<std::size_t>(static_cast<std::size_t>(std::max(doc.caretColumn(), 1) - 1), current.size());
    std::vector<std::string> block = lines;
    // Example: caret at column 3 of "ABCD" with lines "x", "y" gives "ABx", "y", "CD", and the
    // caret ends at column 1 of "CD".
    block.front().insert(0, current.substr(0, column));
    // The rest of the caret line follows the last inserted line end.
    block.push_back(current.substr(column));
    doc.replaceLine(line, block.front());
    doc.insertLines(line + 1, std::vector<std::string>(block.begin() + 1, block.end()));
    doc.setCaret(line + static_cast<int>(lines.size()), 1);
}

Status Workspace::SaveDocument(int index, const std::string& path, bool rename)
{
    OpenDocument& d = document(index);
    EditorDocument& e = *d.Editor;
    if (const std::optional<CharacterAt> c = e.findUnencodable()) {
        const std::string question = "Line " + std::to_string(c->line) + ", column " + std::to_string(c->column)
            + " of " + d.File.FileName + " holds the character \"" + c->character
            + "\", which an EXFOR file cannot hold (it is written in the Windows-1251 code page). "
              "Save it with \"?\" in place of that character and of every other such one?";
        // Refusing the substitution stops the save before anything is changed or written.
        if (messages_.confirm(question) != Answer::Yes)
            return Status::Fail(d.File.FileName + " was not saved: it holds characters an EXFOR file cannot hold.");
    }
    // Another program's version of the file is not overwritten without a word.
    if (SameFile(path, d.File.FileName)) {
        // Only a save onto the document's own file is checked, against the stamp recorded at load
        // or at the last save.
        const DiskStamp now = StampOf(path);
        if (now.Exists && d.Disk.Exists && !(now == d.Disk) && messages_.confirm(OverwriteChangedQuestion(path)) != Answer::Yes)
            return Status::Fail(path + " was not saved: another program changed it.");
    }
    // Repair and recount may change lines, so the caret is remembered here and put back at the
    // end.
    const int caretLine = e.caretLine();
    const int caretColumn = e.caretColumn();
    // Every document is written as the one in front is: repaired, tabs expanded.
    {
        EditTransaction t(e);
        RepairStructure(e, isKeyword_);
        ExpandTabsInLines(e, 1, e.lineCount());
    }
    // Counts that no longer say what their sections hold are offered for mending (an undo step of its own).
    if (CountsWrong(PlanRecount(e, isKeyword_)) && messages_.confirm(kUpdateCountsQuestion) == Answer::Yes)
        Recount(e, isKeyword_);
    // Rescanned after repair and recount so the structure matches what is written.
    Rescan(index);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(e.lineCount()));
    for (int n = 1; n <= e.lineCount(); ++n)
        lines.emplace_back(e.line(n));
    // The editor's backup: the previous file is kept beside it, except for new documents.
    if (d.File.Kind != DocumentKind::New && Exists(path)) {
        std::error_code ec;
        // Backup errors are ignored through ec; an earlier .bak is replaced.
        fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
    }
    const Status w = WriteFileAtomic(path, JoinLines(lines, d.Ends));
    if (!w.ok) {
        messages_.error(w.message);
        return w;
    }
    // The save point is set only after a successful write, so a failed save leaves the document
    // modified.
    e.setSavePoint();
    if (rename) {
        d.File = { path, DocumentKind::Opened };
        host_.documentRenamed(index);
    }
    // After a rename the saved path is the document's file, so its stamp is refreshed; a save
    // elsewhere without rename keeps the old stamp.
    if (SameFile(path, d.File.FileName)) {
        d.Disk = StampOf(path);
        d.Dismissed = {};
    }
    host_.documentSaved(index);
    const int line = std::min(caretLine, e.lineCount() + 1);
    // The caret line is clamped to lineCount + 1, and a column beyond the end of that line falls
    // back to 1.
    e.setCaret(line, static_cast<int>(e.line(line).size()) + 1 < caretColumn ? 1 : caretColumn);
    return w;
}

// A New document gets a name first; stop is set when the user refuses to
// overwrite an existing file.
bool Workspace::SaveNewDocument(int index, bool* stop)
{
    FileDialogSpec spec = kSaveDialog;
    spec.folder = LastCatalog();
    const std::optional<std::string> chosen = chooser_.chooseSave(spec);
    if (!chosen)
        return false;
    // Refusing to overwrite sets stop so SaveAll ends; a cancelled dialog only returns false.
    if (Exists(*chosen) && messages_.confirm(kRewriteOnSave) != Answer::Yes) {
        if (stop)
            *stop = true;
        return false;
    }
    const std::string oldPath = document(index).File.FileName;
    if (!SaveDocument(index, *chosen, true).ok)
        return false;
    // The file written by NewEmptyFile is deleted once the text is saved under another name.
    if (oldPath != *chosen) {
        std::error_code ec;
        fs::remove(oldPath, ec);
    }
    return true;
}

bool Workspace::Save()
{
    OpenDocument* d = currentDocument();
    // An unmodified document is not written, and Save reports false.
    if (!d || !d->Editor->isModified())
        return false;
    if (d->File.Kind == DocumentKind::New)
        return SaveNewDocument(current_, nullptr);
    return SaveDocument(current_, d->File.FileName, false).ok;
}

bool Workspace::SaveAs() { return currentDocument() && SaveAsIndex(current_); }

bool Workspace::SaveAsIndex(int index)
{
    FileDialogSpec spec = kSaveDialog;
    spec.folder = LastCatalog();
    const std::optional<std::string> chosen = chooser_.chooseSave(spec);
    if (!chosen)
        return false;
    if (Exists(*chosen) && messages_.confirm(kRewriteExisting) != Answer::Yes)
        return false;
    return SaveDocument(index, *chosen, true).ok;
}

bool Workspace::SaveWithQuestion(int index, bool* cancelled)
{
    OpenDocument& d = document(index);
    const Answer a = messages_.confirm("Save changes in file " + d.File.FileName + "?", true);
    if (a == Answer::Cancel) {
        *cancelled = true;
        return false;
    }
    // No closes without saving, so it returns true; Cancel and each failed save set cancelled,
    // which stops Close and CloseAll.
    if (a == Answer::No)
        return true;
    if (d.File.Kind == DocumentKind::New) {
        if (!SaveAsIndex(index)) {
            messages_.error(kSaveFailed);
            *cancelled = true;
            return false;
        }
        return true;
    }
    if (!SaveDocument(index, d.File.FileName, false).ok) {
        *cancelled = true;
        return false;
    }
    return true;
}

bool Workspace::SaveAll(bool withQuestion)
{
    for (int i = 0; i < count(); ++i) {
        OpenDocument& d = document(i);
        if (!d.Editor->isModified())
            continue;
        if (withQuestion) {
            const Answer a = messages_.confirm("Save changes in file " + d.File.FileName + "?", true);
            if (a == Answer::Cancel)
                return false;
            if (a == Answer::No)
                continue;
        }
        // A New document whose save dialog is cancelled is passed over; only refusing to overwrite
        // stops the run.
        if (d.File.Kind == DocumentKind::New) {
            bool stop = false;
            SaveNewDocument(i, &stop);
            if (stop)
                return false;
        } else if (!SaveDocument(i, d.File.FileName, false).ok) {
            return false;
        }
    }
    return true;
}

void Workspace::Remove(int index)
{
    // The path enters the reopen list before the document goes; current_ is left for the caller to
    // reset.
    AddToReopenList(settings_.ReopenList, document(index).File.FileName);
    docs_.erase(docs_.begin() + index);
    host_.documentRemoved(index);
    host_.reopenListChanged();
}

bool Workspace::Close()
{
    if (!currentDocument())
        return false;
    const int index = current_;
    if (document(index).Editor->isModified()) {
        bool cancelled = false;
        SaveWithQuestion(index, &cancelled);
        if (cancelled)
            return false;
    }
    Remove(index);
    // current_ is cleared first so SetCurrent's Rescan does not touch an index that now names
    // another document or none; the tab at the same place, or the last one, becomes current.
    current_ = -1;
    SetCurrent(count() == 0 ? -1 : std::min(index, count() - 1));
    return true;
}

bool Workspace::CloseAll()
{
    // Every modified document is asked about before any is removed, so a Cancel closes none.
    for (int i = 0; i < count(); ++i) {
        if (!document(i).Editor->isModified())
            continue;
        bool cancelled = false;
        SaveWithQuestion(i, &cancelled);
        if (cancelled)
            return false;
    }
    // In tab order: the last tab ends at the head of the reopen list.
    while (count() > 0)
        Remove(0);
    current_ = -1;
    SetCurrent(-1);
    return true;
}

bool Workspace::Exit()
{
    const bool anyModified = std::any_of(docs_.begin(), docs_.end(), [](const OpenDocument& d) { return d.Editor->isModified(); });
    // One general question first, then SaveAll asks file by file; true means the program may end.
    if (anyModified && messages_.confirm(kExitQuestion) != Answer::Yes)
        return false;
    return SaveAll(true);
}

void Workspace::Shutdown()
{
    // Paths are stored in tab order for StartUp to open again.
    settings_.OpenFiles.clear();
    for (const OpenDocument& d : docs_)
        settings_.OpenFiles.push_back(d.File.FileName);
}

bool Workspace::AskSaveBeforeProcessing()
{
    OpenDocument* d = currentDocument();
    // True means the tool may go on: nothing to save, or the answer No.
    if (!d || !d->Editor->isModified())
        return true;
    const Answer a = messages_.confirm(kSaveBeforeProcessing, true);
    if (a == Answer::Cancel)
        return false;
    // A save that fails (said by the save) stops the tool: it would read the old file.
    if (a == Answer::Yes)
        return SaveDocument(current_, d->File.FileName, false).ok;
    return true;
}

void Workspace::ReplaceDocumentText(const std::vector<std::string>& lines)
{
    OpenDocument* d = currentDocument();
    if (!d)
        return;
    {
        EditTransaction t(*d->Editor);
        // Deleting every line and inserting the new ones in one transaction, each passed through
        // ApplyColumn80Rule, replaces the whole text as one update.
        d->Editor->deleteLines(1, d->Editor->lineCount());
        std::vector<std::string> fixed;
        fixed.reserve(lines.size());
        for (const std::string& l : lines)
            fixed.push_back(ApplyColumn80Rule(l));
        d->Editor->insertLines(1, fixed);
    }
    Rescan(current_);
    host_.currentChanged(current_);
}

bool Workspace::CreateDocumentFile(const std::string& entryNumber, const std::function<bool(const std::string& path)>& write)
{
    const std::string path = LastCatalog() + entryNumber + ".exf";
    // A tab of the same path gives way to the new file, whether or not the file is on disk yet.
    int previous = -1;
    previous = IndexOf(path);
    // The slot first: no question is asked for a file that cannot be opened.
    if (previous < 0 && count() >= kMaxOpenFiles) {
        messages_.inform(kTooManyFiles);
        return false;
    }
    // Edits not saved are not dropped without a word.
    if (previous >= 0 && document(previous).Editor->isModified()
        && messages_.confirm(OpenWithChangesText(path)) != Answer::Yes)
        return false;
    if (Exists(path) && messages_.confirm(kRewriteExisting) != Answer::Yes)
        return false;
    // write fills the file on disk; AddDocument then reads it back like any opened file.
    if (!write(path) || AddDocument(path, DocumentKind::FromPattern) < 0) {
        messages_.error(kNewFileError);
        return false;
    }
    int created = count() - 1;
    // The line ending named in the settings replaces the one detected at load.
    document(created).Ends = LineEndNamed(settings_.NewFileLineEnds);
    // The new tab was appended after the old one, so removing the old shifts it, and any later
    // current_, down by one. Example: old tab 1, current 3 and new tab 4 become current 2 and new
    // tab 3; a current equal to the old tab becomes -1 so SetCurrent rescans nothing removed.
    if (previous >= 0) {
        // The older tab of the same file goes without a question.
        docs_.erase(docs_.begin() + previous);
        host_.documentRemoved(previous);
        --created;
        if (current_ > previous)
            --current_;
        else if (current_ == previous)
            current_ = -1;
    }
    SetCurrent(created);
    return true;
}

bool Workspace::SetEntryNumber(const std::string& text)
{
    OpenDocument* d = currentDocument();
    if (!d)
        return false;
    if (const BookkeepingResult r = exfor::SetEntryNumber(*d->Editor, isKeyword_, text); !r) {
        messages_.error(r.message);
        return false;
    }
    Rescan(current_);
    host_.currentChanged(current_);
    if (messages_.confirm(kSaveUnderNewName) != Answer::Yes)
        return true; // the document stays modified under its old name
    const fs::path old(d->File.FileName);
    // The new path keeps the folder and extension with the entry number just set: /d/12345.exf
    // with number 23456 gives /d/23456.exf. The file under the old name stays on disk.
    const std::string path = (old.parent_path() / (d->EntryNumber + old.extension().string())).string();
    // Another file of that name is not replaced without a word.
    if (path != d->File.FileName && Exists(path) && messages_.confirm(kRewriteExisting) != Answer::Yes)
        return true;
    return SaveDocument(current_, path, true).ok;
}

bool Workspace::SetEntryDate(const std::string& date)
{
    OpenDocument* d = currentDocument();
    if (!d)
        return false;
    if (const BookkeepingResult r = exfor::SetEntryDate(*d->Editor, isKeyword_, date); !r) {
        messages_.error(r.message);
        return false;
    }
    Rescan(current_);
    host_.currentChanged(current_);
    return true;
}

std::vector<int> Workspace::ChangedOnDisk() const
{
    std::vector<int> out;
    for (int i = 0; i < count(); ++i) {
        const OpenDocument& d = docs_[static_cast<std::size_t>(i)];
        const DiskStamp now = StampOf(d.File.FileName);
        // A vanished file is not reported, its stamp having Exists false; a change the user
        // declined is reported again only once the stamp changes further.
        if (now.Exists && d.Disk.Exists && !(now == d.Disk) && !(now == d.Dismissed))
            out.push_back(i);
    }
    return out;
}

int Workspace::OfferReloads()
{
    int reloaded = 0;
    for (const int i : ChangedOnDisk()) {
        OpenDocument& d = document(i);
        // The stamp is taken before the question, so a write made while the user answers is asked
        // about later.
        const DiskStamp now = StampOf(d.File.FileName);
        if (messages_.confirm(ReloadChangedQuestion(d.File.FileName, d.Editor->isModified())) == Answer::Yes) {
            if (Reload(i))
                ++reloaded;
        } else {
            d.Dismissed = now;
        }
    }
    return reloaded;
}

bool Workspace::Reload(int index)
{
    if (index < 0 || index >= count())
        return false;
    OpenDocument& d = document(index);
    const int caretLine = d.Editor->caretLine();
    if (!LoadInto(d))
        return false;
    // The caret keeps its line, clamped to the new length and at least 1, and returns to column 1.
    d.Editor->setCaret(std::min(caretLine, std::max(d.Editor->lineCount(), 1)), 1);
    if (index == current_)
        host_.currentChanged(current_);
    return true;
}

CommandState Workspace::Commands(bool clipboardHasText) const
{
    CommandState c;
    const OpenDocument* d = current_ >= 0 ? &docs_[static_cast<std::size_t>(current_)] : nullptr;
    c.documentOpen = d != nullptr;
    // Save As needs only some open document; Save All needs a current document with lines and any
    // modified document.
    c.saveAs = count() > 0;
    c.textPresent = d && d->Editor->lineCount() > 0;
    c.save = c.textPresent && d->Editor->isModified();
    c.saveAll = c.textPresent && std::any_of(docs_.begin(), docs_.end(), [](const OpenDocument& o) { return o.Editor->isModified(); });
    // entryTitle holds when EntryRecordLine gives 0 for the current document.
    c.entryTitle = d && EntryRecordLine(*d->Editor) == 0;
    c.reopen = !settings_.ReopenList.empty();
    c.paste = c.documentOpen && clipboardHasText;
    return c;
}

} // namespace exfor
