// kestrel-cli check: the built-in checker over files and whole libraries, on
// every core, its findings in the order of the input.
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/parallel.h"
#include "cli/paths.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/tools/checker.h"

namespace cli {

using namespace exfor;

namespace {

std::string FindingText(const std::string& path, const Finding& f)
{
    // One finding per line, as "path:line: severity: [rule] text", with " (subentry N1)" added
    // only when the finding names a subentry.
    std::string s = path + ":" + std::to_string(f.line) + ": " + SeverityName(f.severity) + ": [" + f.rule + "] " + f.text;
    if (!f.subentry.empty())
        s += " (subentry " + f.subentry + ")";
    return s + "\n";
}

std::string FindingJson(const std::string& path, const Finding& f)
{
    // The path goes through JsonBytes and the other strings through JsonString. Fields come in the
    // order file, line, subentry, severity, rule, text.
    return "{\"file\":" + JsonBytes(path) + ",\"line\":" + std::to_string(f.line) + ",\"subentry\":" + JsonString(f.subentry)
        + ",\"severity\":\"" + SeverityName(f.severity) + "\",\"rule\":" + JsonString(f.rule) + ",\"text\":" + JsonString(f.text) + "}";
}

} // namespace

int Check(const Options& o, std::FILE* out, std::FILE* err)
{
    const int jobs = JobCount(o.jobs);
    if (jobs < 1) {
        std::fprintf(err, "-j takes a number of threads\n");
        return kBadInput;
    }
    if (o.paths.empty()) {
        std::fprintf(err, "check: no file given\n");
        return kBadInput;
    }
    // Without --db the code index stays empty.
    CodeIndex codes;
    if (!o.db.empty()) {
        if (const Status r = codes.Load(o.db); !r.ok) {
            std::fprintf(err, "%s\n", r.message.c_str());
            return kBadInput;
        }
    }
    CheckOptions options;
    const DictionaryCodes reactionCodes = ReactionCodesOf(codes);
    options.codes = &codes;
    // The reaction codes are only handed to the checker when an index was loaded. Without --db,
    // options.reactionCodes stays unset.
    if (!codes.empty())
        options.reactionCodes = &reactionCodes;
    const KeywordLookup lookup = BuiltinKeywordLookup();
    const FoundFiles found = ExpandPaths(o.paths);
    int status = kOk;
    for (const std::string& e : found.errors) {
        std::fprintf(err, "%s\n", e.c_str());
        status = kBadInput;
    }
    // JSON: one array over all files; a separator before every finding but the first.
    bool any = false;
    if (o.json)
        std::fputs("[", out);
    // Results are written in input order. The final callback returns the text to put before each
    // file's block. A block starts each finding with "\n" (first) or ",\n" (others). The callback
    // adds "," only when an earlier file wrote something and this one does too. With files A (two
    // findings), B (none) and C (one), the output is "[\n{A1},\n{A2},\n{C1}\n]".
    const int checked = ForEachDocumentInOrder(
        found.files, jobs,
        [&](const std::string& path, const LineSource& doc) {
            FileResult result;
            for (const Finding& f : CheckDocument(doc, ScanStructure(doc, lookup), options)) {
                if (o.json)
                    result.out += (result.out.empty() ? "\n" : ",\n") + FindingJson(path, f);
                else
                    result.out += FindingText(path, f);
                // Only Error findings make the file fail; other severities are only reported.
                if (f.severity == Severity::Error)
                    result.status = kProblems;
            }
            return result;
        },
        kBadInput, out, err, [&](std::size_t, const FileResult& r) {
            const bool separate = o.json && any && !r.out.empty();
            any = any || !r.out.empty();
            return std::string(separate ? "," : "");
        });
    if (o.json)
        std::fputs("\n]\n", out);
    // The larger code wins, so an unreadable path (kBadInput) outranks error findings (kProblems).
    return std::max(status, checked);
}

} // namespace cli
