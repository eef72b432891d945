#pragma once
// The seeded mutation loop the fuzz targets fall back on where clang's
// libFuzzer is not installed: seed files mutated for KESTREL_FUZZ_SECONDS
// (60) seconds, by erasing, inserting records of the target's own list,
// changing bytes and copying pieces of the text elsewhere.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzloop {

template <class Run>
int Main(int argc, char** argv, const std::vector<std::string>& words, const char* done, Run run)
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
    long runs = 0;
    while (std::chrono::steady_clock::now() < until) {
        std::string text = seeds[rng() % seeds.size()];
        for (int m = 1 + static_cast<int>(rng() % 8); m > 0 && !text.empty(); --m) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0: text.erase(at, rng() % 200); break;
            case 1: text.insert(at, words[rng() % words.size()] + "\n"); break;
            case 2: text[at] = static_cast<char>(rng()); break;
            case 3: text.insert(at, text.substr(rng() % text.size(), rng() % 300)); break;
            }
        }
        run(std::string_view(text));
        ++runs;
    }
    std::printf("%ld texts %s, no property broken\n", runs, done);
    return 0;
}

} // namespace fuzzloop
