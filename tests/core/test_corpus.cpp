// Checks against the real EXFOR entries: every record carries counts written
// by the data centres' own tools, which the scanner must reproduce.
#include "exfor/base/textfile.h"
#include "exfor/core/datasummary.h"
#include "exfor/core/records.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/transcodes.h"

#include "support/testutil.h"

#include <map>
#include <random>
#include <set>

using namespace exfor;

namespace {

class Corpus : public ::testing::Test {
protected:
    // Reads the transmission dictionary file once for the whole suite and builds the keyword
    // lookup every test scans with. If the file cannot be read, lookup_ stays null.
    static void SetUpTestSuite()
    {
        std::string trans;
        if (ReadFileBytes(testutil::TransFile(), trans).ok)
            lookup_ = new KeywordLookup(TransmissionKeywordLookup(trans));
    }
    static void TearDownTestSuite()
    {
        delete lookup_;
        lookup_ = nullptr;
    }
    void SetUp() override
    {
        REQUIRE_SHARED(testutil::CorpusDir());
        REQUIRE_SHARED(testutil::TransFile());
        files_ = testutil::CorpusFiles();
        // The corpus is pinned to 385 files so the totals checked below keep their meaning.
        ASSERT_EQ(files_.size(), 385u);
    }
    static MemoryDocument Load(const std::string& path)
    {
        std::string bytes;
        // A failed read is recorded but a document is still returned, so one unreadable file does
        // not stop the loop over files.
        EXPECT_TRUE(ReadFileBytes(path, bytes).ok) << path;
        return MemoryDocument::FromText(bytes);
    }
    // A SUBENT record followed at once by another subentry or by the end of the
    // entry: a placeholder some library exports contain, with no body at all.
    static std::set<std::string> Placeholders(const LineSource& doc)
    {
        std::set<std::string> out;
        // Stops before the last line so i + 1 is always a line. The set key is the N1 field of the
        // SUBENT record, matching s.SubentN1.
        for (int i = 1; i < doc.lineCount(); ++i) {
            const std::string_view next = RecordKeywordOf(doc.line(i + 1));
            if (RecordKeywordOf(doc.line(i)) == "SUBENT" && (IsSubentOpener(next) || next == "ENDENTRY"))
                out.insert(std::string(Field(doc.line(i), 12, 23)));
        }
        return out;
    }
    static KeywordLookup* lookup_;
    std::vector<std::string> files_;
};

KeywordLookup* Corpus::lookup_ = nullptr;

// Each subentry's counts are checked against the numbers written in its records. ENDSUBENT holds
// the lines between SUBENT and ENDSUBENT, and BIB the keyword count, of which Keywords keeps at
// most kMaxKeywords. COMMON holds its field count and DATA its fields and rows, and the first data
// line plus rows times lines per row is the end line.
TEST_F(Corpus, ScannerReproducesTheRecordCounts)
{
    int subentries = 0, dataSections = 0, placeholders = 0;
    for (const std::string& path : files_) {
        const MemoryDocument doc = Load(path);
        const SubentList list = ScanStructure(doc, *lookup_);
        const std::set<std::string> empty = Placeholders(doc);
        placeholders += static_cast<int>(empty.size());
        DataSummary summary;
        ScanDataSummary(doc, summary);
        // Advances through the summary in step with the scan: one record for each NOSUBENT and
        // each DATA section, none for placeholders or other subentries.
        std::size_t summaryIndex = 0;
        for (const TSubent& s : list.Items) {
            SCOPED_TRACE(path + " subentry " + s.SubentN1);
            ++subentries;
            // The test finds the withdrawn subentries on its own; the scanner must agree.
            EXPECT_EQ(s.IsPlaceholder, empty.count(s.SubentN1) > 0);
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
            if (s.IsPlaceholder)
                continue;
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
            if (s.IsNoSubent) {
                // The summary keeps a record for every NOSUBENT too.
                ASSERT_LT(summaryIndex, summary.size());
                EXPECT_TRUE(summary[summaryIndex++].IsNoSubent);
                continue;
            }
            EXPECT_EQ(IntField(doc.line(s.EndSubentLine), 12, 23), s.EndSubentLine - s.SubentLine - 1);
            EXPECT_EQ(IntField(doc.line(s.BibLine), 12, 23), s.KeywordCount);
            EXPECT_EQ(std::min(s.KeywordCount, kMaxKeywords), static_cast<int>(s.Keywords.size()));
            if (s.HasCommon) {
                EXPECT_EQ(IntField(doc.line(s.CommonLine), 12, 23), s.CommonFields);
            }
            if (s.HasData) {
                ++dataSections;
                const std::string_view dataRecord = doc.line(s.DataLine);
                EXPECT_EQ(IntField(dataRecord, 12, 23), s.DataFields);
                EXPECT_EQ(IntField(dataRecord, 23, 34), s.DataRows);
                // For example, a first data line of 20 with 2 rows of 2 lines each gives an end
                // line of 24.
                EXPECT_EQ(s.FirstDataLine + s.DataRows * s.LinesPerRow, s.EndDataLine);
                // The independent summary pass agrees.
                ASSERT_LT(summaryIndex, summary.size());
                const TSubInfRec& r = summary[summaryIndex++];
                EXPECT_EQ(r.DataLine, s.DataLine);
                EXPECT_EQ(r.DataRows, s.DataRows);
                EXPECT_EQ(r.Headings, s.Headings);
                EXPECT_EQ(r.Units, s.Units);
                EXPECT_EQ(r.Reaction, s.Reaction);
            }
        }
    }
    EXPECT_GT(subentries, 2900);
    EXPECT_GT(dataSections, 2000);
    EXPECT_EQ(placeholders, 2); // 30564.x4 and F0659.x4
    std::printf("%d subentries, %d DATA sections, %d empty SUBENT placeholders\n", subentries, dataSections, placeholders);
}

// Whole entries, withdrawn subentries among them, need no repair.
TEST_F(Corpus, RepairChangesNothingInWholeEntries)
{
    for (const std::string& path : files_) {
        MemoryDocument doc = Load(path);
        const std::vector<std::string> before = doc.lines();
        const RepairReport r = RepairStructure(doc, *lookup_);
        EXPECT_FALSE(r.changed()) << path;
        EXPECT_EQ(doc.lines(), before) << path;
    }
}

TEST_F(Corpus, RepairMendsDamagedCopies)
{
    // A fixed seed drops the same closing records on every run.
    std::mt19937 rng(20261212);
    int removed = 0;
    for (const std::string& path : files_) {
        const MemoryDocument original = Load(path);
        const SubentList truth = ScanStructure(original, *lookup_);
        const std::set<std::string> empty = Placeholders(original);
        // The DATA row counts of the intact copy are what the repaired copy must reproduce.
        std::map<std::string, int> rows;
        for (const TSubent& s : truth.Items)
            if (s.HasData)
                rows[s.SubentN1] = s.DataRows;

        std::vector<std::string> damaged;
        // Each ENDSUBENT, ENDBIB, ENDDATA or ENDENTRY is removed with probability 0.3; all other
        // records are kept.
        std::bernoulli_distribution drop(0.3);
        for (const std::string& l : original.lines()) {
            const std::string_view key = RecordKeywordOf(l);
            const bool closing = key == "ENDSUBENT" || key == "ENDBIB" || key == "ENDDATA" || key == "ENDENTRY";
            if (closing && drop(rng)) {
                ++removed;
                continue;
            }
            damaged.push_back(l);
        }
        // Spare blank lines after the last ENDENTRY go; before it they could be rows.
        if (!damaged.empty() && RecordKeywordOf(damaged.back()) == "ENDENTRY")
            damaged.resize(damaged.size() + std::uniform_int_distribution<std::size_t>(0, 3)(rng), "   ");

        MemoryDocument doc(damaged);
        RepairStructure(doc, *lookup_);
        // After repair, the scan must find the same number of subentries. Each non-placeholder
        // must pass CheckSubentry and keep DATA and its row count exactly where the intact copy
        // had them.
        const SubentList list = ScanStructure(doc, *lookup_);
        ASSERT_EQ(list.size(), truth.size()) << path;
        for (const TSubent& s : list.Items) {
            SCOPED_TRACE(path + " subentry " + s.SubentN1);
            if (empty.count(s.SubentN1))
                continue;
            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
            EXPECT_EQ(s.HasData, rows.count(s.SubentN1) > 0);
            if (s.HasData) {
                EXPECT_EQ(s.DataRows, rows[s.SubentN1]);
            }
        }
        // Repair must be idempotent: a repaired document needs no second pass.
        EXPECT_FALSE(RepairStructure(doc, *lookup_).changed()) << path << ": a second repair still changed it";
    }
    // More than 1000 removals show the damage really exercised the repair.
    EXPECT_GT(removed, 1000);
}

} // namespace
