#pragma once
// Copying a Microsoft Access database file (such as an Access dictionary
// file, d4acc1.mdb) into the SQLite dictionary database.
#include "exfor/base/status.h"

#include <functional>
#include <map>
#include <string>

namespace exfor {

struct MdbImportReport {
    Status status;                         // names the Access file, or the output for a write failure
    std::map<std::string, long long> rows; // rows copied per table
    bool outputFault = false;              // the failure is the output's
};

// Every user table with its columns and types (integers, floats, dates as
// "yyyy-mm-dd hh:mm:ss", text and memo as UTF-8, OLE objects as blobs).
// Written to a temporary file beside outPath and renamed when complete; the
// file is read in a child process, so that a damaged file that crashes the
// library leaves nothing behind. A file without user tables, or whose tables
// give fewer or more rows than its catalogue says, is refused as damaged, and
// so is an outPath naming the Access file itself.
MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath);

// What reads the Access file into a new SQLite file at temp; it runs in the
// child process, and its messages do not name the Access file.
using AccessReader = std::function<MdbImportReport(const std::string& mdbPath, const std::string& temp)>;
// The same with another reader in the child (the tests give one that crashes).
MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath, const AccessReader& reader);

inline constexpr const char* kMdbDateFormat = "%Y-%m-%d";
inline constexpr const char* kMdbDateTimeFormat = "%Y-%m-%d %H:%M:%S";

} // namespace exfor
