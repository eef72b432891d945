// What a dictionary database is, what changed between two, the step-wise
// build and the update of the user's own copy.
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionaryupdate.h"

#include "cli/commands.h"
#include "dictionaries/newersample.h"
#include "support/testutil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace exfor;

namespace {

using testutil::ReadAll;

// Each test gets a folder named after the process id. It holds two databases: sample.db, built
// from the sample transmission, and newer.db, built from the newer one that the diff tests compare
// against.
class DictionaryUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kestrel-update-" + std::to_string(::getpid()));
        // The folder is emptied before it is created, so files left by an earlier run with the
        // same process id cannot change what Files() lists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sample = (dir / "sample.db").string();
        newer = (dir / "newer.db").string();
        // A fatal assertion in SetUp keeps the test body from running, so a failed build is
        // reported on its own instead of as a string of diff failures.
        ASSERT_TRUE(BuildDictionaryDatabase(testutil::ReadText(testutil::SampleTransmissionPath()), sample).status.ok);
        const DictionaryBuildReport built = BuildDictionaryDatabase(testutil::NewerSample(), newer);
        ASSERT_TRUE(built.status.ok) << built.status.message;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns only the file names, sorted, so a folder's contents can be compared with a fixed
    // list whatever order the directory yields.
    std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
    std::string sample, newer;
};

TEST_F(DictionaryUpdateTest, DiffNamesEveryKindOfChangeByDictionary)
{
    DictionaryDiff diff;
    // Forward, from sample to newer: the summary must equal the stored one for the newer sample.
    ASSERT_TRUE(DiffDictionaries(sample, newer, diff).ok);
    EXPECT_EQ(SummariseDiff(diff), testutil::NewerSampleSummary());
    // Two dictionaries differ. The reverse summary below shows them as 3 and 7, and index 1 is the
    // one newer lacks, counted with the 2 codes it held.
    ASSERT_EQ(diff.dictionaries.size(), 2u);
    EXPECT_TRUE(diff.dictionaries[1].removed);
    EXPECT_EQ(diff.dictionaries[1].codes, 2u);

    // The other way round everything turns: the dictionary comes back, the codes swap.
    ASSERT_TRUE(DiffDictionaries(newer, sample, diff).ok);
    EXPECT_EQ(SummariseDiff(diff),
        (std::vector<std::string> { "From transmission 0001 of 2026-07 to transmission 0000 of 2026-01:",
            "Dictionary 3 (Institutes): 1 code added, 1 code removed, 1 code changed status", "  added: 2UK HAR",
            "  removed: 2UK NPL", "  status: 3JPNJAE OBS to TRA", "Dictionary 7 (Conferences): added, 2 codes" }));

    // A database compared with itself still gives a header line, followed by a fixed sentence
    // instead of an empty change list.
    ASSERT_TRUE(DiffDictionaries(sample, sample, diff).ok);
    EXPECT_EQ(SummariseDiff(diff),
        (std::vector<std::string> { "From transmission 0000 of 2026-01 to transmission 0000 of 2026-01:",
            "no dictionary and no code changed." }));
}

TEST_F(DictionaryUpdateTest, SummaryListsAtMostTheGivenNumberOfCodes)
{
    // Every institute but the first goes: eleven removed, three listed.
    std::string fewer;
    // Thins dictionary 3 to its first entry. The header line passes through because it only sets
    // the flag, the first line after it passes because kept is 0, and every later line in the
    // section is skipped.
    bool inInstitutes = false;
    int kept = 0;
    const std::string sampleText = testutil::ReadText(testutil::SampleTransmissionPath());
    for (std::string_view l : SplitLines(sampleText)) {
        std::string line(l);
        if (line.rfind("DICTION              3 ", 0) == 0)
            inInstitutes = true;
        else if (inInstitutes && line.rfind("ENDDICTION", 0) == 0) {
            // The end record holds the entry count in the eleven characters from offset 11. It is
            // rewritten as a right-aligned 1 to match the single kept entry, so the build accepts
            // the section.
            line.replace(11, 11, "          1");
            inInstitutes = false;
        } else if (inInstitutes && kept++ > 0)
            continue;
        // The lines are rejoined with CRLF, the same line ending the other tests search for in
        // transmission text.
        fewer += line + "\r\n";
    }
    const std::string fewerDb = (dir / "fewer.db").string();
    const DictionaryBuildReport built = BuildDictionaryDatabase(fewer, fewerDb);
    ASSERT_TRUE(built.status.ok) << built.status.message;
    DictionaryDiff diff;
    ASSERT_TRUE(DiffDictionaries(sample, fewerDb, diff).ok);
    // With a limit of 3, the first three removed codes are named and the rest only counted: 11
    // removed minus 3 listed gives "and 8 more".
    EXPECT_EQ(SummariseDiff(diff, 3),
        (std::vector<std::string> { "From transmission 0000 of 2026-01 to transmission 0000 of 2026-01:",
            "Dictionary 3 (Institutes): 11 codes removed", "  removed: 1USALAS, 1USALRL, 1USAORL and 8 more" }));
}

TEST_F(DictionaryUpdateTest, InfoAndDescription)
{
    DictionaryInfo info;
    ASSERT_TRUE(ReadDictionaryInfo(newer, info).ok);
    EXPECT_EQ(info.transmission, "0001");
    EXPECT_EQ(info.date, "202607");
    struct Case {
        DictionaryInfo info;
        const char* text;
    };
    // As the cases show, a six-digit date prints as year-month and an eight-digit one as
    // year-month-day. Without a number, only the date part of a longer timestamp is kept, and
    // without a date only the number is shown.
    for (const Case& c : { Case { { "9127", "202212" }, "transmission 9127 of 2022-12" },
             Case { { "9127", "20221201" }, "transmission 9127 of 2022-12-01" },
             Case { { "", "2022-12-01 00:00:00" }, "dictionaries of 2022-12-01" }, Case { { "9127", "" }, "transmission 9127" } })
        EXPECT_EQ(DescribeDictionary(c.info), c.text);
    // Both a missing file and a file that is not a database must fail rather than fill info with
    // empty fields.
    EXPECT_FALSE(ReadDictionaryInfo((dir / "none.db").string(), info).ok);
    const std::string text = (dir / "text.db").string();
    ASSERT_TRUE(WriteFileAtomic(text, "not a database").ok);
    EXPECT_FALSE(ReadDictionaryInfo(text, info).ok);
}

TEST_F(DictionaryUpdateTest, TheUsersOwnDictionaryIsReadUnlessInstalledOneIsLater)
{
    const std::string missing = (dir / "none.db").string(), text = (dir / "text.db").string();
    ASSERT_TRUE(WriteFileAtomic(text, "not a database").ok);
    struct Case {
        std::string installed, user, expected;
    };
    // The user's copy is chosen only if it opens as a dictionary database and is not older than
    // the installed one. A missing, non-database or empty path falls back to the installed
    // database, and so does a user copy older than it.
    for (const Case& c : { Case { sample, newer, newer }, Case { sample, missing, sample }, Case { sample, text, sample },
             Case { sample, "", sample }, Case { newer, sample, newer } })
        EXPECT_EQ(DictionaryInUse(c.installed, c.user), c.expected) << c.installed << " / " << c.user;
}

TEST_F(DictionaryUpdateTest, StepwiseBuildIsTheOneShotBuildAndLeavesNothingWhenDropped)
{
    const std::string text = testutil::NewerSample();
    const std::string stepped = (dir / "stepped.db").string();
    {
        DictionaryBuilder builder(text, stepped);
        int steps = 0;
        // step returns true while work remains, so batches of 50 must take more than five rounds
        // on the newer sample before done() reaches total().
        while (builder.step(50))
            ++steps;
        EXPECT_GT(steps, 5);
        EXPECT_EQ(builder.done(), builder.total());
        const DictionaryBuildReport r = builder.finish();
        ASSERT_TRUE(r.status.ok) << r.status.message;
        EXPECT_EQ(r.transmission, "0001");
        // codes is keyed by dictionary number, and dictionary 3 holds 12 codes in the newer
        // sample.
        EXPECT_EQ(r.codes.at(3), 12);
    }
    DictionaryDiff diff;
    ASSERT_TRUE(DiffDictionaries(newer, stepped, diff).ok);
    // An empty diff against the one-shot build shows that building step by step gives the same
    // content.
    EXPECT_TRUE(diff.dictionaries.empty());

    const fs::path empty = dir / "dropped";
    fs::create_directories(empty);
    {
        // The builder is destroyed after one step without finish(), so it must delete its partial
        // file on its own.
        DictionaryBuilder builder(text, (empty / "d4acc1.db").string());
        EXPECT_TRUE(builder.step(100));
        EXPECT_EQ(Files(empty).size(), 1u); // the file being built
    }
    EXPECT_TRUE(Files(empty).empty());
}

TEST_F(DictionaryUpdateTest, UpdateSwitchesOnlyAWholeCheckedDatabase)
{
    const fs::path own = dir / "own";
    const std::string good = (dir / "trans.0001").string(), cut = (dir / "trans.cut").string();
    ASSERT_TRUE(WriteFileAtomic(good, testutil::NewerSample()).ok);
    const std::string full = testutil::NewerSample();
    // Cut after a whole dictionary, as a transfer that stopped between blocks.
    ASSERT_TRUE(WriteFileAtomic(cut, full.substr(0, full.find("\r\n", full.find("ENDDICTION", full.size() / 2)) + 2)).ok);
    {
        DictionaryUpdate update(sample, own.string());
        const Status refused = update.Prepare(cut);
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.message.find(cut + ": line "), std::string::npos) << refused.message;
        EXPECT_NE(refused.message.find("cut short"), std::string::npos) << refused.message;
    }
    // A refused Prepare leaves nothing in the user's folder.
    EXPECT_TRUE(Files(own).empty());
    {
        DictionaryUpdate update(sample, own.string());
        ASSERT_TRUE(update.Prepare(good).ok);
        update.Step(100);
    } // dropped half-way
    EXPECT_TRUE(Files(own).empty());
    {
        // The full order is Prepare, Step until it returns false, FinishBuild, Compare, Switch.
        // Until Switch, the built database waits under the final name with a .new suffix.
        DictionaryUpdate update(sample, own.string());
        ASSERT_TRUE(update.Prepare(good).ok);
        while (update.Step(100)) {
        }
        ASSERT_TRUE(update.FinishBuild().ok);
        DictionaryDiff diff;
        ASSERT_TRUE(update.Compare(diff).ok);
        EXPECT_EQ(SummariseDiff(diff), testutil::NewerSampleSummary());
        EXPECT_EQ(Files(own), std::vector<std::string> { "d4acc1.db.new" });
        ASSERT_TRUE(update.Switch().ok);
    }
    // Switch gave the .new file its final name, and no other file remains.
    EXPECT_EQ(Files(own), std::vector<std::string> { "d4acc1.db" });
    DictionaryInfo info;
    ASSERT_TRUE(ReadDictionaryInfo((own / "d4acc1.db").string(), info).ok);
    EXPECT_EQ(info.transmission, "0001");
}

TEST_F(DictionaryUpdateTest, CliDiffPrintsTheSummary)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // All three commands write to the same out and err files. out therefore holds the diff summary
    // followed by the info line, and the failing diff adds only to err with kBadInput.
    EXPECT_EQ(cli::RunCli({ "dict", "diff", sample, newer }, in, out, err), cli::kOk);
    EXPECT_EQ(cli::RunCli({ "dict", "info", newer }, in, out, err), cli::kOk);
    EXPECT_EQ(cli::RunCli({ "dict", "diff", sample, (dir / "none.db").string() }, in, out, err), cli::kBadInput);
    std::string expected;
    for (const std::string& line : testutil::NewerSampleSummary())
        expected += line + "\n";
    expected += newer + ": transmission 0001 of 2026-07\n";
    EXPECT_EQ(ReadAll(out), expected);
    EXPECT_NE(ReadAll(err).find("none.db: no such file"), std::string::npos);
    std::fclose(in);
}

} // namespace
