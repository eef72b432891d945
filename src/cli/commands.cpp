/*
 * Parses kestrel-cli's arguments and dispatches to the command handlers, and implements scan,
 * repair and compose here. RunCli calls Run and then Finish, which turns an output stream that
 * failed to write into kBadInput. Run matches each argument against a table of options that take a
 * value and a table of flags; the first other word is the command and the rest become paths. Scan
 * builds each file's report in a string-backed Output and has ForEachDocumentInOrder write the
 * reports in input order. Repair reads, repairs and rewrites its files one after another.
 */
#include "cli/commands.h"

#include "cli/documentfiles.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/parallel.h"
#include "cli/paths.h"

#include "exfor/base/lineends.h"
#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/compose.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/records.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/transcodes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace cli {

namespace {

using namespace exfor;

// Printed for -h and after argument errors; its option list should match the tables in Run.
constexpr const char* kUsage =
    "Usage: kestrel-cli COMMAND [OPTIONS] ARGS\n"
    "\n"
    "Commands:\n"
    "  scan PATH...     Scan EXFOR files (folders are searched recursively for\n"
    "                   .exf and .x4 files) and report their structure and\n"
    "                   structural problems. --json writes the report as JSON.\n"
    "                   Exit status 1 when a file has a problem, 2 when a file\n"
    "                   or folder cannot be read (devices and files holding a\n"
    "                   NUL byte are refused) or the output cannot be written.\n"
    "  repair FILE...   Insert missing closing records and write the file back\n"
    "                   (CR LF line ends) when anything changed.\n"
    "  tree FILE...     Print the structure tree of each file as the window's\n"
    "                   panel shows it: a node per line, two blanks a level,\n"
    "                   the caption, a tab and the line it stands for.\n"
    "  entry FILE... --number NNNNN [--date YYYYMMDD] [--renumber]\n"
    "                   Give each file the entry number (and date) in its ENTRY\n"
    "                   and SUBENT records; --renumber numbers the subentries\n"
    "                   001, 002 ... in file order. Invalid numbers and dates\n"
    "                   are refused. Files are written back\n"
    "                   (CR LF) and every changed record is printed.\n"
    "  recount FILE...  Make the counts of the BIB, ENDBIB, COMMON, ENDCOMMON,\n"
    "                   DATA, ENDDATA, ENDSUBENT and ENDENTRY records say what\n"
    "                   their sections hold (N1 and N2 only; an entry held in\n"
    "                   part keeps its ENDENTRY count). A file is written back\n"
    "                   only when a count changed, every other byte kept, and\n"
    "                   each rewritten record is printed.\n"
    "  check PATH... [--db DB] [--json] [-j N]\n"
    "                   Check EXFOR files (folders searched as for scan): the\n"
    "                   structure, the counts of the records, the dates and,\n"
    "                   with --db, every dictionary code. Prints one finding a\n"
    "                   line (file:line: severity: [rule] text), in input\n"
    "                   order; --json writes one array of findings. Uses N\n"
    "                   threads (default: every core). Exit status 1 when a\n"
    "                   file has an error, 2 when a file cannot be read.\n"
    "  codes PATH... --db DB\n"
    "                   Look up the dictionary codes of the coded BIB keywords\n"
    "                   (INSTITUTE, FACILITY, STATUS, METHOD, DETECTOR,\n"
    "                   ANALYSIS, INC-SOURCE) in the dictionary database, as\n"
    "                   their dialogs do; print those it does not hold and a\n"
    "                   count per keyword. Exit status 1 when a code is missing.\n"
    "  refs PATH... [--db DB]\n"
    "                   Read every coded REFERENCE back into the fields of the\n"
    "                   reference dialog and compose it again; print those that\n"
    "                   do not come out the same, with the kind of difference,\n"
    "                   and a count per kind. With --db, also print the\n"
    "                   journal, report, conference and book codes the\n"
    "                   dictionary database does not hold. Exit status 1 when\n"
    "                   any reference differs or any code is missing.\n"
    "  reactions PATH... [--db DB] [--mismatches]\n"
    "                   Read every REACTION string into the subfields of the\n"
    "                   reaction form, compose it again and, with --db, look\n"
    "                   each subfield code up in its dictionary. --mismatches\n"
    "                   prints only what does not rebuild or resolve. Ends with\n"
    "                   a summary line; exit status 1 when any differs or does\n"
    "                   not close its parentheses (always listed).\n"
    "  edit PATH... [--mismatches]\n"
    "                   Take every keyword block as the edit command does with\n"
    "                   nothing changed in its dialog (read back, composed again)\n"
    "                   and every COMMON and DATA section through the table\n"
    "                   editor's model, in memory; print how many blocks come\n"
    "                   back identical, relaid (same text, other line breaks or\n"
    "                   spacing) or changed, and how many sections keep their\n"
    "                   numbers. --mismatches shows each changed block and\n"
    "                   value. Exit status 1 when anything changes.\n"
    "  tables PATH... [--json] [--check] [-j N]\n"
    "                   Every COMMON and DATA section read as a table: headings,\n"
    "                   units and values (--json: per file {file, sections:\n"
    "                   [{kind, subentry, line, headings, units, rows}]}, an\n"
    "                   array of them for several files; a value is its number,\n"
    "                   its text when it is none, null when empty). --check\n"
    "                   writes each section back as the editor does and prints\n"
    "                   every value whose number changes and every field that\n"
    "                   is not a number (file:line:column); exit status 1 then.\n"
    "  compose KEYWORD  Lay the lines read from standard input out as the BIB\n"
    "                   records of KEYWORD (an empty KEYWORD gives continuation\n"
    "                   records); --author for an author list, --pointer when\n"
    "                   each line carries its own column-11 pointer,\n"
    "                   --author-spaces for a blank after each author's comma.\n"
    "  dict build TRANSFILE -o DB\n"
    "                   Build the dictionary database from a dictionary\n"
    "                   transmission file; a file whose structure or counts do\n"
    "                   not hold is refused and DB is left as it was.\n"
    "                   The reaction code lists (allSF3.txt, allSf7.txt,\n"
    "                   allSF5.txt, allSF6.txt, allSF8.txt) are written beside\n"
    "                   DB; --exfor PATH adds the combinations real REACTION\n"
    "                   strings use.\n"
    "  dict import-mdb FILE.mdb -o DB\n"
    "                   Copy every table of an Access database (such as\n"
    "                   d4acc1.mdb) into a dictionary database.\n"
    "  dict reacstr EXFOR-PATH... --db DB\n"
    "                   Add the distinct REACTION strings of EXFOR files to\n"
    "                   the example reactions (REACSTR) of the database.\n"
    "  dict info DB     The transmission a dictionary database was built from\n"
    "                   (number and date).\n"
    "  dict diff OLD-DB NEW-DB\n"
    "                   What changed from one dictionary database to another:\n"
    "                   dictionaries added or removed, and per dictionary the\n"
    "                   codes added, removed or whose status changed (the\n"
    "                   summary Tools > Update Dictionaries shows).\n"
    "\n"
    "Options:\n"
    "  --dictionary FILE  take the BIB keywords from dictionary 2 of a dictionary\n"
    "                     transmission file (default: the 37 keywords Kestrel composes)\n"
    "  --json             JSON output (scan)\n"
    "  -h, --help         this text\n";

// Buffered output to a file, or (without one) into a string to take.
class Output {
public:
    // With a null file nothing is written and take() hands the text over. With a file, text is
    // written once the buffer passes 65536 bytes (1 << 16), on flush and on destruction.
    explicit Output(std::FILE* f) : f_(f) {}
    ~Output() { flush(); }
    Output& operator<<(std::string_view s)
    {
        buf_ += s;
        if (f_ && buf_.size() > (1 << 16))
            flush();
        return *this;
    }
    // Moves the text out, so call it once the text is complete.
    std::string take() { return std::move(buf_); }
    // Numbers are written as decimal text; ints are widened to long long first.
    Output& operator<<(long long n) { return *this << std::string_view(std::to_string(n)); }
    Output& operator<<(int n) { return *this << static_cast<long long>(n); }
    void flush()
    {
        // An Output without a file keeps its text until take().
        if (!f_)
            return;
        if (!buf_.empty())
            std::fwrite(buf_.data(), 1, buf_.size(), f_);
        buf_.clear();
    }

private:
    std::FILE* f_;
    std::string buf_;
};

// Reads a file to scan or repair: a text file, never a device or a binary file.
Status ReadText(FileReader& reader, const std::string& path)
{
    // A failed read is returned as it is; otherwise CheckText judges the bytes that were read.
    Status r = reader.read(path);
    return r.ok ? CheckText(path, reader.bytes()) : r;
}

std::string EntryNumber(const LineSource& doc)
{
    for (int i = 1; i <= doc.lineCount(); ++i) {
        const std::string_view key = RecordKeywordOf(doc.line(i));
        if (key == "ENTRY" || key == "ENTRY     C")
            return EntryNumberOf(doc.line(i));
        if (IsSubentOpener(key))
            break;
    }
    return "00000";
}

// Lines of 0 or below mark records that were not found and print as "-".
std::string LineText(int line) { return line > 0 ? std::to_string(line) : std::string("-"); }

// The problems of the document as a whole: what repair would add that no
// subentry reports (the ENDENTRY records).
std::vector<std::string> EntryProblems(const LineSource& doc, const SubentList& list)
{
    std::vector<std::string> out;
    // Of the planned insertions, only the ENDENTRY ones are kept, each as its reason text.
    for (const RepairPlan::Insertion& in : PlanRepair(doc, list).Insertions)
        if (in.Record == "ENDENTRY")
            out.push_back(in.Reason);
    return out;
}

void WriteText(Output& out, const std::string& path, const std::string& entry, const SubentList& list,
    const std::vector<std::string>& entryProblems)
{
    // A header line, then the entry problems, then one line per subentry.
    out << path << "  entry " << entry << "  subentries " << list.size() << "\n";
    for (const std::string& p : entryProblems)
        out << "  problem: " << p << "\n";
    for (const TSubent& s : list.Items) {
        // A subentry without an N1 prints "(no N1)", so the columns stay aligned.
        out << "  " << (s.SubentN1.empty() ? std::string("(no N1)") : s.SubentN1);
        // NOSUBENT and bare-SUBENT (withdrawn) items print only their SUBENT line, with no section
        // lines, counts or problem.
        if (s.IsNoSubent) {
            out << "  NOSUBENT " << s.SubentLine << "\n";
            continue;
        }
        if (s.IsPlaceholder) {
            out << "  SUBENT " << s.SubentLine << "  withdrawn (a bare SUBENT record)\n";
            continue;
        }
        out << "  SUBENT " << s.SubentLine << "  BIB " << LineText(s.BibLine) << "  ENDBIB " << LineText(s.EndBibLine)
            << "  COMMON " << LineText(s.CommonLine) << "  ENDCOMMON " << LineText(s.EndCommonLine)
            << "  DATA " << LineText(s.DataLine) << "  ENDDATA " << LineText(s.EndDataLine)
            << "  ENDSUBENT " << LineText(s.EndSubentLine) << "  keywords " << s.KeywordCount
            << "  common-fields " << s.CommonFields << "  data " << s.DataFields << "x" << s.DataRows << "\n";
        const SubentProblem p = CheckSubentry(s);
        // A problem number of 0 means CheckSubentry found nothing; any other number is printed on
        // its own further-indented line.
        if (p.Number != 0)
            out << "    problem " << p.Number << ": " << p.Text << "\n";
    }
}

void WriteJson(Output& out, const std::string& path, const std::string& entry, const SubentList& list,
    const std::vector<std::string>& entryProblems, bool first)
{
    // first chooses "\n" or ",\n" before the object. Scan always passes true because each file is
    // written to its own buffer, and the comma between files comes from its callback. Missing
    // lines appear here as their raw numbers, not "-".
    out << (first ? "\n" : ",\n") << "{\"path\":" << JsonBytes(path) << ",\"entry\":" << JsonString(entry)
        << ",\"problems\":[";
    for (std::size_t k = 0; k < entryProblems.size(); ++k)
        out << (k ? "," : "") << JsonString(entryProblems[k]);
    out << "],\"subentries\":[";
    bool firstSub = true;
    for (const TSubent& s : list.Items) {
        const SubentProblem p = CheckSubentry(s);
        out << (firstSub ? "" : ",") << "\n {\"n1\":" << JsonString(s.SubentN1) << ",\"ordinal\":" << s.Ordinal
            << ",\"noSubent\":" << (s.IsNoSubent ? "true" : "false") << ",\"withdrawn\":" << (s.IsPlaceholder ? "true" : "false")
            << ",\"subentLine\":" << s.SubentLine
            << ",\"endSubentLine\":" << s.EndSubentLine << ",\"bibLine\":" << s.BibLine
            << ",\"endBibLine\":" << s.EndBibLine << ",\"hasCommon\":" << (s.HasCommon ? "true" : "false")
            << ",\"commonLine\":" << s.CommonLine << ",\"endCommonLine\":" << s.EndCommonLine
            << ",\"hasData\":" << (s.HasData ? "true" : "false") << ",\"dataLine\":" << s.DataLine
            << ",\"firstDataLine\":" << s.FirstDataLine << ",\"endDataLine\":" << s.EndDataLine
            << ",\"keywordCount\":" << s.KeywordCount << ",\"commonFields\":" << s.CommonFields
            << ",\"dataFields\":" << s.DataFields << ",\"dataRows\":" << s.DataRows << ",\"problems\":[";
        // The problems array holds at most one object, since CheckSubentry returns a single
        // problem.
        if (p.Number != 0)
            out << "{\"number\":" << p.Number << ",\"text\":" << JsonString(p.Text) << "}";
        out << "]}";
        firstSub = false;
    }
    out << "]}";
}

bool HasProblem(const SubentList& list)
{
    // True when any subentry has a non-zero problem number, withdrawn and NOSUBENT items included.
    return std::any_of(list.Items.begin(), list.Items.end(), [](const TSubent& s) { return CheckSubentry(s).Number != 0; });
}

int Scan(const Options& o, const KeywordLookup& lookup, std::FILE* fout, std::FILE* ferr)
{
    // A -j value that JobCount cannot turn into at least one thread ends the command before any
    // file is read.
    const int jobs = JobCount(o.jobs);
    if (jobs < 1) {
        std::fprintf(ferr, "-j takes a number of threads\n");
        return kBadInput;
    }
    int status = kOk;
    const FoundFiles found = ExpandPaths(o.paths);
    for (const std::string& e : found.errors) {
        std::fprintf(ferr, "%s\n", e.c_str());
        status = kBadInput;
    }
    bool any = false;
    // JSON output is one object wrapping an array of per-file objects. The opening and closing
    // text is written here, outside the per-file work.
    if (o.json)
        std::fputs("{\"files\":[", fout);
    const int scanned = ForEachDocumentInOrder(
        found.files, jobs,
        [&](const std::string& path, const LineSource& doc) {
            FileResult result;
            const SubentList list = ScanStructure(doc, lookup);
            const std::string entry = EntryNumber(doc);
            const std::vector<std::string> entryProblems = EntryProblems(doc, list);
            // Without a file, Output collects the report in a string, so no worker writes to fout
            // directly and the reports can come out in input order.
            Output out(nullptr);
            if (o.json)
                WriteJson(out, path, entry, list, entryProblems, true);
            else
                WriteText(out, path, entry, list, entryProblems);
            result.out = out.take();
            // A file fails on a subentry problem or on a missing ENDENTRY.
            if (HasProblem(list) || !entryProblems.empty())
                result.status = kProblems;
            return result;
        },
        kBadInput, fout, ferr, [&](std::size_t, const FileResult& r) {
            // A refused file writes nothing here (its message goes to the error stream): no separator either.
            const bool separate = o.json && any && !r.out.empty();
            any = any || !r.out.empty();
            return std::string(separate ? "," : "");
        });
    if (o.json)
        std::fputs("\n]}\n", fout);
    // kBadInput from path errors outranks problems reported by the files.
    return std::max(status, scanned);
}

int Repair(const Options& o, const KeywordLookup& lookup, std::FILE* fout, std::FILE* ferr)
{
    // Paths are taken as given, one file each, without searching folders as scan does.
    Output out(fout);
    int status = kOk;
    FileReader reader;
    for (const std::string& path : o.paths) {
        const Status r = ReadText(reader, path);
        if (!r.ok) {
            // Flushes the lines written so far before the error message, so stdout output about
            // earlier files comes first.
            out.flush();
            std::fprintf(ferr, "%s\n", r.message.c_str());
            status = kBadInput;
            continue;
        }
        MemoryDocument doc = MemoryDocument::FromText(reader.bytes());
        const RepairReport report = RepairStructure(doc, lookup);
        // An unchanged file is left as it is, neither rewritten nor touched.
        if (!report.changed()) {
            out << path << ": nothing to repair\n";
            continue;
        }
        // Joins the repaired lines with the line end detected in the bytes that were read, or
        // kDefaultLineEnd when none is found, and writes the file through WriteFileAtomic.
        const Status w = WriteFileAtomic(path, JoinLines(doc.lines(), DetectLineEnd(reader.bytes(), kDefaultLineEnd)));
        if (!w.ok) {
            out.flush();
            std::fprintf(ferr, "%s\n", w.message.c_str());
            status = kBadInput;
            continue;
        }
        // Repairs are reported only after the write succeeded, so a failed write lists none.
        if (report.BlankLinesRemoved > 0)
            out << path << ": removed " << report.BlankLinesRemoved << " trailing blank line(s)\n";
        for (const RepairAction& a : report.Actions)
            out << path << ":" << a.Line << ": inserted " << a.Record << "\n";
    }
    return status;
}

int Compose(const Options& o, std::FILE* in, std::FILE* fout, std::FILE* ferr)
{
    std::string text;
    char buf[4096];
    std::size_t got;
    // Reads all of standard input in 4096-byte chunks before composing anything.
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0)
        text.append(buf, got);
    // fread returns 0 both at end of file and on an error; ferror tells the two apart.
    if (std::ferror(in)) {
        std::fprintf(ferr, "Cannot read the standard input: %s\n", std::strerror(errno));
        return kBadInput;
    }
    ComposeInput input;
    // Run lets compose through only with exactly one word after the command, which is used as the
    // keyword. An empty word gives continuation records.
    input.keyword = o.paths.empty() ? std::string() : o.paths[0];
    for (std::string_view l : SplitLines(text))
        input.lines.emplace_back(l);
    input.authorMode = o.author;
    input.pointerMode = o.pointer;
    input.spaceAfterComma = o.authorSpaces;
    Output out(fout);
    for (const std::string& r : ComposeRecords(input))
        out << r << "\n";
    return kOk;
}

// Output that could not be written (a full disk, a closed pipe) fails the
// command, whatever it did.
int Finish(int status, std::FILE* out, std::FILE* err)
{
    // A write that failed while the buffer filled left its errno behind;
    // the final flush may find nothing more to write and set none.
    const int earlier = errno;
    // errno is cleared so that a value set by this flush can be told apart from one left by an
    // earlier write.
    errno = 0;
    // fflush reports the final write; ferror also catches a failure that happened while the buffer
    // filled earlier.
    const bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    if (!failed)
        return status;
    // Prefers the flush's own errno. If there is neither that nor an earlier one, the message
    // gives no reason.
    const int e = errno ? errno : earlier;
    std::fprintf(err, "Cannot write the standard output%s%s\n", e ? ": " : "", e ? std::strerror(e) : "");
    return kBadInput;
}

// Declared here because RunCli, outside the anonymous namespace, calls Run before Run is defined.
int Run(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace

int RunCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    // Whatever Run returns, Finish checks the output stream, so a failed write turns even success
    // into kBadInput.
    return Finish(Run(args, in, out, err), out, err);
}

namespace {

int Run(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    // Each table entry pairs an option's spelling with the Options member it sets.
    Options o;
    // Options followed by their value.
    const std::pair<const char*, std::string Options::*> valued[] = { { "-o", &Options::output }, { "--db", &Options::db },
        { "--dict", &Options::db }, { "--dictionary", &Options::dictionary }, { "--number", &Options::number }, { "--date", &Options::date }, { "-j", &Options::jobs }, { "--exfor", &Options::exfor } };
    const std::pair<const char*, bool Options::*> flags[] = { { "--json", &Options::json }, { "--author", &Options::author },
        { "--pointer", &Options::pointer }, { "--author-spaces", &Options::authorSpaces }, { "--renumber", &Options::renumber }, { "--mismatches", &Options::mismatches }, { "--check", &Options::check } };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = std::find_if(std::begin(valued), std::end(valued), [&](const auto& v) { return a == v.first; });
        const auto flag = std::find_if(std::begin(flags), std::end(flags), [&](const auto& f) { return a == f.first; });
        // Help is checked first, so -h prints the usage and returns at once; arguments after it
        // are not read.
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, out);
            return kOk;
        } else if (value != std::end(valued)) {
            if (i + 1 >= args.size()) {
                std::fprintf(err, "%s needs a value\n", a.c_str());
                return kBadInput;
            }
            // The next argument is always taken as the value, even if it looks like an option:
            // "--db --json" sets db to "--json". When an option is repeated, the last value wins.
            o.*(value->second) = args[++i];
        } else if (flag != std::end(flags)) {
            o.*(flag->second) = true;
        } else if (o.command.empty()) {
            // The first word that is not an option becomes the command wherever it stands, so
            // "--json scan a.exf" runs scan on a.exf.
            o.command = a;
        } else {
            o.paths.push_back(a);
        }
    }
    // dict gets its subcommand and that subcommand's arguments through o.paths.
    if (o.command == "dict")
        return Dictionary(o, out, err);
    if (o.command == "compose") {
        if (o.paths.size() != 1) {
            std::fprintf(err, "compose: give one KEYWORD\n\n%s", kUsage);
            return kBadInput;
        }
        return Compose(o, in, out, err);
    }
    if (o.command == "codes")
        return Codes(o, out, err);
    if (o.command == "check")
        return Check(o, out, err);
    if (o.command == "refs")
        return References(o, out, err);
    if (o.command == "tables")
        return Tables(o, out, err);
    if (o.command == "reactions")
        return Reactions(o, out, err);
    if (o.command == "edit")
        return Edit(o, out, err);
    // These three need at least one file before their handler runs.
    if (o.command == "tree" || o.command == "entry" || o.command == "recount") {
        if (o.paths.empty()) {
            std::fprintf(err, "%s: no file given\n\n%s", o.command.c_str(), kUsage);
            return kBadInput;
        }
        if (o.command == "recount")
            return Recount(o, out, err);
        return o.command == "tree" ? Tree(o, out, err) : Entry(o, out, err);
    }
    if (o.command != "scan" && o.command != "repair") {
        // With no command only the usage is printed; an unknown command is named first. Both
        // return kBadInput.
        std::fprintf(err, "%s%s", o.command.empty() ? "" : ("Unknown command: " + o.command + "\n\n").c_str(), kUsage);
        return kBadInput;
    }
    if (o.paths.empty()) {
        std::fprintf(err, "%s: no file given\n\n%s", o.command.c_str(), kUsage);
        return kBadInput;
    }

    // The built-in keywords are used unless --dictionary names a transmission file to take them
    // from.
    KeywordLookup lookup = BuiltinKeywordLookup();
    if (!o.dictionary.empty()) {
        std::string text;
        // The checks run in order: read, text check, presence of dictionary 2, then the file's
        // structure. The first failure prints its message and ends with kBadInput.
        Status r = ReadFileBytes(o.dictionary, text);
        if (r.ok)
            r = CheckText(o.dictionary, text);
        if (!r.ok) {
            std::fprintf(err, "%s\n", r.message.c_str());
            return kBadInput;
        }
        if (ReadTransmissionCodes(text, 2, 10).empty()) {
            std::fprintf(err, "%s holds no dictionary 2 (BIB keywords)\n", o.dictionary.c_str());
            return kBadInput;
        }
        // A damaged file would give a damaged list of keywords.
        if (const Status structure = CheckTransmission(text); !structure.ok) {
            std::fprintf(err, "%s: %s\n", o.dictionary.c_str(), structure.message.c_str());
            return kBadInput;
        }
        lookup = TransmissionKeywordLookup(text);
    }
    // By this point only scan and repair remain.
    return o.command == "scan" ? Scan(o, lookup, out, err) : Repair(o, lookup, out, err);
}

} // namespace

} // namespace cli
