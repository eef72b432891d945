/*
 * Runs the command-line front end and checks its exit statuses, the text it writes to output and
 * error, and the files it leaves behind. Most tests call it in-process. Some call it in a forked
 * child, either to drop root rights or to put a time limit on it. Each test gets a fresh temporary
 * folder from the Cli fixture, writes entry or dictionary files into it with Write, and passes
 * their paths to one of the RunCli helpers. The helpers capture output and error in temporary
 * files. Parameterized suites repeat one check over refused paths and over outputs that cannot be
 * written, and JsonReader checks that --json output is a single well-formed UTF-8 JSON text.
 */
#include "cli/commands.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testutil::ReadAll;

// What one run of the command line produced: its exit status and everything it wrote to its output
// and error streams.
struct CliRun {
    // Stays -1 when a forked child does not exit normally, for example when it is killed by a
    // signal.
    int status = -1;
    std::string out, err;
};

// Runs the command in this process, with `input` as its standard input and temporary files as its
// output and error. The tests can then match the captured text. An empty `input` gives an empty
// input stream.
CliRun RunCli(std::vector<std::string> args, const std::string& input = {})
{
    std::FILE* in = std::tmpfile();
    // The input goes into a temporary file and is rewound, so the command reads it from the first
    // byte.
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CliRun r;
    // The command takes its three streams as parameters rather than using the process's own, which
    // is what lets the output be captured without a child process.
    r.status = cli::RunCli(args, in, out, err);
    std::fclose(in);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// The same in a child process that runs as an ordinary user (nobody when the
// tests run as root), so that a folder without permissions cannot be read.
CliRun RunCliUnprivileged(const std::vector<std::string>& args)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The child inherits the open temporary files, so whatever it writes lands in the same files
    // the parent reads after waitpid.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Rights are dropped only when running as root. The group goes first, because after setuid
        // to an ordinary user setgid would no longer be permitted. Exit status 99 marks a failure
        // to drop, and the locked-folder test skips itself on it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        const int status = cli::RunCli(args, in, out, err);
        // _exit does not flush stdio buffers, so the output and error are flushed by hand before
        // the child ends; without this, buffered text would be lost.
        std::fflush(out);
        std::fflush(err);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun r;
    // A child killed by a signal reports -1 rather than a misleading exit code.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::fclose(in);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// Fixture that gives each test an empty folder with a "sub" folder inside. The folder is removed
// again after the test.
class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test binaries that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("kestrel-cli-" + std::to_string(::getpid()));
        // Clears anything left by an earlier run that had the same process id, so every test
        // starts from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes `text` to `name` inside the test folder and returns the full path. A failed write is
    // recorded as a test failure, but the path is still returned so the test can go on.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string p = (dir / name).string();
        EXPECT_TRUE(exfor::WriteFileAtomic(p, text).ok);
        return p;
    }
    fs::path dir;
};

// A complete, well-formed entry with one subentry. Its lines are numbered 1 to 8, and several
// tests match those numbers in the output.
const char* kGood = "ENTRY            12345   20120309\n"
                    "SUBENT        12345001   20120309\n"
                    "BIB                  1          1\n"
                    "TITLE      A title\n"
                    "ENDBIB               1\n"
                    "NOCOMMON             0          0\n"
                    "ENDSUBENT            3\n"
                    "ENDENTRY             1\n";

// An entry with no ENDBIB, ENDSUBENT or ENDENTRY record, ending in a blank line. Repair is
// expected to put back all three closing records and drop the blank line.
const char* kDamaged = "ENTRY            12345   20120309\n"
                       "SUBENT        12345001   20120309\n"
                       "BIB                  1          1\n"
                       "TITLE      A title\n"
                       "NOCOMMON             0          0\n"
                       "\n";

// Checks the plain and --json scan output and the three exit statuses: kOk for a good file,
// kProblems for a damaged one, and kBadInput when one of the named files does not exist.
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
    // The --json output must begin with the object itself, with nothing printed before it.
    EXPECT_EQ(r.out.front(), '{');

    // One good file and one missing file together still give kBadInput, and the error names the
    // missing one.
    r = RunCli({ "scan", good, (dir / "missing.exf").string() });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("missing.exf"), std::string::npos);
}

// Cuts kGood just before its last ENDENTRY, so the text ends with the ENDSUBENT line and its
// newline, seven lines in all.
std::string WithoutEndEntry() { return std::string(kGood).substr(0, std::string(kGood).rfind("ENDENTRY")); }

// What the scan reports beside the subentries' problems: missing ENDENTRY,
// ENDDATA and ENDCOMMON records, and withdrawn subentries (not a problem).
TEST_F(Cli, ScanReportsEveryClosingRecordRepairWouldAdd)
{
    // Each case gives a file name stem, the file's text, the exit status expected and a piece of
    // text the output must contain.
    const struct {
        const char* name;
        std::string text;
        int status;
        const char* says;
    } cases[] = {
        { "NoEndEntry", WithoutEndEntry(), cli::kProblems,
            "problem: There is no ENDENTRY at the end." },
        { "NoEndData",
            "SUBENT        12345002\nBIB\nENDBIB\nNOCOMMON\nDATA                 3          1\nA          B          C\n"
            "U          U          U\n        1.0        2.0        3.0\nENDSUBENT\nENDENTRY\n",
            cli::kProblems, "data 3x1\n    problem 5: SUBENTRY 12345002: There is no ENDDATA." },
        { "NoEndCommon", "SUBENT        12345002\nBIB\nENDBIB\nCOMMON               1          3\nEN\nMEV\n1.\nNODATA\nENDSUBENT\nENDENTRY\n",
            cli::kProblems, "problem 4: SUBENTRY 12345002: There is no ENDCOMMON." },
        { "Withdrawn", WithoutEndEntry() + "SUBENT        12345002   20120309\nENDENTRY\n",
            cli::kOk, "12345002  SUBENT 8  withdrawn (a bare SUBENT record)" },
    };
    // Every case is written to its own .x4 file and scanned on its own. The case name is printed
    // with any failure, so a failure says which case it was.
    for (const auto& c : cases) {
        const CliRun r = RunCli({ "scan", Write(std::string(c.name) + ".x4", c.text) });
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
    }
}

// Each tree line is a record's keyword, indented two spaces per level, then a tab and the record's
// line number. For ENTRY and SUBENT the keyword is followed by the record's number.
TEST_F(Cli, TreePrintsThePanelsTree)
{
    const CliRun r = RunCli({ "tree", Write("good.exf", kGood) });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_EQ(r.out, "ENTRY            12345\t1\n  SUBENT        12345001\t2\n    BIB\t3\n      TITLE\t4\n    ENDBIB\t5\n"
                     "    NOCOMMON\t6\n  ENDSUBENT\t7\nENDENTRY\t8\n");
    // With several files, each file's tree follows a "==> path <==" header. A damaged file is
    // still printed, while a missing one gives kBadInput and an error naming it.
    const CliRun two = RunCli({ "tree", Write("a.x4", kGood), Write("b.x4", kDamaged), (dir / "none.x4").string() });
    EXPECT_EQ(two.status, cli::kBadInput);
    EXPECT_NE(two.out.find("==> " + (dir / "b.x4").string() + " <==\nENTRY"), std::string::npos) << two.out;
    EXPECT_NE(two.err.find("none.x4"), std::string::npos);
}

// Renumbers two files in one run and checks the rules for --number and --date: a bad value writes
// nothing, and a file's line ends are kept.
TEST_F(Cli, EntryRenumbersFilesInBatch)
{
    const std::string a = Write("a.x4", WithoutEndEntry()
            + "SUBENT    C   12345007   20120309\nBIB\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nENDENTRY\n");
    const std::string bare = Write("bare.x4", "SUBENT        99999001   20110101\r\nBIB\r\nENDBIB\r\nNOCOMMON\r\nENDSUBENT\r\nENDENTRY\r\n");
    // "c1234" comes out as C1234 in the records. The missing file in the middle of the list does
    // not stop the files after it from being done.
    const CliRun r = RunCli({ "entry", a, (dir / "none.x4").string(), bare, "--number", "c1234", "--date", "20261212", "--renumber" });
    EXPECT_EQ(r.status, cli::kBadInput); // one file could not be read; the others are done
    EXPECT_NE(r.err.find("none.x4"), std::string::npos);
    // Each file keeps its own line ends.
    EXPECT_EQ(testutil::ReadText(a), "ENTRY            C1234   20261212\nSUBENT        C1234001   20261212\nBIB                  1          1\n"
                                     "TITLE      A title\nENDBIB               1\nNOCOMMON             0          0\nENDSUBENT            3\n"
                                     "SUBENT        C1234002   20261212\nBIB\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nENDENTRY\n");
    EXPECT_EQ(testutil::ReadText(bare), "ENTRY            C1234   20261212\r\nSUBENT        C1234001   20261212\r\nBIB\r\nENDBIB\r\n"
                                        "NOCOMMON\r\nENDSUBENT\r\nENDENTRY\r\n");
    // Each changed record is listed as path:line: followed by the new record.
    EXPECT_NE(r.out.find(a + ":8: SUBENT        C1234002   20261212\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(a + ":3:"), std::string::npos); // unchanged records are not listed
    EXPECT_NE(r.out.find(bare + ":1: ENTRY            C1234   20261212"), std::string::npos) << r.out;
    // When the number is already C1234 and no --date is given, the file is left unchanged and
    // reported as such.
    EXPECT_EQ(RunCli({ "entry", a, "--number", "C1234" }).out, a + ": nothing changed\n");
    // Values of four and six characters are refused, and so is AB123.
    for (const char* bad : { "1234", "AB123", "123456" })
        EXPECT_EQ(RunCli({ "entry", a, "--number", bad }).status, cli::kBadInput) << bad;
    // A month of 13 is refused.
    EXPECT_EQ(RunCli({ "entry", a, "--number", "12345", "--date", "20261340" }).status, cli::kBadInput);
    // A day the calendar does not have is refused as check refuses it, and nothing is written.
    const std::string before = testutil::ReadText(a);
    // February 31, February 29 in the year 2025 (not a leap year), April 31, and month and day 00
    // are all refused. Each refusal must name --date in its error.
    for (const char* bad : { "20260231", "20250229", "20260431", "20260000" }) {
        const CliRun refused = RunCli({ "entry", a, "--number", "12345", "--date", bad });
        EXPECT_EQ(refused.status, cli::kBadInput) << bad;
        EXPECT_NE(refused.err.find("--date"), std::string::npos) << bad;
    }
    // The file must be byte for byte as it was after all the refused runs.
    EXPECT_EQ(testutil::ReadText(a), before);
    // February 29 in the leap year 2024 is accepted.
    EXPECT_EQ(RunCli({ "entry", a, "--number", "12345", "--date", "20240229" }).status, cli::kOk);
}

// edit: blocks taken through the edit command with nothing changed come back
// as they were, relaid, or (listed with --mismatches) changed.
TEST_F(Cli, EditCountsWhatComesBack)
{
    // Four blocks go through the edit: TITLE, AUTHOR, REFERENCE and COMMENT. Only AUTHOR is
    // expected to come back changed, to A.Smith,B.Jones. The DATA section is the one section
    // counted.
    const std::string file = Write("e.x4",
        "ENTRY            12345   20120309\nSUBENT        12345001   20120309\nBIB                  4          5\n"
        "TITLE      A title\nAUTHOR     (A.SMITH,B.JONES)\nREFERENCE  (J,PR,110,1439,58)\n"
        "COMMENT    Two   words\n           here\nENDBIB               5\nNOCOMMON             0          0\n"
        "DATA                 2          1\nEN         DATA\nMEV        MB\n 1.5        2.5E-3\nENDDATA              3\n"
        "ENDSUBENT           12\nENDENTRY             1\n");
    const CliRun r = RunCli({ "edit", file, "--mismatches" });
    // With one block changed, the status is kProblems even though the file itself is well formed.
    EXPECT_EQ(r.status, cli::kProblems) << r.err;
    EXPECT_NE(r.out.find("blocks: 4, identical: 2, relaid: 1, changed: 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sections: 1, identical in their numbers: 1\n"), std::string::npos) << r.out;
    // Each changed block is listed under its first line, with its text before and after.
    EXPECT_NE(r.out.find(file + ":5: AUTHOR changed\n  before: AUTHOR     (A.SMITH,B.JONES)\n  after:  AUTHOR     (A.Smith,B.Jones)\n"),
        std::string::npos) << r.out;
    // edit with no file to work on is a usage error.
    EXPECT_EQ(RunCli({ "edit" }).status, cli::kBadInput);
}

// Over the whole library at least 99.5% of the blocks come back identical or
// relaid, and every section keeps its numbers.
TEST_F(Cli, EditKeepsTheLibrary)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    // Takes every entry of the shared library through edit in one run and reads back the two
    // summary lines.
    const CliRun r = RunCli({ "edit", testutil::CorpusDir() });
    long long blocks = 0, identical = 0, relaid = 0, changed = 0, sections = 0, kept = 0;
    // The six numbers are parsed from the summary, starting where "blocks:" begins. All six must
    // be read for the test to go on.
    ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.find("blocks:"), "blocks: %lld, identical: %lld, relaid: %lld, changed: %lld\nsections: %lld, "
                          "identical in their numbers: %lld", &blocks, &identical, &relaid, &changed, &sections, &kept), 6) << r.out;
    // The lower bounds make sure most of the library was actually read, not just a few files.
    EXPECT_GT(blocks, 13000);
    // Every block falls into exactly one of the three outcomes.
    EXPECT_EQ(identical + relaid + changed, blocks);
    // For example, with 13000 blocks at most 65 may come back changed.
    EXPECT_GE(static_cast<double>(identical + relaid), 0.995 * static_cast<double>(blocks)) << r.out;
    EXPECT_GT(sections, 3000);
    EXPECT_EQ(kept, sections) << r.out;
}

// recount leaves every shared entry byte for byte as it is (their counts are
// right) and mends planted count errors, changing no other byte.
TEST_F(Cli, RecountLeavesRightCountsAndMendsWrongOnes)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    // Copies every library file into the test folder and recounts the copies, so the shared files
    // themselves are never written.
    std::vector<std::string> args { "recount" };
    std::vector<std::pair<std::string, std::string>> copies;
    for (const std::string& path : testutil::CorpusFiles()) {
        const std::string text = testutil::ReadText(path);
        // The "lib-" prefix keeps the copies apart from the files the test writes itself. Each
        // copy is kept next to its original text for the comparison below.
        copies.emplace_back(Write("lib-" + fs::path(path).filename().string(), text), text);
        args.push_back(copies.back().first);
    }
    // Fewer than about 300 files would mean the library was not found or only partly found.
    ASSERT_GT(copies.size(), 300u);
    CliRun r = RunCli(args);
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    for (const auto& [copy, text] : copies) {
        EXPECT_EQ(testutil::ReadText(copy), text) << copy;
        EXPECT_NE(r.out.find(copy + ": counts right\n"), std::string::npos) << copy;
    }

    // LF line ends and a record past its counts stay; only the wrong fields change.
    const std::string planted = Write("planted.x4", "ENTRY            12345   20120309\n"
                                                    "SUBENT        12345001   20120309\n"
                                                    "BIB                  7                     keep\n"
                                                    "TITLE      A title\n"
                                                    "ENDBIB\n"
                                                    "NOCOMMON             0          0\n"
                                                    "ENDSUBENT           99\n"
                                                    "ENDENTRY             1\n");
    r = RunCli({ "recount", planted });
    EXPECT_EQ(r.status, cli::kOk);
    // BIB becomes 1 and 1 with "keep" still in its column, ENDBIB gets 1, and ENDSUBENT gets 4:
    // the BIB, TITLE, ENDBIB and NOCOMMON records between SUBENT and ENDSUBENT.
    EXPECT_EQ(testutil::ReadText(planted), "ENTRY            12345   20120309\n"
                                           "SUBENT        12345001   20120309\n"
                                           "BIB                  1          1          keep\n"
                                           "TITLE      A title\n"
                                           "ENDBIB               1\n"
                                           "NOCOMMON             0          0\n"
                                           "ENDSUBENT            4\n"
                                           "ENDENTRY             1\n");
    // Each mended record is listed with its line number and its new text.
    EXPECT_NE(r.out.find(planted + ":3: BIB                  1          1          keep\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(planted + ":8:"), std::string::npos);
    // A second recount finds nothing to change.
    EXPECT_EQ(RunCli({ "recount", planted }).out, planted + ": counts right\n");
}

// A folder is searched through its subfolders. The .exf and .X4 files are scanned whatever the
// case of their extension, and the .txt file is passed over.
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

// Checks what repair writes: only the missing records, in the file's own line ends. A second
// repair must leave the file as it is, down to its modification time.
TEST_F(Cli, RepairWritesOnlyWhatChangedInTheFilesLineEnds)
{
    // kDamaged with ENDBIB, ENDSUBENT and ENDENTRY put back and the trailing blank line gone. The
    // other records are unchanged.
    const std::string expected = "ENTRY            12345   20120309\nSUBENT        12345001   20120309\n"
                                 "BIB                  1          1\nTITLE      A title\nENDBIB\n"
                                 "NOCOMMON             0          0\nENDSUBENT\nENDENTRY\n";
    const std::string bad = Write("bad.exf", kDamaged);
    CliRun r = RunCli({ "repair", bad });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("bad.exf:5: inserted ENDBIB"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("inserted ENDSUBENT"), std::string::npos);
    EXPECT_NE(r.out.find("removed 1 trailing blank line"), std::string::npos);
    EXPECT_EQ(testutil::ReadText(bad), expected);
    // The repaired file must now pass scan.
    EXPECT_EQ(RunCli({ "scan", bad }).status, cli::kOk);

    // The modification time must not move: with nothing to repair, the file is not written again.
    const auto stamp = fs::last_write_time(bad);
    r = RunCli({ "repair", bad });
    EXPECT_NE(r.out.find("nothing to repair"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(bad), stamp);

    // A file with CR LF line ends keeps them.
    const auto crlf = [](std::string text) {
        // Puts a CR before every LF. The search goes on two characters later, past the inserted CR
        // and the LF. For example, "a\nb\n" becomes "a\r\nb\n" and then "a\r\nb\r\n".
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
            text.insert(at, 1, '\r');
        return text;
    };
    // The repaired CR LF file must equal the expected text with CR LF ends, so the inserted
    // records take the file's line ends too.
    const std::string dos = Write("dos.exf", crlf(kDamaged));
    EXPECT_EQ(RunCli({ "repair", dos }).status, cli::kOk);
    EXPECT_EQ(testutil::ReadText(dos), crlf(expected));

    // Repairing a file that does not exist is bad input.
    EXPECT_EQ(RunCli({ "repair", (dir / "none.exf").string() }).status, cli::kBadInput);
}

TEST_F(Cli, UsageErrors)
{
    // No arguments, an unknown command, scan without files, and --dictionary without its value are
    // all usage errors.
    EXPECT_EQ(RunCli({}).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "frobnicate", "x" }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "scan" }).status, cli::kBadInput);
    EXPECT_EQ(RunCli({ "scan", "--dictionary" }).status, cli::kBadInput);
    const std::string notDict = Write("nodict.txt", "nothing here\n");
    // The text file is given both as the dictionary and as the file to scan. The error is expected
    // to mention "dictionary 2".
    const CliRun r = RunCli({ "scan", "--dictionary", notDict, notDict });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("dictionary 2"), std::string::npos);
    // --help succeeds.
    EXPECT_EQ(RunCli({ "--help" }).status, cli::kOk);
}

TEST_F(Cli, ComposePrintsTheRecords)
{
    // compose reads the record's text from the input, one line per record. The keyword fills the
    // first eleven columns, and later lines are indented to the same column.
    CliRun r = RunCli({ "compose", "METHOD" }, "(ACTIV)\n(GSPEC)\n");
    EXPECT_EQ(r.status, cli::kOk);
    EXPECT_EQ(r.out, "METHOD     (ACTIV)\n           (GSPEC)\n");
    // --author turns names written with "and" into the parenthesized, comma-separated form, with
    // each name capitalized.
    r = RunCli({ "compose", "--author", "AUTHOR" }, "a.b. smith and c. jones\n");
    EXPECT_EQ(r.out, "AUTHOR     (A.B.Smith,C.Jones)\n");
    // --author-spaces puts a space after each comma, and input without a final newline is still
    // read.
    r = RunCli({ "compose", "--author", "--author-spaces", "AUTHOR" }, "a.smith,b.brown");
    EXPECT_EQ(r.out, "AUTHOR     (A.Smith, B.Brown)\n");
    // With --pointer the text starts one column earlier, where the pointer stands, and the CR LF
    // ends of the input are dropped.
    r = RunCli({ "compose", "--pointer", "REACTION" }, "1(A)\r\n2(B)\r\n");
    EXPECT_EQ(r.out, "REACTION  1(A)\n          2(B)\n");
    // One author a line; a word longer than a record goes on in the next one.
    r = RunCli({ "compose", "--author", "AUTHOR" }, "a.b.smith\nc.d.jones\n");
    EXPECT_EQ(r.out, "AUTHOR     (A.B.Smith,C.D.Jones)\n");
    // The 60-letter word does not fit after "See ", so it starts the next record. There 55 of its
    // letters fill the line and the remaining 5 go on, followed by " here".
    r = RunCli({ "compose", "COMMENT" }, "See " + std::string(60, 'u') + " here\n");
    EXPECT_EQ(r.out, "COMMENT    See \n           " + std::string(55, 'u') + "\n           uuuuu here\n");
    // compose without a keyword is a usage error.
    EXPECT_EQ(RunCli({ "compose" }).status, cli::kBadInput);
}

TEST_F(Cli, DictionaryCommands)
{
    // A dictionary file holding one dictionary with two codes, from which a database is built.
    const std::string trans = Write("t.9999", "TRANS             9999     202601\n"
                                              "DICTION             21     202601 Methods\n"
                                              "ACTIV      (Activation)\n"
                                              "TOF        (Time-of-flight)\n"
                                              "ENDDICTION           2          0\n"
                                              "ENDTRANS             1          0\n");
    const std::string db = (dir / "d4acc1.db").string();
    // The database is written where -o names it.
    CliRun r = RunCli({ "dict", "build", trans, "-o", db });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("2 codes in 1 dictionaries"), std::string::npos) << r.out;

    // The first subentry has one reaction, and the second has a ratio of two reactions, the first
    // of which repeats the reaction of subentry 002.
    const std::string entry = Write("e.x4", "SUBENT        12345002\nBIB\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\n"
                                            "ENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nSUBENT        12345003\nBIB\n"
                                            "REACTION   ((26-FE-56(N,G)26-FE-57,,SIG)/\n           (79-AU-197(N,G)79-AU-198,,SIG))\n"
                                            "ENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\n");
    // Of the three reactions read, the two different ones are added, and the repeated one is found
    // already present.
    r = RunCli({ "dict", "reacstr", entry, "--db", db });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    EXPECT_NE(r.out.find("2 reactions added, 1 already present"), std::string::npos) << r.out;
    // Run again on the same database, all three reactions are already present.
    r = RunCli({ "dict", "reacstr", entry, "--db", db });
    EXPECT_NE(r.out.find("0 reactions added, 3 already present"), std::string::npos) << r.out;

    const std::string bad = Write("bad.9999", "DICTION             21     202601\nACTIV      (Activation)\n");
    r = RunCli({ "dict", "build", bad, "-o", db });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    // build without -o, import-mdb from a missing file, and reacstr against a missing database all
    // give kBadInput.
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
    // GEOMETRY counts as a keyword only when the dictionary file is given, which is what the two
    // scans below compare.
    const std::string q = Write("geo.exf", "SUBENT        12345002\nBIB\nGEOMETRY   (X)\nENDBIB\nNOCOMMON\nNODATA\n"
                                           "ENDSUBENT\nENDENTRY\n");
    EXPECT_NE(RunCli({ "scan", q }).out.find("keywords 0"), std::string::npos);
    EXPECT_NE(RunCli({ "scan", "--dictionary", testutil::TransFile(), q }).out.find("keywords 1"), std::string::npos);
}

} // namespace

namespace {

// A file no command may read as text or write over: a device, a folder, a pipe.
struct RefusedCase {
    // Also names the test instance, through the naming lambda passed to the instantiation.
    const char* name;
    std::vector<std::string> args; // "DIR" stands for the test's folder
    const char* message;           // part of what the command says
};

// Each parameter runs the full fixture, so every case gets a fresh folder with its own named pipe.
class RefusedPaths : public Cli, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPaths, SayWhichFileAndExitWithTwo)
{
    // The pipe is named like a database, so that commands writing a database to it can be tried.
    const std::string fifo = (dir / "pipe.db").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Write("t.9999", "TRANS             9999     202601\nDICTION             21     202601\nTOF        (Time-of-flight)\n"
                    "ENDDICTION           1          0\nENDTRANS             1          0\n");
    Write("e.x4", kGood);
    std::vector<std::string> args = GetParam().args;
    // rfind at position 0 tests whether the argument starts with "DIR"; "DIR/sub", for example,
    // becomes the test folder followed by "/sub".
    for (std::string& a : args)
        if (a.rfind("DIR", 0) == 0)
            a = dir.string() + a.substr(3);
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.status, cli::kBadInput) << r.out;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // The pipe is still a pipe afterwards: no command renamed a file over it.
    EXPECT_TRUE(fs::is_fifo(fifo)); // never replaced
}

// Devices and pipes are refused whether they are read as input or named as output, and so is a
// folder given to repair. Each case expects the path in its message.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPaths, ::testing::Values(
    RefusedCase { "ScanDevice", { "scan", "/dev/zero" }, "/dev/zero: it is not a regular file" },
    RefusedCase { "RepairDevice", { "repair", "/dev/zero" }, "/dev/zero: it is not a regular file" },
    RefusedCase { "RepairFolder", { "repair", "DIR/sub" }, "sub: it is a folder" },
    RefusedCase { "BuildFromDevice", { "dict", "build", "/dev/zero", "-o", "DIR/d.db" }, "/dev/zero: it is not a regular file" },
    RefusedCase { "BuildIntoPipe", { "dict", "build", "DIR/t.9999", "-o", "DIR/pipe.db" }, "pipe.db: it is not a regular file" },
    RefusedCase { "ImportDevice", { "dict", "import-mdb", "/dev/zero", "-o", "DIR/d.db" }, "/dev/zero: it is not a regular file" },
    RefusedCase { "ImportIntoPipe", { "dict", "import-mdb", "DIR/t.9999", "-o", "DIR/pipe.db" }, "pipe.db: it is not a regular file" },
    RefusedCase { "ReactionsFromDevice", { "dict", "reacstr", "/dev/zero", "--db", "DIR/none.db" }, "/dev/zero: it is not a regular file" },
    RefusedCase { "ReactionsIntoPipe", { "dict", "reacstr", "DIR/e.x4", "--db", "DIR/pipe.db" }, "pipe.db: it is not a regular file" },
    RefusedCase { "DictionaryDevice", { "scan", "--dictionary", "/dev/zero", "DIR/e.x4" }, "/dev/zero: it is not a regular file" }),
    [](const auto& p) { return std::string(p.param.name); });

// A file holding a NUL byte is refused by scan and by repair and left exactly as it was, whether
// it is named directly or found in a folder.
TEST_F(Cli, FilesHoldingANulByteAreRefusedAndLeftAsTheyAre)
{
    // A binary file renamed .x4: its NUL byte stands on line 2.
    const std::string binary = std::string(kDamaged).substr(0, 60) + '\0' + "\x89PNG";
    const std::string path = Write("picture.x4", binary);
    for (const char* command : { "scan", "repair" }) {
        SCOPED_TRACE(command);
        const CliRun r = RunCli({ command, path });
        EXPECT_EQ(r.status, cli::kBadInput);
        EXPECT_NE(r.err.find(path + " is not a text file: line 2 holds a NUL byte"), std::string::npos) << r.err;
        // Repair must not have begun its work: no insertions are reported.
        EXPECT_EQ(r.out.find("inserted"), std::string::npos) << r.out;
        EXPECT_EQ(testutil::ReadText(path), binary);
    }
    // In a folder too, beside a good file that is still scanned.
    Write("good.exf", kGood);
    // The folder also holds picture.x4 from above. The good file is scanned, while the binary one
    // makes the status kBadInput.
    const CliRun r = RunCli({ "scan", dir.string() });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.out.find("good.exf"), std::string::npos);
    EXPECT_NE(r.err.find("picture.x4 is not a text file"), std::string::npos) << r.err;
}

TEST_F(Cli, AFolderThatCannotBeReadIsNamed)
{
    Write("a.exf", kGood);
    fs::create_directories(dir / "sub" / "locked");
    Write("sub/locked/b.exf", kGood);
    // With no permissions, an ordinary user cannot list the folder.
    fs::permissions(dir / "sub" / "locked", fs::perms::none);
    const CliRun r = RunCliUnprivileged({ "scan", dir.string() });
    // Permissions are restored before anything is checked, so TearDown can still remove the folder
    // even if an expectation fails.
    fs::permissions(dir / "sub" / "locked", fs::perms::owner_all);
    // Status 99 comes from the child when it could not give up root rights, and as root the folder
    // would be readable anyway.
    if (r.status == 99)
        GTEST_SKIP() << "cannot run as an ordinary user here: the folder's permissions would not apply";
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find("Cannot read the folder " + (dir / "sub" / "locked").string() + ": Permission denied"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("a.exf"), std::string::npos) << r.out; // the rest is scanned
    // The file inside the locked folder is neither read nor listed.
    EXPECT_EQ(r.out.find("b.exf"), std::string::npos);
}

TEST_F(Cli, RepairThroughALinkRepairsTheLinkedFileAndKeepsTheLink)
{
    const std::string target = Write("sub/entry.x4", kDamaged);
    const fs::path link = dir / "link.x4";
    // The link's target is relative to the folder that holds the link.
    fs::create_symlink(fs::path("sub") / "entry.x4", link);
    const CliRun r = RunCli({ "repair", link.string() });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    // The link itself must survive as a link with the same target, while the file it points to is
    // the one repaired.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("sub") / "entry.x4");
    const std::string repaired = testutil::ReadText(target);
    EXPECT_NE(repaired.find("ENDBIB\n"), std::string::npos) << repaired;
    EXPECT_NE(repaired.find("ENDSUBENT\n"), std::string::npos);
    EXPECT_EQ(RunCli({ "scan", target }).status, cli::kOk);
}

// A file name holding multibyte UTF-8 and a double quote must appear in the JSON unchanged apart
// from the escaped quote. The one byte put into the entry's text is converted as the entry's text
// is.
TEST_F(Cli, JsonKeepsFileNamesAsTheSystemGivesThem)
{
    // UTF-8 names (é, Ж) pass as they are; EXFOR text is Windows-1251 and is converted.
    const std::string name = "\xC3\xA9t\xD0\x96\"q.exf";
    // Replaces the seven characters of "A title" with one byte followed by " title".
    Write(name, std::string(kGood).replace(std::string(kGood).find("A title"), 7, "\xC6 title"));
    const CliRun r = RunCli({ "scan", "--json", (dir / name).string() });
    EXPECT_EQ(r.status, cli::kOk) << r.err;
    // The quote in the name is escaped as \" inside the JSON string.
    EXPECT_NE(r.out.find("/\xC3\xA9t\xD0\x96\\\"q.exf\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\xC3\x83"), std::string::npos) << r.out; // not converted a second time
}

// Every command checks that what it wrote reached its output.
class WriteErrors : public Cli, public ::testing::WithParamInterface<std::vector<std::string>> {};

// Runs each command with /dev/full as its output, where every write fails with "No space left on
// device". The command must report that on its error stream and exit with kBadInput.
TEST_P(WriteErrors, ExitWithTwo)
{
    const std::string entry = Write("e.exf", kGood);
    std::vector<std::string> args = GetParam();
    for (std::string& a : args)
        if (a == "FILE")
            a = entry;
    // compose reads the record text from this input; the other commands do not use it.
    std::FILE* in = std::tmpfile();
    std::fputs("(ACTIV)\n", in);
    std::rewind(in);
    // Without /dev/full the test cannot run, so it stops there.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    const int status = cli::RunCli(args, in, full, err);
    std::fclose(in);
    std::fclose(full);
    const std::string message = ReadAll(err);
    EXPECT_EQ(status, cli::kBadInput);
    EXPECT_NE(message.find("Cannot write the standard output: No space left on device"), std::string::npos) << message;
}

// scan in both formats, repair, compose and --help are each tried.
INSTANTIATE_TEST_SUITE_P(Commands, WriteErrors, ::testing::Values(std::vector<std::string> { "scan", "FILE" },
    std::vector<std::string> { "scan", "--json", "FILE" }, std::vector<std::string> { "repair", "FILE" },
    std::vector<std::string> { "compose", "METHOD" }, std::vector<std::string> { "--help" }));

// -o naming the file being read, however it is spelt, would destroy it.
TEST_F(Cli, OutputNamingTheInputIsRefused)
{
    // Every case names as -o the very file being read, spelt another way each time: the same path,
    // a path through sub/.., a symbolic link used as the input, or a hard link.
    const std::string trans = Write("t.9999", "TRANS             9999     202601\nDICTION             21     202601\n"
                                              "TOF        (Time-of-flight)\nENDDICTION           1          0\n"
                                              "ENDTRANS             1          0\n");
    // The .mdb file is not a real database; the refusal must come before any attempt to read it.
    const std::string mdb = Write("s.mdb", "not read: refused before");
    fs::create_symlink("t.9999", dir / "link.9999");
    fs::create_hard_link(dir / "s.mdb", dir / "hard.mdb");
    const std::vector<std::vector<std::string>> cases = {
        { "dict", "build", trans, "-o", trans },
        { "dict", "build", trans, "-o", (dir / "sub" / ".." / "t.9999").string() },
        { "dict", "build", (dir / "link.9999").string(), "-o", trans },
        { "dict", "import-mdb", mdb, "-o", mdb },
        { "dict", "import-mdb", mdb, "-o", (dir / "hard.mdb").string() },
    };
    for (const auto& args : cases) {
        // The trace names each case by its input and output.
        SCOPED_TRACE(args[2] + " -o " + args[4]);
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.status, cli::kBadInput);
        // The refusal names the output as it was spelt on the command line.
        EXPECT_NE(r.err.find("Cannot write " + args[4] + ": it is the"), std::string::npos) << r.err;
    }
    // Neither input was overwritten.
    EXPECT_EQ(testutil::ReadText(mdb), "not read: refused before");
    EXPECT_EQ(testutil::ReadText(trans).rfind("TRANS", 0), 0u);
    // Five entries: sub, t.9999, s.mdb, link.9999 and hard.mdb. No temporary file staged for the
    // output is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 5); // sub, t.9999, s.mdb and their links: nothing staged
}

// Messages name the file they are about: the input for the input, the output
// for the output, and say what is wrong with it.
TEST_F(Cli, DictionaryMessagesNameTheFileAtFault)
{
    const std::string trans = Write("t.9999", "TRANS             9999     202601\nDICTION             21     202601\n"
                                              "TOF        (Time-of-flight)\nENDDICTION           1          0\n"
                                              "ENDTRANS             1          0\n");
    // The output's folder does not exist, so only the output can be at fault, and the input must
    // not be named.
    const std::string missing = (dir / "none" / "d.db").string();
    CliRun r = RunCli({ "dict", "build", trans, "-o", missing });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_EQ(r.err.rfind("Cannot write " + missing + ": ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find(trans), std::string::npos) << r.err;

    // The first 120 bytes of the dictionary stop partway through it. The error must name the cut
    // file and a line, and no database may be created.
    const std::string cut = Write("cut.9999", testutil::ReadText(trans).substr(0, 120));
    r = RunCli({ "dict", "build", cut, "-o", (dir / "d.db").string() });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_EQ(r.err.rfind(cut + ": line ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir / "d.db"));

    const std::string entry = Write("e.x4", kGood);
    // 5000 bytes of 'x' are no database at all. The message gives the file and the SQLite
    // library's reason.
    const std::string garbage = Write("garbage.db", std::string(5000, 'x'));
    r = RunCli({ "dict", "reacstr", entry, "--db", garbage });
    EXPECT_EQ(r.status, cli::kBadInput);
    EXPECT_NE(r.err.find(garbage + " is damaged or not an SQLite database: file is not a database"), std::string::npos) << r.err;
    // A real database is built first, and then only its first half is kept as a damaged copy.
    ASSERT_EQ(RunCli({ "dict", "build", trans, "-o", (dir / "d.db").string() }).status, cli::kOk);
    const std::string full = testutil::ReadText((dir / "d.db").string());
    const std::string truncated = Write("truncated.db", full.substr(0, full.size() / 2));
    r = RunCli({ "dict", "reacstr", entry, "--db", truncated });
    EXPECT_NE(r.err.find(truncated + " is damaged or not an SQLite database"), std::string::npos) << r.err;
}

// The same in a child process given `seconds` to finish: a command that waits
// for ever (on a named pipe, say) is killed and reads as status -1.
CliRun RunCliWithin(const std::vector<std::string>& args, unsigned seconds)
{
    // As in RunCliUnprivileged, the child shares these temporary files with the parent.
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        const int status = cli::RunCli(args, in, out, err);
        std::fflush(out);
        std::fflush(err);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::fclose(in);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// A named pipe given as an EXFOR file (or as the dictionary) is refused at
// once by every command that reads files, beside the files it can read.
TEST_F(Cli, NamedPipesAreRefusedWithoutWaiting)
{
    // Opening a named pipe for reading waits until something opens it for writing. Each command
    // must therefore refuse it before opening it, or the run would hang until the alarm.
    const std::string fifo = (dir / "pipe.x4").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string good = Write("good.x4", kGood);
    // Each command that reads files is tried, with the pipe before, after or beside a good file,
    // and once given as --db to check.
    const std::vector<std::vector<std::string>> cases = {
        { "scan", fifo, good }, { "scan", "--json", fifo, good }, { "repair", fifo }, { "tree", fifo },
        { "entry", fifo, "--number", "12345" }, { "check", fifo, good }, { "check", "--json", good, fifo },
        { "tables", fifo, good }, { "tables", "--json", fifo }, { "reactions", fifo, good }, { "refs", fifo, good },
        { "check", good, "--db", fifo },
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        // Twenty seconds per case: a command that waits on the pipe shows up as status -1 instead
        // of hanging the whole test run.
        const CliRun r = RunCliWithin(args, 20);
        EXPECT_EQ(r.status, cli::kBadInput) << r.err;
        EXPECT_NE(r.err.find(fifo + ": it is not a regular file"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// What --json writes is one JSON text in UTF-8 whatever is refused: a
// minimal validator of the grammar and of the encoding.
class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}
    // True only when the whole text, apart from whitespace around it, is one JSON value.
    bool valid()
    {
        ws();
        if (!value())
            return false;
        ws();
        return i_ == s_.size();
    }

private:
    void ws()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips whitespace first, so callers need not call ws before a separator or a closing bracket.
    bool eat(char c)
    {
        ws();
        if (i_ < s_.size() && s_[i_] == c)
            return ++i_, true;
        return false;
    }
    // Matches a fixed word at the current position, with no whitespace skipped; value skips it
    // before calling.
    bool word(std::string_view w)
    {
        if (s_.substr(i_, w.size()) != w)
            return false;
        i_ += w.size();
        return true;
    }
    // Parses one value and leaves the position just past it. An object or array that closes right
    // away is accepted as empty.
    bool value()
    {
        ws();
        if (i_ >= s_.size())
            return false;
        const char c = s_[i_];
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            if (eat(close))
                return true;
            // Each object member needs a quoted key and a colon before its value. Array elements
            // are values alone, and the loop goes on after each comma.
            do {
                if (c == '{' && !(eat('"') && string() && eat(':')))
                    return false;
                if (!value())
                    return false;
            } while (eat(','));
            return eat(close);
        }
        if (c == '"')
            return ++i_, string();
        if (c == 't')
            return word("true");
        if (c == 'f')
            return word("false");
        if (c == 'n')
            return word("null");
        // Any non-empty run of sign, digit, point or exponent characters is taken as a number;
        // this checks the shape of the text, not the exact number grammar.
        const std::size_t from = i_;
        while (i_ < s_.size() && std::strchr("+-.0123456789eE", s_[i_]))
            ++i_;
        return i_ > from;
    }
    // After the opening quote.
    bool string()
    {
        // Reaching the end before a closing quote makes the string invalid.
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"')
                return ++i_, true;
            // Control characters must be escaped inside a JSON string.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                // After a backslash only the escape letters JSON allows may follow, and the letter
                // is consumed along with the backslash.
                if (++i_ >= s_.size() || !std::strchr("\"\\/bfnrtu", s_[i_]))
                    return false;
                ++i_;
                continue;
            }
            // The lead byte gives the length of the UTF-8 sequence: below 0x80 it is one byte,
            // 0xC2 to 0xDF two, 0xE0 to 0xEF three, 0xF0 to 0xF4 four. Any other lead byte gives
            // 0, which is invalid.
            std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
            if (n == 0 || i_ + n > s_.size())
                return false;
            // Every following byte must have 10 as its top two bits. For example, in the name
            // c\xE9\xFF, 0xE9 asks for three bytes, and 0xFF AND 0xC0 is 0xC0, not 0x80, so the
            // string is refused.
            for (std::size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s_[i_ + k]) & 0xC0) != 0x80)
                    return false;
            i_ += n;
        }
        return false;
    }
    std::string_view s_;
    std::size_t i_ = 0;
};

// Whatever mix of good, binary and non-UTF-8-named files a --json command gets, its output must
// stay valid JSON and leave out the refused binary file.
TEST_F(Cli, JsonStaysJsonWhateverIsRefused)
{
    const std::string good = Write("a.x4", kGood);
    const std::string binary = Write("b.x4", std::string("ENTRY\n") + '\0');
    // Bytes 0xE9 and 0xFF make the name no UTF-8, so it must be replaced in the JSON rather than
    // copied through.
    const std::string latin = Write("c\xE9\xFF.x4", kGood); // a name in Latin-1: no UTF-8
    const std::vector<std::vector<std::string>> cases = {
        { "scan", "--json", binary, good }, { "scan", "--json", good, binary, latin }, { "scan", "--json", binary },
        { "check", "--json", binary, good, latin }, { "tables", "--json", binary }, { "tables", "--json", binary, good },
        { "tables", "--json", latin },
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliRun r = RunCli(args);
        EXPECT_TRUE(JsonReader(r.out).valid()) << r.out;
        // Only tables --json given the Latin-1-named file alone, the single three-argument case
        // ending in that name, expects kOk. Every other case holds the binary file and expects
        // kBadInput.
        EXPECT_EQ(r.status, args.back() == latin && args.size() == 3 ? cli::kOk : cli::kBadInput) << r.err;
        if (r.status == cli::kBadInput) {
            EXPECT_NE(r.err.find(binary + " is not a text file"), std::string::npos) << r.err;
            EXPECT_EQ(r.out.find("b.x4"), std::string::npos) << r.out;
        }
    }
    // The bytes that are no UTF-8 are written as U+FFFD; the rest of the name stays.
    const CliRun r = RunCli({ "scan", "--json", latin });
    // Each of the two bytes that are not UTF-8 becomes an escaped U+FFFD, and the rest of the path
    // is kept.
    EXPECT_NE(r.out.find("/c\\ufffd\\ufffd.x4\""), std::string::npos) << r.out;
    // With its only file refused, tables --json writes the JSON value null.
    EXPECT_EQ(RunCli({ "tables", "--json", binary }).out, "null\n");
}

// A REACTION whose parentheses never close is an error for reactions as for
// check, also when only mismatches are listed.
TEST_F(Cli, ReactionsSayWhenAReactionDoesNotClose)
{
    std::string text = kGood;
    // The 19 characters of the TITLE line, its newline included, become a REACTION whose
    // parentheses never close, with a continuation record after it.
    text.replace(text.find("TITLE      A title\n"), 19, "REACTION   (1-H-1(N,G)1-H-2,,SIG\n           continued\n");
    const std::string path = Write("open.x4", text);
    for (const bool mismatches : { false, true }) {
        std::vector<std::string> args = { "reactions", path };
        if (mismatches)
            args.push_back("--mismatches");
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.status, cli::kProblems) << r.out;
        EXPECT_NE(r.out.find(path + ":4: (1-H-1(N,G)1-H-2,,SIGcontinued\n  error: the parentheses do not close"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("not closed: 1"), std::string::npos) << r.out;
        // check reports the same file as having problems.
        EXPECT_EQ(RunCli({ "check", path }).status, cli::kProblems);
    }
    // A file with no open reaction passes.
    EXPECT_EQ(RunCli({ "reactions", Write("closed.x4", kGood) }).status, cli::kOk);
}

// A file cut inside the last row of its table, repaired, is not passed by
// check: the closing records the repair put back lack the counts every other
// record has.
TEST_F(Cli, CheckDoesNotPassARepairedTableCutShort)
{
    // A complete entry with a two-row table, which check passes as it is.
    const std::string text = "ENTRY            12345   20120309\n"
                             "SUBENT        12345001   20120309\n"
                             "BIB                  1          1\n"
                             "REACTION   (1-H-1(N,G)1-H-2,,SIG)\n"
                             "ENDBIB               1\n"
                             "NOCOMMON             0          0\n"
                             "DATA                 3          2\n"
                             "EN         DATA       ERR\n"
                             "MEV        MB         MB\n"
                             "        1.0        2.0        0.1\n"
                             "        2.0        3.0        0.2\n"
                             "ENDDATA              4\n"
                             "ENDSUBENT           10\n"
                             "ENDENTRY             1\n";
    const std::string whole = Write("whole.x4", text);
    // On failure the check is run a second time, to show its output in the message.
    ASSERT_EQ(RunCli({ "check", whole }).status, cli::kOk) << RunCli({ "check", whole }).out;
    // Cuts the text just before the last row's third value, so the file ends partway through that
    // row, with no newline and no closing records.
    const std::string cut = Write("cut.x4", text.substr(0, text.find("        0.2")));
    EXPECT_EQ(RunCli({ "check", cut }).status, cli::kProblems);
    // Repair succeeds and puts back ENDDATA, ENDSUBENT and ENDENTRY without counts.
    ASSERT_EQ(RunCli({ "repair", cut }).status, cli::kOk);
    const CliRun r = RunCli({ "check", cut });
    EXPECT_EQ(r.status, cli::kProblems) << r.out;
    EXPECT_NE(r.out.find(cut + ":12: error: [count-blank] ENDDATA N1 is not filled in"), std::string::npos) << r.out;
}

} // namespace
