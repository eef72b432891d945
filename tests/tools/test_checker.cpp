// The built-in checker: its rules on small documents, faults planted one at a
// time into a real entry, and Kestrel's own patterns, which must pass.
#include "exfor/tools/checker.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/creation/pattern.h"
#include "exfor/dictionaries/dictionarybuild.h"

#include "support/testutil.h"

#include <functional>
#include <map>

#include <unistd.h>

using namespace exfor;
using testutil::Doc;

namespace {

std::vector<Finding> Check(const LineSource& doc, const CodeIndex* codes = nullptr)
{
    CheckOptions options;
    options.codes = codes;
    static std::map<const CodeIndex*, DictionaryCodes> reactionCodes;
    if (codes) {
        if (!reactionCodes.count(codes))
            reactionCodes[codes] = ReactionCodesOf(*codes);
        options.reactionCodes = &reactionCodes[codes];
    }
    return CheckDocument(doc, ScanStructure(doc, BuiltinKeywordLookup()), options);
}

std::vector<std::string> Describe(const std::vector<Finding>& findings)
{
    std::vector<std::string> out;
    for (const Finding& f : findings)
        out.push_back(std::to_string(f.line) + " " + SeverityName(f.severity) + " " + f.rule + " " + f.subentry + ": " + f.text);
    return out;
}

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
    std::erase_if(findings, [](const Finding& f) { return f.rule == rules::kStructure; });
    EXPECT_EQ(Describe(findings), (std::vector<std::string> {
        "1 error order 12345001: SUBENT 12345001 outside an entry",
        "3 error date : ENTRY date 20201302 is not a valid date yyyymmdd",
        "6 error subent-number 12345001: SUBENT 12345001 does not follow subentry 2 in order",
        "8 error subent-number 54321003: SUBENT 54321003 does not begin with the entry number 12345",
        "10 warning entry-count : ENDENTRY says 2 subentries, the file holds 3 (an entry published in part, or a wrong count)",
        "11 error entry : ENDENTRY without its ENTRY",
    }));
}

// Kestrel's own new entries (without tables still to fill) hold no errors:
// only the counts left for the centre's tools to fill in.
TEST(Checker, NewEntriesFromPatternsHoldNoErrors)
{
    EntryPattern pattern;
    pattern.Entry = "12345";
    pattern.Subentries = { DefaultSubentryPattern(), DefaultSubentryPattern() };
    const std::vector<Finding> findings = Check(Doc(GeneratePattern(pattern, Date { 2026, 12, 12 })));
    EXPECT_FALSE(findings.empty());
    for (const Finding& f : findings)
        EXPECT_TRUE(f.severity == Severity::Warning && f.rule == rules::kCountBlank) << f.line << " " << f.rule << " " << f.text;
}

// One fault planted in a copy of a real entry: only it is reported, at its
// line, with its severity and rule.
struct PlantedCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> plant;
    int line;
    Severity severity;
    const char* rule;
};

void Replace(std::vector<std::string>& lines, int line, const std::string& from, const std::string& to)
{
    std::string& l = lines.at(static_cast<std::size_t>(line - 1));
    const std::size_t at = l.find(from);
    ASSERT_NE(at, std::string::npos) << "line " << line << " has no " << from << ": " << l;
    l.replace(at, from.size(), to);
}

class CheckerPlanted : public ::testing::TestWithParam<PlantedCase> {
protected:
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
    const std::vector<Finding> before = Check(Doc(lines), codes_);
    GetParam().plant(lines);
    const std::vector<Finding> after = Check(Doc(lines), codes_);
    std::vector<Finding> added;
    for (const Finding& f : after)
        if (std::none_of(before.begin(), before.end(), [&](const Finding& b) { return b.rule == f.rule && b.text == f.text; }))
            added.push_back(f);
    ASSERT_EQ(added.size(), 1u) << GetParam().name << ":\n" << testing::PrintToString(Describe(added));
    EXPECT_EQ(added[0].line, GetParam().line) << added[0].text;
    EXPECT_EQ(added[0].severity, GetParam().severity) << added[0].text;
    EXPECT_EQ(added[0].rule, GetParam().rule) << added[0].text;
    EXPECT_EQ(after.size(), before.size() + 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckerPlanted, ::testing::Values(
    PlantedCase { "wrong DATA N2", [](auto& l) { Replace(l, 58, "28", "27"); }, 58, Severity::Error, rules::kCount },
    PlantedCase { "wrong BIB N1", [](auto& l) { Replace(l, 3, "11", "12"); }, 3, Severity::Error, rules::kCount },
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
        std::string n = p.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

} // namespace
