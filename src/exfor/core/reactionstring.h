#pragma once
// The simple reactions of a REACTION text, split into their subfields, as the
// stored example reactions keep them.
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

struct ReactionParts {
    std::string Code; // the reaction without its outer parentheses
    std::string SF1, SF2, SF3, SF4;
    std::string SF58; // subfields 5 to 8, joined by commas, trailing empty ones dropped
};

// Every simple reaction "target(projectile,process)product,SF5,...,SF9" in
// text, in order; ratios, sums and pointers around them are looked through.
std::vector<ReactionParts> SplitReactions(std::string_view text);

} // namespace exfor
