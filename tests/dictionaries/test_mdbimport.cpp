// Access databases copied through mdbtools' library, checked against what
// mdbtools' own mdb-export prints for the same files.
#include "exfor/base/textfile.h"
#include "exfor/dictionaries/mdbimport.h"
#include "exfor/dictionaries/sqlitedb.h"

#include "support/testutil.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <unistd.h>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

// Returns everything the shell command writes to stdout. A failed popen gives an empty string,
// which the callers read as a tool not installed or no tables.
std::string Capture(const std::string& command)
{
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// Quotes one argument for the shell command lines built below.
std::string Shell(const std::string& s) { return "'" + s + "'"; }

// mdb-export's CSV: fields quoted with doubled quotes inside, rows ending in a newline.
std::vector<std::vector<std::optional<std::string>>> ParseCsv(const std::string& text)
{
    // Starts with one empty row so the first field has a place to go. field stays without a value
    // until a character or an opening quote arrives.
    std::vector<std::vector<std::optional<std::string>>> rows(1);
    std::optional<std::string> field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        // An empty unquoted field is stored as no value, while a quoted empty field stays an empty
        // string. For example, a,"",<newline> gives the row a, "", no value.
        rows.back().push_back(field && (wasQuoted || !field->empty()) ? field : std::nullopt);
        field.reset();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote, and the index skips its
            // second half.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                *field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                *field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
            if (!field)
                field = std::string();
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endField();
            rows.emplace_back();
        } else {
            if (!field)
                field = std::string();
            *field += c;
        }
    }
    // Text without a final newline still closes its last field.
    if (!rows.back().empty() || field)
        endField();
    // Drops the empty row opened by the trailing newline.
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

class MdbImport : public ::testing::TestWithParam<const char*> {};

TEST_P(MdbImport, EveryTableEqualsMdbExport)
{
    const std::string mdb = testutil::SharedDir() + "/data/access/" + GetParam();
    REQUIRE_SHARED(mdb);
    // The test is skipped, not failed, when the mdbtools commands are not installed.
    if (Capture("command -v mdb-export").empty())
        GTEST_SKIP() << "mdb-export not installed";
    const std::string out = (fs::temp_directory_path() / ("kestrel-mdb-" + std::to_string(::getpid()) + ".db")).string();
    const MdbImportReport report = ImportAccessDatabase(mdb, out);
    ASSERT_TRUE(report.status.ok) << report.status.message;

    std::vector<std::string> tables;
    const std::string list = Capture("mdb-tables -1 " + Shell(mdb));
    // mdb-tables -1 prints one table name per line, and empty lines are skipped.
    for (std::size_t p = 0, e; (e = list.find('\n', p)) != std::string::npos; p = e + 1)
        if (e > p)
            tables.push_back(list.substr(p, e - p));
    ASSERT_FALSE(tables.empty());
    // The report has one row count per table that mdb-tables lists.
    EXPECT_EQ(report.rows.size(), tables.size());

    SqliteDb db;
    const Status opened = db.open(out, true);
    ASSERT_TRUE(opened.ok) << opened.message;
    std::size_t values = 0;
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        // -b strip drops binary fields, and the date formats passed are the import's own, so dates
        // can be compared as text, byte for byte.
        const auto csv = ParseCsv(Capture("mdb-export -b strip -D '" + std::string(kMdbDateFormat) + "' -T '"
            + kMdbDateTimeFormat + "' " + Shell(mdb) + " " + Shell(table)));
        ASSERT_FALSE(csv.empty());
        SqliteStatement st(db, "SELECT * FROM \"" + table + "\"");
        ASSERT_TRUE(st.ok()) << st.error();
        const auto& header = csv[0];
        // Column count, names and order must all match the CSV header.
        ASSERT_EQ(static_cast<std::size_t>(st.columnCount()), header.size());
        for (std::size_t c = 0; c < header.size(); ++c)
            EXPECT_EQ(st.columnName(static_cast<int>(c)), header[c].value_or(""));
        // The reported row count is the CSV line count minus the header line.
        EXPECT_EQ(report.rows.at(table), static_cast<long long>(csv.size() - 1));
        for (std::size_t r = 1; r < csv.size(); ++r) {
            ASSERT_TRUE(st.step()) << "row " << r;
            for (std::size_t c = 0; c < header.size(); ++c) {
                const auto& expected = csv[r][c];
                const int col = static_cast<int>(c);
                const std::string type = st.declaredType(col);
                if (type == "BLOB")
                    continue; // binary objects: mdb-export strips them
                if (!expected) {
                    EXPECT_TRUE(st.isNull(col)) << "row " << r << " column " << header[c].value_or("");
                    continue;
                }
                ASSERT_FALSE(st.isNull(col)) << "row " << r << " column " << header[c].value_or("");
                // Reals are compared with a tolerance of 1e-9 times the value's magnitude, and at
                // least 1e-9 in absolute terms. For example, 2500.0 allows a difference of 2.5e-6.
                if (type == "REAL")
                    EXPECT_NEAR(st.real(col), std::stod(*expected), 1e-9 * std::max(1.0, std::fabs(st.real(col))));
                else if (type == "INTEGER")
                    EXPECT_EQ(st.integer(col), std::stoll(*expected));
                else
                    EXPECT_EQ(st.text(col), *expected) << "row " << r << " column " << header[c].value_or("");
                ++values;
            }
        }
        // The table must have no more rows than the CSV.
        EXPECT_FALSE(st.step());
    }
    // Guards against a pass where every value was skipped as binary or empty.
    EXPECT_GT(values, 10u);
    fs::remove(out);
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, MdbImport, ::testing::Values("nwind.mdb", "DateTestDatabase.mdb"));

TEST(MdbImportErrors, MissingAndForeignFiles)
{
    const fs::path dir = fs::temp_directory_path() / ("kestrel-mdberr-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out.db").string();
    // A missing input fails, and the message names the file.
    MdbImportReport r = ImportAccessDatabase((dir / "none.mdb").string(), out);
    EXPECT_FALSE(r.status.ok);
    EXPECT_NE(r.status.message.find("none.mdb"), std::string::npos);
    const std::string junk = (dir / "junk.mdb").string();
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not an access database", f);
    std::fclose(f);
    // A file that is not an Access database fails and leaves no output file at all.
    r = ImportAccessDatabase(junk, out);
    EXPECT_FALSE(r.status.ok);
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}

// A fresh folder for one case of a parameterised test, removed with it.
class ScratchDir {
public:
    ScratchDir()
    {
        // Names of parameterised cases contain a slash before the case name. It is replaced so the
        // folder name stays one path component.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = fs::temp_directory_path() / ("kestrel-mdb-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Removing the folder in the destructor clears it even when a fatal assertion returns early.
    ~ScratchDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Damaged copies of the shared Access files, made at run time: each is
// refused as damaged, and the previous database stays as it was.
struct DamagedAccessCase {
    // Used as the case's suffix in the test name.
    const char* name;
    const char* file;
    std::function<void(std::string&)> damage;
    // The reason the refusal message must start with, after the input path. Only the missing-table
    // case sets its own.
    const char* message = "damaged Access file";
};

class DamagedAccessFiles : public ::testing::TestWithParam<DamagedAccessCase> {};

TEST_P(DamagedAccessFiles, AreRefusedAndLeaveThePreviousDatabase)
{
    const std::string source = testutil::SharedDir() + "/data/access/" + GetParam().file;
    REQUIRE_SHARED(source);
    const ScratchDir dir;
    std::string bytes = testutil::ReadText(source);
    // Each damage is taken as a fraction or a range of the file, so the shared file must be the
    // full-sized one for the cuts to land inside its data.
    ASSERT_GT(bytes.size(), 100000u);
    GetParam().damage(bytes);
    const std::string mdb = (dir.path() / "damaged.mdb").string();
    const std::string out = (dir.path() / "d4acc1.db").string();
    ASSERT_TRUE(WriteFileAtomic(mdb, bytes).ok);
    // The target already exists with known text, so a failed import can be shown to leave it
    // untouched.
    ASSERT_TRUE(WriteFileAtomic(out, "previous database").ok);
    const MdbImportReport r = ImportAccessDatabase(mdb, out);
    EXPECT_FALSE(r.status.ok);
    // The message must begin with the input path and the case's reason, and further detail may
    // follow.
    EXPECT_EQ(r.status.message.rfind(mdb + ": " + GetParam().message, 0), 0u) << r.status.message;
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(testutil::ReadText(out), "previous database");
    // Only damaged.mdb and d4acc1.db remain, so no temporary file from the import is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2); // nothing staged is left
}

// Keeps the first percent of the bytes, multiplying before dividing. For example, 50 on a
// 200000-byte file leaves 100000.
void Truncate(std::string& b, int percent) { b.resize(b.size() * static_cast<std::size_t>(percent) / 100); }

// The middle half overwritten with a seeded pattern.
void Overwrite(std::string& b)
{
    // A fixed seed makes the overwritten bytes the same on every run, so a failing case can be
    // repeated.
    std::mt19937 pattern(20260114);
    // For a 400000-byte file, bytes 100000 up to 299999 are replaced.
    for (std::size_t i = b.size() / 4; i < 3 * b.size() / 4; ++i)
        b[i] = static_cast<char>(pattern() & 0xFF);
}

// The Type of the only table's row in the catalogue (two bytes before its
// creation date, 22 before its name) set to 0: the file holds no table then.
void NoTable(std::string& b)
{
    // The 16-byte literal contains zero bytes. Passing the length explicitly keeps std::string
    // from stopping at the first one.
    const std::string name("D\0a\0t\0e\0T\0e\0s\0t\0", 16);
    const std::size_t at = b.find(name);
    ASSERT_NE(at, std::string::npos);
    b[at - 22] = '\0';
}

// The case name becomes the test name's suffix. NwindAtAPage cuts at the largest multiple of 4096
// at or below half: 1000000 bytes give 500000, then 122 times 4096, which is 499712.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedAccessFiles, ::testing::Values(
    DamagedAccessCase { "NwindHalf", "nwind.mdb", [](std::string& b) { Truncate(b, 50); } },
    DamagedAccessCase { "NwindTenth", "nwind.mdb", [](std::string& b) { Truncate(b, 10); } },
    DamagedAccessCase { "NwindAtAPage", "nwind.mdb", [](std::string& b) { b.resize(b.size() / 2 / 4096 * 4096); } },
    DamagedAccessCase { "NwindOverwritten", "nwind.mdb", Overwrite },
    DamagedAccessCase { "DatesHalf", "DateTestDatabase.mdb", [](std::string& b) { Truncate(b, 50); } },
    DamagedAccessCase { "DatesTenth", "DateTestDatabase.mdb", [](std::string& b) { Truncate(b, 10); } },
    DamagedAccessCase { "DatesOverwritten", "DateTestDatabase.mdb", Overwrite },
    DamagedAccessCase { "DatesWithoutTable", "DateTestDatabase.mdb", NoTable, "no user table found" }),
    [](const auto& p) { return std::string(p.param.name); });

// A reader that crashes, as the library can on a damaged file, ends only the
// child process: the import reports it and leaves nothing behind.
struct ReaderCase {
    const char* name;
    // The reader is called with the input path and a temporary database path, as HalfThenCrash's
    // parameters show.
    AccessReader reader;
    // The full expected text after the input path and ": ".
    std::string message;
};

class ReaderFailures : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderFailures, EndOnlyTheChild)
{
    const ScratchDir dir;
    const std::string mdb = (dir.path() / "input.mdb").string();
    const std::string out = (dir.path() / "d4acc1.db").string();
    // The injected readers never read the input, so its contents do not matter.
    ASSERT_TRUE(WriteFileAtomic(mdb, "an Access file").ok);
    ASSERT_TRUE(WriteFileAtomic(out, "previous database").ok);
    const MdbImportReport r = ImportAccessDatabase(mdb, out, GetParam().reader);
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, mdb + ": " + GetParam().message);
    EXPECT_EQ(testutil::ReadText(out), "previous database");
    // Only input.mdb and d4acc1.db remain, so the temporary database the reader half wrote is
    // removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}

// Half a database written, then the crash.
MdbImportReport HalfThenCrash(const std::string&, const std::string& temp, int sig)
{
    // Writes a real table into the temporary database before dying, so the test shows that a
    // partial file is cleaned up.
    SqliteDb db;
    db.open(temp, false);
    db.exec("CREATE TABLE Half (x TEXT); INSERT INTO Half VALUES ('written');");
    // This stderr line reappears in the expected messages as the "mdbtools:" detail.
    std::fputs("offset 1517568 is beyond EOF\n", stderr);
    std::raise(sig);
    // Not reached once the signal ends the process. It only gives the function a return value.
    return {};
}

// The messages show how each ending is reported: a signal by its number and name followed by the
// reader's stderr, a bare exit by its status, and a reader's own failing report passed through
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderFailures, ::testing::Values(
    ReaderCase { "Segfault", [](const std::string& in, const std::string& temp) { return HalfThenCrash(in, temp, SIGSEGV); },
        "damaged Access file (the reader stopped with signal 11, Segmentation fault) (mdbtools: offset 1517568 is beyond EOF)" },
    ReaderCase { "Abort", [](const std::string& in, const std::string& temp) { return HalfThenCrash(in, temp, SIGABRT); },
        "damaged Access file (the reader stopped with signal 6, Aborted) (mdbtools: offset 1517568 is beyond EOF)" },
    ReaderCase { "ExitWithoutReport", [](const std::string&, const std::string&) -> MdbImportReport { ::_exit(3); },
        "damaged Access file (the reader stopped with exit status 3)" },
    ReaderCase { "Refusal", [](const std::string&, const std::string&) { return MdbImportReport { Status::Fail("damaged Access file: told"), {} }; },
        "damaged Access file: told" }),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
