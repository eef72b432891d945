/*
 * Pulls REACTION strings out of a document's records, splits one into its subfields, and checks
 * each subfield code and the quantity against sets of dictionary codes. ReactionStrings tracks
 * parenthesis depth across continuation records so that one reaction may span several lines.
 * ParseReaction breaks a single reaction into SF1 to SF9 or names its shape. CheckReactionCodes
 * gives one finding per checked subfield plus one for the quantity, using the helpers that split
 * combinations, isomeric states and coincidences.
 */
#include "exfor/reactions/reactionparse.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"

#include <cctype>

namespace exfor {

namespace {

std::vector<std::string_view> Split(std::string_view s, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // "A/B/" gives "A", "B" and an empty last part; an empty string gives one empty part.
    for (std::size_t at; (at = s.find(separator, from)) != std::string_view::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

} // namespace

std::vector<ReactionString> ReactionStrings(const LineSource& doc)
{
    std::vector<ReactionString> out;
    bool inBlock = false;
    int depth = 0;
    for (int i = 1; i <= doc.lineCount(); ++i) {
        const std::string_view line = doc.line(i);
        const std::string_view key = RecordKeywordOf(line);
        // A record with a keyword starts or ends the REACTION block; a record without one keeps
        // the current state.
        if (!key.empty())
            inBlock = BibKeywordName(key) == "REACTION";
        if (!inBlock) {
            depth = 0;
            continue;
        }
        // Columns 12 to 66 hold the reaction text and column 11 holds the pointer; shorter records
        // give empty text.
        std::string_view text = line.size() > 11 ? line.substr(11, 55) : std::string_view();
        std::size_t k = 0;
        if (depth == 0) {
            // Free text, or a new reaction opening in column 12.
            if (text.empty() || text[0] != '(')
                continue;
            // A new entry records its line number and pointer character, and starts with empty
            // text and marked balanced.
            out.push_back({ i, line.size() > 10 ? line[10] : ' ', {}, true });
        }
        // Depth carries over from record to record: "(26-FE-56(N," leaves depth 2, so the next
        // record continues the same text.
        for (; k < text.size(); ++k) {
            const char c = text[k];
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            out.back().text += c;
            // Reading stops at the closing parenthesis, so any text after it on that record is
            // left out.
            if (depth == 0)
                break;
        }
        if (depth > 0) {
            // Trailing blanks of a record that does not close the reaction
            // are dropped in place: copying the text once per continuation
            // record made a long open reaction take quadratic time.
            std::string& t = out.back().text;
            t.resize(TrimRight(t).size());
        }
    }
    if (depth > 0 && !out.empty())
        out.back().balanced = false;
    // A reaction left open by the next keyword is unbalanced too.
    for (ReactionString& r : out) {
        // Balance is counted over each stored text, so every entry is marked by its own
        // parentheses, not only the last one.
        int d = 0;
        for (char c : r.text)
            d += c == '(' ? 1 : c == ')' ? -1 : 0;
        r.balanced = d == 0;
    }
    return out;
}

const char* ShapeName(ReactionShape shape)
{
    switch (shape) {
    case ReactionShape::Simple:
        return "simple";
    case ReactionShape::Combination:
        return "combination of reactions";
    case ReactionShape::Unbalanced:
        return "unbalanced parentheses";
    case ReactionShape::Malformed:
        return "no (SF2,SF3) part";
    case ReactionShape::TooManySubfields:
        return "more than nine subfields";
    }
    return "";
}

std::string ReactionSubfields::Quantity() const
{
    std::size_t last = 8; // SF8
    // Walks back from the bound 8 past empty elements, stopping at 4, so trailing empty subfields
    // add no commas while inner empty ones keep theirs. For example, positions 4 to 7 holding "",
    // "SIG", "", "" give ",SIG".
    while (last > 4 && SF[last - 1].empty())
        --last;
    std::string q;
    for (std::size_t k = 4; k < last; ++k)
        q += (k > 4 ? "," : "") + SF[k];
    return q;
}

ReactionShape ParseReaction(std::string_view text, ReactionSubfields& out)
{
    out = {};
    int depth = 0;
    for (char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        // A ")" that comes before its "(" counts as unbalanced even when the totals match, as in
        // ")(".
        if (depth < 0)
            return ReactionShape::Unbalanced;
    }
    // The whole text must be one parenthesised group, at least "()".
    if (depth != 0 || text.size() < 2 || text.front() != '(' || text.back() != ')')
        return ReactionShape::Unbalanced;
    const std::string_view body = text.substr(1, text.size() - 2);
    // A body that starts with "(" holds combined reactions, which are not split here.
    if (!body.empty() && body.front() == '(')
        return ReactionShape::Combination;
    const std::size_t open = body.find('(');
    if (open == std::string_view::npos || open == 0)
        return ReactionShape::Malformed;
    std::size_t close = open;
    // close finds the ")" matching the first "(" in the body, so nested parentheses stay inside
    // the SF2,SF3 group.
    for (int d = 0; close < body.size(); ++close) {
        d += body[close] == '(' ? 1 : body[close] == ')' ? -1 : 0;
        if (d == 0)
            break;
    }
    const std::string_view inner = body.substr(open + 1, close - open - 1);
    const std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos)
        return ReactionShape::Malformed;
    // For "(26-FE-56(N,G)26-FE-57,,SIG)": SF1 is "26-FE-56"; the group "N,G" splits at its first
    // comma into SF2 "N" and SF3 "G"; and the rest, "26-FE-57,,SIG", gives SF4 "26-FE-57", SF5 ""
    // and SF6 "SIG".
    out[1] = std::string(body.substr(0, open));
    out[2] = std::string(inner.substr(0, comma));
    out[3] = std::string(inner.substr(comma + 1));
    // SF4 to SF9 at the commas outside parentheses.
    std::vector<std::string> rest(1);
    int d = 0;
    for (char c : body.substr(close + 1)) {
        d += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && d == 0)
            rest.emplace_back();
        else
            rest.back() += c;
    }
    // Six pieces fill SF4 to SF9, so a seventh is too many. Subfields that are not set stay empty
    // from the reset at the start.
    if (rest.size() > 6)
        return ReactionShape::TooManySubfields;
    for (std::size_t k = 0; k < rest.size(); ++k)
        out[static_cast<int>(4 + k)] = rest[k];
    return ReactionShape::Simple;
}

std::vector<std::string> CombinationParticles(std::string_view combination)
{
    std::vector<std::string> parts;
    for (std::string_view p : Split(combination, '+')) {
        std::size_t k = 0;
        // Leading digits are taken as a multiplicity: "2N+P" gives "N" and "P".
        while (k < p.size() && std::isdigit(static_cast<unsigned char>(p[k])))
            ++k;
        // A nuclide code starts with its Z, which is no multiplicity.
        if (k < p.size() && p[k] == '-')
            k = 0;
        parts.emplace_back(p.substr(k));
    }
    return parts;
}

namespace {

bool In(const DictionaryCodes& codes, int dictionary, const std::string& code)
{
    const auto it = codes.find(dictionary);
    return it != codes.end() && it->second.count(code) > 0;
}

bool InAny(const DictionaryCodes& codes, std::initializer_list<int> dictionaries, const std::string& code)
{
    for (int d : dictionaries)
        if (In(codes, d, code))
            return true;
    return false;
}

// Every part between the separators is a code of the dictionaries (the
// whole code first: some codes hold the separator themselves).
bool AllParts(const DictionaryCodes& codes, std::initializer_list<int> dictionaries, const std::string& code, char separator)
{
    if (InAny(codes, dictionaries, code))
        return true;
    for (std::string_view p : Split(code, separator))
        if (!InAny(codes, dictionaries, std::string(p)))
            return false;
    return true;
}

bool Particles(const DictionaryCodes& codes, const std::string& code, std::initializer_list<int> dictionaries)
{
    if (InAny(codes, dictionaries, code))
        return true;
    for (const std::string& p : CombinationParticles(code))
        if (!InAny(codes, dictionaries, p))
            return false;
    return true;
}

// An isomeric state the nuclide dictionary need not list: ground "G",
// metastable "M", "M1", "M2"..., and their sums and alternatives ("M1+M2", "M/G").
bool IsomericState(std::string_view s)
{
    if (s.empty())
        return false;
    for (std::string_view alt : Split(s, '/'))
        for (std::string_view p : Split(alt, '+')) {
            // "T" is accepted just like "G". Any other part must be "M" followed only by digits,
            // so "M", "M1+M2" and "M/G" pass, while "X" fails.
            if (p == "G" || p == "T")
                continue;
            if (p.empty() || p[0] != 'M')
                return false;
            for (char c : p.substr(1))
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return false;
        }
    return true;
}

// A nuclide or compound, a nuclide with an isomeric state, or a product
// named by element and mass alone.
bool Nuclide(const DictionaryCodes& codes, const std::string& code)
{
    if (InAny(codes, { 227, 209 }, code))
        return true;
    const std::vector<std::string_view> parts = Split(code, '-');
    if (parts.size() < 4)
        return false;
    // For "26-FE-56-M", base is 8: the prefix "26-FE-56" must be in dictionary 227, and "M" must
    // be an isomeric state. A code with fewer than four dash-separated parts fails.
    const std::size_t base = parts[0].size() + parts[1].size() + parts[2].size() + 2;
    return IsomericState(std::string_view(code).substr(base + 1)) && In(codes, 227, code.substr(0, base));
}

// SF7 as dictionary 236 writes it generically: each particle a "*".
std::string Starred(std::string_view sf7)
{
    std::string out;
    bool inCode = false;
    for (char c : sf7) {
        if (c == '/' || c == '+') {
            out += c;
            inCode = false;
        } else if (!inCode) {
            out += '*';
            inCode = true;
        }
    }
    return out;
}

} // namespace

std::vector<CodeFinding> CheckReactionCodes(const ReactionSubfields& r, const DictionaryCodes& codes)
{
    std::vector<CodeFinding> out;
    auto add = [&](int n, bool ok, const char* reason) {
        // A finding carries the subfield label, its text and the result, plus a reason only when
        // it failed; the reason tells an empty subfield apart from an unknown one.
        out.push_back({ "SF" + std::to_string(n), r[n], ok, ok ? std::string() : reason });
    };
    add(1, Nuclide(codes, r[1]), r[1].empty() ? "empty target" : "not in dictionary 227 or 209");
    add(2, InAny(codes, { 33, 227 }, r[2]), r[2].empty() ? "empty incident particle" : "not in dictionary 33 or 227");
    add(3, Particles(codes, r[3], { 30, 33, 227 }), r[3].empty() ? "empty process" : "not in dictionary 30, 33 or 227");
    const bool special = r[4] == "ELEM" || r[4] == "MASS" || r[4] == "ELEM/MASS";
    // SF1, SF2, SF3 and SF6 are always reported, and fail when empty; SF4, SF5, SF7, SF8 and SF9
    // are reported only when filled. SF4 also accepts ELEM, MASS and ELEM/MASS, as well as sums of
    // products split at "+".
    if (!r[4].empty())
        add(4, special || Nuclide(codes, r[4]) || AllParts(codes, { 227, 209 }, r[4], '+'), "not in dictionary 227 or 209");
    if (!r[5].empty())
        add(5, AllParts(codes, { 31 }, r[5], '/'), "not in dictionary 31");
    add(6, !r[6].empty() && AllParts(codes, { 32 }, r[6], '/'), r[6].empty() ? "empty parameter" : "not in dictionary 32");
    if (!r[7].empty()) {
        bool ok = true;
        // Particles in coincidence are separated by "/".
        for (std::string_view p : Split(r[7], '/'))
            ok = ok && Particles(codes, std::string(p), { 33, 227 });
        add(7, ok, "not in dictionary 33 or 227");
    }
    if (!r[8].empty())
        add(8, AllParts(codes, { 34 }, r[8], '/'), "not in dictionary 34");
    if (!r[9].empty())
        add(9, In(codes, 35, r[9]), "not in dictionary 35");

    // The quantity: as written, with the particle as "*", or without the
    // modifiers, which dictionary 236 lists only where they change the quantity.
    ReactionSubfields q = r;
    // The lookups are tried in this order: as written, with SF7 starred, without SF8, and without
    // SF8 with SF7 starred; the first match wins. The quantity text reported is always the one as
    // written.
    bool found = In(codes, 236, q.Quantity());
    if (!found && !q[7].empty()) {
        q[7] = Starred(r[7]);
        found = In(codes, 236, q.Quantity());
    }
    if (!found && !r[8].empty()) {
        ReactionSubfields m = r;
        m[8].clear();
        found = In(codes, 236, m.Quantity());
        if (!found && !m[7].empty()) {
            m[7] = Starred(r[7]);
            found = In(codes, 236, m.Quantity());
        }
    }
    out.push_back({ "quantity", r.Quantity(), found, found ? std::string() : "not in dictionary 236" });
    return out;
}

} // namespace exfor
