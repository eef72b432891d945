// kestrel-cli tables: values read as their columns hold them, and --check
// naming what the table model cannot keep.
#include "cli/commands.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testutil::ReadAll;

// The status stays -1 until RunCli returns, and out and err hold the captured text of each stream.
struct TablesRun {
    int status = -1;
    std::string out, err;
};

TablesRun Tables(std::vector<std::string> args)
{
    // The subcommand name is put in front, so each case lists only its options and files.
    args.insert(args.begin(), "tables");
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    TablesRun r;
    r.status = cli::RunCli(args, in, out, err);
    std::fclose(in);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// An entry of one subentry around the given COMMON or DATA lines.
std::string Entry(const std::vector<std::string>& section)
{
    std::string s = "ENTRY            12345   20120309\n"
                    "SUBENT        12345001   20120309\n"
                    "BIB                  1          1\n"
                    "TITLE      A title\n"
                    "ENDBIB               1\n";
    for (const std::string& l : section)
        s += l + "\n";
    return s + "ENDSUBENT            3\nENDENTRY             1\n";
}

// Concatenates n copies of one 11-column field to build a record of several fields.
std::string Repeat(const std::string& field, int n)
{
    std::string s;
    for (int k = 0; k < n; ++k)
        s += field;
    return s;
}

// Gives each test a fresh scratch folder, which TearDown removes along with everything written
// into it.
class TablesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the folder after the process id keeps test processes that run at the same time
        // apart, and remove_all clears what an earlier run left behind.
        dir = fs::temp_directory_path() / ("kestrel-tables-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the text to name inside the scratch folder and returns the file's full path.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string p = (dir / name).string();
        EXPECT_TRUE(exfor::WriteFileAtomic(p, text).ok);
        return p;
    }
    fs::path dir;
};

// The library's lines (entries 11092, 13404): an exponent set apart from its
// mantissa, in DATA and in COMMON, and a value filling its field to the next.
TEST_F(TablesCli, ExponentsApartReadAsTheirColumnsSay)
{
    // Columns 1 to 11 hold " 1.0   E+06", so the first COMMON value is 1.0E+06. The DATA line's
    // first field ends in "-01" right beside the next field's "-0.5800", giving 2.00E-01, -0.58
    // and 8.0E+01.
    const std::string path = Write("apart.x4",
        Entry({ "COMMON               2          3", "EN-DUMMY   MONIT", "EV         PC/FIS", " 1.0   E+06  6.0", "ENDCOMMON",
            "DATA                 4          1", "EN         COS-CM     DATA       DATA-ERR", "MEV        NO-DIM     MB/SR      MB/SR",
            " 2.00   -01-0.5800     8.0    +01", "ENDDATA" }));
    const TablesRun check = Tables({ "--check", path });
    EXPECT_EQ(check.status, cli::kOk) << check.out << check.err;
    // Five values are compared: two in COMMON and three in DATA, because the blank fourth DATA
    // field is not counted.
    EXPECT_NE(check.out.find("1 files, 2 sections, 5 values compared, 0 findings"), std::string::npos) << check.out;
    const TablesRun json = Tables({ "--json", path });
    EXPECT_EQ(json.status, cli::kOk) << json.err;
    EXPECT_NE(json.out.find("\"rows\":[[1e+06,6]]"), std::string::npos) << json.out;
    // The blank fourth field appears as null.
    EXPECT_NE(json.out.find("\"rows\":[[0.2,-0.58,80,null]]"), std::string::npos) << json.out;
}

TEST_F(TablesCli, CheckNamesValuesNotInTheirColumnsAndColumnsBeyondEighteen)
{
    // The header declares 20 columns, laid out as three records of six fields and one of two, for
    // the headings, the units and the single data row alike.
    std::vector<std::string> wide = { "DATA                20          1" };
    for (const char* title : { "DATA       ", "MB         " }) {
        for (int k = 0; k < 3; ++k)
            wide.push_back(Repeat(title, 6));
        wide.push_back(Repeat(title, 2));
    }
    for (int k = 0; k < 3; ++k)
        wide.push_back(Repeat("         1.", 6));
    wide.push_back(Repeat("         2.", 2));
    wide.push_back("ENDDATA");
    const std::string path = Write("wide.x4", Entry(wide));
    const TablesRun check = Tables({ "--check", path });
    EXPECT_EQ(check.status, cli::kProblems);
    // Column 12 is where the header's count of 20 begins, and only the first 18 values are
    // compared.
    EXPECT_NE(check.out.find(path + ":6:12: DATA of 20 columns: only the first 18 are read"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("1 files, 1 sections, 18 values compared, 1 findings"), std::string::npos) << check.out;
    // Listing the table says so too, on the error stream.
    const TablesRun list = Tables({ path });
    EXPECT_EQ(list.status, cli::kProblems);
    EXPECT_NE(list.err.find(path + ":6: DATA of 20 columns: only the first 18 are read"), std::string::npos) << list.err;
    // The listing still shows the one row, cut to 18 fields.
    EXPECT_NE(list.out.find("DATA 12345001: 18 fields, 1 rows"), std::string::npos) << list.out;

    // The two values are separated by one blank instead of standing in their own 11-column fields.
    const std::string free = Write("free.x4",
        Entry({ "DATA                 2          1", "EN         DATA", "MEV        MB", "1.0 2.0", "ENDDATA" }));
    const TablesRun pieces = Tables({ "--check", free });
    EXPECT_EQ(pieces.status, cli::kProblems);
    EXPECT_NE(pieces.out.find(free + ":9:1: not in its columns: read as '1.0', its columns hold '1.0 2.0'"), std::string::npos)
        << pieces.out;
    // The second field, starting at column 12, is blank, even though the free reading put 2.0
    // there.
    EXPECT_NE(pieces.out.find(free + ":9:12: not in its columns: read as '2.0', its columns hold ''"), std::string::npos) << pieces.out;
}

} // namespace
