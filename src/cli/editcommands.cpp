// kestrel-cli edit: every keyword block goes the way "CURRENT EDIT" takes it
// with nothing changed in its dialog (read back into lines, composed again in
// place of the block), and every COMMON and DATA section through the table
// model; what does not come back is counted, and with --mismatches shown.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"
#include "cli/paths.h"

#include "exfor/base/text.h"
#include "exfor/core/compose.h"
#include "exfor/core/expandedlines.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/datatables/sectioncheck.h"
#include "exfor/keywords/keywordedit.h"

#include <algorithm>
#include <map>

namespace cli {

using namespace exfor;

namespace {

// Every character but blanks, in order: a block relaid keeps these.
std::string Words(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        for (char c : l)
            if (c != ' ')
                s += c;
    return s;
}

// Each block adds to blocks and to exactly one of identical, relaid or changed; changedByKeyword
// is a std::map, so the report lists keywords in name order.
struct EditTotals {
    long long blocks = 0, identical = 0, relaid = 0, changed = 0;
    long long sections = 0, sectionsKept = 0;
    std::map<std::string, long long> changedByKeyword;
};

// The label goes only on a block's first line; every later line gets blanks in its place.
void PrintLines(std::FILE* out, const char* label, const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::fprintf(out, "  %s %s\n", i == 0 ? label : "      ", lines[i].c_str());
}

void EditBlocks(const std::string& path, const LineSource& text, const SubentList& list, bool mismatches, std::FILE* out,
    EditTotals& totals)
{
    const TabExpandedLines doc(text);
    for (const TSubent& s : list.Items) {
        // k runs from 1 because KeywordBlock takes the block's 1-based number, so the keyword's
        // name sits at k - 1.
        for (int k = 1; k <= static_cast<int>(s.Keywords.size()); ++k) {
            const LineRange block = KeywordBlock(s, k);
            // A block whose range is empty (Last before First) has no lines to compose and is not
            // counted.
            if (block.Last < block.First)
                continue;
            const std::string& keyword = s.Keywords[static_cast<std::size_t>(k - 1)].Name;
            std::vector<std::string> before;
            // Trailing blanks are cut here and again from the composed lines, so padding at line
            // ends never makes a block count as changed.
            for (int n = block.First; n <= block.Last; ++n)
                before.emplace_back(TrimRight(doc.line(n)));
            ComposeInput in;
            in.keyword = keyword;
            in.lines = ReadBlock(doc, block.First, block.Last);
            // Pointer mode comes from whether the block's first line carries a pointer, together
            // with the lines read from the block.
            in.pointerMode = KeepsPointer(HasPointer(doc.line(block.First)), in.lines);
            in.authorMode = keyword == "AUTHOR";
            if (in.authorMode) {
                StripAuthorParentheses(in.lines);
                // The compiler's setting is the one the block was written with.
                in.spaceAfterComma = std::any_of(before.begin(), before.end(), [](const std::string& l) { return l.find(", ") != std::string::npos; });
            }
            std::vector<std::string> after = ComposeRecords(in);
            for (std::string& l : after)
                l = std::string(TrimRight(l));
            ++totals.blocks;
            // Example: before "A  B", after "A B" are unequal, but Words gives "AB" for both, so
            // the block counts as relaid rather than changed.
            if (after == before) {
                ++totals.identical;
            } else if (Words(after) == Words(before)) {
                ++totals.relaid;
            } else {
                ++totals.changed;
                ++totals.changedByKeyword[keyword];
                if (mismatches) {
                    std::fprintf(out, "%s:%d: %s changed\n", path.c_str(), block.First, keyword.c_str());
                    PrintLines(out, "before:", before);
                    PrintLines(out, "after: ", after);
                }
            }
        }
    }
}

void EditSections(const std::string& path, const LineSource& doc, const SubentList& list, bool mismatches, std::FILE* out,
    EditTotals& totals)
{
    // Each table counts as a section and is kept only if CheckSection reports nothing but
    // NotANumber findings.
    for (const SectionTable& t : ReadSectionTables(doc, list)) {
        ++totals.sections;
        bool kept = true;
        for (const ValueFinding& f : CheckSection(doc, list, t).Findings) {
            if (f.Kind == FindingKind::NotANumber)
                continue; // the text stays as it is
            kept = false;
            if (mismatches)
                std::fprintf(out, "%s:%d:%d: %s %s: '%s' comes back as '%s'\n", path.c_str(), f.Line, f.Column, t.Kind.c_str(),
                    t.Subentry.c_str(), f.Text.c_str(), f.Written.c_str());
        }
        // kept adds 1 or 0, so sectionsKept never exceeds sections.
        totals.sectionsKept += kept;
    }
}

} // namespace

int Edit(const Options& o, std::FILE* out, std::FILE* err)
{
    if (o.paths.empty()) {
        std::fprintf(err, "edit: give EXFOR files or folders\n");
        return kBadInput;
    }
    // Folders that cannot be read are named before any file's output, and the files that were
    // found are still worked on.
    const FoundFiles found = ExpandPaths(o.paths);
    for (const std::string& e : found.errors)
        std::fprintf(err, "%s\n", e.c_str());
    const KeywordLookup lookup = BuiltinKeywordLookup();
    EditTotals totals;
    // The line ends are ignored because nothing is written back, and work always returns true:
    // only a file that cannot be read marks the run as bad input.
    int status = ForEachFile(found.files, err, [&](const std::string& path, MemoryDocument& doc, LineEnd) {
        const SubentList list = ScanStructure(doc, lookup);
        EditBlocks(path, doc, list, o.mismatches, out, totals);
        EditSections(path, doc, list, o.mismatches, out, totals);
        return true;
    });
    // A folder that could not be read makes the run bad input even when every file found was
    // edited.
    if (!found.errors.empty())
        status = kBadInput;
    std::fprintf(out, "blocks: %lld, identical: %lld, relaid: %lld, changed: %lld\n", totals.blocks, totals.identical, totals.relaid,
        totals.changed);
    std::fprintf(out, "sections: %lld, identical in their numbers: %lld\n", totals.sections, totals.sectionsKept);
    for (const auto& [keyword, n] : totals.changedByKeyword)
        std::fprintf(out, "  changed %s: %lld\n", keyword.c_str(), n);
    // kProblems replaces only kOk, so a read failure still reports kBadInput even when blocks or
    // sections also changed.
    if (status == kOk && (totals.changed > 0 || totals.sectionsKept < totals.sections))
        status = kProblems;
    return status;
}

} // namespace cli
