#pragma once
// A thin RAII layer over SQLite for the dictionary database.
#include "exfor/base/status.h"

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace exfor {

class SqliteStatement;

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    SqliteDb(SqliteDb&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }

    // Opens an existing file read-only, or creates/opens one for writing.
    Status open(const std::string& path, bool readOnly);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    Status exec(std::string_view sql);
    // Whether the open file is a readable SQLite database: its list of tables
    // is read, and its size is checked against the pages it says it holds.
    // The message says what is wrong ("file is not a database", "cut short").
    Status check();
    bool tableExists(std::string_view name);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    const std::string& error() const { return error_; }
    // Named parameters as written in the SQL (":Numb"); false when absent.
    bool bind(std::string_view name, std::string_view text);
    bool bind(std::string_view name, long long value);
    bool bindNull(std::string_view name);
    bool bind(int index, std::string_view text);
    bool bindNull(int index);
    bool bind(int index, long long value);
    bool bind(int index, double value);
    bool bindBlob(int index, const void* data, std::size_t size);
    void reset();
    // True while a row is available.
    bool step();
    bool done() const { return done_; }
    int columnCount() const;
    std::string columnName(int i) const;
    // The type the table declares for result column i ("" for expressions).
    std::string declaredType(int i) const;
    bool isNull(int i) const;
    std::string text(int i) const;
    long long integer(int i) const;
    double real(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
    bool done_ = false;
};

} // namespace exfor
