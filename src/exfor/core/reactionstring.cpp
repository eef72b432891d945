#include "exfor/core/reactionstring.h"

#include <cctype>

namespace exfor {

namespace {

// Index of the ")" closing the "(" at open, or npos.
std::size_t Closing(std::string_view s, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(')
            ++depth;
        else if (s[i] == ')' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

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
    std::vector<ReactionParts> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A simple reaction opens with "(" and a target's atomic number.
        if (text[i] != '(' || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            continue;
        const std::size_t close = Closing(text, i);
        if (close == std::string_view::npos)
            break;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const std::size_t open2 = body.find('(');
        const std::size_t close2 = open2 == std::string_view::npos ? open2 : Closing(body, open2);
        if (close2 == std::string_view::npos)
            continue;
        const std::string_view inner = body.substr(open2 + 1, close2 - open2 - 1);
        const std::size_t comma = inner.find(',');
        if (comma == std::string_view::npos)
            continue;
        ReactionParts p;
        p.Code = std::string(body);
        p.SF1 = std::string(body.substr(0, open2));
        p.SF2 = std::string(inner.substr(0, comma));
        p.SF3 = std::string(inner.substr(comma + 1));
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
