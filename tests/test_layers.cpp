// The source tree's layers: base, then core, then the other EXFOR subsystems,
// then the command-line tool and the application. Every include is read and
// checked against the direction it may point.
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <string_view>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One include directive, in quotes or angle brackets, found in a source file.
struct Include {
    std::string file; // relative to src
    int line = 0;
    // The text between the delimiters, exactly as written.
    std::string target;
    // True for <...> includes, which are only checked for Qt headers and not against the layers.
    bool angled = false;
};

// Scans every .h and .cpp under src recursively, keeping lines that, after optional leading
// blanks, start with #include followed by a delimited name; macro includes and lines with no
// closing delimiter are skipped.
std::vector<Include> IncludesUnder(const fs::path& src)
{
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::string_view rest(text);
            // On an all-blank line find_first_not_of gives npos; min clamps it to the size so the
            // view becomes empty instead of overrunning.
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (rest.rfind("#include", 0) != 0)
                continue;
            // 8 is the length of "#include".
            rest.remove_prefix(8);
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
            if (rest.empty() || (rest[0] != '<' && rest[0] != '"'))
                continue;
            // The search starts at 1 so the opening quote is not taken as the closing one; for
            // "a/b.h" in quotes, close is 6 and the target is a/b.h.
            const auto close = rest.find(rest[0] == '<' ? '>' : '"', 1);
            if (close == std::string_view::npos)
                continue;
            // The file is stored relative to src with forward slashes so it compares directly with
            // include targets.
            out.push_back({ fs::relative(entry.path(), src).generic_string(), n, std::string(rest.substr(1, close - 1)), rest[0] == '<' });
        }
    }
    return out;
}

// "exfor/core/records.h" -> "exfor/core"; "app/ui/x.h" -> "app"; "cli/x.h" -> "cli".
std::string LayerOf(const std::string& path)
{
    const auto slash = path.find('/');
    const std::string top = path.substr(0, slash);
    if (top != "exfor")
        return top;
    // When there is no slash, slash + 1 wraps to 0, the search finds nothing, and the result is
    // "exfor".
    const auto second = path.find('/', slash + 1);
    return second == std::string::npos ? "exfor" : path.substr(0, second);
}

// "app/keywords/x.h" -> "app/keywords"; "app/main.cpp" -> "".
std::string AppSubsystemOf(const std::string& path)
{
    if (path.rfind("app/", 0) != 0)
        return {};
    // The search starts after "app/"; a file directly in app has no second slash and belongs to no
    // subsystem.
    const auto second = path.find('/', 4);
    return second == std::string::npos ? std::string() : path.substr(0, second);
}

// What a layer may include besides itself.
bool Allowed(const std::string& from, const std::string& to)
{
    // Every layer may include itself and base; the equality test comes first so base may include
    // base.
    if (from == to || to == "exfor/base")
        return true;
    if (from == "exfor/base")
        return false;
    // Core is open to every layer except base, which has already returned false.
    if (to == "exfor/core")
        return true;
    if (from == "exfor/core")
        return false;
    // exfor subsystems may include one another, and the cycle check in the test guards them; cli
    // and app may include any exfor layer but not each other, and any other top folder is refused.
    if (from.rfind("exfor/", 0) == 0)
        return to.rfind("exfor/", 0) == 0;
    if (from == "cli")
        return to.rfind("exfor/", 0) == 0;
    if (from == "app")
        return to.rfind("exfor/", 0) == 0;
    return false;
}

TEST(Layers, IncludesPointFromBaseToCoreToSubsystemsToTheTools)
{
    const fs::path src = fs::path(testutil::SourceDir()) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const std::vector<Include> includes = IncludesUnder(src);
    // A floor so that a wrong source path or a broken scanner cannot pass by finding almost
    // nothing.
    ASSERT_GT(includes.size(), 100u);
    const std::set<std::string> ours { "exfor", "app", "cli" };
    // Subsystem to subsystem, for the cycle check below.
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& inc : includes) {
        const std::string from = LayerOf(inc.file);
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
        if (inc.angled) {
            if (from.rfind("exfor", 0) == 0 || from == "cli") {
                EXPECT_NE(inc.target.rfind("Q", 0), 0u) << where << ": the EXFOR rules and the CLI use no Qt";
            }
            continue;
        }
        // Every project include names its path from src.
        EXPECT_TRUE(ours.count(inc.target.substr(0, inc.target.find('/')))) << where << ": include by path from src";
        const std::string to = LayerOf(inc.target);
        EXPECT_TRUE(Allowed(from, to)) << where << ": " << from << " may not include " << to;
        EXPECT_TRUE(fs::exists(src / inc.target)) << where << ": no such file";
        // Edges between distinct exfor subsystems and between distinct app subsystems share one
        // map; their keys cannot collide, since one kind starts with exfor/ and the other with
        // app/.
        if (from != to && from.rfind("exfor/", 0) == 0 && to.rfind("exfor/", 0) == 0) {
            uses[from].insert(to);
        }
        const std::string appFrom = AppSubsystemOf(inc.file), appTo = AppSubsystemOf(inc.target);
        if (!appFrom.empty() && !appTo.empty() && appFrom != appTo) {
            uses[appFrom].insert(appTo);
        }
    }
    // No two subsystems lean on each other, however indirectly (the rules'
    // among themselves, the application's among themselves).
    for (const auto& [start, _] : uses) {
        // Depth-first walk over everything start reaches; seen stops revisits, so cycles that do
        // not pass through start still end.
        std::set<std::string> seen;
        std::vector<std::string> stack(uses[start].begin(), uses[start].end());
        while (!stack.empty()) {
            const std::string s = stack.back();
            stack.pop_back();
            // Reaching start again means a cycle; for a using b and b using a, the walk from a
            // pushes b, then a, and fails.
            ASSERT_NE(s, start) << start << " depends on itself through other subsystems";
            if (seen.insert(s).second)
                for (const std::string& next : uses[s])
                    stack.push_back(next);
        }
    }
}

// Pins a few verdicts of Allowed and LayerOf directly, independent of the source tree.
TEST(Layers, TheCheckCatchesIncludesThatPointBack)
{
    EXPECT_FALSE(Allowed("exfor/base", "exfor/core"));
    EXPECT_FALSE(Allowed("exfor/core", "exfor/mainwindow"));
    EXPECT_FALSE(Allowed("exfor/dictionaries", "app"));
    EXPECT_FALSE(Allowed("cli", "app"));
    EXPECT_TRUE(Allowed("exfor/keywords", "exfor/dictionaries"));
    EXPECT_TRUE(Allowed("app", "exfor/core"));
    EXPECT_EQ(LayerOf("exfor/core/records.h"), "exfor/core");
    EXPECT_EQ(LayerOf("app/ui/qtmessages.h"), "app");
}

} // namespace
