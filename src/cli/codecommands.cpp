// kestrel-cli codes: the dictionary codes of the coded BIB keywords looked up
// as their dialogs look them up, over whole libraries.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"
#include "cli/paths.h"

#include "exfor/core/keywordlookup.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/keywords/codedinfo.h"

#include <map>

namespace cli {

using namespace exfor;

int Codes(const Options& o, std::FILE* out, std::FILE* err)
{
    // Both the database and at least one path are required, since every code is looked up in the
    // store.
    if (o.db.empty() || o.paths.empty()) {
        std::fprintf(err, "codes: give EXFOR files or folders and --db DB\n");
        return kBadInput;
    }
    TDtMd store;
    if (const Status opened = store.OpenStore(o.db); !opened.ok) {
        std::fprintf(err, "%s\n", opened.message.c_str());
        return kBadInput;
    }
    const FoundFiles found = ExpandPaths(o.paths);
    // Path errors are printed but the readable files are still processed; the exit status is set
    // to kBadInput below.
    for (const std::string& e : found.errors)
        std::fprintf(err, "%s\n", e.c_str());

    struct Count {
        int codes = 0, missing = 0;
    };
    // Counts per keyword: codes seen and codes the dictionary did not resolve.
    std::map<std::string, Count> counts;
    const KeywordLookup lookup = BuiltinKeywordLookup();
    int status = ForEachFile(found.files, err, [&](const std::string& path, MemoryDocument& doc, LineEnd) {
        for (const CodedString& s : BibCodedStrings(doc, ScanStructure(doc, lookup))) {
            for (const DictionaryCode& c : CodesOf(s.keyword, s.text)) {
                DictTable* table = store.table(c.table);
                CodedFrameRules rules(store, *table, s.keyword);
                Count& n = counts[s.keyword];
                ++n.codes;
                // A code the dictionary cannot resolve is counted and printed with its file, line,
                // keyword and dictionary number.
                if (!rules.ResolveCode(c.code, nullptr)) {
                    ++n.missing;
                    std::fprintf(out, "%s:%d: %s %s is not in dictionary %d\n", path.c_str(), s.line, s.keyword.c_str(),
                        c.code.c_str(), c.dictionary);
                }
            }
        }
        return true;
    });
    if (!found.errors.empty())
        status = kBadInput;
    int missing = 0;
    // The summary follows the order of CodedKeywords(), not the map's. It includes keywords never
    // seen, because operator[] gives them zero counts.
    for (const std::string& k : CodedKeywords()) {
        const Count& n = counts[k];
        std::fprintf(out, "%-10s %6d codes %5d not found\n", k.c_str(), n.codes, n.missing);
        missing += n.missing;
    }
    // Output that cannot be flushed fails the command, whatever was found.
    if (std::fflush(out) != 0)
        return kBadInput;
    // A read or path failure wins; otherwise any unresolved code gives kProblems.
    return status != kOk ? status : missing > 0 ? kProblems : kOk;
}

} // namespace cli
