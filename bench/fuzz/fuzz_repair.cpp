// Fuzz target for the structure scan and the repair: whatever the text, no
// crash, no line lost, and nothing left to repair after one repair.
//   libFuzzer:  clang++ -fsanitize=fuzzer,address,undefined ... (scripts/fuzz.sh)
//   otherwise:  built with KESTREL_FUZZ_LOOP, a seeded mutation loop over seed files.
#include "exfor/base/memorydocument.h"
#include "exfor/base/text.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/datasummary.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

void Run(std::string_view text)
{
    static const exfor::KeywordLookup lookup = exfor::BuiltinKeywordLookup();
    exfor::MemoryDocument doc = exfor::MemoryDocument::FromText(text);
    // Kept so that, after the repair, every line can be checked as still there and unchanged.
    const std::vector<std::string> before = doc.lines();
    const exfor::SubentList list = exfor::ScanStructure(doc, lookup);
    // CursorContext is probed at about 65 points, from 0 to one past the last line; with 200 lines
    // the step is 4.
    for (int line = 0; line <= doc.lineCount() + 1; line += 1 + doc.lineCount() / 64)
        exfor::CursorContext(list, line);
    // Run only to show that the summary scan does not crash, whatever the text.
    exfor::DataSummary summary;
    exfor::ScanDataSummary(doc, summary);

    const exfor::RepairReport report = exfor::RepairStructure(doc, lookup);
    std::vector<std::string> back = doc.lines();
    // The lines the actions name are erased from the last back, so for actions in line order each
    // earlier Line still points at its line.
    for (auto it = report.Actions.rbegin(); it != report.Actions.rend(); ++it)
        back.erase(back.begin() + (it->Line - 1));
    // The lines that remain plus the blank lines removed must add up to the original count.
    Check(back.size() + static_cast<std::size_t>(report.BlankLinesRemoved) == before.size(), "line count");
    // Each remaining line must equal the original line in the same place; past the end, only blank
    // lines may be missing.
    for (std::size_t i = 0; i < before.size(); ++i)
        Check(i < back.size() ? back[i] == before[i] : exfor::IsBlankLine(before[i]), "a line lost or changed");
    // One repair must leave nothing to do: the plan on a fresh scan is empty, and a second repair
    // changes nothing.
    Check(exfor::PlanRepair(doc, exfor::ScanStructure(doc, lookup)).empty(), "something left to repair");
    Check(!exfor::RepairStructure(doc, lookup).changed(), "a second repair changed the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifdef KESTREL_FUZZ_LOOP
#include "fuzzloop.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> words = { "SUBENT        12345001", "ENDSUBENT", "BIB", "ENDBIB",
        "COMMON               2          3", "ENDCOMMON", "NOCOMMON", "DATA                 3          2", "ENDDATA", "NODATA",
        "ENTRY            12345", "ENDENTRY", "NOSUBENT      12345002", "\r", "\n", "\t", "           ", "", "\r\r\n" };
    return fuzzloop::Main(argc, argv, words, "scanned and repaired", Run);
}
#endif
