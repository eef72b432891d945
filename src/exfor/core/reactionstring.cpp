#include "exfor/core/reactionstring.h"

#include <cctype>

namespace exfor {

namespace {

// Splits at commas outside parentheses.
std::vector<std::string> SplitTop(std::string_view s)
{
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : s) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

std::vector<ReactionParts> SplitReactions(std::string_view text)
{
    constexpr std::size_t npos = std::string_view::npos;
    // The ")" closing each "(" and the first comma from each place on, found
    // in one pass each: a text of reactions nested deep (a REACTION of
    // thousands of records) costs no more than a flat one.
    std::vector<std::size_t> closing(text.size(), npos), comma(text.size() + 1, npos);
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '(') {
            open.push_back(k);
        } else if (text[k] == ')' && !open.empty()) {
            closing[open.back()] = k;
            open.pop_back();
        }
    }
    for (std::size_t k = text.size(); k-- > 0;)
        comma[k] = text[k] == ',' ? k : comma[k + 1];

    std::vector<ReactionParts> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A simple reaction opens with "(" and a target's atomic number.
        if (text[i] != '(' || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            continue;
        const std::size_t close = closing[i];
        if (close == npos)
            break;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const std::size_t open2 = body.find('(');
        if (open2 == npos)
            continue;
        const std::size_t close2 = closing[i + 1 + open2] - (i + 1); // inside body: the parentheses nest
        const std::size_t first = comma[i + 2 + open2];
        if (first == npos || first >= i + 1 + close2)
            continue;
        const std::size_t commaAt = first - (i + 2 + open2);
        const std::string_view inner = body.substr(open2 + 1, close2 - open2 - 1);
        ReactionParts p;
        p.Code = std::string(body);
        p.SF1 = std::string(body.substr(0, open2));
        p.SF2 = std::string(inner.substr(0, commaAt));
        p.SF3 = std::string(inner.substr(commaAt + 1));
        std::vector<std::string> rest = SplitTop(body.substr(close2 + 1));
        p.SF4 = rest[0];
        std::vector<std::string> quantity(rest.begin() + 1, rest.end());
        if (quantity.size() > 4)
            quantity.resize(4); // SF9 is not part of the quantity
        while (!quantity.empty() && quantity.back().empty())
            quantity.pop_back();
        for (std::size_t k = 0; k < quantity.size(); ++k)
            p.SF58 += (k ? "," : "") + quantity[k];
        out.push_back(std::move(p));
        i = close;
    }
    return out;
}

} // namespace exfor
