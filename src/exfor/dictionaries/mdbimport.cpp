/*
 * Converts an Access database into an SQLite file. The Access file is read with mdbtools in a
 * forked child, so a crash of the library on a damaged file ends only that child.
 * ImportAccessDatabase checks both paths and creates a staged output, then CopyInChild forks. The
 * child runs the reader, CopyAccessFile by default, which checks the file size and the catalogue,
 * then copies every user table in one transaction. Its verdict comes back through a pipe as one
 * letter and a message. On success the parent counts the rows in the finished file and commits it
 * to outPath; outputFault says which of the two paths a failure message names.
 */
#include "exfor/dictionaries/mdbimport.h"

#include "exfor/base/textfile.h"
#include "exfor/dictionaries/sqlitedb.h"

#include <mdbtools.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace exfor {

namespace {

// Declared SQLite types for the mdbtools column types; any type not listed becomes TEXT.
const char* SqlType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return "REAL";
    case MDB_DATETIME:
        return "DATETIME";
    case MDB_MEMO:
        return "MEMO";
    case MDB_OLE:
    case MDB_BINARY:
        return "BLOB";
    default:
        return "TEXT";
    }
}

// Quotes an SQL identifier by doubling each double quote, e.g. a"b becomes "a""b".
std::string Quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Lets unique_ptr call mdb_close on every return.
struct MdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};

// Copies one table; a table whose rows do not add up to what the catalogue
// says is damaged (a truncated or overwritten file). SQLite failures are
// failures to write the output.
Status CopyTable(MdbHandle* mdb, MdbCatalogEntry* entry, SqliteDb& db, long long& rows, bool& outputFault)
{
    const std::string name = entry->object_name;
    MdbTableDef* table = mdb_read_table(entry);
    if (!table)
        return Status::Fail("damaged Access file: the definition of table " + name + " cannot be read");
    // Frees the table definition on every return path.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> guard(table, mdb_free_tabledef);
    // A table with no columns fails too, since it could not be created.
    if (!mdb_read_columns(table) || table->num_cols == 0)
        return Status::Fail("damaged Access file: the columns of table " + name + " cannot be read");
    mdb_rewind_table(table);
    const unsigned n = table->num_cols;
    std::vector<MdbColumn*> cols(n);
    // Built in one loop so column i and placeholder i line up.
    std::string create = "CREATE TABLE " + Quoted(name) + " (";
    std::string insert = "INSERT INTO " + Quoted(name) + " VALUES (";
    for (unsigned i = 0; i < n; ++i) {
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        create += (i ? ", " : "") + Quoted(cols[i]->name) + " " + SqlType(cols[i]->col_type);
        insert += i ? ", ?" : "?";
    }
    create += ")";
    insert += ")";
    if (Status created = db.exec(create); !created.ok) {
        outputFault = true;
        return created;
    }
    // One buffer of MDB_BIND_SIZE per column; each mdb_fetch_row fills the buffers and the
    // lengths.
    std::vector<std::vector<char>> values(n, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(n);
    for (unsigned i = 0; i < n; ++i)
        mdb_bind_column(table, static_cast<int>(i) + 1, values[i].data(), &lengths[i]);
    SqliteStatement st(db, insert);
    if (!st.ok()) {
        outputFault = true;
        return Status::Fail(st.error());
    }
    const long long expected = table->num_rows;
    rows = 0;
    // More rows than the catalogue holds means pages that point in a circle.
    while (rows <= expected && mdb_fetch_row(table)) {
        // Readies the statement for the next row; every column is bound afresh.
        st.reset();
        for (unsigned i = 0; i < n; ++i) {
            const int index = static_cast<int>(i) + 1;
            // OLE values are read whole rather than from the bound buffer; an unreadable or empty
            // one is stored as null.
            if (cols[i]->col_type == MDB_OLE) {
                std::size_t size = 0;
                void* blob = mdb_ole_read_full(mdb, cols[i], &size);
                if (blob && size > 0)
                    st.bindBlob(index, blob, size);
                else
                    st.bindNull(index);
                free(blob);
                continue;
            }
            // A length of 0 or less is stored as null, so an empty text value also becomes null.
            if (lengths[i] <= 0) {
                st.bindNull(index);
                continue;
            }
            st.bind(index, std::string_view(values[i].data(), static_cast<std::size_t>(lengths[i])));
        }
        st.step();
        // The step's own result is not used; its error text decides.
        if (!st.error().empty()) {
            outputFault = true;
            return Status::Fail(st.error());
        }
        ++rows;
    }
    if (rows != expected)
        return Status::Fail("damaged Access file: table " + name + " gives " + std::to_string(rows)
            + (rows > expected ? " or more" : "") + " rows, its catalogue says " + std::to_string(expected));
    return {};
}

// The catalogue is itself a table (MSysObjects, defined on page 2): a damaged
// one loses tables without a word, so its rows are counted like any table's.
Status CheckCatalogue(MdbHandle* mdb)
{
    // A catalogue entry made by hand for page 2, so the catalogue is read and counted like a user
    // table before mdb_read_catalog is relied on.
    MdbCatalogEntry objects {};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    // snprintf cuts the name to the field's size and always ends it.
    std::snprintf(objects.object_name, sizeof objects.object_name, "%s", "MSysObjects");
    MdbTableDef* table = mdb_read_table(&objects);
    if (!table)
        return Status::Fail("damaged Access file: its catalogue of tables cannot be read");
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> guard(table, mdb_free_tabledef);
    if (!mdb_read_columns(table))
        return Status::Fail("damaged Access file: its catalogue of tables cannot be read");
    mdb_rewind_table(table);
    const long long expected = table->num_rows;
    long long rows = 0;
    // The same bound on a looping table as in CopyTable.
    while (rows <= expected && mdb_fetch_row(table))
        ++rows;
    if (rows != expected)
        return Status::Fail("damaged Access file: its catalogue gives " + std::to_string(rows)
            + (rows > expected ? " or more" : "") + " objects, it says " + std::to_string(expected));
    return {};
}

// The reading itself, run in the child process: every user table into a new
// SQLite file at temp. Messages do not name the Access file; the caller does.
MdbImportReport CopyAccessFile(const std::string& mdbPath, const std::string& temp)
{
    MdbImportReport report;
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(mdbPath.c_str(), MDB_NOFLAGS));
    if (!mdb) {
        report.status = Status::Fail("not an Access database");
        return report;
    }
    // Access writes whole pages: a file that ends inside one is cut short.
    std::error_code ec;
    // A size that cannot be read, or a page size of 0, skips the check. E.g. 10000 bytes with
    // 4096-byte pages leaves 1808, so the file is refused.
    const auto size = std::filesystem::file_size(mdbPath, ec);
    const auto page = static_cast<std::uintmax_t>(mdb->fmt->pg_size);
    if (!ec && page > 0 && size % page != 0) {
        report.status = Status::Fail("damaged Access file: it ends inside a page (" + std::to_string(size)
            + " bytes are not a whole number of " + std::to_string(page) + "-byte pages): it is cut short");
        return report;
    }
    // Set before any row is read, as fetched values come back as text in these formats.
    mdb_set_date_fmt(mdb.get(), kMdbDateTimeFormat);
    mdb_set_shortdate_fmt(mdb.get(), kMdbDateFormat);
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (report.status = CheckCatalogue(mdb.get()); !report.status.ok)
        return report;
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        report.status = Status::Fail("damaged Access file: its catalogue of tables cannot be read");
        return report;
    }
    SqliteDb db;
    report.status = db.open(temp, false);
    if (report.status.ok)
        report.status = db.exec("PRAGMA journal_mode=OFF; BEGIN;");
    if (!report.status.ok) {
        report.outputFault = true;
        return report;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // System tables (MSys...) belong to Access itself.
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        long long rows = 0;
        if (report.status = CopyTable(mdb.get(), entry, db, rows, report.outputFault); !report.status.ok)
            return report;
        report.rows[entry->object_name] = rows;
    }
    // An Access file that opened but holds no user table also fails.
    if (report.rows.empty()) {
        report.status = Status::Fail("no user table found: an empty or damaged Access file");
        return report;
    }
    report.status = db.exec("COMMIT;");
    // A failed COMMIT is a fault of the output.
    report.outputFault = !report.status.ok;
    return report;
}

// The child's verdict through a pipe: "K" when all went well, "E" and the
// message when the Access file failed, "O" and the message when the output did.
std::string Encode(const MdbImportReport& r)
{
    // E.g. success gives "K" alone; a damaged table with message "x" gives "Ex". The rows map is
    // not sent.
    return r.status.ok ? std::string("K") : (r.outputFault ? "O" : "E") + r.status.message;
}

// Rows copied per table, counted in the finished file.
MdbImportReport CountRows(const std::string& temp)
{
    // The parent's row counts come from here, since the child's map never crosses the pipe; the
    // file is opened read-only.
    MdbImportReport report;
    SqliteDb db;
    if (report.status = db.open(temp, true); !report.status.ok)
        return report;
    SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (tables.step()) {
        SqliteStatement count(db, "SELECT COUNT(*) FROM " + Quoted(tables.text(0)));
        // A count that yields no row reads as 0.
        report.rows[tables.text(0)] = count.step() ? count.integer(0) : 0;
    }
    if (!tables.error().empty())
        report.status = Status::Fail(tables.error());
    return report;
}

// Writes on after partial writes and EINTR; any other error or a zero write ends it silently.
void WriteAll(int fd, std::string_view s)
{
    while (!s.empty()) {
        const ssize_t w = ::write(fd, s.data(), s.size());
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        s.remove_prefix(static_cast<std::size_t>(w));
    }
}

// Reads the child's report and what it printed on its error output until both end.
void ReadChild(int reportFd, int errorFd, std::string& report, std::string& errors)
{
    // Both pipes are polled together, so a child blocked on a full error pipe cannot stall the
    // wait for its report.
    pollfd fds[2] = { { reportFd, POLLIN, 0 }, { errorFd, POLLIN, 0 } };
    std::string* into[2] = { &report, &errors };
    int open = 2;
    char buf[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0)
                continue;
            const ssize_t got = ::read(fds[k].fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR)
                continue;
            // End of file or an error closes that stream; an fd of -1 makes poll ignore it.
            if (got <= 0) {
                fds[k].fd = -1;
                --open;
            } else if (into[k]->size() < (1u << 20)) {
                into[k]->append(buf, static_cast<std::size_t>(got));
            }
        }
    }
}

// The first line the library printed, to say more about a damaged file.
std::string LibraryNote(const std::string& errors)
{
    // E.g. "\n  page 5 bad\nmore" gives " (mdbtools: page 5 bad)"; the line is capped at 200
    // characters, which also covers text with no newline.
    const std::size_t start = errors.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return {};
    const std::string line = errors.substr(start, std::min<std::size_t>(errors.find('\n', start) - start, 200));
    return " (mdbtools: " + line + ")";
}

// Runs CopyAccessFile in a child process, so that a crash of the library on
// a damaged file ends only the child. The temporary file is the caller's to
// remove on failure.
MdbImportReport CopyInChild(const std::string& mdbPath, const std::string& temp, const AccessReader& reader)
{
    MdbImportReport report;
    int reportPipe[2], errorPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        return { Status::Fail(std::string("cannot start the reader: ") + std::strerror(errno)), {} };
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        ::close(reportPipe[0]);
        ::close(reportPipe[1]);
        return { Status::Fail(std::string("cannot start the reader: ") + std::strerror(errno)), {} };
    }
    const pid_t pid = ::fork();
    // The child.
    if (pid == 0) {
        // A crash ends the child by its signal: no core file, no handler of a
        // sanitizer turning it into an exit status.
        const rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        for (int sig : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
            std::signal(sig, SIG_DFL);
        // What the library prints goes to the parent's report, or nowhere.
        ::dup2(errorPipe[1], STDERR_FILENO);
        // When /dev/null cannot be opened, standard output is left as it was.
        if (const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0)
            ::dup2(null, STDOUT_FILENO);
        ::close(reportPipe[0]);
        ::close(errorPipe[0]);
        // The reader is a parameter so another one can stand in for CopyAccessFile; _exit below
        // skips the exit handlers of state copied from the parent.
        const MdbImportReport r = reader(mdbPath, temp);
        WriteAll(reportPipe[1], Encode(r));
        ::_exit(r.status.ok ? 0 : 1);
    }
    ::close(reportPipe[1]);
    ::close(errorPipe[1]);
    if (pid < 0) {
        ::close(reportPipe[0]);
        ::close(errorPipe[0]);
        return { Status::Fail(std::string("cannot start the reader: ") + std::strerror(errno)), {} };
    }
    std::string text, errors;
    // Ends only once every write end is closed, which is why the parent closed its own copies
    // first.
    ReadChild(reportPipe[0], errorPipe[0], text, errors);
    ::close(reportPipe[0]);
    ::close(errorPipe[0]);
    int status = 0;
    // Retried on EINTR, so the child is always reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal is checked first; then a missing or unknown letter, as when the child exited before
    // writing its verdict.
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        report.status = Status::Fail("damaged Access file (the reader stopped with signal " + std::to_string(sig) + ", "
            + strsignal(sig) + ")" + LibraryNote(errors));
    } else if (text.empty() || (text[0] != 'K' && text[0] != 'E' && text[0] != 'O')) {
        report.status = Status::Fail("damaged Access file (the reader stopped with exit status "
            + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")" + LibraryNote(errors));
    } else if (text[0] == 'K') {
        // Success: the row counts are read from the finished file, and a failure there is one of
        // the output.
        report = CountRows(temp);
        report.outputFault = !report.status.ok;
    } else {
        report.outputFault = text[0] == 'O';
        // The library's note is added only to Access file errors.
        report.status = Status::Fail(text.substr(1) + (report.outputFault ? std::string() : LibraryNote(errors)));
    }
    return report;
}

} // namespace

MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath)
{
    // The default reader is CopyAccessFile.
    return ImportAccessDatabase(mdbPath, outPath, CopyAccessFile);
}

MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath, const AccessReader& reader)
{
    namespace fs = std::filesystem;
    MdbImportReport report;
    std::error_code ec;
    const fs::file_status in = fs::status(mdbPath, ec);
    // The checks run before anything is written: the input must exist and be a regular file, and
    // an existing output must be a regular file that is not the input.
    if (!fs::exists(in)) {
        report.status = Status::Fail("Cannot open " + mdbPath + ": no such file");
        return report;
    }
    if (!fs::is_regular_file(in)) {
        report.status = Status::Fail("Cannot read " + mdbPath + ": it is not a regular file");
        return report;
    }
    const fs::file_status out = fs::status(outPath, ec);
    if (fs::exists(out) && !fs::is_regular_file(out)) {
        report.status = Status::Fail("Cannot write " + outPath + ": it is not a regular file");
        return report;
    }
    // Checked only when the output exists, as equivalent needs both paths to exist.
    if (fs::exists(out) && fs::equivalent(mdbPath, outPath, ec)) {
        report.status = Status::Fail("Cannot write " + outPath + ": it is the Access file being imported");
        return report;
    }
    // The import is written at staged.path() and reaches outPath only through commit below.
    StagedFile staged(outPath, "importing");
    // Created here, so that an output that cannot be written is told apart
    // from an Access file that cannot be read.
    const int fd = ::open(staged.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        report.status = Status::Fail("Cannot write " + outPath + ": " + std::strerror(errno));
        report.outputFault = true;
        return report;
    }
    ::close(fd);
    report = CopyInChild(mdbPath, staged.path(), reader);
    if (!report.status.ok) {
        // On failure no counts are given, and the message is prefixed with the output's path for
        // an output fault, else with the Access file's.
        report.rows.clear();
        report.status.message = report.outputFault ? "Cannot write " + outPath + ": " + report.status.message
                                                   : mdbPath + ": " + report.status.message;
        return report;
    }
    // A failed commit is a fault of the output.
    report.status = staged.commit();
    report.outputFault = !report.status.ok;
    return report;
}

} // namespace exfor
