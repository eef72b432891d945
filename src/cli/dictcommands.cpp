// dict build, dict import-mdb and dict reacstr: the dictionary database from
// a transmission file or an Access file, and example reactions from entries;
// dict info and dict diff: what a database is and what changed between two.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/paths.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/mdbimport.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/dictionaries/dictionaryupdate.h"
#include "exfor/reactions/codelists.h"
#include "exfor/reactions/reactionparse.h"

#include <filesystem>

namespace cli {

namespace {

using namespace exfor;

// Prints the message on its own line to err and returns kBadInput, so a caller can either return
// it at once or keep it as the status for later.
int Fail(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "%s\n", message.c_str());
    return kBadInput;
}

// The code lists of the reaction searches, beside the database.
int WriteReactionCodeLists(const Options& o, std::FILE* out, std::FILE* err)
{
    std::vector<std::string> reactions;
    // Reactions come only from files under o.exfor; with that empty, the code lists are built from
    // the database with no reactions.
    if (!o.exfor.empty()) {
        const FoundFiles found = ExpandPaths({ o.exfor });
        // The first expansion error ends the command before any file is read, because the loop
        // returns on its first pass.
        for (const std::string& e : found.errors)
            return Fail(err, e);
        // One reader and one document serve every file: each read replaces the bytes and reset
        // points the document at them.
        FileReader reader;
        BufferLines doc;
        for (const std::string& path : found.files) {
            // The read runs first and CheckText only if it succeeded; r is reassigned, so the
            // message printed is the one from whichever step failed, and the first bad file stops
            // the command.
            if (Status r = reader.read(path); !r.ok || !(r = CheckText(path, reader.bytes())).ok)
                return Fail(err, r.message);
            doc.reset(reader.bytes());
            for (const ReactionString& s : ReactionStrings(doc))
                reactions.push_back(s.text);
        }
    }
    TDtMd store;
    // Opens the database at o.output, which DictionaryBuild has just written, since the lists are
    // built from its codes.
    if (const Status opened = store.OpenStore(o.output); !opened.ok)
        return Fail(err, opened.message);
    const auto lists = BuildCodeLists(store, reactions);
    // The lists go in the folder that holds the database: an output of out/dict.db, run from
    // /work, gives /work/out.
    const std::string folder = std::filesystem::absolute(o.output).parent_path().string();
    if (const Status written = WriteCodeLists(folder, lists); !written.ok)
        return Fail(err, written.message);
    // Reports one line per written list: its full path and how many lines it has.
    for (const auto& [name, lines] : lists)
        std::fprintf(out, "%s: %zu lines\n", (std::filesystem::path(folder) / name).string().c_str(), lines.size());
    return kOk;
}

int DictionaryBuild(const Options& o, std::FILE* out, std::FILE* err)
{
    // Dictionary only calls this with exactly two paths and a non-empty output, so paths[1] is the
    // transmission file.
    const std::string& input = o.paths[1];
    // Refuses to build over the input, which the build would otherwise overwrite while it is being
    // read.
    if (SameFile(input, o.output))
        return Fail(err, "Cannot write " + o.output + ": it is the transmission file being read (" + input + ")");
    std::string text;
    if (Status r = ReadFileBytes(input, text); !r.ok || !(r = CheckText(input, text)).ok)
        return Fail(err, r.message);
    const DictionaryBuildReport report = BuildDictionaryDatabase(text, o.output);
    // Warnings are reported on err but do not stop the build.
    for (const std::string& w : report.warnings)
        std::fprintf(err, "%s: %s (built as it stands)\n", input.c_str(), w.c_str());
    if (!report.status.ok)
        return Fail(err, report.outputFault ? report.status.message : input + ": " + report.status.message);
    int total = 0;
    // Sums the code counts over every dictionary; codes {3: 10, 4: 5} print as "15 codes in 2
    // dictionaries".
    for (const auto& [number, count] : report.codes)
        total += count;
    std::fprintf(out, "%s: %d codes in %zu dictionaries\n", o.output.c_str(), total, report.codes.size());
    // After a successful build, the code lists are written and their status becomes the command's
    // status.
    return WriteReactionCodeLists(o, out, err);
}

int DictionaryImport(const Options& o, std::FILE* out, std::FILE* err)
{
    // The row counts per table are printed with %lld, so they must be long long.
    const MdbImportReport report = ImportAccessDatabase(o.paths[1], o.output);
    if (!report.status.ok)
        return Fail(err, report.status.message);
    for (const auto& [table, rows] : report.rows)
        std::fprintf(out, "%s: %lld rows\n", table.c_str(), rows);
    return kOk;
}

int DictionaryReactions(const Options& o, std::FILE* out, std::FILE* err)
{
    // Unlike build, a bad path or file does not stop the command: status keeps kBadInput and the
    // remaining files are still scanned.
    int status = kOk;
    std::vector<std::string> reactions;
    FileReader reader;
    BufferLines doc;
    const KeywordLookup lookup = BuiltinKeywordLookup();
    // Every path after the "reacstr" word is expanded.
    const FoundFiles found = ExpandPaths({ o.paths.begin() + 1, o.paths.end() });
    for (const std::string& e : found.errors)
        status = Fail(err, e);
    for (const std::string& path : found.files) {
        if (Status r = reader.read(path); !r.ok || !(r = CheckText(path, reader.bytes())).ok) {
            status = Fail(err, r.message);
            continue;
        }
        doc.reset(reader.bytes());
        // Only subentries whose scanned reaction text is non-empty are collected.
        for (const TSubent& s : ScanStructure(doc, lookup).Items)
            if (!s.Reaction.empty())
                reactions.push_back(s.Reaction);
    }
    const ReactionExamplesReport report = AddReactionExamples(o.db, reactions);
    if (!report.status.ok)
        return Fail(err, report.status.message);
    std::fprintf(out, "%s: %d reactions added, %d already present\n", o.db.c_str(), report.added, report.present);
    // This can be kBadInput even after reactions were added, when some files could not be read.
    return status;
}

int DictionaryInfoCommand(const Options& o, std::FILE* out, std::FILE* err)
{
    DictionaryInfo info;
    // paths[1] is the database; Dictionary checks that exactly two paths were given.
    if (const Status read = ReadDictionaryInfo(o.paths[1], info); !read.ok)
        return Fail(err, read.message);
    std::fprintf(out, "%s: %s\n", o.paths[1].c_str(), DescribeDictionary(info).c_str());
    return kOk;
}

int DictionaryDiffCommand(const Options& o, std::FILE* out, std::FILE* err)
{
    DictionaryDiff diff;
    if (const Status compared = DiffDictionaries(o.paths[1], o.paths[2], diff); !compared.ok)
        return Fail(err, compared.message);
    for (const std::string& line : SummariseDiff(diff))
        std::fprintf(out, "%s\n", line.c_str());
    return kOk;
}

} // namespace

// Each subcommand needs its exact path count and its required option; any other combination,
// including no arguments, prints usage and returns kBadInput.
int Dictionary(const Options& o, std::FILE* out, std::FILE* err)
{
    // With no paths, sub is empty, matches no subcommand and falls through to the usage text.
    const std::string sub = o.paths.empty() ? std::string() : o.paths[0];
    if (sub == "build" && o.paths.size() == 2 && !o.output.empty())
        return DictionaryBuild(o, out, err);
    if (sub == "import-mdb" && o.paths.size() == 2 && !o.output.empty())
        return DictionaryImport(o, out, err);
    if (sub == "reacstr" && o.paths.size() >= 2 && !o.db.empty())
        return DictionaryReactions(o, out, err);
    if (sub == "info" && o.paths.size() == 2)
        return DictionaryInfoCommand(o, out, err);
    if (sub == "diff" && o.paths.size() == 3)
        return DictionaryDiffCommand(o, out, err);
    std::fprintf(err, "usage: kestrel-cli dict build TRANSFILE -o DB\n"
                      "       kestrel-cli dict import-mdb FILE.mdb -o DB\n"
                      "       kestrel-cli dict reacstr EXFOR-PATH... --db DB\n"
                      "       kestrel-cli dict info DB\n"
                      "       kestrel-cli dict diff OLD-DB NEW-DB\n");
    return kBadInput;
}

} // namespace cli
