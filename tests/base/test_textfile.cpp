/*
 * Tests text reading and writing: splitting on every kind of line end, CR LF joining, out-of-range
 * lines of a MemoryDocument, atomic writes and their failures, FileReader, the refusal of devices
 * and NUL bytes, writes through a symlink, StagedFile clean-up, and the code page round trip. The
 * AtomicWrite fixture gives each test a fresh folder named by the process id and removes it
 * afterwards, so counts of entries in it are exact.
 */
#include "exfor/base/codepage.h"
#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, LineEndsLoadAlike)
{
    // Each case checks both the split views and the line count of BufferLines, so the two readers
    // must agree.
    const auto views = SplitLines(GetParam().text);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), GetParam().lines);
    EXPECT_EQ(BufferLines(GetParam().text).lineCount(), static_cast<int>(GetParam().lines.size()));
}

// The case with a NUL byte builds its strings with explicit lengths so the byte is kept.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest, ::testing::Values(
    SplitCase { "a\nb\n", { "a", "b" } },
    SplitCase { "a\r\nb\r\n", { "a", "b" } },
    SplitCase { "a\r\nb\nc", { "a", "b", "c" } }, // mixed, no final line end
    SplitCase { "a\rb\r", { "a", "b" } },
    SplitCase { "\n\n", { "", "" } },
    SplitCase { "", {} },
    SplitCase { std::string("x\0y\n", 4), { std::string("x\0y", 3) } },
    SplitCase { "a\tb\r\n", { "a\tb" } },
    SplitCase { "a\r\r\nb\r\r\n", { "a", "b" } }, // CR LF converted once more
    SplitCase { "a\r\rb", { "a", "", "b" } },       // lone CRs each end a line
    SplitCase { "a\r\r\r\nb", { "a", "b" } }));

TEST(TextFile, JoinWritesCrLfAfterEveryLine)
{
    // The last line gets its CR LF too, and no lines give an empty text.
    EXPECT_EQ(JoinLinesCrLf({ "a", "", "b" }), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), "");
}

TEST(TextFile, OutOfRangeLinesReadEmpty)
{
    MemoryDocument doc({ "one" });
    EXPECT_EQ(doc.line(0), "");
    EXPECT_EQ(doc.line(2), "");
    EXPECT_EQ(doc.line(-5), "");
    doc.deleteLine(9);
    doc.replaceLine(0, "x");
    EXPECT_EQ(doc.lineCount(), 1);
}

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test runs from sharing a folder, and remove_all first
        // clears any folder already there.
        dir = fs::temp_directory_path() / ("kestrel-write-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts the direct entries only, so a test can tell a leftover temporary file from none.
    std::size_t EntriesIn(const fs::path& d) { return static_cast<std::size_t>(std::distance(fs::directory_iterator(d), {})); }
    fs::path dir;
};

TEST_F(AtomicWrite, ReplacesContentAndKeepsPermissions)
{
    const std::string path = (dir / "e.exf").string();
    ASSERT_TRUE(WriteFileAtomic(path, "old").ok);
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomic(path, "new\r\n").ok);
    std::string back;
    ASSERT_TRUE(ReadFileBytes(path, back).ok);
    EXPECT_EQ(back, "new\r\n");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(EntriesIn(dir), 1u); // no temporary file left behind
}

TEST_F(AtomicWrite, FailureLeavesTheTargetAndNoTemporaryFile)
{
    // A folder in the way cannot be replaced by a file, even by root.
    const fs::path target = dir / "taken";
    // The inner folder lets the test see afterwards that the directory was left untouched.
    fs::create_directories(target / "inside");
    const Status r = WriteFileAtomic(target.string(), "data");
    EXPECT_FALSE(r.ok);
    // The failure message names the target.
    EXPECT_NE(r.message.find("taken"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // Only the taken folder remains in dir, so no temporary file was left.
    EXPECT_EQ(EntriesIn(dir), 1u);

    const Status missing = WriteFileAtomic((dir / "no" / "such" / "f.exf").string(), "x");
    EXPECT_FALSE(missing.ok);
    std::string bytes;
    EXPECT_FALSE(ReadFileBytes((dir / "absent.exf").string(), bytes).ok);
    // Reading a directory fails just as reading a missing file does.
    EXPECT_FALSE(ReadFileBytes(dir.string(), bytes).ok);
}

TEST_F(AtomicWrite, FileReaderMapsFilesAndReadsEverythingElse)
{
    FileReader reader;
    const std::string big = (dir / "big.exf").string();
    const std::string text(200000, 'x');
    // A large file and an empty one must both read back exactly.
    ASSERT_TRUE(WriteFileAtomic(big, text).ok);
    ASSERT_TRUE(reader.read(big).ok);
    EXPECT_EQ(reader.bytes(), text);
    const std::string empty = (dir / "empty.exf").string();
    ASSERT_TRUE(WriteFileAtomic(empty, "").ok);
    ASSERT_TRUE(reader.read(empty).ok);
    EXPECT_TRUE(reader.bytes().empty());
    // Files the kernel reports with size 0 are read to their end all the same.
    ASSERT_TRUE(reader.read("/proc/self/status").ok);
    EXPECT_NE(reader.bytes().find("Name:"), std::string_view::npos);
    EXPECT_FALSE(reader.read((dir / "absent").string()).ok);
    // A failed read leaves the bytes empty, not holding the previous file's contents.
    EXPECT_TRUE(reader.bytes().empty());
}

TEST_F(AtomicWrite, OnlyRegularTextFilesAreRead)
{
    std::string bytes;
    // The device is refused and the output stays empty.
    const Status device = ReadFileBytes("/dev/zero", bytes);
    EXPECT_FALSE(device.ok);
    EXPECT_NE(device.message.find("not a regular file"), std::string::npos) << device.message;
    EXPECT_TRUE(bytes.empty());
    FileReader reader;
    EXPECT_FALSE(reader.read("/dev/zero").ok);

    // A NUL byte makes a file no text: the message names the file and the line.
    const std::string binary = (dir / "binary.x4").string();
    // The explicit length keeps the NUL, which sits on the third line.
    ASSERT_TRUE(WriteFileAtomic(binary, std::string("ENTRY\r\nSUBENT\r\nBI\0B\r\n", 21)).ok);
    // lines starts out non-empty so the test shows that a failed read clears it.
    std::vector<std::string> lines { "stale" };
    const Status r = ReadFileLines(binary, lines);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("binary.x4"), std::string::npos);
    EXPECT_NE(r.message.find("line 3"), std::string::npos) << r.message;
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(CheckText("t", "ENTRY\r\n").ok);
}

TEST_F(AtomicWrite, ALinkedFileIsReplacedNotTheLink)
{
    const fs::path real = dir / "real.x4";
    const fs::path link = dir / "link.x4";
    ASSERT_TRUE(WriteFileAtomic(real.string(), "old").ok);
    // The link's target is the file name alone, so it resolves inside dir.
    fs::create_symlink(real.filename(), link);
    ASSERT_TRUE(WriteFileAtomic(link.string(), "new").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(real.string(), back).ok);
    EXPECT_EQ(back, "new");
}

TEST_F(AtomicWrite, StagedFilesOfGoneProcessesAreRemoved)
{
    const fs::path target = dir / "d4acc1.db";
    // A temporary of a process that no longer runs, and one of a running process.
    const fs::path stale = dir / ".d4acc1.db.building-999999999";
    // The stale name uses a pid taken to be unused, and the parent's pid stands for a process that
    // runs while the test does.
    const fs::path live = dir / (".d4acc1.db.building-" + std::to_string(::getppid()));
    ASSERT_TRUE(WriteFileAtomic(stale.string(), "half").ok);
    ASSERT_TRUE(WriteFileAtomic(live.string(), "busy").ok);
    {
        // Constructing a StagedFile for the target removes the gone process's temporary of the
        // same tag but spares the live one.
        StagedFile staged(target.string(), "building");
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(live));
    }
    // Leaving the scope without a commit creates no target.
    EXPECT_FALSE(fs::exists(target)); // not committed
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    // Every byte from 1 to 255 must map to UTF-8 and back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // lossy starts true so the round trip must clear it.
    bool lossy = true;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &lossy), all);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(Cp1251ToUtf8("\xc0\xff"), "\xd0\x90\xd1\x8f"); // А я
    // A character outside the code page and a cut-off sequence each become "?", and lossy is set.
    EXPECT_EQ(Utf8ToCp1251("\xe4\xb8\xad", &lossy), "?");    // not in the code page
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Utf8ToCp1251("\xd0"), "?"); // truncated sequence
}

} // namespace
