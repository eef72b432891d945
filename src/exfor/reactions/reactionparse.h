#pragma once
// REACTION strings read back into the subfields the reaction form takes, and
// each subfield code looked up in its dictionary: for checking the composer
// against real files and for the code lists built from them.
#include "exfor/base/document.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// One reaction string of a REACTION block: its pointer (column 11 of the
// record it starts on, blank when none), the line it starts on (from 1) and
// its text from "(" to the matching ")", continuation records joined.
struct ReactionString {
    int line = 0;
    char pointer = ' ';
    std::string text;
    bool balanced = true;
};
std::vector<ReactionString> ReactionStrings(const LineSource& doc);

enum class ReactionShape { Simple, Combination, Unbalanced, Malformed, TooManySubfields };
const char* ShapeName(ReactionShape shape);

// SF1 to SF9 of a simple reaction "(SF1(SF2,SF3)SF4,SF5,...,SF9)".
struct ReactionSubfields {
    std::array<std::string, 9> SF;
    std::string& operator[](int n) { return SF[static_cast<std::size_t>(n - 1)]; }
    const std::string& operator[](int n) const { return SF[static_cast<std::size_t>(n - 1)]; }
    // SF5-SF8 as dictionary 236 writes them: joined by commas, trailing empty ones dropped.
    std::string Quantity() const;
};
// Combination: a ratio, sum or product of reactions, which the forms cannot hold.
ReactionShape ParseReaction(std::string_view text, ReactionSubfields& out);

// The codes of the dictionaries the subfields are looked up in, by number
// (227 nuclides, 209 compounds, 33 particles, 30 processes, 31 branches,
// 32 parameters, 34 modifiers, 35 data types, 236 quantities).
using DictionaryCodes = std::map<int, std::set<std::string>>;

struct CodeFinding {
    std::string subfield; // "SF1" ... "SF9", "quantity"
    std::string code;
    bool resolved = true;
    std::string reason; // why not
};
std::vector<CodeFinding> CheckReactionCodes(const ReactionSubfields& r, const DictionaryCodes& codes);

// The parts of an SF3 or SF7 combination ("2N+P" gives N and P).
std::vector<std::string> CombinationParticles(std::string_view combination);

} // namespace exfor
