/*
 * Reads, compares and replaces the dictionary database a user works with. Free functions open a
 * file read-only, take its transmission number and date, choose between the installed copy and the
 * user's copy, and diff two files code by code into printable lines. DictionaryUpdate runs a
 * rebuild from a transmission file in a fixed order: Prepare reads and checks the file and creates
 * the builder, and Step is called until it returns false. FinishBuild then ends the build into a
 * ".new" file beside the target, Compare checks that this file opens as a store and diffs it
 * against the one in use, and Switch renames it over the target. Without Switch, the destructor
 * deletes the new file.
 */
#include "exfor/dictionaries/dictionaryupdate.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/settings.h"
#include "exfor/dictionaries/dictionaryschema.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/dictionaries/sqlitedb.h"
#include "exfor/dictionaries/transcodes.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace exfor {

namespace fs = std::filesystem;

namespace {

// Runs the same checks as the store's open, minus the start tables: a regular file, a read-only
// open, an integrity check, and the Dictionary002 marker table.
Status OpenDictionary(SqliteDb& db, const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return Status::Fail(path + ": no such file");
    if (const Status opened = db.open(path, true); !opened.ok)
        return Status::Fail(path + ": " + opened.message);
    if (const Status sound = db.check(); !sound.ok)
        return Status::Fail(path + " is damaged or not an SQLite database: " + sound.message);
    if (!db.tableExists(DictionaryTableName(2)))
        return Status::Fail(path + " is not a dictionary database");
    return {};
}

// Always succeeds; a file with neither source leaves both fields empty. Only the first
// Transmission row is read.
Status ReadInfo(SqliteDb& db, DictionaryInfo& info)
{
    info = {};
    if (db.tableExists("Transmission")) {
        SqliteStatement st(db, "SELECT Number, Date FROM Transmission");
        if (st.step()) {
            info.transmission = st.text(0);
            info.date = st.text(1);
            return {};
        }
    }
    // An Access dictionary file says nothing of its transmission: the latest date of its dictionaries.
    if (db.tableExists(DictionaryTableName(950))) {
        // MAX over this text column compares strings, and the transmission number stays empty on
        // this path.
        SqliteStatement st(db, "SELECT MAX(DateUp) FROM " + DictionaryTableName(950));
        if (st.step() && !st.isNull(0))
            info.date = std::string(Trim(st.text(0)));
    }
    return {};
}

bool Digits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// present is false both for a missing table and for one without rows, so an emptied dictionary
// counts as removed.
struct Codes {
    bool present = false;
    std::map<std::string, std::string> status; // code -> statFlag; the first of a code given twice
};

Codes ReadCodes(SqliteDb& db, int number)
{
    Codes c;
    const std::string table = DictionaryTableName(number);
    if (!db.tableExists(table))
        return c;
    SqliteStatement st(db, "SELECT Code, statFlag FROM " + table);
    while (st.step())
        c.status.emplace(std::string(Trim(st.text(0))), std::string(Trim(st.text(1))));
    c.present = !c.status.empty();
    return c;
}

// Maps each number to its name from Dictionary950. Codes that do not parse as integers are
// skipped, and the first of a repeated number is kept.
std::map<int, std::string> DictionaryNames(SqliteDb& db)
{
    std::map<int, std::string> names;
    if (!db.tableExists(DictionaryTableName(950)))
        return names;
    SqliteStatement st(db, "SELECT Code, Expansion FROM " + DictionaryTableName(950));
    while (st.step()) {
        long long n = 0;
        if (ParseInt(Trim(st.text(0)), n))
            names.emplace(static_cast<int>(n), std::string(Trim(st.text(1))));
    }
    return names;
}

// Counted(1, "code", "codes") gives "1 code", and Counted(3, ...) gives "3 codes".
std::string Counted(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// "  added: A, B, C and 4 more"
template <class T, class F>
void ListCodes(std::vector<std::string>& out, const char* what, const std::vector<T>& items, std::size_t listed, F text)
{
    // Writes nothing for an empty list or when listing is turned off with 0. With 5 items and
    // listed 3, the line ends "and 2 more".
    if (items.empty() || listed == 0)
        return;
    std::string line = std::string("  ") + what + ": ";
    for (std::size_t i = 0; i < items.size() && i < listed; ++i)
        line += (i ? ", " : "") + text(items[i]);
    if (items.size() > listed)
        line += " and " + std::to_string(items.size() - listed) + " more";
    out.push_back(line);
}

} // namespace

// XDG_DATA_HOME counts only when it is an absolute path; otherwise the folder lies under the home
// folder's .local/share.
std::string SystemUserDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return WithSlash(data) + "kestrel/";
    return SystemHomeFolder() + ".local/share/kestrel/";
}

Status ReadDictionaryInfo(const std::string& dbPath, DictionaryInfo& info)
{
    SqliteDb db;
    info = {};
    if (Status opened = OpenDictionary(db, dbPath); !opened.ok)
        return opened;
    return ReadInfo(db, info);
}

std::string DescribeDictionary(const DictionaryInfo& info)
{
    std::string date = info.date;
    // YYYYMMDD becomes YYYY-MM-DD and YYYYMM becomes YYYY-MM. Other text longer than ten
    // characters is cut to ten, and anything else is shown as it is.
    if (Digits(date) && (date.size() == 6 || date.size() == 8)) {
        date = date.substr(0, 4) + "-" + date.substr(4, 2) + (date.size() == 8 ? "-" + date.substr(6, 2) : std::string());
    } else if (date.size() > 10) {
        date.resize(10); // a date and time of an Access file
    }
    // Gives "transmission N of YYYY-MM-DD", or just "dictionaries" when there is no number or
    // date.
    std::string text = info.transmission.empty() ? std::string("dictionaries") : "transmission " + info.transmission;
    if (!date.empty())
        text += " of " + date;
    return text;
}

std::string DictionaryInUse(const std::string& installed, const std::string& user)
{
    DictionaryInfo own, shipped;
    // The user's copy is used unless there is none, it cannot be read, or both transmission
    // numbers parse and the installed one is higher. Own 10 against installed 12 picks the
    // installed file.
    if (user.empty() || !ReadDictionaryInfo(user, own).ok)
        return installed;
    long long ownNumber = 0, shippedNumber = 0;
    if (ReadDictionaryInfo(installed, shipped).ok && ParseInt(own.transmission, ownNumber)
        && ParseInt(shipped.transmission, shippedNumber) && shippedNumber > ownNumber)
        return installed; // Kestrel was installed again with a later dictionary
    return user;
}

Status DiffDictionaries(const std::string& oldDb, const std::string& newDb, DictionaryDiff& diff)
{
    diff = {};
    SqliteDb before, after;
    if (Status opened = OpenDictionary(before, oldDb); !opened.ok)
        return opened;
    if (Status opened = OpenDictionary(after, newDb); !opened.ok)
        return opened;
    // ReadInfo cannot fail, so its status is not checked.
    ReadInfo(before, diff.before);
    ReadInfo(after, diff.after);
    const std::map<int, std::string> oldNames = DictionaryNames(before), newNames = DictionaryNames(after);
    // Walks only the dictionaries the schema defines, in number order, so a table outside that
    // list is never compared. The name comes from the new file's list, or else from the old one's.
    for (const DictionaryDef& def : Dictionaries()) {
        const Codes was = ReadCodes(before, def.number), is = ReadCodes(after, def.number);
        DictionaryChanges c;
        c.number = def.number;
        if (const auto n = newNames.find(def.number); n != newNames.end())
            c.name = n->second;
        else if (const auto o = oldNames.find(def.number); o != oldNames.end())
            c.name = o->second;
        // A dictionary with rows on only one side is reported whole, with the code count of the
        // side that has it and no per-code lists.
        c.added = is.present && !was.present;
        c.removed = was.present && !is.present;
        if (c.added || c.removed) {
            c.codes = (c.added ? is : was).status.size();
            diff.dictionaries.push_back(std::move(c));
            continue;
        }
        // Both maps are ordered by code, so the added, changed and removed lists come out sorted.
        for (const auto& [code, flag] : is.status) {
            const auto old = was.status.find(code);
            if (old == was.status.end())
                c.codesAdded.push_back(code);
            else if (old->second != flag)
                c.statusChanged.push_back({ code, old->second, flag });
        }
        for (const auto& [code, flag] : was.status)
            if (!is.status.count(code))
                c.codesRemoved.push_back(code);
        // Dictionaries with no difference are left out.
        if (!c.codesAdded.empty() || !c.codesRemoved.empty() || !c.statusChanged.empty())
            diff.dictionaries.push_back(std::move(c));
    }
    return {};
}

std::vector<std::string> SummariseDiff(const DictionaryDiff& diff, std::size_t listed)
{
    std::vector<std::string> out;
    // The first line names both files; each changed dictionary then gets one line plus up to three
    // listing lines.
    out.push_back("From " + DescribeDictionary(diff.before) + " to " + DescribeDictionary(diff.after) + ":");
    if (diff.dictionaries.empty())
        out.push_back("no dictionary and no code changed.");
    for (const DictionaryChanges& c : diff.dictionaries) {
        std::string line = "Dictionary " + std::to_string(c.number);
        if (!c.name.empty())
            line += " (" + c.name + ")";
        line += ": ";
        if (c.added || c.removed) {
            out.push_back(line + (c.added ? "added, " : "removed, ") + Counted(c.codes, "code", "codes"));
            continue;
        }
        std::vector<std::string> parts;
        if (!c.codesAdded.empty())
            parts.push_back(Counted(c.codesAdded.size(), "code", "codes") + " added");
        if (!c.codesRemoved.empty())
            parts.push_back(Counted(c.codesRemoved.size(), "code", "codes") + " removed");
        if (!c.statusChanged.empty())
            parts.push_back(Counted(c.statusChanged.size(), "code", "codes") + " changed status");
        for (std::size_t i = 0; i < parts.size(); ++i)
            line += (i ? ", " : "") + parts[i];
        out.push_back(line);
        const auto same = [](const std::string& s) { return s; };
        ListCodes(out, "added", c.codesAdded, listed, same);
        ListCodes(out, "removed", c.codesRemoved, listed, same);
        // Status lines read like "ABC TRA to OBS".
        ListCodes(out, "status", c.statusChanged, listed,
            [](const StatusChange& s) { return s.code + " " + s.from + " to " + s.to; });
    }
    return out;
}

// ---- DictionaryUpdate

DictionaryUpdate::DictionaryUpdate(std::string inUse, const std::string& folder) : inUse_(std::move(inUse)), folder_(WithSlash(folder))
{
}

// The builder, which writes NewPath, is destroyed before that file is removed. The file stays only
// after a successful Switch, and a removal error is ignored.
DictionaryUpdate::~DictionaryUpdate()
{
    builder_.reset();
    if (!switched_) {
        std::error_code ec;
        fs::remove(NewPath(), ec);
    }
}

// The new file is built beside the target, so Switch is a rename within one folder.
std::string DictionaryUpdate::NewPath() const { return TargetPath() + ".new"; }
std::string DictionaryUpdate::TargetPath() const { return folder_ + kDictionaryFile; }

// Resets the previous run, then reads and checks the whole file. The builder is only created here;
// Step converts the records.
Status DictionaryUpdate::Prepare(const std::string& transmissionPath)
{
    source_ = transmissionPath;
    builder_.reset();
    warnings_.clear();
    if (const Status folder = MakeFolder(); !folder.ok)
        return folder;
    text_.clear();
    // r is reused so that a read failure and a text-check failure return the same way.
    if (Status r = ReadFileBytes(source_, text_); !r.ok || !(r = CheckText(source_, text_)).ok)
        return r;
    if (const Status checked = CheckTransmission(text_, &warnings_); !checked.ok)
        return Status::Fail(source_ + ": " + checked.message);
    builder_ = std::make_unique<DictionaryBuilder>(text_, NewPath());
    return {};
}

Status DictionaryUpdate::MakeFolder()
{
    // A folder of just "/" is refused rather than written into.
    if (folder_ == "/")
        return Status::Fail("No data folder of your own to keep the dictionary in.");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        return Status::Fail("Cannot create " + folder_ + ": " + ec.message());
    return {};
}

// Returns false when there is no builder, so a loop on Step ends at once if Prepare failed or the
// build has finished.
bool DictionaryUpdate::Step(std::size_t records) { return builder_ && builder_->step(records); }
std::size_t DictionaryUpdate::Done() const { return builder_ ? builder_->done() : 0; }
std::size_t DictionaryUpdate::Total() const { return builder_ ? builder_->total() : 0; }

Status DictionaryUpdate::FinishBuild()
{
    if (!builder_)
        return Status::Fail("Nothing to build.");
    // The builder is released right after finish, and its warnings replace those from Prepare.
    // Output faults are reported as they are; input faults are prefixed with the transmission
    // path.
    const DictionaryBuildReport report = builder_->finish();
    builder_.reset();
    warnings_ = report.warnings;
    if (!report.status.ok)
        return Status::Fail(report.outputFault ? report.status.message : source_ + ": " + report.status.message);
    return {};
}

Status DictionaryUpdate::Compare(DictionaryDiff& diff)
{
    {
        TDtMd store; // what the window will open must open
        if (const Status opened = store.OpenStore(NewPath()); !opened.ok)
            return opened;
    }
    return DiffDictionaries(inUse_, NewPath(), diff);
}

Status DictionaryUpdate::Switch()
{
    std::error_code ec;
    // On POSIX, rename replaces an existing target. switched_ is set only on success, so after a
    // failed Switch the destructor still deletes the new file.
    fs::rename(NewPath(), TargetPath(), ec);
    if (ec)
        return Status::Fail("Cannot replace " + TargetPath() + ": " + ec.message());
    switched_ = true;
    return {};
}

} // namespace exfor
