// Coded strings as they stand in files, the dictionary codes the coded
// keywords hold, and their look-up over the real library.
#include "exfor/keywords/codedinfo.h"

#include "cli/commands.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/codedframe.h"

#include "dictionaries/smalldictionary.h"
#include "support/testutil.h"

#include <cstdio>
#include <set>

using namespace exfor;
using testutil::Doc;

namespace {

// Renders each string as its text, " [open]" when it was never closed, and "@" with its 1-based
// record number, so one comparison checks all three.
std::vector<std::string> Texts(const std::vector<CodedString>& strings)
{
    std::vector<std::string> t;
    for (const CodedString& s : strings)
        t.push_back(s.text + (s.closed ? "" : " [open]") + " @" + std::to_string(s.line));
    return t;
}

TEST(CodedInfo, StringsOpenInColumn12AndRunOverTheirRecords)
{
    const MemoryDocument doc = Doc({
        "SUBENT        12345001",
        "BIB",
        "INSTITUTE  (1USABNL,2FR SAC,",   // 3: continued on the next record
        "           3SLKUB ,4RUSFEI)",
        "DETECTOR  1(HPGE) Free text (not coded) after it.", // pointer in column 11
        "           Text (HPGE) inside the free text.",
        "           (COIN,GE,SCIN) Coincidence.",
        "INC-SOURCE (MPH=(22-TI-0(N,G))) EG = 6.7 MEV.",
        "METHOD     (TOF,",                // 9: never closed before ENDBIB
        "ENDBIB",
        "NOCOMMON",
        "NODATA",
        "ENDSUBENT",
    });
    // The structure scan finds the subentries, and BibCodedStrings then takes the coded strings
    // from the BIB section of each one.
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    // A string starts only where "(" stands in column 12. The pointer in column 11 still counts,
    // but "(HPGE)" inside the free text does not. A continued string joins its records without
    // their 11 leading blanks. Nested parentheses are kept until the outer one closes. METHOD,
    // still open at ENDBIB, is kept and marked.
    EXPECT_EQ(Texts(BibCodedStrings(doc, list)), (std::vector<std::string> { "(1USABNL,2FR SAC,3SLKUB ,4RUSFEI) @3",
        "(HPGE) @5", "(COIN,GE,SCIN) @7", "(MPH=(22-TI-0(N,G))) @8", "(TOF, [open] @9" }));
    // Each code is on the record that holds it.
    const CodedString institutes = BibCodedStrings(doc, list).front();
    std::vector<std::string> where;
    // lineAt maps an offset in the joined text back to its record, so codes from the continuation
    // line report 4, not 3.
    for (const DictionaryCode& c : CodesOf("INSTITUTE", institutes.text))
        where.push_back(c.code + "@" + std::to_string(institutes.lineAt(c.offset)));
    EXPECT_EQ(where, (std::vector<std::string> { "1USABNL@3", "2FR SAC@3", "3SLKUB@4", "4RUSFEI@4" }));
}

struct CodesCase {
    const char* keyword;
    const char* coded;
    // Each expected code is written as the code, "/", then the number of the dictionary it belongs
    // to.
    std::vector<std::string> codes; // "CODE/dictionary"
};

class CodesOfKeyword : public ::testing::TestWithParam<CodesCase> {};

TEST_P(CodesOfKeyword, TakeTheDictionaryPieces)
{
    std::vector<std::string> got;
    for (const DictionaryCode& c : CodesOf(GetParam().keyword, GetParam().coded))
        got.push_back(c.code + "/" + std::to_string(c.dictionary));
    EXPECT_EQ(got, GetParam().codes) << GetParam().keyword << " " << GetParam().coded;
}

// Only the pieces that are dictionary codes for the keyword are returned. FACILITY mixes
// dictionaries 18 and 3, and STATUS yields only its first piece. INC-SOURCE takes the code before
// "=". A trailing blank is dropped ("3SLKUB ") but an inner one stays ("2FR SAC"). An open string
// still yields its codes. Empty "()" and REACTION yield none.
INSTANTIATE_TEST_SUITE_P(Cases, CodesOfKeyword, ::testing::Values(
    CodesCase { "INSTITUTE", "(1USABNL,2FR SAC,3SLKUB ,4RUSFEI)", { "1USABNL/3", "2FR SAC/3", "3SLKUB/3", "4RUSFEI/3" } },
    CodesCase { "FACILITY", "(CYCLO,1USAORL)", { "CYCLO/18", "1USAORL/3" } },
    CodesCase { "FACILITY", "(VDG,VDGT,2FR SAC)", { "VDG/18", "VDGT/18", "2FR SAC/3" } },
    CodesCase { "STATUS", "(TABLE,,Yu.N.Trofimov,C,87KIEV,3,331,1987)", { "TABLE/16" } },
    CodesCase { "STATUS", "(SPSDD,O0989005)", { "SPSDD/16" } },
    CodesCase { "DETECTOR", "(COIN,GE,SCIN)", { "COIN/22", "GE/22", "SCIN/22" } },
    CodesCase { "INC-SOURCE", "(MPH=(22-TI-0(N,G)))", { "MPH/19" } },
    CodesCase { "METHOD", "(TOF,", { "TOF/21" } },
    CodesCase { "ANALYSIS", "()", {} },
    CodesCase { "REACTION", "(26-FE-56(N,G)26-FE-57,,SIG)", {} }));

TEST(CodedInfo, PiecesSplitOutsideInnerParentheses)
{
    // Commas split only at the outer level. An empty piece between two commas is kept, and text
    // that is not in parentheses gives no pieces.
    EXPECT_EQ(CodedPieces("(A,B(C,D),E)"), (std::vector<std::string> { "A", "B(C,D)", "E" }));
    EXPECT_EQ(CodedPieces("(A,,B)"), (std::vector<std::string> { "A", "", "B" }));
    EXPECT_TRUE(CodedPieces("free text").empty());
}

std::string Contents(std::FILE* f)
{
    // After writing, the position is at the end, so ftell gives the size. Rewinding is needed
    // before reading, and fread's count trims any shortfall. The stream is closed here, so each
    // tmpfile can be read once.
    std::string s(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    s.resize(std::fread(s.data(), 1, s.size(), f));
    std::fclose(f);
    return s;
}

using CodedInfoCli = testutil::SmallDictionary;

// kestrel-cli codes on a small dictionary: what is missing, per keyword.
TEST_F(CodedInfoCli, NamesMissingCodesAndCountsPerKeyword)
{
    const std::string file = (temp.path() / "a.x4").string();
    // Records end in CR LF. The unknown code NOPE sits on the continuation record, record 5.
    ASSERT_TRUE(WriteFileAtomic(file, "SUBENT        12345001\r\nBIB\r\nFACILITY   (CYCLO)\r\nMETHOD     (TOF,ACTIV)\r\n"
                                      "           (NOPE)\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\n").ok);
    // The first pass runs on the file with the unknown code and the second on a rewritten one
    // without it, so both exit statuses are checked.
    for (const bool missing : { true, false }) {
        if (!missing) { // the same file without the unknown code
            ASSERT_TRUE(WriteFileAtomic(file, "SUBENT        12345001\r\nBIB\r\nMETHOD     (TOF)\r\nENDBIB\r\nENDSUBENT\r\n").ok);
        }
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        // The command scans the temp directory against the `--db` dictionary, and its output and
        // error streams go to temp files.
        const int status = cli::RunCli({ "codes", temp.path().string(), "--db", path }, stdin, out, err);
        const std::string said = Contents(out);
        // Neither pass writes to the error stream; problems are reported on the output stream.
        EXPECT_EQ(Contents(err), "");
        if (missing) {
            EXPECT_EQ(status, cli::kProblems);
            // A missing code is named with file, record, keyword and dictionary number. The
            // per-keyword summary counts every code, so METHOD has TOF, ACTIV and NOPE, 3 codes
            // with 1 not found.
            EXPECT_NE(said.find(file + ":5: METHOD NOPE is not in dictionary 21\n"), std::string::npos) << said;
            EXPECT_NE(said.find("METHOD          3 codes     1 not found"), std::string::npos) << said;
            EXPECT_NE(said.find("FACILITY        1 codes     0 not found"), std::string::npos) << said;
        } else {
            EXPECT_EQ(status, cli::kOk) << said;
            EXPECT_EQ(said.find("is not in dictionary"), std::string::npos) << said;
        }
    }
}

// Every code of the coded keywords of the shared library, looked up as the
// dialogs do in the dictionary built from the transmission file. The library
// is newer than the transmission: the institutes it lacks are named here.
TEST(CodedInfoLibrary, EveryCodeResolvesButTheInstitutesAddedLater)
{
    // Runs only where the shared transmission file is present.
    REQUIRE_SHARED(testutil::TransFile());
    testutil::TempDir temp("kestrel-codes");
    const std::string db = (temp.path() / "full.db").string();
    ASSERT_TRUE(BuildDictionaryDatabase(testutil::ReadText(testutil::TransFile()), db).status.ok);
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(db).ok);
    const KeywordLookup lookup = BuiltinKeywordLookup();
    std::set<std::string> missing;
    int codes = 0, open = 0;
    for (const std::string& path : testutil::CorpusFiles()) {
        const MemoryDocument doc = MemoryDocument::FromText(testutil::ReadText(path));
        // Every coded string in the BIB sections of each corpus file.
        for (const CodedString& s : BibCodedStrings(doc, ScanStructure(doc, lookup))) {
            const std::vector<DictionaryCode> found = CodesOf(s.keyword, s.text);
            // A string that holds codes but is never closed is counted, and the check below
            // expects none.
            if (!found.empty() && !s.closed)
                ++open;
            for (const DictionaryCode& c : found) {
                // Each code gets fresh rules on the table its dictionary maps to. The code is
                // resolved with no message sink, as the dialogs resolve a typed code.
                CodedFrameRules rules(store, *store.table(c.table), s.keyword);
                ++codes;
                if (!rules.ResolveCode(c.code, nullptr))
                    missing.insert(s.keyword + " " + c.code);
            }
        }
    }
    // Guards against the scan quietly finding almost nothing.
    EXPECT_GT(codes, 5000);
    EXPECT_EQ(open, 0);
    // The only codes that do not resolve are these four, which the transmission file lacks.
    EXPECT_EQ(missing, (std::set<std::string> { "FACILITY 3INDGND", "INSTITUTE 1USACMG", "INSTITUTE 2ITYUPG", "INSTITUTE 3INDGND" }));
}

} // namespace
