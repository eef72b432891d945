// The section model against the real library: every COMMON and DATA
// section read, laid out again and compared as numbers; every table written
// back in place leaves the same structure with counts that agree.
#include "exfor/base/text.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/records.h"
#include "exfor/datatables/sectioncheck.h"
#include "exfor/datatables/sectionwrite.h"

#include "support/testutil.h"

#include <iostream>

using namespace exfor;

namespace {

struct Counts {
    int dataFields = 0, dataRows = 0, commonFields = 0;
    bool hasData = false, hasCommon = false;
    bool operator==(const Counts&) const = default;
};

std::vector<Counts> CountsOf(const SubentList& list)
{
    std::vector<Counts> out;
    for (const TSubent& s : list.Items)
        out.push_back({ s.DataFields, s.DataRows, s.CommonFields, s.HasData, s.HasCommon });
    return out;
}

long long N(std::string_view record, int field)
{
    long long n = -1;
    ParseInt(Trim(SubstrSafe(record, static_cast<std::size_t>(11 * (field - 1)), 11)), n);
    return n;
}

TEST(TablesCorpus, EveryValueComesBackAsTheSameNumber)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const std::vector<std::string> files = testutil::CorpusFiles();
    ASSERT_FALSE(files.empty());
    int sections = 0, values = 0, texts = 0, data = 0, common = 0;
    for (const std::string& path : files) {
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
        for (const SectionTable& t : ReadSectionTables(doc, list)) {
            ++sections;
            ++(t.Kind == "DATA" ? data : common);
            const SectionCheck check = CheckSection(doc, list, t);
            values += check.Values;
            for (const ValueFinding& f : check.Findings) {
                if (f.Kind == FindingKind::NotANumber) {
                    ++texts;
                    continue;
                }
                ADD_FAILURE() << path << ":" << f.Line << ":" << f.Column << ": '" << f.Text << "' written as '" << f.Written << "'";
            }
        }
    }
    std::cout << files.size() << " files, " << sections << " sections (" << data << " DATA, " << common << " COMMON), "
              << values << " values compared as numbers, " << texts << " fields not numbers\n";
    EXPECT_GT(data, 1000);
    EXPECT_GT(values, 100000);
}

// The literal round trip, apart from the check's one pass: each DATA table
// loaded, laid out by FormatDataSection, scanned and loaded again.
TEST(TablesCorpus, LoadFormatLoadKeepsEveryNumberAndTitle)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    long long sections = 0, numbers = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
        for (const TSubent& s : list.Items) {
            if (!s.HasData || s.DataFields <= 0 || s.DataFields > kMaxDataColumns)
                continue;
            const DataTable t = LoadDataTable(doc, &s);
            std::vector<std::string> lines = { "SUBENT        12345002" };
            for (std::string& l : FormatDataSection(t, true))
                lines.push_back(std::move(l));
            lines.push_back("ENDSUBENT");
            const MemoryDocument written(lines);
            const SubentList again = ScanStructure(written, BuiltinKeywordLookup());
            ASSERT_EQ(again.size(), 1) << path << ":" << s.DataLine;
            const DataTable back = LoadDataTable(written, &again.Items[0]);
            ASSERT_EQ(back.Headings, t.Headings) << path << ":" << s.DataLine;
            ASSERT_EQ(back.Units, t.Units) << path << ":" << s.DataLine;
            ASSERT_EQ(back.RowCount(), t.RowCount()) << path << ":" << s.DataLine;
            ++sections;
            for (int r = 1; r <= t.RowCount(); ++r)
                for (int c = 1; c <= t.ColumnCount(); ++c) {
                    const std::optional<double> a = ParseExforNumber(t.cell(r, c));
                    if (!a)
                        continue;
                    const std::optional<double> b = ParseExforNumber(back.cell(r, c));
                    ++numbers;
                    EXPECT_TRUE(b && SameNumber(*a, *b))
                        << path << ":" << s.DataLine << " row " << r << " column " << c << ": '" << t.cell(r, c) << "' came back as '"
                        << back.cell(r, c) << "'";
                }
        }
    }
    std::cout << sections << " DATA sections loaded, written and loaded again, " << numbers << " numbers compared\n";
    EXPECT_GT(sections, 1000);
    EXPECT_GT(numbers, 100000);
}

TEST(TablesCorpus, WritingEveryTableBackKeepsTheCounts)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    int written = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
        const std::vector<Counts> before = CountsOf(list);
        CursorContextResult context;
        DocumentState state { doc, list, context, BuiltinKeywordLookup(), {} };
        testutil::ScriptedMessages messages;
        // From the last subentry back, so that the lines of those before stay put.
        for (int i = list.size() - 1; i >= 0; --i) {
            const TSubent s = list.Items[static_cast<std::size_t>(i)];
            if (s.HasData && s.DataFields > 0 && s.DataFields <= kMaxDataColumns) {
                context.Subent = i;
                const DataTable t = LoadDataTable(doc, &s);
                ASSERT_TRUE(WriteDataSection(state, messages, t, DataWrite { DataTarget::CurrentSubentry, -1, true }).written) << path;
                ++written;
            }
            const TSubent& again = list.Items[static_cast<std::size_t>(i)];
            if (again.HasCommon && again.CommonFields > 0 && again.CommonFields <= kMaxCommonFields) {
                context.Subent = i;
                const CommonTable c = ReadCommonSection(doc, again);
                ASSERT_TRUE(WriteCommonSection(state, messages, CommonWrite { c.Items, InsertOption::CurrentSubentry, true }).written) << path;
                ++written;
            }
        }
        ASSERT_EQ(CountsOf(list), before) << path;
        for (const TSubent& s : list.Items) {
            if (s.HasData && s.DataFields > 0 && s.DataFields <= kMaxDataColumns) {
                EXPECT_EQ(N(doc.line(s.DataLine), 2), s.DataFields) << path << ":" << s.DataLine;
                EXPECT_EQ(N(doc.line(s.DataLine), 3), s.DataRows) << path << ":" << s.DataLine;
            }
            if (s.HasCommon && s.CommonFields > 0 && s.CommonFields <= kMaxCommonFields) {
                EXPECT_EQ(N(doc.line(s.CommonLine), 2), s.CommonFields) << path << ":" << s.CommonLine;
            }
        }
    }
    std::cout << written << " sections written back in place\n";
    EXPECT_GT(written, 1000);
}

} // namespace
