/*
 * Tests the help index, which turns a folder of HTML pages into an ordered contents list, plain
 * page text and ranked search hits. HtmlToText and HtmlTitle are checked on their own against
 * small strings. The HelpIndex tests each write pages into a fresh temporary folder with Write,
 * call HelpIndex::Load, and compare entries, pageText or the files of Search hits with expected
 * values. Load reads contents.txt when it exists and otherwise lists the folder's HTML files. The
 * last test loads the installed help pages and checks that their contents, titles, links and a
 * sample search agree.
 */
#include "exfor/mainwindow/helpindex.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <set>
#include <tuple>

namespace fs = std::filesystem;
using namespace exfor;

namespace {

// Parent folders are created first because the writer is given only the full path. A failed write
// is a fatal failure that names the path.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileAtomic(path.string(), text).ok) << path;
}

// Whether s is made of copies of unit only.
bool RepeatsOf(std::string_view s, std::string_view unit)
{
    // Strips whole copies of unit from the front. unit must be non-empty, or the loop never ends.
    // Example: "abab" with unit "ab" is left empty and gives true. "aba" is left as "a" and gives
    // false. An empty s gives true.
    for (; s.starts_with(unit); s.remove_prefix(unit.size())) {
    }
    return s.empty();
}

// The targets of the href attributes of a page.
std::vector<std::string> Links(const std::string& html)
{
    std::vector<std::string> links;
    // 6 is the length of href=" so at + 6 is the first character of the target. In <a
    // href="x.html"> the link is x.html. Only double-quoted values are seen. With no closing
    // quote, close is npos and substr takes the rest of the page.
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 6)) {
        const std::size_t close = html.find('"', at + 6);
        links.push_back(html.substr(at + 6, close - at - 6));
    }
    return links;
}

// Keeps the hit files in rank order, so a whole ranking compares as one list.
std::vector<std::string> Files(const std::vector<HelpHit>& hits)
{
    std::vector<std::string> files;
    for (const HelpHit& h : hits)
        files.push_back(h.file);
    return files;
}

// One HtmlToText case. name becomes the test name through the lambda passed to the instantiation.
struct TextCase {
    const char* name;
    const char* html;
    const char* text;
};

class HelpHtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HelpHtmlText, DropsMarkupAndDecodes) { EXPECT_EQ(HtmlToText(GetParam().html), GetParam().text); }

// Expected rules: block tags such as p and br become one blank, while inline tags join their text.
// Known named and numeric entities decode, numeric ones to UTF-8. Unknown or malformed entities,
// and a code point in the surrogate range, stay as written. Whitespace runs collapse and the ends
// are trimmed. Head, title, style, script and comments vanish, even an unclosed comment. A < that
// starts no tag stays as text, a > inside a quoted attribute does not end the tag, and an unclosed
// style keeps its text.
INSTANTIATE_TEST_SUITE_P(Cases, HelpHtmlText, ::testing::Values(
    TextCase { "BlockTagsSeparateWords", "<P>Open a file.</P><p>Then<br>save.</p>", "Open a file. Then save." },
    TextCase { "InlineTagsKeepWords", "<b>Save</b>s and <a href=\"x.html\">Merge</a>...", "Saves and Merge..." },
    TextCase { "Entities", "a &amp; b &lt;c&gt; &quot;d&quot;&nbsp;e &#65;&#x42;", "a & b <c> \"d\" e AB" },
    TextCase { "NumericEntitiesBeyondAscii", "caf&#233; &#x416; &#8364; &#x1F600; &#xD800;", "caf\xC3\xA9 \xD0\x96 \xE2\x82\xAC \xF0\x9F\x98\x80 &#xD800;" },
    TextCase { "UnknownEntitiesStay", "AT&T &copy; &#xZZ; &#;", "AT&T &copy; &#xZZ; &#;" },
    TextCase { "WhitespaceCollapsed", "  a\r\n\t b \n ", "a b" },
    TextCase { "HeadStyleScriptDropped",
        "<html><head><title>T</title><style>p { x }</style></head><body><script>var a;</script>Body</body></html>", "Body" },
    TextCase { "TitleOutsideHeadDropped", "<title>T</title><h1>Body</h1>", "Body" },
    TextCase { "Comments", "a<!-- hidden <b>x</b> -->b<!-- open", "ab" },
    TextCase { "LoneLessThan", "1 < 2 and 3<4", "1 < 2 and 3<4" },
    TextCase { "QuotedGreaterThan", "<a title=\"x>y\">link</a>", "link" },
    TextCase { "UnclosedStyleKeepsItsText", "<style>p text", "p text" }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HelpHtmlTitle, TextOfTheTitleElement)
{
    // The tag name matches in any case and may carry attributes. Its text is decoded, collapsed
    // and trimmed. A longer tag such as titlebar is not a title, and a missing or unclosed title
    // gives an empty string.
    EXPECT_EQ(HtmlTitle("<head><TITLE lang=\"en\">  Open &amp;\n Save </TITLE></head>"), "Open & Save");
    EXPECT_EQ(HtmlTitle("<titlebar>no</titlebar><title>yes</title>"), "yes");
    EXPECT_EQ(HtmlTitle("<p>no title</p>"), "");
    EXPECT_EQ(HtmlTitle("<title>never closed"), "");
}

TEST(HelpIndex, ContentsFileGivesOrderTitlesAndLevels)
{
    testutil::TempDir dir("kestrel-help");
    // The first line cannot nest; "d.html" has no title in the list and
    // "x.html" is neither titled nor present.
    Write(dir.path() / "contents.txt", "    a.html\tAlpha\r\n  b.html\t Beta \r\n\r\n    c.html\tGamma\n  d.html\nx.html\n");
    Write(dir.path() / "d.html", "<title>Delta page</title>");
    Write(dir.path() / "e.html", "<title>Not listed</title>");
    const HelpIndex index = HelpIndex::Load(dir.path().string());
    ASSERT_EQ(index.entries().size(), 5u);
    // Levels follow the leading blanks, two per level: b has 2 blanks and gets level 1, c has 4
    // and gets level 2. Titles are trimmed, and CR and empty lines are ignored. The untitled d
    // takes the title of its page, and x, which has no page, takes its file name. e.html exists
    // but is not listed, so it is not an entry.
    const std::vector<std::tuple<std::string, std::string, int>> expected = {
        { "a.html", "Alpha", 0 }, { "b.html", "Beta", 1 }, { "c.html", "Gamma", 2 }, { "d.html", "Delta page", 1 }, { "x.html", "x.html", 0 } };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HelpEntry& e = index.entries()[i];
        EXPECT_EQ(std::tie(e.file, e.title, e.level), expected[i]) << i;
    }
    EXPECT_EQ(index.pageText("e.html"), ""); // not in the contents
}

TEST(HelpIndex, FolderWithoutContentsListsItsHtmlPages)
{
    testutil::TempDir dir("kestrel-help");
    Write(dir.path() / "b.htm", "<title>Bee</title>buzz");
    Write(dir.path() / "a.html", "<p>no title</p>");
    Write(dir.path() / "C.HTML", "<title>Sea</title>");
    Write(dir.path() / "notes.txt", "<title>Notes</title>");
    Write(dir.path() / "sub" / "z.html", "<title>Deeper</title>");
    const HelpIndex index = HelpIndex::Load(dir.path().string());
    std::vector<std::pair<std::string, std::string>> got;
    for (const HelpEntry& e : index.entries())
        got.emplace_back(e.file, e.title);
    // The order puts uppercase before lowercase, as byte order does, so C.HTML comes first. .htm
    // and .html in any case count. notes.txt and the page in sub are left out. A page without a
    // title takes its file name.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>> { { "C.HTML", "Sea" }, { "a.html", "a.html" }, { "b.htm", "Bee" } }));
    // pageText leaves out the title element, so only the body word remains.
    EXPECT_EQ(index.pageText("b.htm"), "buzz");
}

TEST(HelpIndex, MissingFolderGivesAnEmptyIndex)
{
    // A missing folder is not an error. The path is kept for folder(), and the index has no
    // entries, no hits and no page text.
    const HelpIndex index = HelpIndex::Load("/nonexistent/kestrel-help");
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.folder(), "/nonexistent/kestrel-help");
    EXPECT_TRUE(index.Search("file").empty());
    EXPECT_EQ(index.pageText("index.html"), "");
}

TEST(HelpIndex, PageTextIsReadOnceAndOnlyForListedPages)
{
    testutil::TempDir dir("kestrel-help");
    Write(dir.path() / "help" / "contents.txt", "a.html\tA\n");
    Write(dir.path() / "help" / "a.html", "<p>First &amp; only</p>");
    Write(dir.path() / "outside.html", "secret");
    // Loading the help subfolder puts outside.html one level above the index folder.
    const HelpIndex index = HelpIndex::Load((dir.path() / "help").string());
    EXPECT_EQ(index.pageText("a.html"), "First & only");
    Write(dir.path() / "help" / "a.html", "<p>Changed</p>");
    // The text read before the rewrite is still returned. Search sees that same text too, so
    // "changed" finds nothing.
    EXPECT_EQ(index.pageText("a.html"), "First & only");
    EXPECT_EQ(index.Search("changed").size(), 0u);
    // Only listed files give text. An unlisted name, and a path that climbs out of the folder to
    // an existing file, both give an empty string.
    EXPECT_EQ(index.pageText("b.html"), "");
    EXPECT_EQ(index.pageText("../outside.html"), "");
}

struct SearchCase {
    const char* name;
    const char* query;
    std::vector<std::string> files; // in rank order
};

class HelpSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(HelpSearch, EveryWordRankedByOccurrences)
{
    testutil::TempDir dir("kestrel-help");
    Write(dir.path() / "contents.txt", "open.html\tOpening files\nsave.html\tSaving\nmerge.html\tMerging\n");
    Write(dir.path() / "open.html", "<p>Open a file here. The file opens.</p>");
    Write(dir.path() / "save.html", "<p>Save the file, the file, the file and the file.</p>");
    Write(dir.path() / "merge.html", "<p>Merge inserts text at the caret.</p>");
    const HelpIndex index = HelpIndex::Load(dir.path().string());
    EXPECT_EQ(Files(index.Search(GetParam().query)), GetParam().files);
}

// Matching ignores case, and the query splits on any run of blanks or tabs. A page is hit only if
// every word is in its text or title. Hits rank by count, and equal counts keep the contents
// order. For "the", save.html has 4, while open.html ("The file opens") and merge.html have 1
// each, so those two keep their listed order. A page with no words gives no hits at all, not every
// page.
INSTANTIATE_TEST_SUITE_P(Cases, HelpSearch, ::testing::Values(
    // open.html: 2 in the text + a title word; save.html: 4 in the text.
    SearchCase { "TitleCountsExtra", "FILE", { "open.html", "save.html" } },
    SearchCase { "MoreOccurrencesFirstTiesInOrder", "the", { "save.html", "open.html", "merge.html" } },
    SearchCase { "EveryWordRequired", "file  Save", { "save.html" } },
    SearchCase { "WordInTitleOnly", "merging caret", { "merge.html" } },
    SearchCase { "OneWordMissing", "file zebra", {} },
    SearchCase { "Nothing", "zebra", {} },
    SearchCase { "EmptyQuery", " \t ", {} }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HelpSearch, SnippetAroundTheFirstOccurrenceCutAtBlanks)
{
    testutil::TempDir dir("kestrel-help");
    std::string words, cyrillic;
    // word0 to word9 take 6 bytes each and word10 to word59 take 7, so there are 410 bytes on each
    // side of the first needle. That is far more than a snippet holds, so both ends must be cut.
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    for (int i = 0; i < 80; ++i)
        cyrillic += "\xD0\x96"; // no blank to cut at
    Write(dir.path() / "contents.txt", "long.html\tLong\nwide.html\tWide\n");
    Write(dir.path() / "long.html", "<p>" + words + "needle " + words + "needle</p>");
    // The odd "x" puts both cuts on the second byte of a character.
    Write(dir.path() / "wide.html", "<p>" + cyrillic + "xneedlex" + cyrillic + "</p>");
    const HelpIndex index = HelpIndex::Load(dir.path().string());
    const std::vector<HelpHit> hits = index.Search("NEEDLE");
    // long.html holds needle twice and wide.html once, so long.html ranks first. NEEDLE matches
    // regardless of case.
    ASSERT_EQ(Files(hits), (std::vector<std::string> { "long.html", "wide.html" }));
    const std::string& s = hits[0].snippet;
    EXPECT_EQ(hits[0].title, "Long");
    EXPECT_LT(s.size(), 160u);
    ASSERT_TRUE(s.starts_with("...") && s.ends_with("...")) << s;
    // Drops the ... markers at both ends. Wrapped in blanks, the remainder must occur in the page
    // text, which fails if either cut fell inside a word.
    const std::string inner = s.substr(3, s.size() - 6);
    EXPECT_NE(inner.find("word59 needle word0"), std::string::npos) << s;
    EXPECT_NE(index.pageText("long.html").find(" " + inner + " "), std::string::npos) << "cut inside a word: " << s;
    // Without blanks the cut must still fall between UTF-8 characters.
    const std::string& w = hits[1].snippet;
    EXPECT_NE(w.find("needle"), std::string::npos);
    const std::size_t at = w.find("xneedlex");
    ASSERT_NE(at, std::string::npos) << w;
    std::string_view before = std::string_view(w).substr(0, at), after = std::string_view(w).substr(at + 8);
    if (before.starts_with("..."))
        before.remove_prefix(3);
    if (after.ends_with("..."))
        after.remove_suffix(3);
    // After any markers are removed, what lies on each side of xneedlex must consist only of whole
    // two-byte sequences. A stray leading or trailing byte makes RepeatsOf fail.
    EXPECT_TRUE(RepeatsOf(before, "\xD0\x96") && RepeatsOf(after, "\xD0\x96")) << w;
    // A word of the title alone: the snippet is the start of the page.
    EXPECT_TRUE(index.Search("wide").at(0).snippet.starts_with("\xD0\x96")) << index.Search("wide").at(0).snippet;
}

// Kestrel's own pages, as they are installed.
TEST(HelpPages, ContentsTitlesAndLinksHoldTogether)
{
    // Runs on the help folder in the source tree, so any change to a page, to contents.txt or to a
    // link that leaves them out of step fails here.
    const fs::path folder = fs::path(testutil::SourceDir()) / "data" / "help";
    const HelpIndex index = HelpIndex::Load(folder.string());
    ASSERT_FALSE(index.empty());
    EXPECT_EQ(index.entries().front().file, "index.html");
    std::set<std::string> listed;
    for (const HelpEntry& e : index.entries()) {
        // Contents nest at most one level below the top.
        EXPECT_LE(e.level, 1) << e.file;
        EXPECT_TRUE(fs::is_regular_file(folder / e.file)) << e.file << " is listed but missing";
        listed.insert(e.file);
    }
    // The extension check is case-sensitive, so only .html files are checked.
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().extension() != ".html")
            continue;
        const std::string name = item.path().filename().string();
        const std::string html = testutil::ReadText(item.path().string());
        EXPECT_TRUE(listed.count(name)) << name << " is not in contents.txt";
        EXPECT_FALSE(HtmlTitle(html).empty()) << name << " has no title";
        // A page may load nothing from elsewhere: no scripts, images, src attributes, scheme URLs
        // or javascript: links.
        for (const char* banned : { "<script", "<img", "src=", "://", "javascript:" })
            EXPECT_EQ(html.find(banned), std::string::npos) << name << " holds " << banned;
        for (const std::string& link : Links(html)) {
            // hash is the position of # or, when there is none, the link length.
            // "files.html#merge" gives target files.html and fragment merge. "#top" (hash 0)
            // targets the page itself. "files.html" gives an empty fragment because min(hash + 1,
            // size) is the end.
            const std::size_t hash = std::min(link.find('#'), link.size());
            const std::string target = hash == 0 ? name : link.substr(0, hash);
            const std::string fragment = link.substr(std::min(hash + 1, link.size()));
            ASSERT_TRUE(fs::is_regular_file(folder / target)) << name << " links to missing " << target;
            if (!fragment.empty()) {
                const std::string page = testutil::ReadText((folder / target).string());
                // The fragment must occur as a double-quoted id attribute in the target page.
                EXPECT_NE(page.find("id=\"" + fragment + "\""), std::string::npos) << name << " links to missing " << target << "#" << fragment;
            }
        }
    }
    const std::vector<std::string> merge = Files(index.Search("Merge"));
    EXPECT_NE(std::find(merge.begin(), merge.end(), "files.html"), merge.end());
}

} // namespace
