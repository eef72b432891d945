// The external tools' rules: tool paths, path limits, the CHEX filter and
// click parsing, the JANIS XML report, the ORDER result and the X4+ page.
#include "exfor/tools/externaltools.h"

#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/settings.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Turns a case name into a valid test name by replacing each character that is not a letter or
// digit with an underscore.
std::string CaseName(std::string n)
{
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

// Creates any missing parent folders and a file holding a shell line; the path tests need only the
// file to exist.
void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n";
}

TEST(ToolPaths, LinuxNamesInTheToolFolder)
{
    testutil::TempDir dir("tools");
    const std::string folder = dir.path().string(); // no final slash
    ToolPaths t = ToolPathsIn(folder);
    // ToolPathsIn adds the final slash the folder lacks, and every tool path is built on it.
    EXPECT_EQ(t.Folder, folder + "/");
    EXPECT_EQ(t.Chex, folder + "/ZCHEX/rchex.sh");
    EXPECT_EQ(t.Order, folder + "/ORDER/order.sh");
    EXPECT_EQ(t.X4PlusConvert, folder + "/x4plus/x4tox4plus.sh");
    EXPECT_EQ(t.X4PlusView, folder + "/x4plus/x4plusView.sh");
    // Without the program itself the wrapper script is the checker.
    EXPECT_EQ(t.TransChecker, folder + "/Trans_Checker/janis-trans-checker.sh");
    // Once the program itself exists it is chosen over its .sh wrapper. A folder given with its
    // slash gives the same paths.
    Touch(dir.path() / "Trans_Checker" / "janis-trans-checker");
    EXPECT_EQ(ToolPathsIn(folder + "/").TransChecker, folder + "/Trans_Checker/janis-trans-checker");
}

TEST(ToolPaths, PathLimits)
{
    // CHEX accepts up to 80 characters and X4+ up to 70. A 71-character path falls between the two
    // limits.
    const std::string p80(80, 'a'), p81(81, 'a'), p70(70, 'a'), p71(71, 'a');
    EXPECT_FALSE(ChexPathTooLong(p80));
    EXPECT_TRUE(ChexPathTooLong(p81));
    EXPECT_FALSE(X4PlusPathTooLong(p70));
    EXPECT_TRUE(X4PlusPathTooLong(p71));
    EXPECT_FALSE(ChexPathTooLong(p71)); // refused by X4+, taken by CHEX
}

struct FilterCase {
    const char* name;
    Lines in;
    Lines out;
};

class ChexFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ChexFilter, KeepsTheFindings) { EXPECT_EQ(FilterChexResult(GetParam().in), GetParam().out); }

// After the banner's second and third lines are dropped, the ok message is added only when exactly
// seven lines remain. The header plus six findings gets it, while six or eight lines do not.
INSTANTIATE_TEST_SUITE_P(Cases, ChexFilter,
    ::testing::Values(FilterCase { "empty", {}, {} },
        FilterCase { "one line", { "CHEX" }, { "CHEX" } },
        FilterCase { "banner lines two and three go", { "h0", "h1", "h2", "a", "b" }, { "h0", "a", "b" } },
        // A blank line at the second place brings the scan back to it: two more go.
        FilterCase { "banner again after a blank", { "h0", "h1", "h2", "  ", "x1", "x2", "keep" }, { "h0", "keep" } },
        FilterCase { "label invalid takes two more", { "h0", "h1", "h2", "a", " Label invalid or missing ", "n1", "n2", "b" },
            { "h0", "a", "b" } },
        FilterCase { "label invalid at the end", { "h0", "h1", "h2", "a", "Label invalid or missing" }, { "h0", "a" } },
        FilterCase { "end of file and blanks", { "h0", "h1", "h2", "a", "", "End-of-file found while looking for X", "\t", "b" },
            { "h0", "a", "b" } },
        FilterCase { "seven left: everything ok", { "h0", "h1", "h2", "1", "2", "", "3", "4", "5", "6" },
            { "h0", "1", "2", "3", "4", "5", "6", kEverythingOk } },
        FilterCase { "six left", { "h0", "h1", "h2", "1", "2", "3", "4", "5" }, { "h0", "1", "2", "3", "4", "5" } },
        FilterCase { "eight left", { "h0", "h1", "h2", "1", "2", "3", "4", "5", "6", "7" }, { "h0", "1", "2", "3", "4", "5", "6", "7" } }),
    [](const ::testing::TestParamInfo<FilterCase>& p) { return CaseName(p.param.name); });

// One click: the CHEX result lines, the index clicked, and the outcome, subentry and line
// expected.
struct ClickCase {
    Lines lines;
    int clicked;
    ChexClick::Outcome outcome;
    int subentry;
    int line;
};

class ChexClickParse : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ChexClickParse, LineAndSubentry)
{
    const ClickCase& c = GetParam();
    const ChexClick r = ParseChexClick(c.lines, c.clicked);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.subentry, c.subentry);
    EXPECT_EQ(r.line, c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChexClickParse,
    ::testing::Values(ClickCase { { "  Subent 12345002   7  " }, 0, ChexClick::GoToLine, 2, 7 },
        ClickCase { { "** Missing keyword REACTION", "   SUBENT 12345003 4" }, 0, ChexClick::GoToLine, 3, 4 },
        // "**" on the last line: the line itself is read.
        ClickCase { { "a 12345002 9", "** last line" }, 1, ChexClick::FocusEditor, -1, -1 },
        ClickCase { { "Entry 12345000 5" }, 0, ChexClick::FirstLine, 0, 5 },
        ClickCase { { "no number here 5" }, 0, ChexClick::FirstLine, -1, 5 },
        ClickCase { { "Subent 12345002 x" }, 0, ChexClick::FocusEditor, 2, -1 },
        ClickCase { { "Subent 12345002 0" }, 0, ChexClick::FocusEditor, 2, 0 },
        ClickCase { { "Entry 12345000 x" }, 0, ChexClick::FirstLine, 0, -1 },
        ClickCase { { "7" }, 0, ChexClick::FirstLine, -1, 7 },
        ClickCase { { "" }, 0, ChexClick::FocusEditor, -1, -1 },
        ClickCase { { "sub 02 3" }, 0, ChexClick::GoToLine, 2, 3 },
        ClickCase { { "a 1 2" }, 5, ChexClick::FocusEditor, -1, -1 }));

TEST(ChexTarget, LineOfTheNamedSubentryInTheCaretEntry)
{
    const Lines text = { "TRANS       1111", "ENTRY            11111   20120309", "SUBENT        11111001   20120309", "BIB", "ENDBIB",
        "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY", "ENTRY            22222   20120309", "SUBENT        22222001   20120309",
        "BIB", "TITLE      x", "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "SUBENT        22222002   20120309", "BIB",
        "ENDBIB", "NOCOMMON", "NODATA", "ENDSUBENT", "ENDENTRY", "ENDTRANS" };
    const MemoryDocument doc(text);
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    ASSERT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(ChexTargetLine(list, "22222", 1, 3), 13);
    EXPECT_EQ(ChexTargetLine(list, "11111", 1, 3), 5);
    EXPECT_EQ(ChexTargetLine(list, "", 1, 1), 3); // no caret entry: the first one
    EXPECT_EQ(ChexTargetLine(list, "99999", 2, 2), 19);
    // 0 means no such subentry: entry 22222 has no subentry 7.
    EXPECT_EQ(ChexTargetLine(list, "22222", 7, 1), 0);
}

// An XML declaration and a stylesheet instruction come before the report element, as in the cases
// that are read successfully.
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"r.xsl\"?>\n";

struct JanisCase {
    const char* name;
    std::string xml;
    bool ok;
    std::vector<ErrorRow> rows;
    int errors;
    int warnings;
};

class JanisXml : public ::testing::TestWithParam<JanisCase> {};

TEST_P(JanisXml, RowsAndCounts)
{
    const JanisCase& c = GetParam();
    const JanisReport r = ReadJanisReport(c.xml);
    EXPECT_EQ(r.status.ok, c.ok);
    if (!c.ok) {
        EXPECT_EQ(r.status.message, kXmlError);
    }
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(r.rows[i].type, c.rows[i].type) << i;
        EXPECT_EQ(r.rows[i].subentry, c.rows[i].subentry) << i;
        EXPECT_EQ(r.rows[i].message, c.rows[i].message) << i;
        EXPECT_EQ(r.rows[i].details, c.rows[i].details) << i;
        EXPECT_EQ(r.rows[i].line, c.rows[i].line) << i;
    }
    EXPECT_EQ(r.errors, c.errors);
    EXPECT_EQ(r.warnings, c.warnings);
}

// Accession 12345 and subaccession 2 become "12345002", while 1234 is kept whole in "123451234".
// msg2="null" gives empty details, and info rows and comments add no row. The counts are one
// exception as an error and one warning.
INSTANTIATE_TEST_SUITE_P(Cases, JanisXml,
    ::testing::Values(
        JanisCase { "rows", std::string(kHead) + R"x(<report file="a">
  <warning msg1="Obsolete code" msg2="null"><exforrefs accession_number="12345" subaccession_number="2"/><position line="17"/></warning>
  <info msg1="skipped"/>
  <exception msg1="Unknown code" msg2="INSTITUTE (1XXXYYY)"><exforrefs accession_number="12345" subaccession_number="1234"/></exception>
  <!-- a comment -->
</report>)x",
            true,
            { { "WARNING", "12345002", "Obsolete code", "", "17" }, { "EXCEPTION", "123451234", "Unknown code", "INSTITUTE (1XXXYYY)", "" } },
            1, 1 },
        JanisCase { "nothing to report", std::string(kHead) + "<report file=\"a\"><info msg1=\"x\"/></report>", true, {}, 0, 0 },
        JanisCase { "malformed", std::string(kHead) + "<report><warning msg1=\"x\"></report>", false, {}, 0, 0 },
        JanisCase { "empty", "", false, {}, 0, 0 },
        JanisCase { "no third node", "<?xml version=\"1.0\"?>\n<report><warning msg1=\"x\"/></report>", false, {}, 0, 0 },
        JanisCase { "third node not an element", "<?xml version=\"1.0\"?><report/><!-- late -->", false, {}, 0, 0 }),
    [](const auto& p) { return CaseName(p.param.name); });

TEST(JanisXml, UnreadableFileIsAnXmlError)
{
    const JanisReport r = ReadJanisReportFile("/nonexistent/kestrel/B.xml");
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, kXmlError);
}

TEST(JanisFiles, BaseNameAndCandidates)
{
    const std::pair<const char*, const char*> names[] = { { "/a/b/12345.exf", "12345" }, { "/a/b/x.y.z", "x" },
        { "/a/noext", "noext" }, { "/a/.hidden", ".hidden" }, { "plain.x4", "plain" } };
    for (const auto& [file, base] : names)
        EXPECT_EQ(JanisBaseName(file), base) << file;
    // The result is looked for first beside the document, then in the tool folder.
    EXPECT_EQ(JanisResultCandidates("/d/f/12345.exf", "/t"), (Lines { "/d/f/12345.xml", "/t/12345.xml" }));

    testutil::TempDir dir("janis");
    const std::vector<std::string> candidates = JanisResultCandidates((dir.path() / "doc" / "9.exf").string(), (dir.path() / "tools").string());
    // FirstExisting returns the first candidate that exists, in list order, or "" when none does.
    // The tool folder's copy is used only until one appears beside the document.
    EXPECT_EQ(FirstExisting(candidates), "");
    Touch(dir.path() / "tools" / "9.xml");
    EXPECT_EQ(FirstExisting(candidates), candidates[1]);
    Touch(dir.path() / "doc" / "9.xml");
    EXPECT_EQ(FirstExisting(candidates), candidates[0]);
}

struct OrderCase {
    const char* name;
    Lines result;
    bool startsWithTrans;
    Lines shown;
};

class OrderTrim : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderTrim, DropsTransLines) { EXPECT_EQ(TrimOrderResult(GetParam().result, GetParam().startsWithTrans), GetParam().shown); }

// The leading TRANS and trailing ENDTRANS are dropped unless the document itself is a TRANS. Each
// may be absent on its own.
INSTANTIATE_TEST_SUITE_P(Cases, OrderTrim,
    ::testing::Values(OrderCase { "both", { "TRANS       0001", "ENTRY", "ENDENTRY", "ENDTRANS" }, false, { "ENTRY", "ENDENTRY" } },
        OrderCase { "document is a trans", { "TRANS       0001", "ENTRY", "ENDTRANS" }, true, { "TRANS       0001", "ENTRY", "ENDTRANS" } },
        OrderCase { "leading only", { "TRANS", "ENTRY", "ENDENTRY" }, false, { "ENTRY", "ENDENTRY" } },
        OrderCase { "trailing only", { "ENTRY", "ENDENTRY", "ENDTRANS" }, false, { "ENTRY", "ENDENTRY" } },
        OrderCase { "single trans line", { "TRANS" }, false, {} }, OrderCase { "empty", {}, false, {} }),
    [](const auto& p) { return CaseName(p.param.name); });

TEST(OrderSave, ColumnEightyKeptOnlyForAFlag)
{
    // Records come out 80 columns wide. Column 80 is kept only when it holds an upper-case C, "*"
    // or T, and such a flagged line also keeps text past column 80. Any other character there
    // becomes a blank, and short lines are padded.
    const std::string body(79, 'x');
    const std::pair<std::string, std::string> cases[] = {
        { body + "C" + "tail", body + "C" + "tail" }, // a flagged line is cut nowhere
        { body + "*", body + "*" },
        { body + "T", body + "T" },
        { body + "X" + "tail", body + " " },
        { body + "c", body + " " }, // lower case is no flag
        { "SHORT", "SHORT" + std::string(75, ' ') },
        { body, body + " " },
        { "", std::string(80, ' ') },
    };
    for (const auto& [in, out] : cases) {
        const Lines got = OrderSaveLines({ in });
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], out) << in;
    }
}

TEST(OrderSave, RealEntryKeepsItsRecords)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    int files = 0;
    // Up to 40 corpus files are wrapped in TRANS and ENDTRANS. Trimming must give back exactly the
    // file, and saving must keep each record.
    for (const std::string& path : testutil::CorpusFiles()) {
        if (++files > 40)
            break;
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadFileLines(path, lines).ok) << path;
        // A file that is already a TRANS is skipped, since trimming with startsWithTrans false
        // would drop its own TRANS line.
        if (!lines.empty() && lines[0].find("TRANS") != std::string::npos)
            continue;
        Lines wrapped = lines;
        wrapped.insert(wrapped.begin(), "TRANS       9999   20260101");
        wrapped.push_back("ENDTRANS             1");
        const Lines shown = TrimOrderResult(wrapped, false);
        EXPECT_EQ(shown, lines) << path;
        const Lines saved = OrderSaveLines(shown);
        ASSERT_EQ(saved.size(), lines.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            ASSERT_EQ(saved[i].size(), 80u) << path << ":" << i + 1;
            // The record's first 79 columns never change.
            EXPECT_EQ(saved[i].substr(0, std::min<std::size_t>(79, lines[i].size())), lines[i].substr(0, 79)) << path << ":" << i + 1;
        }
    }
    // Fails when the corpus folder exists but holds no files to try.
    EXPECT_GT(files, 0);
}

TEST(X4Plus, PageInTheToolFolder)
{
    // The page is the document's file name with its extension, plus ".htm", in the tool folder's
    // x4plus folder, whether or not that folder ends in a slash.
    EXPECT_EQ(X4PlusPage("/d/f/12345.exf", "/t"), "/t/x4plus/12345.exf.htm");
    EXPECT_EQ(X4PlusPage("12345.exf", "/t/"), "/t/x4plus/12345.exf.htm");
}

TEST(ToolSettings, FolderAndCheckWhileTypingRoundTrip)
{
    testutil::TempDir dir("toolsettings");
    const ResourcePaths paths = DerivePaths((dir.path() / "p").string(), dir.path().string(), dir.path().string());
    // Fresh settings have no tool folder and checking while typing switched on. Both values are
    // changed, saved, and read back.
    Settings s = LoadSettings(paths);
    EXPECT_EQ(s.ToolFolder, "");
    EXPECT_TRUE(s.CheckWhileTyping);
    s.ToolFolder = "/opt/exfor-tools/";
    s.CheckWhileTyping = false;
    ASSERT_TRUE(SaveSettings(paths, s).ok);
    const Settings back = LoadSettings(paths);
    EXPECT_EQ(back.ToolFolder, "/opt/exfor-tools/");
    EXPECT_FALSE(back.CheckWhileTyping);
}

} // namespace
