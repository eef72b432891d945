// kestrel-cli tree and entry: the window's structure panel and entry
// bookkeeping over files, for scripts and batch work.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"

#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/mainwindow/bookkeeping.h"
#include "exfor/mainwindow/structuretree.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

using namespace exfor;

bool Digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }); }

// One letter or digit and four digits, as the Entry Number box takes them.
bool ValidNumber(const std::string& n)
{
    return n.size() == 5 && std::isalnum(static_cast<unsigned char>(n[0])) && Digits(std::string_view(n).substr(1));
}

bool ValidDate(const std::string& d)
{
    if (d.size() != 8 || !Digits(d))
        return false;
    const int month = std::stoi(d.substr(4, 2));
    const int day = std::stoi(d.substr(6, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

int Tree(const Options& o, std::FILE* out, std::FILE* err)
{
    const KeywordLookup lookup = BuiltinKeywordLookup();
    return ForEachFile(o.paths, err, [&](const std::string& path, MemoryDocument& doc) {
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
    for (char& c : number)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!ValidNumber(number)) {
        std::fprintf(err, "entry: --number takes a letter or digit and four digits (such as 12345 or C1234)\n");
        return kBadInput;
    }
    if (!o.date.empty() && !ValidDate(o.date)) {
        std::fprintf(err, "entry: --date takes a date as YYYYMMDD\n");
        return kBadInput;
    }
    const KeywordLookup lookup = BuiltinKeywordLookup();
    return ForEachFile(o.paths, err, [&](const std::string& path, MemoryDocument& doc) {
        const std::vector<std::string> before = doc.lines();
        SetEntryNumber(doc, lookup, number);
        if (!o.date.empty())
            SetEntryDate(doc, lookup, o.date, number);
        if (o.renumber)
            RewriteSubentRecords(doc, ScanStructure(doc, lookup), number, "", false, true);
        if (doc.lines() == before) {
            std::fprintf(out, "%s: nothing changed\n", path.c_str());
            return true;
        }
        if (const Status w = WriteFileAtomic(path, JoinLinesCrLf(doc.lines())); !w.ok) {
            std::fprintf(err, "%s\n", w.message.c_str());
            return false;
        }
        // An ENTRY record put before line 1 shifts the others by one.
        const int shift = doc.lineCount() - static_cast<int>(before.size());
        for (int i = 1; i <= doc.lineCount(); ++i) {
            const int old = i - shift;
            if (old < 1 || before[static_cast<std::size_t>(old - 1)] != doc.line(i))
                std::fprintf(out, "%s:%d: %s\n", path.c_str(), i, std::string(doc.line(i)).c_str());
        }
        return true;
    });
}

} // namespace cli
