/*
 * Wraps the SQLite C API for the dictionary database. SqliteDb owns one connection handle, and
 * SqliteStatement prepares SQL against an open SqliteDb, binds parameters, steps through rows and
 * reads columns. Failures are kept rather than thrown: open, exec and check return a Status. A
 * statement records its prepare or step error in error(), and once it has no handle its other
 * calls return false, 0 or an empty string. A statement built on a closed SqliteDb stays
 * unprepared.
 */
#include "exfor/dictionaries/sqlitedb.h"

#include <sqlite3.h>

#include <filesystem>

namespace exfor {

SqliteDb::~SqliteDb() { close(); }

// open closes any earlier connection first, so calling it again on the same object replaces the
// connection instead of keeping two.
Status SqliteDb::open(const std::string& path, bool readOnly)
{
    close();
    // SQLite would wait for ever on a named pipe, and read a device as a database.
    std::error_code ec;
    // An error from std::filesystem::status is ignored and left to sqlite3_open_v2 to report.
    // not_found passes so that a writable open can create the file.
    const auto type = std::filesystem::status(path, ec).type();
    if (!ec && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
        return Status::Fail("Cannot open " + path + ": it is not a regular file");
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // sqlite3_open_v2 can set db_ even when it fails, so the handle is closed below; a null db_
    // means SQLite could not allocate a connection at all.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message is copied into the Status before close() frees the connection that owns the
        // text.
        Status failed = Status::Fail(db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return failed;
    }
    return {};
}

// db_ is reset to null, so a second close, or the destructor after an explicit close, does
// nothing.
void SqliteDb::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

Status SqliteDb::exec(std::string_view sql)
{
    char* msg = nullptr;
    // A string_view need not end in a null byte, and sqlite3_exec needs one, so the SQL is copied
    // first.
    const std::string s(sql);
    // sqlite3_exec runs each statement in the text in turn and stops at the first failure. The
    // error text it allocates is copied and then released with sqlite3_free.
    if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        Status failed = Status::Fail(msg ? msg : "SQLite error");
        sqlite3_free(msg);
        return failed;
    }
    return {};
}

Status SqliteDb::check()
{
    // Reading sqlite_master makes SQLite read the file's header, which is where a file that is not
    // a database is reported.
    SqliteStatement schema(*this, "SELECT COUNT(*) FROM sqlite_master");
    if (!schema.ok())
        return Status::Fail(schema.error());
    if (!schema.step())
        return Status::Fail(schema.error().empty() ? std::string("its list of tables cannot be read") : schema.error());
    // Pages missing at the end read as nothing rather than as an error.
    SqliteStatement pages(*this, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
    // A temporary or in-memory database has an empty filename, and the size comparison is then
    // skipped.
    const char* file = sqlite3_db_filename(db_, "main");
    std::error_code ec;
    if (pages.step() && file && *file) {
        const auto size = std::filesystem::file_size(file, ec);
        // For example, a header claiming 10 pages of 4096 bytes on a 20480-byte file gives "cut
        // short (20480 of 40960 bytes)".
        if (!ec && size < static_cast<std::uintmax_t>(pages.integer(0)))
            return Status::Fail("it is cut short (" + std::to_string(size) + " of " + std::to_string(pages.integer(0)) + " bytes)");
    }
    return {};
}

bool SqliteDb::tableExists(std::string_view name)
{
    // The name is bound as ?1 rather than pasted into the SQL, so quotes in it are matched
    // literally; views count too. Any prepare or bind failure reads as absent.
    SqliteStatement st(*this, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1");
    return st.ok() && st.bind(1, name) && st.step();
}

SqliteStatement::SqliteStatement(SqliteDb& db, std::string_view sql)
{
    if (!db.isOpen()) {
        error_ = "database not open";
        return;
    }
    // The length is passed, so sql need not be null-terminated. On failure stmt_ stays null, which
    // makes ok() false.
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db.handle());
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

namespace {

int IndexOf(sqlite3_stmt* s, std::string_view name)
{
    // The name must include its prefix, as in ":Numb". An unknown name gives 0, which makes the
    // index overloads return false.
    return s ? sqlite3_bind_parameter_index(s, std::string(name).c_str()) : 0;
}

} // namespace

bool SqliteStatement::bind(std::string_view name, std::string_view text) { return bind(IndexOf(stmt_, name), text); }
bool SqliteStatement::bind(std::string_view name, long long value) { return bind(IndexOf(stmt_, name), value); }
bool SqliteStatement::bindNull(std::string_view name) { return bindNull(IndexOf(stmt_, name)); }

bool SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text may go out of scope before step().
    return stmt_ && index > 0
        && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bindNull(int index) { return stmt_ && index > 0 && sqlite3_bind_null(stmt_, index) == SQLITE_OK; }

bool SqliteStatement::bind(int index, long long value)
{
    return stmt_ && index > 0 && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bind(int index, double value)
{
    return stmt_ && index > 0 && sqlite3_bind_double(stmt_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindBlob(int index, const void* data, std::size_t size)
{
    return stmt_ && index > 0 && sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT) == SQLITE_OK;
}

void SqliteStatement::reset()
{
    if (stmt_) {
        // The bindings are cleared as well as the cursor, so every parameter must be bound again
        // before the next run. Clearing done_ lets step() run again.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    done_ = false;
}

bool SqliteStatement::step()
{
    // After the last row or an error, done_ keeps step() returning false without calling SQLite
    // until reset().
    if (!stmt_ || done_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    done_ = true;
    // Both the end of rows and an error return false. Callers tell them apart by whether error()
    // is empty, as check() does.
    if (rc != SQLITE_DONE)
        error_ = sqlite3_errmsg(sqlite3_db_handle(stmt_));
    return false;
}

int SqliteStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string SqliteStatement::columnName(int i) const
{
    const char* n = stmt_ ? sqlite3_column_name(stmt_, i) : nullptr;
    return n ? n : "";
}

std::string SqliteStatement::declaredType(int i) const
{
    const char* t = stmt_ ? sqlite3_column_decltype(stmt_, i) : nullptr;
    return t ? t : "";
}

bool SqliteStatement::isNull(int i) const { return !stmt_ || sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

std::string SqliteStatement::text(int i) const
{
    const auto* p = stmt_ ? sqlite3_column_text(stmt_, i) : nullptr;
    // The byte count is used so that text holding null bytes is kept whole; it is read after
    // sqlite3_column_text so that it measures the converted text.
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string();
}

long long SqliteStatement::integer(int i) const { return stmt_ ? sqlite3_column_int64(stmt_, i) : 0; }
double SqliteStatement::real(int i) const { return stmt_ ? sqlite3_column_double(stmt_, i) : 0.0; }

} // namespace exfor
