#pragma once
// Which dictionary database is in use, what it is (its transmission's number
// and date), what changed between two of them, and the update of the user's
// own copy from a newer transmission file.
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarybuild.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace exfor {

inline constexpr const char* kDictionaryFile = "d4acc1.db";

// The user's data folder of Kestrel, where an updated dictionary goes (the
// installed data folder is read-only): $XDG_DATA_HOME/kestrel/ when that is
// an absolute path, else ~/.local/share/kestrel/.
std::string SystemUserDataFolder();

struct DictionaryInfo {
    std::string transmission; // N1 of the TRANS record; empty for a database imported from an Access file
    std::string date;         // N2 of the TRANS record (yyyymm), else the latest date of the dictionaries
};

// Reads what the database at dbPath is; the status says why it cannot.
Status ReadDictionaryInfo(const std::string& dbPath, DictionaryInfo& info);
// "transmission 9127 of 2022-12"; without a number "dictionaries of 2022-12".
std::string DescribeDictionary(const DictionaryInfo& info);

// The database to read: the user's own (an earlier update) when it is there
// and readable, unless the installed one comes from a later transmission.
std::string DictionaryInUse(const std::string& installed, const std::string& user);

struct StatusChange {
    std::string code, from, to;
};

// What changed in one dictionary.
struct DictionaryChanges {
    int number = 0;
    std::string name;                    // its entry in dictionary 950
    bool added = false, removed = false; // the whole dictionary came or went
    std::size_t codes = 0;               // codes of the dictionary added or removed
    std::vector<std::string> codesAdded, codesRemoved;
    std::vector<StatusChange> statusChanged;
};

struct DictionaryDiff {
    DictionaryInfo before, after;
    std::vector<DictionaryChanges> dictionaries; // those that changed, by number
};

// Compares the codes and their status of every dictionary of two databases.
Status DiffDictionaries(const std::string& oldDb, const std::string& newDb, DictionaryDiff& diff);
// The summary both the window and kestrel-cli dict diff show: what the two
// are, then per changed dictionary its counts and up to `listed` codes of
// each kind.
std::vector<std::string> SummariseDiff(const DictionaryDiff& diff, std::size_t listed = 10);

// An update of the user's dictionary: the new database is built beside the
// one in use (folder/d4acc1.db.new) and put in place of folder/d4acc1.db only
// by Switch(); an update dropped before that leaves nothing behind.
class DictionaryUpdate {
public:
    // inUse: the database read now; folder: the user's data folder.
    DictionaryUpdate(std::string inUse, const std::string& folder);
    ~DictionaryUpdate();
    DictionaryUpdate(const DictionaryUpdate&) = delete;
    DictionaryUpdate& operator=(const DictionaryUpdate&) = delete;

    // Where the new database is built.
    std::string NewPath() const;
    // The final place.
    std::string TargetPath() const;

    // Creates the user's data folder when it is missing (Prepare does).
    Status MakeFolder();
    // Reads a transmission file and checks its structure and counts as
    // kestrel-cli dict build does; the message names the file, the line and
    // the reason.
    Status Prepare(const std::string& transmissionPath);
    // Builds a few more records; false once done or failed.
    bool Step(std::size_t records);
    std::size_t Done() const;
    std::size_t Total() const;
    // Ends the build; warnings of counts the file leaves out go to warnings().
    Status FinishBuild();
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Compares the new database (built, or made at NewPath() by an import)
    // with the one in use; refuses one the dictionary store cannot open.
    Status Compare(DictionaryDiff& diff);
    // Puts the new database in place.
    Status Switch();

private:
    std::string inUse_, folder_, source_, text_;
    std::unique_ptr<DictionaryBuilder> builder_;
    std::vector<std::string> warnings_;
    bool switched_ = false;
};

} // namespace exfor
