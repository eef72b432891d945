// REACTION strings read back into subfields, composed again by the reaction
// form and looked up in the dictionaries, on cases and on the whole library.
#include "exfor/reactions/codelists.h"
#include "exfor/reactions/particleselection.h"
#include "exfor/reactions/reactionform.h"
#include "exfor/reactions/reactionparse.h"

#include "reactions/fullstore.h"

#include <fstream>
#include <set>

using namespace exfor;

namespace {

// Covers REACTION strings from text to subfields and back. ParseReaction sorts a string into a
// ReactionShape and, for simple reactions, fills nine subfields. ReactionStrings pulls pointered,
// continued reaction strings out of a document's REACTION block. CheckReactionCodes looks each
// subfield up in the DictionaryCodes read from the full store. The corpus test feeds every simple
// reaction of the library into a ReactionForm and requires New Record to write it back unchanged.
// BuildCodeLists, WriteCodeLists and LoadCodeList are checked as a round trip through a temporary
// folder.
struct ParseCase {
    const char* text;
    ReactionShape shape;
    std::vector<std::string> sf; // SF1..SF9 of a simple one
};

class ParseReactionCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseReactionCases, Subfields)
{
    const ParseCase& c = GetParam();
    ReactionSubfields r;
    // ParseReaction returns the shape; the subfields are compared only when the shape is Simple.
    EXPECT_EQ(ParseReaction(c.text, r), c.shape) << c.text;
    if (c.shape == ReactionShape::Simple) {
        std::vector<std::string> sf(r.SF.begin(), r.SF.end());
        EXPECT_EQ(sf, c.sf);
    }
}

// In the last case SF4 is the empty text between ")" and the first comma, so A to F become SF5 to
// SF10. That is one subfield more than nine.
INSTANTIATE_TEST_SUITE_P(Cases, ParseReactionCases, ::testing::Values(
    ParseCase { "(26-FE-56(N,G)26-FE-57,,SIG)", ReactionShape::Simple, { "26-FE-56", "N", "G", "26-FE-57", "", "SIG", "", "", "" } },
    ParseCase { "(92-U-235(N,F)ELEM/MASS,CUM,FY,,,DERIV)", ReactionShape::Simple, { "92-U-235", "N", "F", "ELEM/MASS", "CUM", "FY", "", "", "DERIV" } },
    // Parentheses inside a subfield do not split it.
    ParseCase { "(26-FE-56(N,X)25-MN-54,(CUM),SIG)", ReactionShape::Simple, { "26-FE-56", "N", "X", "25-MN-54", "(CUM)", "SIG", "", "", "" } },
    ParseCase { "(1-H-1(N,EL)1-H-1,,DA,N,REL/RAW,EXP)", ReactionShape::Simple, { "1-H-1", "N", "EL", "1-H-1", "", "DA", "N", "REL/RAW", "EXP" } },
    ParseCase { "((92-U-235(N,F),,SIG)/(92-U-238(N,F),,SIG))", ReactionShape::Combination, {} },
    ParseCase { "(1-H-1(N,EL),,SIG", ReactionShape::Unbalanced, {} },
    ParseCase { "1-H-1(N,EL),,SIG)", ReactionShape::Unbalanced, {} },
    ParseCase { "(26-FE-56,,SIG)", ReactionShape::Malformed, {} },
    ParseCase { "(26-FE-56(N),,SIG)", ReactionShape::Malformed, {} },
    ParseCase { "(1-H-1(N,EL),A,B,C,D,E,F)", ReactionShape::TooManySubfields, {} }));

TEST(ReactionStrings, BlocksPointersAndContinuationRecords)
{
    const std::vector<std::string> lines = {
        "TITLE      Not a reaction (1-H-1(N,EL),,SIG)",
        "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)   free text",
        "          2((92-U-235(N,F),,SIG)/",
        "           (92-U-238(N,F),,SIG))",
        "           Free text (not a reaction).",
        "           (1-H-1(N,EL)1-H-1,,DA)",
        "METHOD     (ACTIV)",
    };
    // The pointer is the character right after the keyword, or ' ' when there is none. Lines are
    // counted from 1, and continuation lines are joined into one text. Parenthesised text outside
    // the REACTION block, and a continuation line that is not a reaction, give no entry.
    const std::vector<ReactionString> r = ReactionStrings(testutil::Doc(lines));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].line, 2);
    EXPECT_EQ(r[0].pointer, '1');
    EXPECT_EQ(r[0].text, "(26-FE-56(N,G)26-FE-57,,SIG)");
    EXPECT_EQ(r[1].pointer, '2');
    // The combination runs over two lines and comes back as one string without the line break.
    EXPECT_EQ(r[1].text, "((92-U-235(N,F),,SIG)/(92-U-238(N,F),,SIG))");
    EXPECT_EQ(r[2].pointer, ' ');
    EXPECT_EQ(r[2].line, 6);
}

struct CodeCase {
    const char* text;
    // Entries are "SFn code". A quantity that fails shows as "quantity" followed by its SF5-SF8
    // part, as the SIGMA case shows.
    std::vector<std::string> unresolved; // "SFn code"
};

class ReactionCodeCases : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ReactionCodeCases, ResolveInTheFullDictionary)
{
    REQUIRE_FULL_STORE(store);
    // static, so the dictionary codes are read once and reused by every parameter case.
    static const DictionaryCodes codes = ReadReactionCodes(*store);
    ReactionSubfields r;
    ASSERT_EQ(ParseReaction(GetParam().text, r), ReactionShape::Simple);
    std::vector<std::string> unresolved;
    // Only the findings marked unresolved are collected, in the order CheckReactionCodes returns
    // them.
    for (const CodeFinding& f : CheckReactionCodes(r, codes))
        if (!f.resolved)
            unresolved.push_back(f.subfield + " " + f.code);
    EXPECT_EQ(unresolved, GetParam().unresolved) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReactionCodeCases, ::testing::Values(
    CodeCase { "(26-FE-56(N,G)26-FE-57,,SIG)", {} },
    CodeCase { "(92-U-235(N,F)ELEM/MASS,CUM,FY,,,DERIV)", {} },
    // Multiples and sums of particles in SF3; isomeric states in SF4.
    CodeCase { "(41-NB-93(N,2N+P)40-ZR-91-M/G,,SIG)", {} },
    // Particles in coincidence and the generic quantity.
    CodeCase { "(1-H-2(P,N+P)1-H-1,PAR,DA/DA,N/P)", {} },
    CodeCase { "(26-FE-56(N,QQ)26-FE-57,,SIG)", { "SF3 QQ" } },
    CodeCase { "(26-FE-56(N,G)26-XX-57,,SIGMA)", { "SF4 26-XX-57", "SF6 SIGMA", "quantity ,SIGMA" } },
    CodeCase { "(26-FE-56(N,G)26-FE-57-Q,,SIG,,,NEW)", { "SF4 26-FE-57-Q", "SF9 NEW" } },
    // The quantity is looked up without a modifier dictionary 236 does not hold.
    CodeCase { "(26-FE-56(N,G),,SIG,,XYZ)", { "SF8 XYZ" } }));

// Every simple reaction of the library comes back out of the reaction form's
// "New Record" as written, and its codes are in the dictionaries but for the
// few products the transmission file does not list.
TEST(ReactionCorpus, SimpleReactionsRebuildAndResolve)
{
    REQUIRE_FULL_STORE(store);
    const DictionaryCodes codes = ReadReactionCodes(*store);
    int total = 0, simple = 0, rebuilt = 0;
    std::set<std::string> unresolved;
    for (const std::string& path : testutil::CorpusFiles()) {
        const std::string text = testutil::ReadText(path);
        BufferLines doc(text);
        for (const ReactionString& s : ReactionStrings(doc)) {
            ++total;
            ReactionSubfields r;
            // Combinations and malformed strings are counted in total but are not rebuilt.
            if (ParseReaction(s.text, r) != ReactionShape::Simple)
                continue;
            ++simple;
            ReactionForm form;
            const RctBox boxes[] = { RctBox::SF1, RctBox::SF2, RctBox::SF3, RctBox::SF4, RctBox::SF5, RctBox::SF6, RctBox::SF7,
                RctBox::SF8, RctBox::SF9 };
            // The parsed subfields are indexed from 1, so subfield n goes into the box at position
            // n-1.
            for (int n = 1; n <= 9; ++n)
                form.boxes[boxes[n - 1]] = r[n];
            // A space pointer means no pointer, so "Use" is off even though the text holds the
            // space.
            form.pointer.use = s.pointer != ' ';
            form.pointer.text = std::string(1, s.pointer);
            KeywordText memo;
            ASSERT_TRUE(form.buttons().NewRecord) << path << ":" << s.line;
            form.NewRecord59(memo);
            const std::string written = (s.pointer == ' ' ? "" : std::string(1, s.pointer)) + s.text;
            // The first memo line must equal the pointer followed by the original text.
            if (memo.Lines.front() == written)
                ++rebuilt;
            else
                ADD_FAILURE() << path << ":" << s.line << ": " << written << " composed as " << memo.Lines.front();
            for (const CodeFinding& f : CheckReactionCodes(r, codes))
                if (!f.resolved)
                    unresolved.insert(f.subfield + " " + f.code);
        }
    }
    // The skip comes after the loop, so with no library files nothing above has asserted anything.
    if (total == 0)
        GTEST_SKIP() << "no library files";
    // Integer arithmetic: with 1000 reactions total, more than 900 must be simple.
    EXPECT_GT(simple, total * 9 / 10);
    EXPECT_EQ(rebuilt, simple);
    // Products the transmission file lists only as metastable states.
    EXPECT_EQ(unresolved, (std::set<std::string> { "SF4 45-RH-110", "SF4 45-RH-112", "SF4 73-TA-178", "SF4 73-TA-178-M1" }));
}

TEST(CodeListFiles, BuiltFromTheDictionariesAndTheLibrary)
{
    REQUIRE_FULL_STORE(store);
    // The first reaction is given twice, so "2N+P" occurs twice in SF3 and "N+P" once. That count
    // decides the order within a block.
    const auto lists = BuildCodeLists(*store, { "(92-U-235(N,2N+P)91-PA-233,,SIG)", "(92-U-235(N,2N+P)91-PA-233,,SIG)",
        "(92-U-235(N,N+P)91-PA-234,,SIG)", "(92-U-235(N,X)0-NN-1,,DE,N+P)", "((1-H-1(N,EL),,SIG)/(1-H-2(N,EL),,SIG))" });
    // One list per file name, five in all.
    ASSERT_EQ(lists.size(), 5u);
    const auto& sf6 = lists.at("allSF6.txt");
    EXPECT_TRUE(std::find(sf6.begin(), sf6.end(), "SIG - Cross section") != sf6.end());
    for (const char* name : { "allSF5.txt", "allSF6.txt", "allSF8.txt" })
        EXPECT_FALSE(lists.at(name).empty()) << name;
    // The block of N: the combinations holding N, most frequent first.
    const auto& sf3 = lists.at("allSF3.txt");
    // N and P both occur in both combinations, so both blocks hold the same two lines in frequency
    // order.
    EXPECT_EQ(CombinationBlock(sf3, "N"), (std::vector<std::string> { "2N+P", "N+P" }));
    EXPECT_EQ(CombinationBlock(sf3, "P"), (std::vector<std::string> { "2N+P", "N+P" }));
    EXPECT_TRUE(CombinationBlock(sf3, "G").empty());
    // The SF7 list comes from the "N+P" of the DE reaction.
    EXPECT_EQ(lists.at("allSf7.txt").front(), "N+P");

    testutil::TempDir dir("kestrel-codelists");
    // The lists written to a temporary folder must read back unchanged.
    ASSERT_TRUE(WriteCodeLists(dir.path().string(), lists).ok);
    std::vector<std::string> read;
    ASSERT_TRUE(LoadCodeList((dir.path() / "allSF3.txt").string(), read));
    EXPECT_EQ(read, sf3);
}

} // namespace
