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

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace exfor;

namespace {

// What the structure scan knows about one subentry, compared before and after every table is
// written back.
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

// Reads the trimmed whole number in 11-column field `field` of a record; N(line, 2) reads columns
// 12 to 22. The value starts at -1 before ParseInt is called.
long long N(std::string_view record, int field)
{
    long long n = -1;
    ParseInt(Trim(SubstrSafe(record, static_cast<std::size_t>(11 * (field - 1)), 11)), n);
    return n;
}

// Field p (from 1) of a line as its own 11 columns hold it, blanks left out,
// read without the table model: the number it is (an exponent may follow
// the mantissa's last digit or point without "E"), or the text when none.
struct ByColumns {
    std::string text;
    bool number = false;
    double value = 0;
};

// Only characters above a blank are kept. Only digits, points, signs and E/e can make a number; a
// sign right after a digit or point gets an E before it, so "1.23-4" becomes "1.23E-4", and a
// leading "+" is dropped.
void ReadByColumns(std::string_view field, ByColumns& out)
{
    out.text.clear();
    for (char c : field)
        if (static_cast<unsigned char>(c) > ' ')
            out.text += c;
    out.number = false;
    const std::string& t = out.text;
    if (t.empty() || t.find_first_not_of("0123456789.+-Ee") != std::string::npos)
        return;
    std::string standard;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool sign = t[i] == '+' || t[i] == '-';
        if (sign && i > 0 && (std::isdigit(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.'))
            standard += 'E';
        // from_chars takes no leading "+".
        if (!(t[i] == '+' && i == 0))
            standard += t[i];
    }
    const char* end = standard.data() + standard.size();
    const auto r = std::from_chars(standard.data(), end, out.value);
    // A number only if from_chars uses the whole text and a digit comes before any E: "E5" and "."
    // are not numbers, while "12" is, because the E search then returns npos.
    out.number = r.ec == std::errc() && r.ptr == end && standard.find_first_of("0123456789") < standard.find_first_of("Ee");
}

// Field p of a line counts only the first 66 columns: p = 2 covers offsets 11 to 21, p = 7 or a
// short line gives an empty view.
std::string_view Columns(std::string_view line, int p)
{
    const std::size_t at = static_cast<std::size_t>(11 * (p - 1));
    const std::size_t end = std::min<std::size_t>({ line.size(), 66, at + 11 });
    return at < end ? line.substr(at, end - at) : std::string_view();
}

struct ColumnTotals {
    long long files = 0, values = 0, numbers = 0, common = 0;
};

// Every COMMON and DATA value the model reads against its own columns.
void CheckEveryValueByColumns(const std::vector<std::string>& files, ColumnTotals& totals)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    ByColumns want, got;
    std::vector<std::string> cells;
    // Pairs that are blank on both sides are skipped. A number must come back as the same value
    // and a text as the same text, and the two number readers must agree on the value. Failures
    // give the field's first column: 23 for p = 3.
    auto compare = [&](const std::string& path, int line, int p, std::string_view columns, const std::string& value) {
        ReadByColumns(columns, want);
        ReadByColumns(value, got);
        if (want.text.empty() && got.text.empty())
            return;
        ++totals.values;
        if (want.number)
            ++totals.numbers;
        // A number read as the same number; a text as the same text.
        const bool same = want.number ? got.number && got.value == want.value : !got.number && got.text == want.text;
        if (!same)
            ADD_FAILURE() << path << ":" << line << ":" << 11 * (p - 1) + 1 << ": read as '" << value << "', its columns hold '"
                          << columns << "'";
        if (ReadsAsExforNumber(value) != ParseExforNumber(value).has_value())
            ADD_FAILURE() << path << ":" << line << ": '" << value << "' is a number to one reading and not to the other";
    };
    for (const std::string& path : files) {
        ++totals.files;
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        const SubentList list = ScanStructure(doc, lookup);
        for (const TSubent& s : list.Items) {
            if (s.HasCommon && s.CommonFields > 0) {
                const CommonTable c = ReadCommonSection(doc, s);
                // COMMON values follow the section line and its 2k heading and unit lines, six to
                // a line. With k = 1, value 7 is on CommonLine + 4, field 1.
                const int k = LinesPerRow(s.CommonFields);
                for (int i = 1; i <= c.count(); ++i) {
                    const int line = s.CommonLine + 1 + 2 * k + (i - 1) / 6;
                    const int p = (i - 1) % 6 + 1;
                    compare(path, line, p, Columns(doc.line(line), p), c.Items[static_cast<std::size_t>(i - 1)].Value);
                    ++totals.common;
                }
            }
            if (!s.HasData || s.DataFields <= 0)
                continue;
            // Only the first kMaxDataColumns values of a row are checked.
            const int columns = std::min(s.DataFields, kMaxDataColumns);
            for (int r = 1; r <= s.DataRows; ++r) {
                ReadDataRow(doc, s.FirstDataLine, s.LinesPerRow, s.DataFields, r, cells);
                for (int c = 1; c <= columns; ++c) {
                    // Rows take LinesPerRow lines each, with six fields to a line. With 2 lines
                    // per row, row 2, column 8 is on FirstDataLine + 3, field 2.
                    const int line = s.FirstDataLine + (r - 1) * s.LinesPerRow + (c - 1) / 6;
                    const int p = (c - 1) % 6 + 1;
                    compare(path, line, p, Columns(doc.line(line), p), cells[static_cast<std::size_t>(c - 1)]);
                }
            }
        }
    }
}

TEST(TablesCorpus, EveryValueIsWhatItsColumnsHold)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    ColumnTotals totals;
    CheckEveryValueByColumns(testutil::CorpusFiles(), totals);
    std::cout << totals.files << " files, " << totals.values << " values (" << totals.common << " COMMON), " << totals.numbers
              << " numbers, each as its columns hold it\n";
    // Minimum totals, so a run that reads far fewer values than expected fails instead of passing.
    EXPECT_GT(totals.numbers, 700000);
    EXPECT_GT(totals.common, 1000);
}

// The whole EXFOR library, once unpacked (the shared unpack script's folder,
// or KESTREL_LIBRARY): every entry of it.
TEST(TablesLibrary, EveryValueIsWhatItsColumnsHold)
{
    // The library folder is KESTREL_LIBRARY if set, or else kestrel/exfor-library under
    // XDG_CACHE_HOME or HOME/.cache. The test is skipped unless the folder holds a .complete
    // marker.
    std::string folder;
    if (const char* given = std::getenv("KESTREL_LIBRARY"))
        folder = given;
    else if (const char* home = std::getenv("HOME")) {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        folder = (cache ? std::string(cache) : std::string(home) + "/.cache") + "/kestrel/exfor-library";
    }
    if (folder.empty() || !std::filesystem::exists(folder + "/.complete"))
        GTEST_SKIP() << "the EXFOR library is not unpacked (run ../shared/scripts/unpack-library.sh, or set KESTREL_LIBRARY); skipped";
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().extension() == ".x4")
            files.push_back(e.path().string());
    // Sorted, so the files and any failures come in the same order on every run.
    std::sort(files.begin(), files.end());
    ColumnTotals totals;
    CheckEveryValueByColumns(files, totals);
    std::cout << totals.files << " files, " << totals.values << " values (" << totals.common << " COMMON), " << totals.numbers
              << " numbers, each as its columns hold it\n";
    EXPECT_GT(totals.files, 26000);
    EXPECT_GT(totals.numbers, 50000000);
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
            // Counts the section as DATA or COMMON by incrementing whichever counter the condition
            // picks.
            ++(t.Kind == "DATA" ? data : common);
            const SectionCheck check = CheckSection(doc, list, t);
            values += check.Values;
            for (const ValueFinding& f : check.Findings) {
                // A field that is not a number is only counted; any other finding is a value that
                // was written back differently, and it fails with its line and column.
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
            // The formatted section is placed between a SUBENT line and ENDSUBENT so the scan
            // finds exactly one subentry to load it from.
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
                    // Only cells that read as numbers are compared, using SameNumber; text cells
                    // need only the matching headings, units and row count checked above.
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
            // s is a copy; the table is loaded from it and then written back in place through
            // state, which holds doc and list.
            const TSubent s = list.Items[static_cast<std::size_t>(i)];
            if (s.HasData && s.DataFields > 0 && s.DataFields <= kMaxDataColumns) {
                // Points the context at this subentry, which the CurrentSubentry target writes to.
                context.Subent = i;
                const DataTable t = LoadDataTable(doc, &s);
                ASSERT_TRUE(WriteDataSection(state, messages, t, DataWrite { DataTarget::CurrentSubentry, -1, true }).written) << path;
                ++written;
            }
            // The entry is read again from list after the DATA write, so the COMMON section is
            // read from the list as it stands then.
            const TSubent& again = list.Items[static_cast<std::size_t>(i)];
            if (again.HasCommon && again.CommonFields > 0 && again.CommonFields <= kMaxCommonFields) {
                context.Subent = i;
                const CommonTable c = ReadCommonSection(doc, again);
                ASSERT_TRUE(WriteCommonSection(state, messages, CommonWrite { c.Items, InsertOption::CurrentSubentry, true }).written) << path;
                ++written;
            }
        }
        // Writing every table back must leave the same counts for every subentry, and the header
        // fields must agree with them: field 2 of the DATA line is the field count and field 3 the
        // row count, and field 2 of the COMMON line is the field count.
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
