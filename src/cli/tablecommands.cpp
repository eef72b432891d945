// kestrel-cli tables: every COMMON and DATA section read through the table
// model, as text or JSON for scripts; --check writes each section back as the
// editor would and reports every value whose number changes, every field
// that is not a number, every value that is not what its columns hold and
// every section of more columns than the model reads.
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/parallel.h"
#include "cli/paths.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/datatables/sectioncheck.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace cli {

using namespace exfor;

namespace {

// A value for JSON: the number it reads as, its text when it is none, null when empty.
void JsonValue(std::string& out, const std::string& text)
{
    // An empty field is written as null rather than as an empty string, so scripts can tell a
    // blank cell from text.
    if (text.empty()) {
        out += "null";
        return;
    }
    const std::optional<double> v = ParseExforNumber(text);
    // Text the EXFOR number parser rejects stays a JSON string; so do infinities and NaN, for
    // which JSON has no literal.
    if (!v || !std::isfinite(*v)) {
        out += JsonString(text);
        return;
    }
    char buf[32];
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // double, with '.' whatever the locale; 32 bytes hold any double in that form.
    const auto r = std::to_chars(buf, buf + sizeof buf, *v);
    out.append(buf, r.ptr);
}

// Writes a JSON array of strings, each quoted by JsonString, with no spaces between items.
void JsonTexts(std::string& out, const std::vector<std::string>& texts)
{
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? "," : "") + JsonString(texts[i]);
    out += ']';
}

// One section as a JSON object: kind, subentry and line, then headings and units as string arrays
// and each row as an array of values typed by JsonValue.
std::string SectionJson(const SectionTable& t)
{
    std::string s = "{\"kind\":\"" + t.Kind + "\",\"subentry\":" + JsonString(t.Subentry) + ",\"line\":" + std::to_string(t.Line)
        + ",\"headings\":";
    JsonTexts(s, t.Headings);
    s += ",\"units\":";
    JsonTexts(s, t.Units);
    s += ",\"rows\":[";
    for (std::size_t r = 0; r < t.Rows.size(); ++r) {
        s += r ? ",[" : "[";
        for (std::size_t c = 0; c < t.Rows[r].size(); ++c) {
            if (c)
                s += ',';
            JsonValue(s, t.Rows[r][c]);
        }
        s += ']';
    }
    return s + "]}";
}

// One tab-separated line of texts, ended by a newline; an empty list gives just the newline.
void Joined(std::string& out, const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? "\t" : "") + texts[i];
    out += '\n';
}

// A header giving file, line, kind, subentry and the counts of fields and rows, then the headings
// line, the units line and one line per row, all tab-separated.
std::string SectionText(const std::string& path, const SectionTable& t)
{
    std::string s = path + ":" + std::to_string(t.Line) + ": " + t.Kind + " " + t.Subentry + ": "
        + std::to_string(t.Headings.size()) + " fields, " + std::to_string(t.Rows.size()) + " rows\n";
    Joined(s, t.Headings);
    Joined(s, t.Units);
    for (const auto& row : t.Rows)
        Joined(s, row);
    return s;
}

std::string FindingText(const std::string& path, const ValueFinding& f)
{
    // Every message starts with "path:line:column: " so that editors and scripts can go straight
    // to the value.
    const std::string at = path + ":" + std::to_string(f.Line) + ":" + std::to_string(f.Column) + ": ";
    switch (f.Kind) {
    case FindingKind::NotANumber:
        return at + "not a number: '" + f.Text + "'\n";
    case FindingKind::NumberChanges:
        return at + "value changes: '" + f.Text + "' is written back as '" + f.Written + "'\n";
    case FindingKind::NotInColumns:
        return at + "not in its columns: read as '" + f.Text + "', its columns hold '" + f.Written + "'\n";
    case FindingKind::TooManyColumns:
        return at + f.Written + " of " + f.Text + " columns: only the first " + std::to_string(kMaxDataColumns) + " are read\n";
    // TitleChanges leaves the switch to reach the final return, which also serves any value
    // outside the listed kinds.
    case FindingKind::TitleChanges:
        break;
    }
    return at + "title changes: '" + f.Text + "' is written back as '" + f.Written + "'\n";
}

// Columns beyond those the model reads are named, never dropped without a word.
std::string TooManyText(const std::string& path, const SubentList& list, const SectionTable& t)
{
    // t.Subent indexes the subentry in the list the sections were read from, so the same list must
    // be passed here.
    const TSubent& s = list.Items[static_cast<std::size_t>(t.Subent)];
    const int fields = t.Kind == "DATA" ? s.DataFields : s.CommonFields;
    // A section is named only when its field count exceeds the model's limit for its kind:
    // kMaxDataColumns for DATA, kMaxCommonFields for COMMON.
    if (fields <= (t.Kind == "DATA" ? kMaxDataColumns : kMaxCommonFields))
        return {};
    return path + ":" + std::to_string(t.Line) + ": " + t.Kind + " of " + std::to_string(fields) + " columns: only the first "
        + std::to_string(t.Headings.size()) + " are read\n";
}

// Per-file counts for the --check summary, summed over all files after the run.
struct Totals {
    long long sections = 0, values = 0, findings = 0;
};

} // namespace

int Tables(const Options& o, std::FILE* out, std::FILE* err)
{
    // JobCount turns the -j option into a thread count; anything below one is refused before any
    // file is read.
    const int jobs = JobCount(o.jobs);
    if (jobs < 1) {
        std::fprintf(err, "-j takes a number of threads\n");
        return kBadInput;
    }
    if (o.paths.empty()) {
        std::fprintf(err, "tables: no file given\n");
        return kBadInput;
    }
    // The keyword table is built once and shared by every file's scan.
    const KeywordLookup lookup = BuiltinKeywordLookup();
    const FoundFiles found = ExpandPaths(o.paths);
    int status = kOk;
    // Each path error is printed and marks the run as bad input, but the files that were found are
    // still read.
    for (const std::string& e : found.errors) {
        std::fprintf(err, "%s\n", e.c_str());
        status = kBadInput;
    }
    // Several files as a JSON array, one file as its object.
    const bool array = o.json && !o.check && found.files.size() != 1;
    if (array)
        std::fputs("[", out);
    // One slot per file, so each job writes only its own file's totals and no two jobs touch the
    // same element.
    std::vector<Totals> totals(found.files.size());
    std::size_t written = 0;
    const int worst = ForEachDocumentInOrder(
        found.files, jobs,
        [&](const std::string& path, const LineSource& doc) {
            FileResult result;
            // Structure is scanned first, because reading the tables and checking them both need
            // the subentry list.
            const SubentList list = ScanStructure(doc, lookup);
            const std::vector<SectionTable> sections = ReadSectionTables(doc, list, !o.check);
            if (o.check) {
                Totals t;
                t.sections = static_cast<long long>(sections.size());
                for (const SectionTable& s : sections) {
                    const SectionCheck c = CheckSection(doc, list, s);
                    t.values += c.Values;
                    t.findings += static_cast<long long>(c.Findings.size());
                    for (const ValueFinding& f : c.Findings)
                        result.out += FindingText(path, f);
                }
                // Any finding makes the file's status kProblems; the finding texts go to standard
                // output.
                if (t.findings > 0)
                    result.status = kProblems;
                // Each file has its own totals (work gets the list's own string).
                const auto k = static_cast<std::size_t>(&path - found.files.data());
                totals[k] = t;
                return result;
            }
            // Outside --check, sections wider than the model are named on the error stream and
            // give the file kProblems.
            for (const SectionTable& s : sections)
                result.err += TooManyText(path, list, s);
            if (!result.err.empty())
                result.status = kProblems;
            if (o.json) {
                // A file's JSON object holds its path and its sections, each section starting on a
                // new line.
                result.out = "{\"file\":" + JsonBytes(path) + ",\"sections\":[";
                for (std::size_t i = 0; i < sections.size(); ++i)
                    result.out += (i ? ",\n" : "\n") + SectionJson(sections[i]);
                result.out += "]}";
            } else {
                for (const SectionTable& s : sections)
                    result.out += SectionText(path, s);
            }
            return result;
        },
        kBadInput, out, err, [&](std::size_t, const FileResult& r) {
            // The separator printed before a file's output: a comma only between JSON array items,
            // and none before an empty result, so a refused file leaves no stray comma. Example:
            // outputs A, empty, B give "[A,\nB]".
            if (!array || r.out.empty())
                return std::string();
            return std::string(written++ > 0 ? ",\n" : "");
        });
    if (array)
        std::fputs("]\n", out);
    else if (o.json && !o.check)
        std::fputs(worst == kBadInput ? "null\n" : "\n", out); // null: the one file was refused
    // The summary line totals all files and is printed after every file's findings.
    if (o.check) {
        Totals sum;
        for (const Totals& t : totals) {
            sum.sections += t.sections;
            sum.values += t.values;
            sum.findings += t.findings;
        }
        std::fprintf(out, "%zu files, %lld sections, %lld values compared, %lld findings\n", found.files.size(), sum.sections,
            sum.values, sum.findings);
    }
    // The result is the larger of the path-expansion status and the worst status of any file.
    return std::max(status, worst);
}

} // namespace cli
