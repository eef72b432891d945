/*
 * Checks the pattern generator, where GeneratePattern turns an EntryPattern into the lines of a
 * new entry dated by a given Date. The EntryPattern holds an entry number, the first subentry's
 * keywords and COMMON shape, and a list of further subentries, each with keywords, COMMON and DATA
 * shapes. The tests compare the default lines exactly, measure the blank space left for sections,
 * and check the keyword and entry-number rules. They also pass every generated shape through
 * ScanStructure and CheckSubentry.
 */
#include "exfor/creation/pattern.h"

#include "exfor/core/keywordlookup.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;

namespace {

// A fixed date, so every generated date field reads 20261212 and the expected lines stay constant.
const Date kToday { 2026, 12, 12 };

// Subentries lists only the subentries after the first, so one default entry here gives subentries
// 001 and 002.
EntryPattern TwoSubentries(const std::string& entry)
{
    EntryPattern p;
    p.Entry = entry;
    p.Subentries = { DefaultSubentryPattern() };
    return p;
}

TEST(Pattern, DefaultsLineByLine)
{
    const std::vector<std::string> expected = {
        "ENTRY            12345   20261212", "SUBENT        12345001   20261212", "BIB        ", "TITLE      ",
        "AUTHOR     ", "INSTITUTE  ", "REFERENCE  ", "HISTORY    (20261212C)", "ENDBIB     ", "NOCOMMON   ",
        "ENDSUBENT  ", "SUBENT        12345002   20261212", "BIB        ", "REACTION   ", "STATUS     ", "ENDBIB     ",
        "NOCOMMON   ", "NODATA     ", "ENDSUBENT  ", "ENDENTRY   " };
    EXPECT_EQ(GeneratePattern(TwoSubentries("12345"), kToday), expected);
}

TEST(Pattern, SectionsOfGivenSizeAndTheEntryNumber)
{
    EntryPattern p = TwoSubentries("abcde1");
    // The entry number is upper-cased and cut to five characters: "abcde1" gives "ABCDE", as the
    // SUBENT line below shows.
    EXPECT_EQ(PatternEntryNumber(p.Entry), "ABCDE");
    p.FirstCommon = { true, 7, 1 };
    p.Subentries[0].Data = { true, 8, 3 };
    const std::vector<std::string> lines = GeneratePattern(p, kToday);
    EXPECT_EQ(lines[1], "SUBENT        ABCDE001   20261212");
    // Seven COMMON fields take two lines each for headings, units and values, so ENDCOMMON lies
    // seven lines after the record.
    const auto common = std::find(lines.begin(), lines.end(), CommonRecord(7));
    ASSERT_NE(common, lines.end());
    EXPECT_EQ(*(common + 7), "ENDCOMMON  "); // six empty lines between
    EXPECT_TRUE(std::all_of(common + 1, common + 7, [](const std::string& l) { return l.empty(); }));
    const auto data = std::find(lines.begin(), lines.end(), DataRecord(8, 3));
    ASSERT_NE(data, lines.end());
    EXPECT_EQ(*(data + 11), "ENDDATA    "); // (8-1) div 6 + 1 = 2 lines a row, times 3 + 2
    EXPECT_TRUE(std::all_of(data + 1, data + 11, [](const std::string& l) { return l.empty(); }));
}

TEST(Pattern, ObligatoryKeywordsAndCreate)
{
    // The second argument selects the first subentry: there TITLE, AUTHOR, INSTITUTE and REFERENCE
    // are required, and in later subentries REACTION and STATUS are.
    for (std::string_view k : { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE" })
        EXPECT_TRUE(IsObligatoryKeyword(k, true)) << k;
    EXPECT_FALSE(IsObligatoryKeyword("REACTION", true));
    EXPECT_TRUE(IsObligatoryKeyword("REACTION", false));
    EXPECT_TRUE(IsObligatoryKeyword("STATUS", false));
    EXPECT_FALSE(IsObligatoryKeyword("TITLE", false));
    EXPECT_FALSE(CanCreate("1234"));
    EXPECT_TRUE(CanCreate("12345"));
}

// Every pattern the dialog can make scans without a structural problem.
TEST(Pattern, EveryShapeScansClean)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    int patterns = 0;
    // Three subentry counts, four column counts (one line per row up to six, two from seven, three
    // at eighteen), two row counts, and COMMON and DATA each on or off give 3 × 4 × 2 × 2 × 2 = 96
    // patterns.
    for (int subentries : { 2, 3, 21 })
        for (int columns : { 1, 6, 7, 18 })
            for (int rows : { 1, 50 })
                for (bool common : { false, true })
                    for (bool data : { false, true }) {
                        EntryPattern p = TwoSubentries("C1234");
                        p.FirstKeywords.assign(kFirstSubentryKeywords.begin(), kFirstSubentryKeywords.end());
                        p.FirstCommon = { common, columns, 1 };
                        // The first subentry comes from FirstKeywords and FirstCommon, so
                        // subentries - 1 further ones make up the total.
                        p.Subentries.assign(static_cast<std::size_t>(subentries - 1), DefaultSubentryPattern());
                        p.Subentries.back().Keywords.assign(kSubentryKeywords.begin(), kSubentryKeywords.end());
                        for (SubentryPattern& s : p.Subentries) {
                            s.Common = { common, columns, 1 };
                            s.Data = { data, columns, rows };
                        }
                        const MemoryDocument doc(GeneratePattern(p, kToday));
                        const SubentList list = ScanStructure(doc, lookup);
                        ASSERT_EQ(list.size(), subentries);
                        for (const TSubent& s : list.Items) {
                            EXPECT_EQ(CheckSubentry(s).Number, 0) << CheckSubentry(s).Text;
                            if (s.HasData) {
                                EXPECT_EQ(s.DataFields, columns);
                                EXPECT_EQ(s.DataRows, rows);
                            }
                        }
                        ++patterns;
                    }
    EXPECT_EQ(patterns, 96);
}

} // namespace
