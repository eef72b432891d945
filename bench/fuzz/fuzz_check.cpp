// Fuzz target for the checker and the REACTION reader on damaged entries:
// whatever the text and its counts say (a DATA of 4294967296 columns, a
// REACTION that never closes, records past column 80), no crash, every
// finding on a line of the text, and each line read a bounded number of
// times, so that the time stays linear in the size of the text. The same
// holds after the text is repaired as opening repairs it.
//   libFuzzer:  clang++ -fsanitize=fuzzer,address,undefined ... (scripts/fuzz.sh)
//   otherwise:  built with KESTREL_FUZZ_LOOP, a seeded mutation loop over seed files.
#include "exfor/base/memorydocument.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/repair.h"
#include "exfor/core/structure.h"
#include "exfor/reactions/reactionparse.h"
#include "exfor/tools/checker.h"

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

// Counts the lines asked for.
class CountingDoc : public exfor::LineSource {
public:
    explicit CountingDoc(const exfor::LineSource& doc) : doc_(doc) {}
    int lineCount() const override { return doc_.lineCount(); }
    std::string_view line(int n) const override
    {
        ++reads;
        outside += n < 1 || n > lineCount();
        return doc_.line(n);
    }
    mutable long long reads = 0, outside = 0;

private:
    const exfor::LineSource& doc_;
};

void CheckText(const exfor::LineSource& text)
{
    static const exfor::KeywordLookup lookup = exfor::BuiltinKeywordLookup();
    CountingDoc doc(text);
    const exfor::SubentList list = exfor::ScanStructure(text, lookup);
    for (const exfor::Finding& f : exfor::CheckDocument(doc, list, {}))
        Check(f.line >= 0 && f.line <= doc.lineCount(), "a finding outside the text");
    Check(doc.outside == 0, "a line outside the text read");
    Check(doc.reads <= 64LL * (doc.lineCount() + 1), "lines read more than a bounded number of times");
    std::size_t reactionText = 0;
    for (const exfor::ReactionString& r : exfor::ReactionStrings(text))
        reactionText += r.text.size();
    Check(reactionText <= 56ULL * static_cast<std::size_t>(text.lineCount()), "REACTION text longer than its records");
}

void Run(std::string_view bytes)
{
    exfor::MemoryDocument doc = exfor::MemoryDocument::FromText(bytes);
    CheckText(doc);
    exfor::RepairStructure(doc, exfor::BuiltinKeywordLookup());
    CheckText(doc);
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
    // Damaged counts, reactions left open, long records; and a continuation
    // repeated thousands of times, as a REACTION left open runs on.
    std::vector<std::string> words = { "DATA        4294967296          2", "DATA        2147483647          2",
        "DATA        2147483648         -1", "COMMON      4294967296          3", "COMMON      2147483648", "DATA                19",
        "DATA                -6 9999999999", "ENDDATA     2147483648", "ENDSUBENT  -2147483649", "ENDENTRY    4294967296",
        "BIB         2147483647 4294967296", "REACTION   ((", "REACTION   (1-H-1(N,G)1-H-2,,SIG", "           (1-H-1(N,",
        "REFERENCE  (J,PR/C,abc,x y z,20x2", "REFERENCE  ((R,X-1,1999)=", "TITLE", "STATUS", std::string(120, '7'),
        "DATA                 3          2\nEN         DATA       ERR\nMEV        MB         MB\n        1.0        2.0",
        "SUBENT        12345001", "ENDSUBENT", "BIB", "ENDBIB", "NOCOMMON", "ENDENTRY", "\t", "" };
    std::string open = "REACTION   ((1-H-1(N,G)1-H-2,,SIG)/";
    for (int k = 0; k < 3000; ++k)
        open += "\n           (1-H-1(N,G)1-H-2,,SIG)/";
    words.push_back(open);
    return fuzzloop::Main(argc, argv, words, "checked before and after repair", Run);
}
#endif
