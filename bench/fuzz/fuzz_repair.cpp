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
    const std::vector<std::string> before = doc.lines();
    const exfor::SubentList list = exfor::ScanStructure(doc, lookup);
    for (int line = 0; line <= doc.lineCount() + 1; line += 1 + doc.lineCount() / 64)
        exfor::CursorContext(list, line);
    exfor::DataSummary summary;
    exfor::ScanDataSummary(doc, summary);

    const exfor::RepairReport report = exfor::RepairStructure(doc, lookup);
    std::vector<std::string> back = doc.lines();
    for (auto it = report.Actions.rbegin(); it != report.Actions.rend(); ++it)
        back.erase(back.begin() + (it->Line - 1));
    Check(back.size() + static_cast<std::size_t>(report.BlankLinesRemoved) == before.size(), "line count");
    for (std::size_t i = 0; i < before.size(); ++i)
        Check(i < back.size() ? back[i] == before[i] : exfor::IsBlankLine(before[i]), "a line lost or changed");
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
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

// Mutates the seed files given on the command line for the seconds given by
// KESTREL_FUZZ_SECONDS (60), then reports how many texts it tried.
int main(int argc, char** argv)
{
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        seeds.push_back(s.str());
    }
    if (seeds.empty())
        seeds.push_back("SUBENT        12345001\nBIB\nTITLE      T\nENDBIB\nNOCOMMON\nNODATA\nENDSUBENT\nENDENTRY\n");
    const char* secondsText = std::getenv("KESTREL_FUZZ_SECONDS");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(secondsText ? std::atoi(secondsText) : 60);
    std::mt19937 rng(20261212);
    const char* words[] = { "SUBENT        12345001", "ENDSUBENT", "BIB", "ENDBIB", "COMMON               2          3",
        "ENDCOMMON", "NOCOMMON", "DATA                 3          2", "ENDDATA", "NODATA", "ENTRY            12345",
        "ENDENTRY", "NOSUBENT      12345002", "\r", "\n", "\t", "           ", "", "\r\r\n" };
    long runs = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::string text = seeds[rng() % seeds.size()];
        for (int m = 1 + static_cast<int>(rng() % 8); m > 0 && !text.empty(); --m) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0: text.erase(at, rng() % 200); break;
            case 1: text.insert(at, std::string(words[rng() % (sizeof words / sizeof *words)]) + "\n"); break;
            case 2: text[at] = static_cast<char>(rng()); break;
            case 3: text.insert(at, text.substr(rng() % text.size(), rng() % 300)); break;
            }
        }
        Run(text);
        ++runs;
    }
    std::printf("%ld texts scanned and repaired, no property broken\n", runs);
    return 0;
}
#endif
