// The built-in checker: its rules on small documents, faults planted one at a
// time into a real entry, and Kestrel's own patterns, which must pass.
#include "exfor/tools/checker.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/repair.h"
#include "exfor/creation/pattern.h"
#include "exfor/dictionaries/dictionarybuild.h"

#include "support/testutil.h"

#include <functional>
#include <map>

#include <unistd.h>

using namespace exfor;
using testutil::Doc;

namespace {

// Scans the document with the built-in keyword lookup, then runs the checker on that structure.
// When a code index is given, its reaction codes are derived once per index and kept in a
// function-local static map keyed by the index's address. Every CheckerPlanted case passes the
// same index and so reuses one derived set.
std::vector<Finding> Check(const LineSource& doc, const CodeIndex* codes = nullptr)
{
    CheckOptions options;
    options.codes = codes;
    // The cache lives for the whole process, not per test; entries are never removed.
    static std::map<const CodeIndex*, DictionaryCodes> reactionCodes;
    if (codes) {
        if (!reactionCodes.count(codes))
            reactionCodes[codes] = ReactionCodesOf(*codes);
        // The pointer stays valid as other indexes are added, because std::map never moves its
        // existing elements on insertion.
        options.reactionCodes = &reactionCodes[codes];
    }
    return CheckDocument(doc, ScanStructure(doc, BuiltinKeywordLookup()), options);
}

// Renders each finding as "line severity rule subentry: text", so a whole list can be compared
// with one EXPECT_EQ and printed when it differs. A finding tied to no subentry leaves two spaces
// before the colon, as in "3 error date : ...".
std::vector<std::string> Describe(const std::vector<Finding>& findings)
{
    std::vector<std::string> out;
    for (const Finding& f : findings)
        out.push_back(std::to_string(f.line) + " " + SeverityName(f.severity) + " " + f.rule + " " + f.subentry + ": " + f.text);
    return out;
}

// One date check: the text, whether the short six-digit yymmdd form is accepted, and the verdict
// expected.
struct DateCase {
    const char* text;
    bool shortAllowed;
    bool valid;
};

class CheckerDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CheckerDates, AreCalendarDates)
{
    EXPECT_EQ(IsValidDate(GetParam().text, GetParam().shortAllowed), GetParam().valid) << GetParam().text;
}

// 20000229 passes because 2000 is divisible by 400, while 19000229 fails because 1900 is a century
// year that is not. "770307" passes only when the short form is allowed. "201605" fails even then:
// read as yymmdd, its month is 16.
INSTANTIATE_TEST_SUITE_P(Cases, CheckerDates, ::testing::Values(
    DateCase { "20200502", false, true }, DateCase { "20201302", false, false }, DateCase { "20200431", false, false },
    DateCase { "20000229", false, true }, DateCase { "19000229", false, false }, DateCase { "2020050", false, false },
    DateCase { "770307", true, true }, DateCase { "770307", false, false }, DateCase { "201605", true, false },
    DateCase { "2020O502", false, false }, DateCase { "", true, false }));

struct NumberCase {
    const char* text;
    bool number;
};

class CheckerNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CheckerNumbers, ReadAsTheTablesWriteThem)
{
    EXPECT_EQ(IsExforNumber(GetParam().text), GetParam().number) << GetParam().text;
}

// An exponent may follow the mantissa without an E ("1.5-3"), after blanks ("1.6    -01"), or with
// D as its letter. A blank between two digit groups ("1.5 2"), a sign with no exponent digits, or
// a lone sign or point makes the text no number.
INSTANTIATE_TEST_SUITE_P(Cases, CheckerNumbers, ::testing::Values(
    NumberCase { "12", true }, NumberCase { "-1.5", true }, NumberCase { ".5E-3", true }, NumberCase { "1.5-3", true },
    NumberCase { "2.E+01", true }, NumberCase { "1.6    -01", true }, NumberCase { "0.5  E-3", true },
    NumberCase { "1.5 2", false }, NumberCase { "+7.", true }, NumberCase { "1.0D2", true },
    NumberCase { "1.5-", false }, NumberCase { "E5", false }, NumberCase { ".", false }, NumberCase { "1,5", false },
    NumberCase { "1.5E", false }, NumberCase { "12A", false }, NumberCase { "-", false }));

TEST(Checker, EntriesAndSubentryNumbers)
{
    const MemoryDocument doc = Doc({
        "SUBENT        12345001",                                        // 1: before any ENTRY
        "ENDSUBENT            0",
        "ENTRY            12345   20201302",                             // 3: no such month
        "SUBENT        12345002   20200101",
        "ENDSUBENT            0",
        "SUBENT        12345001   20200101",                             // 6: goes back
        "ENDSUBENT            0",
        "SUBENT        54321003   20200101",                             // 8: another entry's number
        "ENDSUBENT            0",
        "ENDENTRY             2",                                        // 10: three subentries
        "ENDENTRY             0",                                        // 11: no ENTRY
    });
    // The subentries are bare: what the scanner says of their sections is left out.
    std::vector<Finding> findings = Check(doc);
    // Drops the structure findings, which are about the empty sections, so that only the rules
    // under test remain.
    std::erase_if(findings, [](const Finding& f) { return f.rule == rules::kStructure; });
    // Findings come in line order. Those about an ENTRY or ENDENTRY record leave the subentry
    // field empty.
    EXPECT_EQ(Describe(findings), (std::vector<std::string> {
        "1 error order 12345001: SUBENT 12345001 outside an entry",
        "3 error date : ENTRY date 20201302 is not a valid date yyyymmdd",
        "6 error subent-number 12345001: SUBENT 12345001 does not follow subentry 2 in order",
        "8 error subent-number 54321003: SUBENT 54321003 does not begin with the entry number 12345",
        "10 error count : ENDENTRY says 2 subentries, the file holds 3",
        "11 error entry : ENDENTRY without its ENTRY",
    }));
}

// Kestrel's own new entries (without tables still to fill) hold no other
// errors than the obligatory keywords still to write: the counts are left for
// the centre's tools to fill in.
TEST(Checker, NewEntriesFromPatternsAskOnlyForTheirObligatoryKeywords)
{
    EntryPattern pattern;
    pattern.Entry = "12345";
    pattern.FirstKeywords = { "TITLE", "AUTHOR", "INSTITUTE", "REFERENCE", "FACILITY" };
    pattern.Subentries = { DefaultSubentryPattern(), DefaultSubentryPattern() };
    // A fixed date keeps the generated text the same on every run.
    const std::vector<std::string> lines = GeneratePattern(pattern, Date { 2026, 12, 12 });
    std::vector<std::string> empty;
    // The expected errors are read off the generated lines themselves: the keyword name is the
    // trimmed first ten columns, and each listed name yields a "holds no text" message at its own
    // line.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string name(Trim(std::string_view(lines[n]).substr(0, std::min<std::size_t>(10, lines[n].size()))));
        if (name == "TITLE" || name == "AUTHOR" || name == "INSTITUTE" || name == "REFERENCE" || name == "REACTION" || name == "STATUS")
            empty.push_back(std::to_string(n + 1) + " " + name + " holds no text");
    }
    // Guards the expectation before it is used: with these keywords and two default subentries the
    // generated text holds eight of the listed keywords.
    ASSERT_EQ(empty.size(), 8u); // FACILITY may stay empty
    std::vector<std::string> errors;
    bool counts = false;
    // Every Error must be an empty keyword, and every other finding a blank count.
    for (const Finding& f : Check(Doc(lines))) {
        if (f.severity == Severity::Error) {
            EXPECT_EQ(f.rule, rules::kEmptyKeyword) << f.line << " " << f.text;
            errors.push_back(std::to_string(f.line) + " " + f.text);
        } else {
            EXPECT_EQ(f.rule, rules::kCountBlank) << f.line << " " << f.text;
            counts = true;
        }
    }
    // Comparing whole strings checks the line numbers and the message wording, not only how many
    // errors there are.
    EXPECT_EQ(errors, empty);
    // Requires at least one blank-count finding, since the generated closing records carry no
    // counts.
    EXPECT_TRUE(counts);
}

// A document that counts the lines it is asked for: the checker reads each
// line a bounded number of times and never one outside the text, whatever
// the counts in it say.
class CountingDoc : public LineSource {
public:
    // Wraps a MemoryDocument and forwards every request to it, counting as it goes.
    explicit CountingDoc(std::vector<std::string> lines) : doc_(std::move(lines)) {}
    int lineCount() const override { return doc_.lineCount(); }
    std::string_view line(int n) const override
    {
        // The counters are mutable because line() is const in LineSource.
        ++reads;
        // A request outside 1..lineCount() is counted but still passed on, so the test sees the
        // count instead of a crash in the wrapper.
        if (n < 1 || n > lineCount())
            ++outside;
        return doc_.line(n);
    }
    mutable long long reads = 0, outside = 0;

private:
    MemoryDocument doc_;
};

// One bad N1 case: the test name, the section it sits in, the N1 text, and the end of the expected
// message.
struct CountCase {
    const char* name;
    const char* section; // "DATA" or "COMMON"
    const char* n1;
    const char* finding;
};

class CheckerCounts : public ::testing::TestWithParam<CountCase> {};

// N1 of COMMON and DATA gives the fields of a row; a count no table can have
// is one finding, and the section below is not read by it.
TEST_P(CheckerCounts, OutsideATableAreOneFindingAndReadNoFurther)
{
    // The entry holds two subentries. The first is complete, and the second gets either a COMMON
    // section with NODATA or NOCOMMON with a DATA section.
    const CountCase& c = GetParam();
    const bool data = std::string_view(c.section) == "DATA";
    std::vector<std::string> lines = {
        "ENTRY            12345   20200101",
        "SUBENT        12345001   20200101",
        "BIB                  1          1",
        "TITLE      T",
        "ENDBIB               1",
        "NOCOMMON             0          0",
        "ENDSUBENT            4",
        "SUBENT        12345002   20200101",
        "BIB                  1          1",
        "REACTION   (1-H-1(N,G)1-H-2,,SIG)",
        "ENDBIB               1",
    };
    // The record is the section name padded to 11 columns, then N1 and N2 right-aligned in 11
    // columns each. N2 is 2 for DATA, its two rows, and 3 for COMMON, its heading, unit and value
    // records.
    const std::string record = PadRight(c.section, 11) + PadLeft(c.n1, ' ', 11) + PadLeft(data ? "2" : "3", ' ', 11);
    // The DATA table's second row holds "abc", which the number rule would report if the table
    // were read. Getting one finding proves the checker stopped at the bad N1.
    if (!data)
        lines.insert(lines.end(), { record, "EN", "MEV", "        1.0", "ENDCOMMON            3", "NODATA               0          0" });
    else
        lines.insert(lines.end(), { "NOCOMMON             0          0", record, "EN         DATA", "MEV        MB",
            "        1.0        2.0", "        2.0      abc", "ENDDATA              4" });
    lines.insert(lines.end(), { "ENDSUBENT           " + std::to_string(lines.size() - 8), "ENDENTRY             2" });
    CountingDoc doc(lines);
    // No code index is given, so only the structural and count rules take part.
    const std::vector<Finding> findings = CheckDocument(doc, ScanStructure(doc, BuiltinKeywordLookup()), {});
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(Describe(findings));
    EXPECT_EQ(findings[0].line, data ? 13 : 12);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_EQ(findings[0].rule, rules::kCount);
    EXPECT_EQ(findings[0].text, std::string(c.section) + " N1 " + c.n1 + " " + c.finding);
    // A count such as 4294967296 must not drive reads past the text or a loop over the claimed
    // fields. Forty reads per line bounds the work.
    EXPECT_EQ(doc.outside, 0);
    EXPECT_LE(doc.reads, 40 * doc.lineCount());
}

// 4294967296 wraps to 0 in 32 bits, and 2147483648 is one past the largest int. Each must still be
// reported as outside 1 to 18, not taken as a small or negative count. The lambda names each case
// after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, CheckerCounts, ::testing::Values(
    CountCase { "DataPast32Bits", "DATA", "4294967296", "is outside 1 to 18" },
    CountCase { "DataLargestInt", "DATA", "2147483647", "is outside 1 to 18" },
    CountCase { "DataPastInt", "DATA", "2147483648", "is outside 1 to 18" },
    CountCase { "DataNineteen", "DATA", "19", "is outside 1 to 18" },
    CountCase { "DataNegative", "DATA", "-6", "is outside 1 to 18" },
    CountCase { "DataNotAWholeNumber", "DATA", "1.5", "is not a number" },
    CountCase { "CommonPast32Bits", "COMMON", "4294967296", "is outside 1 to 18" },
    CountCase { "CommonLargestInt", "COMMON", "2147483647", "is outside 1 to 18" },
    CountCase { "CommonPastInt", "COMMON", "2147483648", "is outside 1 to 18" }),
    [](const auto& p) { return std::string(p.param.name); });

// A REACTION left open runs to the end of its block: one finding, its text
// cut short, and time linear in the records it runs over.
TEST(Checker, AReactionLeftOpenIsOneShortFindingReadOnce)
{
    // The first REACTION parenthesis is never closed. Each continuation adds a balanced piece and
    // a "/", so the expression stays open across all 20000 lines.
    std::vector<std::string> lines = { "ENTRY            12345   20200101", "SUBENT        12345001   20200101", "BIB",
        "TITLE      T", "REACTION   ((1-H-1(N,G)1-H-2,,SIG)/" };
    for (int k = 0; k < 20000; ++k)
        lines.push_back("           (1-H-1(N,G)1-H-2,,SIG)/");
    // The closing records carry no counts, so blank-count findings appear; they are removed below.
    lines.insert(lines.end(), { "ENDBIB", "NOCOMMON", "ENDSUBENT", "ENDENTRY" });
    CountingDoc doc(lines);
    std::vector<Finding> findings = CheckDocument(doc, ScanStructure(doc, BuiltinKeywordLookup()), {});
    std::erase_if(findings, [](const Finding& f) { return f.rule == rules::kCountBlank; });
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(Describe(findings));
    EXPECT_EQ(findings[0].line, 5);
    EXPECT_EQ(findings[0].rule, rules::kReaction);
    // The message stays under 200 characters, although the reaction it quotes runs to some 700000.
    EXPECT_LT(findings[0].text.size(), 200u);
    // rfind(prefix, 0) == 0 is a starts-with test. The message begins with the REACTION text
    // joined to the first continuation, without that continuation's leading blanks.
    EXPECT_EQ(findings[0].text.rfind("REACTION ((1-H-1(N,G)1-H-2,,SIG)/(1-H-1", 0), 0u) << findings[0].text;
    // The same linear bound as the count cases: 40 reads per line over 20009 lines.
    EXPECT_LE(doc.reads, 40 * doc.lineCount());
}

// A damaged entry whose table ended early (the text cut in a row, or at the
// end of one) is opened and repaired: the repaired text is not passed. The
// closing records the repair put back carry no count in a file whose other
// counts are there.
struct CutCase {
    // One cut: the test name, the last line kept, how many columns of it remain, and the errors
    // expected after repair.
    const char* name;
    int line;      // the last line kept
    int columns;   // of it
    std::vector<std::string> errors;
};

class CheckerRepaired : public ::testing::TestWithParam<CutCase> {};

TEST_P(CheckerRepaired, TableCutShortIsAnError)
{
    REQUIRE_SHARED(testutil::CorpusDir() + "/C2553.x4");
    const CutCase& c = GetParam();
    std::vector<std::string> lines;
    const std::string text = testutil::ReadText(testutil::CorpusDir() + "/C2553.x4");
    for (std::string_view l : SplitLines(text))
        lines.emplace_back(l);
    // Keeps the first c.line lines, then cuts the last one to c.columns columns, padding with
    // blanks if it is shorter.
    lines.resize(static_cast<std::size_t>(c.line));
    lines.back().resize(static_cast<std::size_t>(c.columns), ' ');
    MemoryDocument doc(lines);
    // The repair must change the text, or the checker would run on the cut document itself.
    ASSERT_TRUE(RepairStructure(doc, BuiltinKeywordLookup()).changed());
    std::vector<std::string> errors;
    // Only errors are compared; a blank count counts as an error here because the file's other
    // counts are filled in.
    for (const Finding& f : Check(doc))
        if (f.severity == Severity::Error)
            errors.push_back(std::to_string(f.line) + " " + f.rule + ": " + f.text);
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckerRepaired, ::testing::Values(
    CutCase { "InsideItsLastRow", 88, 25, {
        "89 count-blank: ENDDATA N1 is not filled in (30 records; the file's other counts are filled in)",
        "90 count-blank: ENDSUBENT N1 is not filled in (41 records; the file's other counts are filled in)",
        "91 count-blank: ENDENTRY N1 is not filled in (2 subentries; the file's other counts are filled in)" } },
    CutCase { "BetweenRows", 70, 80, {
        "58 count: DATA N2 is 28, the section holds 10 rows",
        "71 count-blank: ENDDATA N1 is not filled in (12 records; the file's other counts are filled in)",
        "72 count-blank: ENDSUBENT N1 is not filled in (23 records; the file's other counts are filled in)",
        "73 count-blank: ENDENTRY N1 is not filled in (2 subentries; the file's other counts are filled in)" } }),
    [](const auto& p) { return std::string(p.param.name); });

// One fault planted in a copy of a real entry: only it is reported, at its
// line, with its severity and rule.
struct PlantedCase {
    // One planted fault: the case name, the edit that plants it, and the line, severity and rule
    // of the single finding it must add.
    const char* name;
    std::function<void(std::vector<std::string>&)> plant;
    int line;
    Severity severity;
    const char* rule;
};

// Replaces the first occurrence of from on the 1-based line. lines.at throws for a line past the
// end. A failing ASSERT_NE here ends only Replace, while the test body goes on.
void Replace(std::vector<std::string>& lines, int line, const std::string& from, const std::string& to)
{
    std::string& l = lines.at(static_cast<std::size_t>(line - 1));
    const std::size_t at = l.find(from);
    ASSERT_NE(at, std::string::npos) << "line " << line << " has no " << from << ": " << l;
    l.replace(at, from.size(), to);
}

class CheckerPlanted : public ::testing::TestWithParam<PlantedCase> {
protected:
    // Builds a dictionary database from the trans file in a temporary folder named after the
    // process id, then loads it into one CodeIndex shared by every case. Without the shared
    // material it returns early, and each case skips through REQUIRE_SHARED.
    static void SetUpTestSuite()
    {
        if (!std::filesystem::exists(testutil::TransFile()) || !std::filesystem::exists(testutil::CorpusDir() + "/C2553.x4"))
            return;
        dir_ = std::filesystem::temp_directory_path() / ("kestrel-checker-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string db = (dir_ / "full.db").string();
        ASSERT_TRUE(BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()), db).status.ok);
        codes_ = new CodeIndex;
        ASSERT_TRUE(codes_->Load(db).ok);
    }
    // Frees the shared index and removes the temporary folder, once after the last case.
    static void TearDownTestSuite()
    {
        delete codes_;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
        codes_ = nullptr;
    }
    static inline std::filesystem::path dir_;
    static inline CodeIndex* codes_ = nullptr;
};

TEST_P(CheckerPlanted, IsFoundAloneAtItsLine)
{
    REQUIRE_SHARED(testutil::TransFile());
    ASSERT_NE(codes_, nullptr);
    std::vector<std::string> lines;
    const std::string text = testutil::ReadText(testutil::CorpusDir() + "/C2553.x4");
    for (std::string_view l : SplitLines(text))
        lines.emplace_back(l);
    // The unmodified entry's own findings form the baseline, so only the planted fault is judged.
    const std::vector<Finding> before = Check(Doc(lines), codes_);
    GetParam().plant(lines);
    const std::vector<Finding> after = Check(Doc(lines), codes_);
    std::vector<Finding> added;
    // A finding is new when no baseline finding has the same rule and text. Line numbers are left
    // out, so findings that merely shift, as when a line is erased, are not counted as new.
    for (const Finding& f : after)
        if (std::none_of(before.begin(), before.end(), [&](const Finding& b) { return b.rule == f.rule && b.text == f.text; }))
            added.push_back(f);
    ASSERT_EQ(added.size(), 1u) << GetParam().name << ":\n" << testing::PrintToString(Describe(added));
    EXPECT_EQ(added[0].line, GetParam().line) << added[0].text;
    EXPECT_EQ(added[0].severity, GetParam().severity) << added[0].text;
    EXPECT_EQ(added[0].rule, GetParam().rule) << added[0].text;
    // Requires the total to grow by exactly one, so a baseline finding that disappeared would also
    // fail the case.
    EXPECT_EQ(after.size(), before.size() + 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckerPlanted, ::testing::Values(
    PlantedCase { "wrong DATA N2", [](auto& l) { Replace(l, 58, "28", "27"); }, 58, Severity::Error, rules::kCount },
    PlantedCase { "wrong BIB N1", [](auto& l) { Replace(l, 3, "11", "12"); }, 3, Severity::Error, rules::kCount },
    PlantedCase { "DATA N1 past 32 bits", [](auto& l) { Replace(l, 58, "          5", " 4294967296"); }, 58, Severity::Error,
        rules::kCount },
    PlantedCase { "ENDENTRY under the subentries held", [](auto& l) { Replace(l, 107, "3", "2"); }, 107, Severity::Error,
        rules::kCount },
    PlantedCase { "ENDSUBENT count blank among counts", [](auto& l) { Replace(l, 106, "14", ""); }, 106, Severity::Error,
        rules::kCountBlank },
    PlantedCase { "empty TITLE", [](auto& l) {
        // Both title lines are emptied, so TITLE holds no text at all and is reported once, at its
        // first line.
        Replace(l, 4, "Production of cold target-like fragments in the", "");
        Replace(l, 5, "reaction of 48Ca+248Cm", "");
    }, 4, Severity::Error, rules::kEmptyKeyword },
    PlantedCase { "empty STATUS", [](auto& l) { Replace(l, 55, " (TABLE) Table I, page 1984.", ""); }, 55, Severity::Error,
        rules::kEmptyKeyword },
    PlantedCase { "record past column 80", [](auto& l) { l.at(61).resize(80, ' '); l.at(61) += "X"; }, 62, Severity::Error,
        rules::kRecordLength },
    PlantedCase { "malformed REFERENCE", [](auto& l) { Replace(l, 11, "(J,PR/C,33,1983,1986)", "(J,PR/C,abc,x y z,20x2)"); }, 11,
        Severity::Error, rules::kReference },
    PlantedCase { "unknown journal", [](auto& l) { Replace(l, 11, "(J,PR/C,33,1983,1986)", "(J,PR/Q,33,1983,1986)"); }, 11,
        Severity::Error, rules::kCode },
    PlantedCase { "missing ENDBIB", [](auto& l) { l.erase(l.begin() + 55); }, 56, Severity::Error, rules::kStructure },
    PlantedCase { "unknown institute", [](auto& l) { Replace(l, 13, "2GERGSI", "2GERZZZ"); }, 13, Severity::Error, rules::kCode },
    PlantedCase { "obsolete institute", [](auto& l) { Replace(l, 13, "1USABRK", "1CANKQU"); }, 13, Severity::Warning,
        rules::kCodeStatus },
    PlantedCase { "institute on a continuation", [](auto& l) { Replace(l, 16, "2GERGSI", "2GERZZZ"); }, 16, Severity::Error,
        rules::kCode },
    PlantedCase { "letter in a number", [](auto& l) { Replace(l, 62, "52.0", "52.O"); }, 62, Severity::Error, rules::kNumber },
    PlantedCase { "unknown heading", [](auto& l) { Replace(l, 59, "DATA-ERR", "DATA-ZZZ"); }, 59, Severity::Error, rules::kHeading },
    PlantedCase { "unknown unit", [](auto& l) { Replace(l, 60, "MICRO-B    NO-DIM", "MICRO-Q    NO-DIM"); }, 60, Severity::Error,
        rules::kUnit },
    PlantedCase { "unknown reaction target", [](auto& l) { Replace(l, 50, "96-CM-248(", "96-CX-248("); }, 50, Severity::Error,
        rules::kReaction },
    PlantedCase { "misspelt reaction process", [](auto& l) { Replace(l, 50, "20-CA-48,X)", "20-CA-48,XZ)"); }, 50, Severity::Error,
        rules::kReaction },
    PlantedCase { "reaction left open", [](auto& l) { Replace(l, 50, ",,SIG)", ",,SIG "); }, 50, Severity::Error, rules::kReaction },
    PlantedCase { "invalid HISTORY date", [](auto& l) { Replace(l, 40, "20200502", "20201302"); }, 40, Severity::Error,
        rules::kDate },
    PlantedCase { "invalid SUBENT date", [](auto& l) { Replace(l, 48, "20200502", "20200532"); }, 48, Severity::Error,
        rules::kDate }),
    [](const ::testing::TestParamInfo<PlantedCase>& p) {
        // Test names may hold only letters, digits and underscores, so "wrong DATA N2" becomes
        // "wrong_DATA_N2".
        std::string n = p.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

} // namespace
