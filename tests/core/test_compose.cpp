/*
 * Checks how free text becomes fixed-column records. CompressLine normalises single lines, and the
 * case and WrapText helpers are tested on their own. ComposeRecords is run on ComposeInput values
 * from hand-written cases, author lists, a long URL, the free texts of the real entries and random
 * texts. Records hold the keyword in columns 1–10 and text from column 12, and are never longer
 * than 66 columns. Corpus and random inputs are also compared record for record with
 * reference::ComposeRecords.
 */
#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/base/textfile.h"
#include "exfor/core/compose.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include "core/compose_reference.h"
#include "support/testutil.h"

#include <algorithm>
#include <random>

using namespace exfor;

namespace {

// i is this line's index and last is the index of the final line. A line before the last gets a
// trailing blank to join the next one, and in author mode the first line opens the parenthesis and
// the last closes it. space adds a blank after each comma.
struct CompressCase {
    const char* in;
    int i, last;
    bool author, space;
    const char* out;
};

class CompressLines : public ::testing::TestWithParam<CompressCase> {};

TEST_P(CompressLines, Normalise)
{
    const CompressCase& c = GetParam();
    EXPECT_EQ(CompressLine(c.in, c.i, c.last, c.author, c.space), c.out);
}

// Worked pair: the input with blank runs and a tab gives "A b c " with i=0, last=1 but "A b c"
// with i=1, last=1. In author mode "and" becomes a comma and names take proper case without blanks
// after initials. Doubled commas and dots collapse, a parenthesised number after a name is dropped
// and apostrophes become backquotes.
INSTANTIATE_TEST_SUITE_P(Cases, CompressLines, ::testing::Values(
    CompressCase { "  A  b\tc  ", 0, 1, false, false, "A b c " },
    CompressCase { "  A  b\tc  ", 1, 1, false, false, "A b c" },
    CompressCase { "it's\x01\x02here", 0, 0, false, false, "it`s here" },
    CompressCase { "", 0, 1, false, false, " " },
    CompressCase { "a.b. smith and c. jones", 0, 0, true, false, "(A.B.Smith,C.Jones)" },
    CompressCase { "a.b. smith and c. jones", 0, 0, true, true, "(A.B.Smith, C.Jones)" },
    CompressCase { "J.SMITH(1),", 1, 2, true, false, "J.Smith," },
    CompressCase { "A.Smith,J.Jones,", 1, 1, true, false, "A.Smith,J.Jones)" },
    CompressCase { "A.Smith, J.Jones,", 1, 1, true, true, "A.Smith, J.Jones)" },
    CompressCase { "( a. smith,b.brown ,", 0, 1, true, false, "(A.Smith,B.Brown," },
    CompressCase { "a.smith,, b..brown AND c.o'neil", 0, 0, true, false, "(A.Smith,B.Brown,C.O`neil)" },
    CompressCase { "ntof collaboration", 0, 0, true, false, "(nTOF Collaboration)" },
    CompressCase { "\xE8.\xE8. \xE8\xE2\xE0\xED\xEE\xE2", 0, 0, true, false, "(\xC8.\xC8.\xC8\xE2\xE0\xED\xEE\xE2)" }));

// The case maps touch only the letters of that code page. ProperCase raises the letter after each
// character of its second argument, and RestoreApostrophes turns backquotes back into apostrophes.
TEST(TextCase, CodePage1251Letters)
{
    EXPECT_EQ(ToUpper1251("abc\xE0\xFF\xB8\xA2\xBC\xB3"), "ABC\xC0\xDF\xA8\xA1\xA3\xB2");
    EXPECT_EQ(ToLower1251("XYZ\xC0\xDF\xA8\x80"), "xyz\xE0\xFF\xB8\x90");
    EXPECT_EQ(ToUpper1251("1-2.\xB9\xAB"), "1-2.\xB9\xAB"); // not letters
    EXPECT_EQ(ProperCase("hELLO wORLD-x.y", " -."), "Hello World-X.Y");
    // Case is ignored: " and " matches at offset 2 of "a, And b", the blank after the comma; a
    // pattern longer than the text gives npos.
    EXPECT_EQ(FindNoCase("a, And b", " and "), 2u);
    EXPECT_EQ(FindNoCase("abc", "abcd"), std::string_view::npos);
    EXPECT_EQ(RestoreApostrophes("it`s ``x``"), "it's ''x''");
}

// The first line ends with "aaaa bbbb ", 10 characters, the last break that fits. A run with no
// break character stays whole, and existing newlines are kept.
TEST(WrapText, BreaksAfterTheLastBreakCharacterBeforeTheColumn)
{
    const std::string text = "aaaa bbbb cccc dddd";
    EXPECT_EQ(WrapText(text, " ", 10), "aaaa bbbb \ncccc dddd");
    // A quoted stretch stays together: the breaks come before the opening quote and after the
    // blank that follows the closing one.
    EXPECT_EQ(WrapText("aaaa \"bb cc dd\" ff", " ", 10), "aaaa \n\"bb cc dd\" \nff");
    EXPECT_EQ(WrapText("aaaaaaaaaaaaaaaa", " ", 10), "aaaaaaaaaaaaaaaa"); // nothing to break at
    EXPECT_EQ(WrapText("ab\ncd", " ", 10), "ab\ncd");
    // The fourth argument decides whether the short head "a b " may end a line: with 2 it breaks
    // there, with 4 the long word stays on it.
    EXPECT_EQ(WrapText("a b cccccccccccccc", " ", 10, 2), "a b \ncccccccccccccc");
    EXPECT_EQ(WrapText("a b cccccccccccccc", " ", 10, 4), "a b cccccccccccccc");
    EXPECT_EQ(WrapText("aaaa,bbbb,cccc", ",", 6), "aaaa,\nbbbb,\ncccc");
    // A quote that is never closed encloses nothing; a quoted stretch longer
    // than the width is broken inside rather than not at all.
    EXPECT_EQ(WrapText("aa \"bb cc dd", " ", 6), "aa \n\"bb \ncc dd");
    EXPECT_EQ(WrapText("\"aa bb cc dd\"", " ", 6), "\"aa \nbb cc \ndd\"");
    // Every character of the break set counts, so the run of hyphens is broken after the fifth
    // column.
    EXPECT_EQ(WrapText("ab -----", " -", 5), "ab --\n---");
}

struct ComposeCase {
    const char* name;
    std::string keyword;
    std::vector<std::string> lines;
    bool pointer, author, noTitle;
    std::vector<std::string> records;
};

class Compose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, Records)
{
    const ComposeCase& c = GetParam();
    ComposeInput in;
    in.keyword = c.keyword;
    in.lines = c.lines;
    in.pointerMode = c.pointer;
    in.authorMode = c.author;
    in.noTitle = c.noTitle;
    EXPECT_EQ(ComposeRecords(in), c.records);
}

// The first record breaks after "of ", at 52 text characters, because adding "iron " would pass
// the 55 text columns.
const std::string kWords80 = "Measurement of the neutron capture cross section of iron fifty six at high ener";

// Codes in parentheses, DOIs and, in pointer mode, each input line start records; other lines run
// together with a blank. A digit before the parenthesis is a pointer in column 11, so the text
// starts one column early. HardCut: 120 characters without a blank split 53 + 53 + 14. A long word
// with text around it is instead cut at column 66 (55 characters), and what came before it stays
// on the previous record.
INSTANTIATE_TEST_SUITE_P(Cases, Compose, ::testing::Values(
    ComposeCase { "OneShortLine", "TITLE", { "Cross sections" }, false, false, false, { "TITLE      Cross sections" } },
    ComposeCase { "LinesAreOneText", "TITLE", { "A", "B" }, false, false, false, { "TITLE      A B" } },
    ComposeCase { "CodesStartRecords", "METHOD", { "(ACTIV)", "(GSPEC)" }, false, false, false,
        { "METHOD     (ACTIV)", "           (GSPEC)" } },
    ComposeCase { "DoiStartsARecord", "REFERENCE", { "(J,PR/C,1,1,1970)", "#doi:10.1103/x" }, false, false, false,
        { "REFERENCE  (J,PR/C,1,1,1970)", "           #doi:10.1103/x" } },
    ComposeCase { "PointerDetected", "REACTION", { "1(26-FE-56(N,G)26-FE-57,,SIG)" }, false, false, false,
        { "REACTION  1(26-FE-56(N,G)26-FE-57,,SIG)" } },
    ComposeCase { "PointerModeOneRecordPerLine", "REACTION", { "1(A)", "2(B) it's" }, true, false, false,
        { "REACTION  1(A)", "          2(B) it's" } },
    ComposeCase { "PointerModeBlankPointer", "STATUS", { "(TABLE)", " (CURVE)" }, true, false, false,
        { "STATUS     (TABLE)", "           (CURVE)" } },
    ComposeCase { "NoTitle", "TITLE", { "ignored" }, false, false, true, { "TITLE      No Title" } },
    ComposeCase { "ApostropheSurvives", "COMMENT", { "The author's data" }, false, false, false,
        { "COMMENT    The author's data" } },
    ComposeCase { "ContinuationOnly", "", { "more text" }, false, false, false, { "           more text" } },
    ComposeCase { "Authors", "AUTHOR", { "a.b. smith and c. jones" }, false, true, false,
        { "AUTHOR     (A.B.Smith,C.Jones)" } },
    ComposeCase { "AuthorBlankLinesSkipped", "AUTHOR", { "a.smith,", "", "b.brown" }, false, true, false,
        { "AUTHOR     (A.Smith,B.Brown)" } },
    ComposeCase { "WorkedExample", "TITLE", { kWords80 }, false, false, false,
        { "TITLE      Measurement of the neutron capture cross section of ",
          "           iron fifty six at high ener" } },
    ComposeCase { "HardCut", "TITLE", { std::string(120, 'X') }, false, false, false,
        { "TITLE      " + std::string(53, 'X'), std::string(11, ' ') + std::string(53, 'X'),
          std::string(11, ' ') + std::string(14, 'X') } },
    // A word longer than a record is cut at column 66 and goes on in the next.
    ComposeCase { "LongWordAfterComma", "COMMENT", { "A " + std::string(70, 'W') + ",B" }, false, false, false,
        { "COMMENT    A ", std::string(11, ' ') + std::string(55, 'W'), std::string(11, ' ') + std::string(15, 'W') + ",B" } },
    ComposeCase { "LongWordFirst", "TITLE", { std::string(70, 'W') + " end" }, false, false, false,
        { "TITLE      " + std::string(55, 'W'), std::string(11, ' ') + std::string(15, 'W') + " end" } },
    ComposeCase { "LongWordInAnAuthorList", "AUTHOR", { "a.smith," + std::string(70, 'w') }, false, true, false,
        { "AUTHOR     (A.Smith,", std::string(11, ' ') + "W" + std::string(54, 'w'), std::string(11, ' ') + std::string(15, 'w') + ")" } },
    ComposeCase { "CodeHyphensBreakShortParentheses", "REACTION",
        { "(26-FE-56(N,G)26-FE-57,,SIG) measured relative to the gold standard cross section" }, false, false, false,
        { "REACTION   (26-FE-56(N,G)26-FE-57,,SIG) measured relative to the ",
          "           gold standard cross section" } }));

TEST(Compose, AUrlLongerThanARecordIsCutAtColumn66)
{
    const std::string url = "https://www-nds.iaea.org/exfor/servlet/X4sGetSubent?reqx=12345&subID=123450002";
    // The expected substrings, split at 55 and 53, rely on this length.
    ASSERT_EQ(url.size(), 78u);
    const std::string blanks(11, ' ');
    const struct {
        std::vector<std::string> lines;
        std::vector<std::string> records;
    } cases[] = {
        // Text after it: cut at the column limit, the rest of the word and the text follow.
        { { "See " + url + " for the data" },
            { "COMMENT    See ", blanks + url.substr(0, 55), blanks + url.substr(55) + " for the data" } },
        // Nothing to break at after it: the cut after column 64 of a text without blanks.
        { { "See", url }, { "COMMENT    See ", blanks + url.substr(0, 53), blanks + url.substr(53) } },
    };
    for (const auto& c : cases) {
        ComposeInput in;
        in.keyword = "COMMENT";
        in.lines = c.lines;
        const std::vector<std::string> records = ComposeRecords(in);
        EXPECT_EQ(records, c.records);
        for (const std::string& r : records)
            EXPECT_LE(r.size(), 66u) << r;
    }
}

struct AuthorLinesCase {
    std::vector<std::string> lines;
    bool space;
    const char* record;
};

// One author list given over several lines, with space as the spaceAfterComma setting, and the
// single record it must produce.
class AuthorLines : public ::testing::TestWithParam<AuthorLinesCase> {};

// Each line of an author list holds whole names: the lines are joined with
// the comma between two names, a blank after it as the setting says.
TEST_P(AuthorLines, AreSeparatedByCommas)
{
    ComposeInput in;
    in.keyword = "AUTHOR";
    in.lines = GetParam().lines;
    in.authorMode = true;
    in.spaceAfterComma = GetParam().space;
    EXPECT_EQ(ComposeRecords(in), std::vector<std::string> { GetParam().record });
}

// A comma already ending or starting a line, or a line holding just a parenthesis, adds no second
// comma or parenthesis.
INSTANTIATE_TEST_SUITE_P(Cases, AuthorLines, ::testing::Values(
    AuthorLinesCase { { "A.B.Smith", "C.D.Jones" }, false, "AUTHOR     (A.B.Smith,C.D.Jones)" },
    AuthorLinesCase { { "A.B.Smith", "C.D.Jones" }, true, "AUTHOR     (A.B.Smith, C.D.Jones)" },
    AuthorLinesCase { { "a.b. smith", "c. jones and e.f. brown", "g.h.white" }, false,
        "AUTHOR     (A.B.Smith,C.Jones,E.F.Brown,G.H.White)" },
    AuthorLinesCase { { "A.B.Smith,", "C.D.Jones" }, false, "AUTHOR     (A.B.Smith,C.D.Jones)" },
    AuthorLinesCase { { "A.B.Smith,", "C.D.Jones" }, true, "AUTHOR     (A.B.Smith, C.D.Jones)" },
    AuthorLinesCase { { "A.B.Smith", ",C.D.Jones" }, false, "AUTHOR     (A.B.Smith,C.D.Jones)" },
    AuthorLinesCase { { "(", "A.B.Smith", "C.D.Jones", ")" }, false, "AUTHOR     (A.B.Smith,C.D.Jones)" },
    // Names written in both cases stay as written; a line all in capitals takes proper case.
    AuthorLinesCase { { "H.T.Heaton II,", "V.D'Amico,A.R.de L.Musgrove" }, false,
        "AUTHOR     (H.T.Heaton II,V.D'Amico,A.R.de L.Musgrove)" },
    AuthorLinesCase { { "R.K.ADAIR,a.okazaki,M.T.McEllistrem" }, false, "AUTHOR     (R.K.Adair,A.Okazaki,M.T.McEllistrem)" }));

// Free texts of the real entries: every BIB block whose text is not coded.
std::vector<std::pair<std::string, std::vector<std::string>>> RealFreeTexts()
{
    // Each keyword block of each subentry, scanned with the builtin lookup, is cut to its text
    // field: offset 11 for 55 characters, with trailing blanks dropped.
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const std::string& path : testutil::CorpusFiles()) {
        std::string bytes;
        ReadFileBytes(path, bytes);
        MemoryDocument doc = MemoryDocument::FromText(bytes);
        const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
        for (const TSubent& s : list.Items)
            for (int k = 1; k <= static_cast<int>(s.Keywords.size()); ++k) {
                const LineRange r = KeywordBlock(s, k);
                std::vector<std::string> lines;
                for (int l = r.First; l <= r.Last; ++l)
                    lines.emplace_back(TrimRight(SubstrSafe(doc.line(l), 11, 55)));
                // Coded text, and text that reads as a pointer followed by a code
                // ("T(d,n) ..."), are not free text.
                const std::string_view head = lines.empty() ? std::string_view() : TrimLeft(lines[0]);
                // Only the second character is tested, so a pointer digit or any single letter
                // before a parenthesis excludes the block; a blank first line excludes it as well.
                const bool pointerLike = head.size() >= 2 && head[1] == '(';
                if (!head.empty() && head[0] != '(' && !pointerLike)
                    out.emplace_back(s.Keywords[static_cast<std::size_t>(k - 1)].Name, lines);
            }
    }
    return out;
}

// Keeps every non-blank character, so texts compare equal however wrapping moved the blanks.
std::string NonBlank(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (!IsBlankChar(c))
            r += c;
    return r;
}

// Later records must have 11 blank leading columns and some text. The non-blank characters of all
// text fields must equal those of the input, in order.
TEST(ComposeProperties, RealFreeTextsKeepEveryWordInRecordsOf66Columns)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const auto texts = RealFreeTexts();
    ASSERT_GT(texts.size(), 2000u);
    std::size_t records = 0;
    for (const auto& [keyword, lines] : texts) {
        // Longer lines make the wrapping work: join pairs of lines.
        std::vector<std::string> joined;
        // Lines i and i+1 are joined with a blank; an odd last line stands alone.
        for (std::size_t i = 0; i < lines.size(); i += 2)
            joined.push_back(lines[i] + (i + 1 < lines.size() ? " " + lines[i + 1] : ""));
        ComposeInput in;
        in.keyword = keyword;
        in.lines = joined;
        const std::vector<std::string> out = ComposeRecords(in);
        ASSERT_FALSE(out.empty());
        SCOPED_TRACE(keyword + ": " + joined[0]);
        EXPECT_EQ(Trim(SubstrSafe(out[0], 0, 10)), keyword);
        std::string text;
        for (std::size_t r = 0; r < out.size(); ++r) {
            const std::string& rec = out[r];
            if (r > 0) {
                EXPECT_TRUE(IsBlankLine(SubstrSafe(rec, 0, 11))) << rec;
            }
            EXPECT_LE(rec.size(), 66u) << rec;
            EXPECT_FALSE(IsBlankLine(SubstrSafe(rec, 11, 1000)) && r > 0) << "empty continuation record";
            text += SubstrSafe(rec, 11, 1000);
        }
        std::string input;
        for (const std::string& l : joined)
            input += l;
        EXPECT_EQ(NonBlank(text), NonBlank(input));
        records += out.size();
    }
    // More records than texts shows that some texts were really split.
    EXPECT_GT(records, texts.size());
}

// The records cut in one pass are those of the reference composer, record for
// record, whatever the shape of the input.
void ExpectSameAsReference(const ComposeInput& in)
{
    const std::vector<std::string> got = ComposeRecords(in), want = reference::ComposeRecords(in);
    if (got == want)
        return;
    // Input lines are printed in brackets so leading and trailing blanks stay visible.
    std::string input;
    for (const std::string& l : in.lines)
        input += "[" + l + "]";
    ADD_FAILURE() << "keyword [" << in.keyword << "] author " << in.authorMode << " spaces " << in.spaceAfterComma
                  << " pointer " << in.pointerMode << "\ninput " << input << "\n"
                  << ::testing::PrintToString(got) << "\nwanted\n" << ::testing::PrintToString(want);
}

TEST(ComposeProperties, RealFreeTextsComposeAsTheReferenceDoes)
{
    REQUIRE_SHARED(testutil::CorpusDir());
    const auto texts = RealFreeTexts();
    ASSERT_GT(texts.size(), 2000u);
    for (const auto& [keyword, lines] : texts) {
        // As the lines stand, and all in one long line (cut into many records).
        std::string all;
        for (const std::string& l : lines)
            all += l + " ";
        // Each text runs both in its own lines and as one long line, in plain and author mode.
        // spaceAfterComma is set only for author mode on the long line.
        for (const std::vector<std::string>& shape : { lines, std::vector<std::string> { all } })
            for (bool author : { false, true }) {
                ComposeInput in;
                in.keyword = keyword;
                in.lines = shape;
                in.authorMode = author;
                in.spaceAfterComma = author && shape.size() == 1;
                ExpectSameAsReference(in);
            }
        if (::testing::Test::HasFailure())
            break; // one text is enough to show a difference
    }
}

TEST(ComposeProperties, RandomTextsComposeAsTheReferenceDoes)
{
    // Words built from the characters the rules look at: quotes (also
    // unmatched), parentheses far apart and near, commas, hyphens, blanks,
    // apostrophes, digits, "and", DOIs and words longer than a record.
    static const std::vector<std::string> kPieces = { "a", "bb", "word", "\"", "(", ")", ",", "-", " ", "  ", "\t", "'",
        "and", "AND ", "12", "#doi:", ".", "..", ",,", "ntof", "\xE8\xE2", "x,y", std::string(30, 'L'),
        std::string(70, 'W'), "(26-FE-56(N,G)26-FE-57,,SIG)" };
    // Includes the empty continuation keyword, one longer than the ten-column field and one
    // holding a newline.
    static const std::vector<std::string> kKeywords = { "TITLE", "AUTHOR", "", "REACTION", "LONGKEYWORDX", "A\nB" };
    // A fixed seed gives the same 4000 inputs on every run, so the traced round number finds a
    // failing one again.
    std::mt19937 random(20260114);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int round = 0; round < 4000; ++round) {
        ComposeInput in;
        in.keyword = kKeywords[pick(kKeywords.size())];
        const std::size_t lines = 1 + pick(4);
        // One line in four may reach 1200 characters and the others 160; the target is random
        // below that bound.
        const std::size_t length = pick(4) == 0 ? 1200 : 160; // now and then a long line
        for (std::size_t l = 0; l < lines; ++l) {
            std::string line;
            const std::size_t want = pick(length);
            // A line may overshoot its target by one piece, and two pieces in three are followed
            // by a blank.
            while (line.size() < want)
                line += kPieces[pick(kPieces.size())] + (pick(3) ? " " : "");
            in.lines.push_back(line);
        }
        // Author mode comes about once in three inputs, pointer mode once in ten.
        in.authorMode = pick(3) == 0;
        in.spaceAfterComma = pick(2) == 0;
        in.pointerMode = pick(10) == 0;
        SCOPED_TRACE(round);
        ExpectSameAsReference(in);
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
