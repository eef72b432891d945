// kestrel-cli tree, entry and recount: the window's structure panel, entry
// bookkeeping and "Update Counts" over files, for scripts and batch work.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"

#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/recount.h"
#include "exfor/core/structure.h"
#include "exfor/mainwindow/bookkeeping.h"
#include "exfor/mainwindow/structuretree.h"

#include <cctype>

namespace cli {

using namespace exfor;

int Tree(const Options& o, std::FILE* out, std::FILE* err)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    return ForEachFile(o.paths, err, [&](const std::string& path, MemoryDocument& doc, LineEnd) {
        // The header is printed when more than one path is given on the command line, not by how
        // many files those paths expand to.
        if (o.paths.size() > 1)
            std::fprintf(out, "==> %s <==\n", path.c_str());
        const std::string tree = FormatStructureTree(BuildStructureTree(doc, ScanStructure(doc, lookup)));
        std::fwrite(tree.data(), 1, tree.size(), out);
        return true;
    });
}

int Entry(const Options& o, std::FILE* out, std::FILE* err)
{
    std::string number = o.number;
    // Uppercases the number first, so "c1234" passes the check and is written as "C1234".
    for (char& c : number)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!IsEntryNumber(number)) {
        std::fprintf(err, "entry: --number takes a letter or digit and four digits (such as 12345 or C1234)\n");
        return kBadInput;
    }
    // The date is optional and is only checked when it is given.
    if (!o.date.empty() && !IsValidDateText(o.date)) {
        std::fprintf(err, "entry: --date takes a date of the calendar as YYYYMMDD\n");
        return kBadInput;
    }
    const KeywordLookup lookup = BuiltinKeywordLookup();
    return ForEachFile(o.paths, err, [&](const std::string& path, MemoryDocument& doc, LineEnd ends) {
        // A snapshot of the lines before any change, used both to skip unchanged files and to list
        // the changed lines.
        const std::vector<std::string> before = doc.lines();
        // The steps are chained: the date and the renumbering only run if the step before
        // succeeded. The first failure is reported and the file is not written.
        BookkeepingResult r = SetEntryNumber(doc, lookup, number);
        if (r && !o.date.empty())
            r = SetEntryDate(doc, lookup, o.date);
        if (r && o.renumber)
            r = RenumberSubentries(doc, lookup);
        if (!r) {
            std::fprintf(err, "%s: %s\n", path.c_str(), r.message.c_str());
            return false;
        }
        if (doc.lines() == before) {
            std::fprintf(out, "%s: nothing changed\n", path.c_str());
            return true;
        }
        // The file is rewritten with the line ends it was read with.
        if (const Status w = WriteFileAtomic(path, JoinLines(doc.lines(), ends)); !w.ok) {
            std::fprintf(err, "%s\n", w.message.c_str());
            return false;
        }
        // An ENTRY record put in (before line 1, or after a TRANS record) shifts the lines after it.
        int inserted = doc.lineCount() - static_cast<int>(before.size());
        std::size_t j = 0;
        for (int i = 1; i <= doc.lineCount(); ++i) {
            const std::string_view now = doc.line(i);
            if (j < before.size() && before[j] == now) {
                ++j;
                continue;
            }
            std::fprintf(out, "%s:%d: %s\n", path.c_str(), i, std::string(now).c_str());
            const bool isNew = inserted > 0 && now.substr(0, 6) == "ENTRY " && (j >= before.size() || before[j].substr(0, 6) != "ENTRY ");
            if (isNew)
                --inserted;
            else
                ++j;
        }
        return true;
    });
}

int Recount(const Options& o, std::FILE* out, std::FILE* err)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    // A file that fails to read or write sets kBadInput, and the remaining files are still
    // recounted.
    int status = kOk;
    for (const std::string& path : o.paths) {
        std::string bytes;
        Status r = ReadFileBytes(path, bytes);
        if (r.ok)
            r = CheckText(path, bytes);
        if (!r.ok) {
            std::fprintf(err, "%s\n", r.message.c_str());
            status = kBadInput;
            continue;
        }
        // The lines are views into bytes, so each one's offset in the file can be found from its
        // data pointer.
        const std::vector<std::string_view> lines = SplitLines(bytes);
        const std::vector<CountFix> fixes = PlanRecount(MemoryDocument::FromText(bytes), lookup);
        if (fixes.empty()) {
            std::fprintf(out, "%s: counts right\n", path.c_str());
            continue;
        }
        // Only the records rewritten change: every other byte, line ends included, stays.
        std::string text;
        text.reserve(bytes.size() + 64);
        std::size_t at = 0;
        std::size_t k = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Copies the bytes between the end of the last line and the start of this one, which
            // are the previous line's end. This is how line ends survive unchanged.
            const std::size_t start = static_cast<std::size_t>(lines[i].data() - bytes.data());
            text.append(bytes, at, start - at);
            // Fixes are used in order against 1-based line numbers, so a fix is only applied if
            // its Line comes after the fixes before it.
            if (k < fixes.size() && fixes[k].Line == static_cast<int>(i + 1)) {
                text += fixes[k].Text;
                std::fprintf(out, "%s:%zu: %s\n", path.c_str(), i + 1, fixes[k].Text.c_str());
                ++k;
            } else {
                text.append(lines[i]);
            }
            // at is set to the end of the line's text, so its line-end bytes are copied on the
            // next pass.
            at = start + lines[i].size();
        }
        // Copies whatever follows the last line, such as a final line end.
        text.append(bytes, at, std::string::npos);
        if (const Status w = WriteFileAtomic(path, text); !w.ok) {
            std::fprintf(err, "%s\n", w.message.c_str());
            status = kBadInput;
        }
    }
    return status;
}

} // namespace cli
