// Repair over damaged copies of the real entries: closing records removed,
// blank lines inserted, records duplicated or moved, files cut short, entries
// joined. Whatever the damage, repair loses no line, reorders none, and
// leaves nothing more to repair.
#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

#include <cstdlib>
#include <random>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Each corpus file is split into lines once; Damage also appends whole entries taken from this
// list.
std::vector<Lines> LoadCorpus()
{
    std::vector<Lines> out;
    for (const std::string& path : testutil::CorpusFiles())
        out.push_back(MemoryDocument::FromText(testutil::ReadText(path)).lines());
    return out;
}

// Records that end a section or stand for an absent one; the first kind of damage drops only
// these.
bool IsClosing(std::string_view key)
{
    return key == "ENDSUBENT" || key == "ENDBIB" || key == "ENDCOMMON" || key == "ENDDATA" || key == "ENDENTRY"
        || key == "NOCOMMON" || key == "NODATA";
}

// One to four kinds of damage, chosen and placed by rng.
Lines Damage(Lines lines, const std::vector<Lines>& corpus, std::mt19937& rng)
{
    // Draws uniformly from 0 to n-1, and gives 0 when n is 0, so callers check for empty ranges
    // themselves. With n = lines.size() + 1 and three lines it gives 0 to 3, where 3 inserts after
    // the last line.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng); };
    // Recomputed at each use because earlier rounds move and add lines.
    auto recordLines = [&] {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!RecordKeywordOf(lines[i]).empty())
                at.push_back(i);
        return at;
    };
    // One to four rounds, each of a kind drawn from six.
    const int rounds = 1 + static_cast<int>(pick(4));
    // Stops once an earlier round has removed every line.
    for (int r = 0; r < rounds && !lines.empty(); ++r) {
        switch (pick(6)) {
        case 0: { // closing records removed
            // Each closing record is dropped on its own with chance 0.4; the kept lines stay in
            // order.
            std::bernoulli_distribution drop(0.4);
            Lines kept;
            for (std::string& l : lines)
                if (!IsClosing(RecordKeywordOf(l)) || !drop(rng))
                    kept.push_back(std::move(l));
            lines = std::move(kept);
            break;
        }
        case 1: // blank lines inserted
            for (std::size_t k = 1 + pick(3); k > 0; --k)
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size() + 1)), std::string(pick(3) * 5, ' '));
            break;
        case 2: { // a record duplicated
            const auto at = recordLines();
            if (!at.empty()) {
                // The record is copied before the insert, which may reallocate the vector.
                const std::string copy = lines[at[pick(at.size())]];
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size() + 1)), copy);
            }
            break;
        }
        case 3: { // a record moved
            const auto at = recordLines();
            if (!at.empty()) {
                const std::size_t from = at[pick(at.size())];
                // Copied before the erase destroys it; the insertion point is then drawn from the
                // shorter vector and may be the record's old place.
                const std::string moved = lines[from];
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from));
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size() + 1)), moved);
            }
            break;
        }
        case 4: // cut short
            // Keeps from one line up to all of them, never none.
            lines.resize(1 + pick(lines.size()));
            break;
        case 5: { // another entry joined
            // Any corpus entry may be appended, the damaged one included.
            const Lines& other = corpus[pick(corpus.size())];
            lines.insert(lines.end(), other.begin(), other.end());
            break;
        }
        }
    }
    return lines;
}

TEST(RepairDamage, LosesNothingAndLeavesNothingToRepair)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const std::vector<Lines> corpus = LoadCorpus();
    // The exact count makes a missing or extra corpus file fail here.
    ASSERT_EQ(corpus.size(), 385u);
    const KeywordLookup lookup = BuiltinKeywordLookup();
    // KESTREL_DAMAGE_VARIANTS and KESTREL_DAMAGE_SEED run longer sweeps by hand.
    const char* variantsText = std::getenv("KESTREL_DAMAGE_VARIANTS");
    const char* seedText = std::getenv("KESTREL_DAMAGE_SEED");
    // Three variants per file unless set; atoi gives 0 for a non-number, which runs no variants.
    const int variants = variantsText ? std::atoi(variantsText) : 3;
    // One generator with a fixed seed serves all files in order, so a seed reproduces the same
    // damage only with the same variant count.
    std::mt19937 rng(seedText ? static_cast<unsigned>(std::atol(seedText)) : 90091u);
    int repaired = 0, failures = 0;
    for (std::size_t file = 0; file < corpus.size(); ++file) {
        // After five failures no more variants are made, so at most five damaged texts are written
        // out.
        for (int variant = 0; variant < variants && failures < 5; ++variant) {
            const Lines damaged = Damage(corpus[file], corpus, rng);
            MemoryDocument doc(damaged);
            const RepairReport report = RepairStructure(doc, lookup);
            repaired += report.changed() ? 1 : 0;
            const std::string where = testutil::CorpusFiles()[file] + " variant " + std::to_string(variant);

            // Taking the inserted records out again gives the damaged text,
            // less the spare blank lines at its end.
            Lines back = doc.lines();
            // Actions come in final line order, so erasing from the last one back keeps each
            // earlier Line valid: insertions at 9 and 10 are removed as 10, then 9.
            for (auto it = report.Actions.rbegin(); it != report.Actions.rend(); ++it)
                back.erase(back.begin() + (it->Line - 1));
            // The blank lines removed by repair are the last BlankLinesRemoved lines of the
            // damaged text.
            Lines expected(damaged.begin(), damaged.end() - report.BlankLinesRemoved);
            for (auto it = damaged.end() - report.BlankLinesRemoved; it != damaged.end(); ++it)
                EXPECT_TRUE(IsBlankLine(*it)) << where;
            const bool whole = back == expected;
            EXPECT_TRUE(whole) << where << ": a line was lost or moved";

            const SubentList list = ScanStructure(doc, lookup);
            const RepairPlan left = PlanRepair(doc, list);
            // The message names the first record still to insert, or says blank lines when only
            // those remain.
            EXPECT_TRUE(left.empty()) << where << ": still to repair: "
                                      << (left.Insertions.empty() ? std::string("blank lines") : left.Insertions[0].Record + " before line "
                                                  + std::to_string(left.Insertions[0].Before) + " (" + left.Insertions[0].Reason + ")");
            const bool stable = !RepairStructure(doc, lookup).changed();
            EXPECT_TRUE(stable) << where << ": a second repair changed it";
            if (!whole || !left.empty() || !stable) {
                ++failures;
                // Each failing input is written with CRLF line ends to its own numbered temp file
                // so it can be inspected.
                const std::string dump = (std::filesystem::temp_directory_path() / ("kestrel-damaged-" + std::to_string(failures) + ".x4")).string();
                WriteFileAtomic(dump, JoinLinesCrLf(damaged));
                ADD_FAILURE() << "the damaged text is in " << dump;
            }
        }
    }
    // With the default seed and three variants, 1155 texts are damaged; more than 500 of them must
    // need repair.
    EXPECT_GT(repaired, 500);
}

} // namespace
