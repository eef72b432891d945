// Fuzz target for the entry bookkeeping and the recount: whatever the text,
// no crash; only the fields a command owns change, of records that are what
// the command expects; no two subentries of an entry get one number; a second
// recount finds nothing to do.
//   libFuzzer:  clang++ -fsanitize=fuzzer,address,undefined ... (scripts/fuzz.sh)
//   otherwise:  built with KESTREL_FUZZ_LOOP, a seeded mutation loop over seed files.
#include "exfor/base/memorydocument.h"
#include "exfor/base/text.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/expandedlines.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/recount.h"
#include "exfor/core/structure.h"
#include "exfor/mainwindow/bookkeeping.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A view of the caller's bytes, valid only while Run works on them; Check saves it as the input
// that broke a property.
std::string_view current; // the text under test, kept when a property breaks

// It names the broken property, writes the text under test to fuzz-bookkeeping-failure.x4 and
// aborts, which both libFuzzer and the loop treat as a crash.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        if (std::FILE* f = std::fopen("fuzz-bookkeeping-failure.x4", "wb")) {
            std::fwrite(current.data(), 1, current.size(), f);
            std::fclose(f);
        }
        std::abort();
    }
}

// The record name is the first ten columns trimmed, e.g. "SUBENT        12345001" gives "SUBENT";
// a line that is empty or starts with a blank has none.
std::string_view Name(std::string_view line)
{
    if (line.empty() || line[0] == ' ')
        return {};
    return exfor::Trim(line.substr(0, std::min<std::size_t>(10, line.size())));
}

// The line with the owned columns [from, to) blotted out and trailing blanks gone.
std::string Masked(std::string line, std::size_t from, std::size_t to, bool cut80)
{
    // With cut80 only columns 1 to 79 are kept, so what a command does from column 80 on is not
    // compared.
    if (cut80 && line.size() > 79)
        line.resize(79);
    // Padding to the end of the mask keeps the replace in range on short lines.
    if (line.size() < to)
        line.resize(to, ' ');
    // For from 11 and to 33, columns 12 to 33 become 22 '#', so two lines that differ only there
    // compare equal.
    line.replace(from, to - from, std::string(to - from, '#'));
    return std::string(exfor::TrimRight(line));
}

enum class Op { Number, Date, Renumber, Flags, Recount };

void RunOp(const exfor::MemoryDocument& original, Op op)
{
    static const exfor::KeywordLookup lookup = exfor::BuiltinKeywordLookup();
    // Each command runs on its own copy, so all five are judged against the same original.
    exfor::MemoryDocument doc = original;
    bool ok = true;
    switch (op) {
    case Op::Number: ok = static_cast<bool>(exfor::SetEntryNumber(doc, lookup, "54321")); break;
    case Op::Date: ok = static_cast<bool>(exfor::SetEntryDate(doc, lookup, "20261212")); break;
    case Op::Renumber: ok = static_cast<bool>(exfor::RenumberSubentries(doc, lookup)); break;
    case Op::Flags: {
        const exfor::SubentList list = exfor::ScanStructure(doc, lookup);
        exfor::EditTransaction t(doc);
        exfor::FlagEntryRecord(doc, true, exfor::Date { 2026, 12, 12 });
        for (const exfor::TSubent& s : list.Items)
            exfor::FlagSubentRecord(doc, s, 'I', false, exfor::Date { 2026, 12, 12 });
        break;
    }
    case Op::Recount: exfor::Recount(doc, lookup); break;
    }
    if (!ok) {
        Check(doc.lines() == original.lines(), "a refused command changed the text");
        return;
    }
    // Only Number and Date may put in one line, the ENTRY record; any other change in line count
    // breaks the property.
    const int added = doc.lineCount() - original.lineCount();
    Check(added == 0 || (added == 1 && (op == Op::Number || op == Op::Date)), "lines added or lost");
    // j follows the original while i follows the result; they stay equal until the inserted ENTRY
    // record is skipped, after which j is one behind i.
    int j = 1;
    for (int i = 1; i <= doc.lineCount(); ++i, ++j) {
        const std::string_view now = doc.line(i);
        if (added == 1 && j == i && Name(now) == "ENTRY" && (i <= 2) && now != original.line(j)) {
            --j; // the ENTRY record put in
            continue;
        }
        const std::string_view was = original.line(j);
        if (now == was)
            continue;
        // The original is compared with its tabs expanded, so a tab-laid record lines up column by
        // column with its rewrite.
        const std::string before = exfor::ExpandTabs(was);
        const std::string_view name = Name(before);
        if (op == Op::Recount) {
            // Records whose N1 and N2 a recount may rewrite; a change to any other record breaks
            // the property.
            static const std::set<std::string_view> counted { "BIB", "ENDBIB", "COMMON", "ENDCOMMON", "DATA", "ENDDATA", "ENDSUBENT", "ENDENTRY" };
            Check(counted.count(name) == 1, "recount rewrote a record that holds no count");
            Check(Masked(std::string(now), 11, 33, false) == Masked(before, 11, 33, false), "recount changed more than N1 and N2");
        } else {
            const bool expected = name == "ENTRY" || name == "SUBENT" || name == "NOSUBENT";
            Check(expected, "a record other than ENTRY, SUBENT or NOSUBENT rewritten");
            // Flags and Renumber also own column 11, and for Flags columns from 80 on are ignored.
            const bool flags = op == Op::Flags || op == Op::Renumber;
            Check(Masked(std::string(now), flags ? 10 : 11, 33, op == Op::Flags) == Masked(before, flags ? 10 : 11, 33, op == Op::Flags),
                "a field the command does not own changed");
        }
    }
    // After one recount, PlanRecount must find nothing left to plan.
    if (op == Op::Recount)
        Check(exfor::PlanRecount(doc, lookup).empty(), "a second recount changed the text");
    if (op == Op::Number || op == Op::Renumber) {
        // Subentries whose number changed share it with no other subentry of their entry.
        const exfor::TabExpandedLines view(doc);
        const exfor::SubentList list = exfor::ScanStructure(view, lookup);
        for (const exfor::EntrySpan& e : exfor::EntrySpans(view, list)) {
            std::multiset<std::string> numbers;
            for (int k : e.Subents)
                numbers.insert(list.Items[static_cast<std::size_t>(k)].SubentN1);
            for (int k : e.Subents) {
                const exfor::TSubent& s = list.Items[static_cast<std::size_t>(k)];
                // Subtracting added maps a subentry line back to its line in the original when an
                // ENTRY record was put in above it.
                const bool changed = doc.line(s.SubentLine) != original.line(s.SubentLine - added);
                // Unchanged subentries and those with no number are skipped, so duplicates already
                // in the text do not count.
                if (changed && !s.SubentN1.empty())
                    Check(numbers.count(s.SubentN1) == 1, "two subentries given one number");
            }
        }
    }
}

void Run(std::string_view text)
{
    // Set before any command runs, so a failure report saves this input.
    current = text;
    const exfor::MemoryDocument doc = exfor::MemoryDocument::FromText(text);
    // The same parsed text goes through all five commands in turn.
    for (Op op : { Op::Number, Op::Date, Op::Renumber, Op::Flags, Op::Recount })
        RunOp(doc, op);
}

} // namespace

// libFuzzer's entry point; a broken property aborts, so it only ever returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifdef KESTREL_FUZZ_LOOP
#include "fuzzloop.h"

int main(int argc, char** argv)
{
    // Records the loop inserts: whole and tab-laid ENTRY and SUBENT records, bare record names,
    // and stray line ends and blanks.
    const std::vector<std::string> words { "SUBENT        12345001", "SUBENT        12345001   20120309", "ENDSUBENT", "BIB", "ENDBIB",
        "COMMON               2          3", "ENDCOMMON", "NOCOMMON", "DATA                 3          2", "ENDDATA", "NODATA",
        "ENTRY", "ENTRY            12345", "ENTRY\t      12345   20120309", "SUBENT\t   12345002", "ENDENTRY", "NOSUBENT      12345002",
        "NOSUBENT", "TRANS            A123", "HISTORY    (20120309C)", "\r", "\n", "\t", "           ", "", "\r\r\n" };
    return fuzzloop::Main(argc, argv, words, "bookkept and recounted", Run);
}
#endif
