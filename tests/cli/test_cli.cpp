#include "cli/commands.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int status = -1;
    std::string out, err;
};

std::string ReadAll(std::FILE* f)
{
    std::rewind(f);
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

CliRun RunCli(std::vector<std::string> args, const std::string& input = {})
{
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CliRun r;
    r.status = cli::RunCli(args, in, out, err);
    std::fclose(in);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kestrel-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string p = (dir / name).string();
        EXPECT_TRUE(exfor::WriteFileAtomic(p, text).ok);
        return p;
    }
    fs::path dir;
};

const char* kGood = "ENTRY            12345   20120309\n"
                    "SUBENT        12345001   20120309\n"
                    "BIB                  1          1\n"
                    "TITLE      A title\n"
                    "ENDBIB               1\n"
                    "NOCOMMON             0          0\n"
                    "ENDSUBENT            3\n"
                    "ENDENTRY             1\n";

const char* kDamaged = "ENTRY            12345   20120309\n"
                       "SUBENT        12345001   20120309\n"
                       "BIB                  1          1\n"
                       "TITLE      A title\n"
                       "NOCOMMON             0          0\n"
                       "\n";

TEST_F(Cli, ScanReportsStructureAndExitStatus)
{
    const std::string good = Write("good.exf", kGood);
    CliRun r = RunCli({ "scan", good });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("entry 12345"), std::string::npos);
    EXPECT_NE(r.out.find("12345001  SUBENT 2  BIB 3  ENDBIB 5"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("keywords 1"), std::string::npos);

    const std::string bad = Write("bad.exf", kDamaged);
    r = RunCli({ "scan", "--json", bad });
    EXPECT_EQ(r.status, cli::kProblems);
    EXPECT_NE(r.out.find("\"n1\":\"12345001\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\":\"SUBENTRY 12345001: There is no SUBEND. \""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.front(), '{');

    r = RunCli({ "scan", good, (dir / "missing.exf").string() });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("missing.exf"), std::string::npos);
}

TEST_F(Cli, ScanSearchesFoldersForEntryFiles)
{
    Write("a.exf", kGood);
    Write("sub/b.X4", kGood);
    Write("sub/notes.txt", "not an entry");
    const CliRun r = RunCli({ "scan", dir.string() });
    EXPECT_EQ(r.status, cli::kOk);
    EXPECT_NE(r.out.find("a.exf"), std::string::npos);
    EXPECT_NE(r.out.find("b.X4"), std::string::npos);
    EXPECT_EQ(r.out.find("notes.txt"), std::string::npos);
}

TEST_F(Cli, RepairWritesOnlyWhatChangedWithCrLf)
{
    const std::string bad = Write("bad.exf", kDamaged);
    CliRun r = RunCli({ "repair", bad });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("bad.exf:5: inserted ENDBIB"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("inserted ENDSUBENT"), std::string::npos);
    EXPECT_NE(r.out.find("removed 1 trailing blank line"), std::string::npos);
    std::string text;
    ASSERT_TRUE(exfor::ReadFileBytes(bad, text).ok);
    EXPECT_EQ(text, "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\n"
                    "BIB                  1          1\r\nTITLE      A title\r\nENDBIB\r\n"
                    "NOCOMMON             0          0\r\nENDSUBENT\r\nENDENTRY\r\n");
    EXPECT_EQ(RunCli({ "scan", bad }).status, cli::kOk);

    const auto stamp = fs::last_write_time(bad);
    r = RunCli({ "repair", bad });
    EXPECT_NE(r.out.find("nothing to repair"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(bad), stamp);

    EXPECT_EQ(RunCli({ "repair", (dir / "none.exf").string() }).status, cli::kBadInput);
}

TEST_F(Cli, UsageErrors)
{
    EXPECT_EQ(RunCli({}).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "frobnicate", "x" }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "scan" }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "scan", "--dictionary" }).status, cli::kBadInput);
    const std::string notDict = Write("nodict.txt", "nothing here\n");
    const CliRun r = RunCli({ "scan", "--dictionary", notDict, notDict });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("dictionary 2"), std::string::npos);
    EXPECT_EQ(RunCli({ "--help" }).status, cli::kOk);
}

TEST_F(Cli, ComposePrintsTheRecords)
{
    CliRun r = RunCli({ "compose", "METHOD" }, "(ACTIV)\n(GSPEC)\n");
    EXPECT_EQ(r.status, cli::kOk);
    EXPECT_EQ(r.out, "METHOD     (ACTIV)\n           (GSPEC)\n");
    r = RunCli({ "compose", "--author", "AUTHOR" }, "a.b. smith and c. jones\n");
    EXPECT_EQ(r.out, "AUTHOR     (A.B.Smith,C.Jones)\n");
    r = RunCli({ "compose", "--author", "--author-spaces", "AUTHOR" }, "a.smith,b.brown");
    EXPECT_EQ(r.out, "AUTHOR     (A.Smith, B.Brown)\n");
    r = RunCli({ "compose", "--pointer", "REACTION" }, "1(A)\r\n2(B)\r\n");
    EXPECT_EQ(r.out, "REACTION  1(A)\n          2(B)\n");
    EXPECT_EQ(RunCli({ "compose" }).status, cli::kBadInput);
}

TEST_F(Cli, DictionaryCommands)
{
    const std::string trans = Write("t.9999", "TRANS             9999     202601\n"
                                              "DICTION             21     202601 Methods\n"
                                              "ACTIV      (Activation)\n"
                                              "TOF        (Time-of-flight)\n"
                                              "ENDDICTION           2          0\n");
    const std::string db = (dir / "d4acc1.db").string();
    CliRun r = RunCli({ "dict", "build", trans, "-o", db });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("2 codes in 1 dictionaries"), std::string::npos) << r.out;

    const std::string entry = Write("e.x4", "SUBENT        12345002\nBIB\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n"
                                            "ENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nSUBENT        12345003\nBIB\n"
                                            "REACTION   ((26-FE-56(N,G)26-FE-57,,SIG)/\n           (79-AU-197(N,G)79-AU-198,,SIG))\n"
                                            "ENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\n");
    r = RunCli({ "dict", "reacstr", entry, "--db", db });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("2 reactions added, 1 already present"), std::string::npos) << r.out;
    r = RunCli({ "dict", "reacstr", entry, "--db", db });
    EXPECT_NE(r.out.find("0 reactions added, 3 already present"), std::string::npos) << r.out;

    const std::string bad = Write("bad.9999", "DICTION             21\nACTIV      (Activation)\n");
    r = RunCli({ "dict", "build", bad, "-o", db });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_EQ(RunCli({ "dict", "build", trans }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "dict", "import-mdb", (dir / "none.mdb").string(), "-o", db }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "dict", "reacstr", entry, "--db", (dir / "none.db").string() }).status, cli::kBadInput);
}

TEST_F(Cli, DictionaryFileWidensTheKeywords)
{
    REQUIRE_SHARED(testutil::TransFile());
    // COVARIANCE is a keyword of dictionary 2 that Kestrel does not compose.
    const std::string p = Write("cov.exf", "SUBENT        12345002\nBIB\nCOVARIANCE (X)\nENDBIB\nNOCOMMON\nNODATA\n"
                                           "ENDSUBENT\nENDENTRY\n");
    EXPECT_NE(RunCli({ "scan", p }).out.find("keywords 1"), std::string::npos);
    EXPECT_NE(RunCli({ "scan", "--dictionary", testutil::TransFile(), p }).out.find("keywords 1"), std::string::npos);
    const std::string q = Write("geo.exf", "SUBENT        12345002\nBIB\nGEOMETRY   (X)\nENDBIB\nNOCOMMON\nNODATA\n"
                                           "ENDSUBENT\nENDENTRY\n");
    EXPECT_NE(RunCli({ "scan", q }).out.find("keywords 0"), std::string::npos);
    EXPECT_NE(RunCli({ "scan", "--dictionary", testutil::TransFile(), q }).out.find("keywords 1"), std::string::npos);
}

} // namespace
