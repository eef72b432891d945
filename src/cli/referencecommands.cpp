// kestrel-cli refs: every coded REFERENCE of EXFOR files read back into the
// reference composer's fields and composed again; the ones that do not come
// out the same, by kind, and with a dictionary the codes it does not hold.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"
#include "cli/paths.h"

#include "exfor/core/keywordlookup.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/codedinfo.h"
#include "exfor/keywords/reference.h"

#include <map>
#include <memory>

namespace cli {

using namespace exfor;

int References(const Options& o, std::FILE* out, std::FILE* err)
{
    if (o.paths.empty()) {
        std::fprintf(err, "refs: give EXFOR files or folders (and --dict DB to look the codes up)\n");
        return kBadInput;
    }
    std::unique_ptr<TDtMd> store;
    if (!o.db.empty()) {
        store = std::make_unique<TDtMd>();
        if (const Status opened = store->OpenStore(o.db); !opened.ok) {
            std::fprintf(err, "%s\n", opened.message.c_str());
            return kBadInput;
        }
    }
    // The layout is judged on the reference alone; the dictionary only says
    // whether its code is known.
    ReferenceComposer layout(nullptr);
    layout.LoadTypes();
    ReferenceComposer lookup(store.get());
    lookup.LoadTypes();
    if (store && lookup.types().empty()) {
        std::fprintf(err, "%s holds no reference types (dictionary 4)\n", o.db.c_str());
        return kBadInput;
    }

    const FoundFiles found = ExpandPaths(o.paths);
    for (const std::string& e : found.errors)
        std::fprintf(err, "%s\n", e.c_str());
    int total = 0, identical = 0, looked = 0, unknown = 0;
    std::map<std::string, int> kinds, statuses;
    const KeywordLookup keywords = BuiltinKeywordLookup();
    int status = ForEachFile(found.files, err, [&](const std::string& path, MemoryDocument& doc, LineEnd) {
        for (const CodedString& s : BibCodedStrings(doc, ScanStructure(doc, keywords))) {
            if (s.keyword != "REFERENCE")
                continue;
            ++total;
            ReferenceRebuild b;
            if (s.closed) {
                b = RebuildReference(s.text, layout);
            } else {
                b.original = s.text;
                b.problem = "parentheses not closed";
            }
            if (b.identical) {
                ++identical;
            } else {
                ++kinds[b.problem];
                std::fprintf(out, "%s:%d: %s -> %s  [%s]\n", path.c_str(), s.line, b.original.c_str(),
                    b.rebuilt.empty() ? "-" : b.rebuilt.c_str(), b.problem.c_str());
            }
            if (!store || !s.closed)
                continue;
            // Each publication of a reference given in several is looked up.
            for (const std::string& part : ReferenceParts(s.text)) {
                const ParsedReference parsed = ParseReference(part, lookup);
                const int d = parsed.input.DictNum;
                if (!parsed.ok || d == 0)
                    continue;
                ++looked;
                if (!lookup.ResolveCode(d, parsed.input.CodeText, nullptr)) {
                    ++unknown;
                    std::fprintf(out, "%s:%d: %s: %s is not in dictionary %d\n", path.c_str(), s.line, part.c_str(),
                        lookup.code().c_str(), d);
                    continue;
                }
                // Codes of journals that have ceased (EXT) are right for old works: counted, not listed.
                const std::string flag = store->table(ReferenceTableName(d))->text("statFlag");
                if (flag != "TRA")
                    ++statuses[flag];
            }
        }
        return true;
    });
    if (!found.errors.empty())
        status = kBadInput;
    std::fprintf(out, "%d references, %d rebuilt identically, %d not\n", total, identical, total - identical);
    for (const auto& [kind, n] : kinds)
        std::fprintf(out, "  %6d  %s\n", n, kind.c_str());
    if (store) {
        std::fprintf(out, "%d journal, report, conference and book codes looked up, %d not in the dictionary\n", looked, unknown);
        for (const auto& [flag, n] : statuses)
            std::fprintf(out, "  %6d  found with the status %s\n", n, flag.c_str());
    }
    if (std::fflush(out) != 0)
        return kBadInput;
    return status != kOk ? status : (total != identical || unknown > 0) ? kProblems : kOk;
}

} // namespace cli
