#pragma once
// Copying a Microsoft Access database file (such as an Access dictionary
// file, d4acc1.mdb) into the SQLite dictionary database.
#include "exfor/base/status.h"

#include <map>
#include <string>

namespace exfor {

struct MdbImportReport {
    Status status;
    std::map<std::string, long long> rows; // rows copied per table
};

// Every user table with its columns and types (integers, floats, dates as
// "yyyy-mm-dd hh:mm:ss", text and memo as UTF-8, OLE objects as blobs).
// Written to a temporary file beside outPath and renamed when complete.
MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath);

inline constexpr const char* kMdbDateFormat = "%Y-%m-%d";
inline constexpr const char* kMdbDateTimeFormat = "%Y-%m-%d %H:%M:%S";

} // namespace exfor
