/*
 * Checks Recount, which rewrites the N1, N2 and END-record counts so they agree with what each
 * section holds, and PlanRecount, which lists the same rewrites as CountFix items without applying
 * them. One test damages counts across the shared corpus and demands the exact text back. A table
 * of small documents pins the output of each rule, and the last test separates blank counts from
 * wrong ones through CountsWrong.
 */
#include "exfor/core/recount.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

// Gives the record name from columns 1-10, trimmed. A line that starts with a blank has no name,
// so continuation lines and data rows never match one.
std::string_view Name(std::string_view line)
{
    return line.empty() || line[0] == ' ' ? std::string_view() : Trim(SubstrSafe(line, 0, 10));
}

// Blanks the k-th eleven-column field, counting from zero, so 1 is N1 and 2 is N2. A field cut
// short by the end of the line is blanked only up to that end: k=2 on a 30-character line blanks
// indices 22-29.
std::string Blanked(std::string line, int k)
{
    const std::size_t from = 11 * static_cast<std::size_t>(k);
    if (line.size() > from)
        line.replace(from, std::min<std::size_t>(11, line.size() - from), std::min<std::size_t>(11, line.size() - from), ' ');
    return line;
}

// Every count of the shared library's entries already says what its section
// holds; blanked or made wrong, each is mended to the library's own text.
TEST(Recount, MendsEveryPlantedCountOfTheRealEntriesBackToTheirText)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const KeywordLookup lookup = BuiltinKeywordLookup();
    int files = 0;
    int planted = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        const MemoryDocument original = MemoryDocument::FromText(testutil::ReadText(path));
        // An unaltered corpus file must already need no fix; the failure message names the first
        // line PlanRecount would change.
        const std::vector<CountFix> none = PlanRecount(original, lookup);
        EXPECT_TRUE(none.empty()) << path << ":" << (none.empty() ? 0 : none.front().Line) << ": "
                                  << (none.empty() ? std::string() : none.front().Text);
        // Entries held in part keep their ENDENTRY count: leave those alone.
        const SubentList list = ScanStructure(original, lookup);
        bool whole = true;
        // An entry counts as whole only when its subentries run 001, 002 and on in order, judged
        // by the last three digits of each SubentN1. Otherwise its ENDENTRY records are left
        // undamaged.
        for (int i = 0; i < list.size(); ++i)
            whole = whole && list.Items[static_cast<std::size_t>(i)].SubentN1.substr(5) == PadLeft(std::to_string(i + 1), '0', 3);
        // The section records as the scanner reads them (a heading such as
        // "DATA       DATA-ERR" is no DATA record), and the ENDENTRY records.
        std::vector<int> records;
        // Zero marks a record the subentry lacks. A line equal to the SUBENT line is skipped too.
        for (const TSubent& s : list.Items)
            for (int line : { s.BibLine, s.EndBibLine, s.CommonLine, s.EndCommonLine, s.DataLine, s.EndDataLine, s.EndSubentLine })
                if (line > 0 && line != s.SubentLine)
                    records.push_back(line);
        for (int n = 1; n <= original.lineCount(); ++n)
            if (Name(original.line(n)) == "ENDENTRY" && whole)
                records.push_back(n);
        MemoryDocument doc = original;
        for (int n : records) {
            const std::string line(doc.line(n));
            const std::string_view name = Name(line);
            std::string changed = line;
            if (name == "BIB" || name == "COMMON")
                changed = Blanked(Blanked(line, 1), 2);
            else if (name == "DATA") {
                // N1 gives the layout: a wrong number of the same records a row.
                const long long n1 = IntField(line, 12, 23);
                // N1 moves by one, upward only when n1 % 6 is 1: 1 becomes 2 and 7 becomes 8,
                // while 3 becomes 2. N2 is blanked.
                const long long other = n1 % 6 == 1 ? n1 + 1 : n1 - 1;
                changed = Blanked(line, 2).replace(11, 11, PadLeft(std::to_string(other), ' ', 11));
            } else if (name == "ENDBIB" || name == "ENDCOMMON" || name == "ENDDATA" || name == "ENDSUBENT" || name == "ENDENTRY")
                changed = n % 2 ? Blanked(line, 1) : PadRight(line, 22).replace(11, 11, PadLeft("987", ' ', 11));
            // Only a real change counts as planted, so blanking a count that is already blank adds
            // nothing.
            if (changed != line) {
                doc.replaceLine(n, changed);
                ++planted;
            }
        }
        // Every file must need at least one rewrite and come back equal to the original, line for
        // line.
        const int mended = Recount(doc, lookup);
        EXPECT_GT(mended, 0) << path;
        EXPECT_EQ(doc.lines(), original.lines()) << path;
        ++files;
    }
    EXPECT_GT(files, 300);
    EXPECT_GT(planted, 10000);
}

struct CountCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

class RecountCases : public ::testing::TestWithParam<CountCase> {};

// The second check shows that Recount's own output needs no further fix.
TEST_P(RecountCases, RewritesOnlyTheCounts)
{
    MemoryDocument doc = Doc(GetParam().lines);
    Recount(doc, BuiltinKeywordLookup());
    EXPECT_EQ(doc.lines(), GetParam().expected);
    EXPECT_TRUE(PlanRecount(doc, BuiltinKeywordLookup()).empty());
}

// In the first case, BIB gets 1 keyword and 2 lines, ENDBIB and ENDCOMMON the lines they close,
// COMMON N2 3, DATA N2 its 2 rows, ENDDATA 4, ENDSUBENT the 15 lines between it and SUBENT, and
// ENDENTRY 1 subentry. Counts that are already right keep their writing ("01", "002"). Tabs are
// expanded, so X ends up in column 34. A DATA record with no N1 keeps blank counts. Entry 12345
// skips from 001 to 005, so its ENDENTRY stays 9.
INSTANTIATE_TEST_SUITE_P(Cases, RecountCases, ::testing::Values(
    CountCase { "ShortRecordsArePaddedToTheirFields",
        { "ENTRY            12345   20120309", "SUBENT        12345001   20120309", "BIB", "TITLE      T", "           more",
            "ENDBIB", "COMMON", "EN", "MEV", "1.0", "ENDCOMMON", "DATA                 2", "EN         DATA", "MEV        B",
            "1.0        2.0", "2.0        3.0", "ENDDATA", "ENDSUBENT", "ENDENTRY" },
        { "ENTRY            12345   20120309", "SUBENT        12345001   20120309", "BIB                  1          2", "TITLE      T",
            "           more", "ENDBIB               2", "COMMON               1          3", "EN", "MEV", "1.0",
            "ENDCOMMON            3", "DATA                 2          2", "EN         DATA", "MEV        B", "1.0        2.0",
            "2.0        3.0", "ENDDATA              4", "ENDSUBENT           15", "ENDENTRY             1" } },
    CountCase { "RightCountsStayAsTheyAreWritten",
        { "SUBENT        12345001", "BIB                 01        002   x", "TITLE      T", "           more", "ENDBIB               2",
            "NOCOMMON", "ENDSUBENT           06" },
        { "SUBENT        12345001", "BIB                 01        002   x", "TITLE      T", "           more", "ENDBIB               2",
            "NOCOMMON", "ENDSUBENT            5" } },
    CountCase { "TabsAreExpandedInARecordRewritten",
        { "SUBENT        12345001", "BIB\t", "TITLE      T", "ENDBIB\t\t\tX", "NOCOMMON", "ENDSUBENT" },
        { "SUBENT        12345001", "BIB                  1          1", "TITLE      T", "ENDBIB               1           X", "NOCOMMON",
            "ENDSUBENT            4" } },
    CountCase { "DataWithoutLayoutKeepsItsCounts",
        { "SUBENT        12345001", "NOBIB", "NOCOMMON", "DATA", "EN", "MEV", "1.0", "ENDDATA", "ENDSUBENT" },
        { "SUBENT        12345001", "NOBIB", "NOCOMMON", "DATA", "EN", "MEV", "1.0", "ENDDATA              3", "ENDSUBENT            7" } },
    CountCase { "AnEntryHeldInPartKeepsItsCount",
        { "ENTRY            12345", "NOSUBENT      12345001", "NOSUBENT      12345005", "ENDENTRY             9", "ENTRY            12346",
            "NOSUBENT      12346001", "NOSUBENT      12346002", "ENDENTRY             9" },
        { "ENTRY            12345", "NOSUBENT      12345001", "NOSUBENT      12345005", "ENDENTRY             9", "ENTRY            12346",
            "NOSUBENT      12346001", "NOSUBENT      12346002", "ENDENTRY             2" } },
    CountCase { "ABlankSkeletonTableKeepsItsColumnsAndRows",
        { "SUBENT        12345002", "NOBIB", "NOCOMMON", "DATA                 8          1", "", "", "", "", "", "", "ENDDATA",
            "ENDSUBENT" },
        { "SUBENT        12345002", "NOBIB", "NOCOMMON", "DATA                 8          1", "", "", "", "", "", "",
            "ENDDATA              6", "ENDSUBENT           10" } },
    // A stray ENDCOMMON after DATA holds no headings: its count, rewritten
    // here, must not be read back as the number of columns.
    CountCase { "ARecordOfTheStructureIsNoHeading",
        { "SUBENT        12345001", "NOBIB", "COMMON               1          3", "EN-ERR-DIG", "MEV", "0.0003",
            "ENDCOMMON            3", "DATA                 3          2", "ENDCOMMON", "EN         DATA", "MEV        B",
            "1.0        2.0", "2.0        3.0", "ENDDATA", "ENDSUBENT" },
        { "SUBENT        12345001", "NOBIB", "COMMON               1          5", "EN-ERR-DIG", "MEV", "0.0003",
            "ENDCOMMON            3", "DATA                 3          3", "ENDCOMMON            5", "EN         DATA",
            "MEV        B", "1.0        2.0", "2.0        3.0", "ENDDATA              5", "ENDSUBENT           13" } }),
    [](const ::testing::TestParamInfo<CountCase>& p) { return std::string(p.param.name); });

// Saving offers the update for counts written in wrong, not for blank ones.
TEST(Recount, BlankCountsAreNotWrongOnes)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    const std::vector<std::string> blank { "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "ENDSUBENT" };
    // BIB, ENDBIB and ENDSUBENT are blank, which gives three fixes, none of them Wrong.
    EXPECT_EQ(PlanRecount(Doc(blank), lookup).size(), 3u);
    EXPECT_FALSE(CountsWrong(PlanRecount(Doc(blank), lookup)));
    std::vector<std::string> wrong = blank;
    wrong[3] = "ENDBIB               2";
    const std::vector<CountFix> fixes = PlanRecount(Doc(wrong), lookup);
    ASSERT_EQ(fixes.size(), 3u);
    EXPECT_TRUE(CountsWrong(fixes));
    EXPECT_FALSE(fixes[0].Wrong);
    EXPECT_TRUE(fixes[1].Wrong);
    EXPECT_EQ(fixes[1].Line, 4);
    EXPECT_EQ(fixes[1].Text, "ENDBIB               1");
}

} // namespace
