/*
 * Reads the coded strings out of BIB records and splits them into dictionary codes.
 * BibCodedStrings walks each subentry's BIB section and cuts it into keyword blocks wherever
 * columns 1-10 hold a name. CodedStringsOf then joins each parenthesised string across the block's
 * records, tracking depth, and notes where each record's part begins. CodedPieces splits a string
 * at its top-level commas. CodesOf maps each piece to a dictionary and table by keyword and keeps
 * its offset, so lineAt can name the record a code came from.
 */
#include "exfor/keywords/codedinfo.h"

#include "exfor/base/text.h"

#include <algorithm>
#include <iterator>

namespace exfor {

namespace {

// Columns 12 to 66: the text field of a BIB record.
std::string_view TextField(std::string_view record)
{
    // A record of 11 characters or fewer has no text field; substr clamps a short one, so a
    // 40-character record gives columns 12 to 40.
    if (record.size() <= 11)
        return {};
    return record.substr(11, 55);
}

// Depth of parentheses after text, starting from depth.
int DepthAfter(std::string_view text, int depth)
{
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        // Stops at the first return to depth 0, ignoring text after it; from depth 0, "(A(B)" ends
        // at 1, so the string goes on in the next record.
        if (depth == 0)
            break;
    }
    return depth;
}

// Text up to and including the ")" that brings depth back to 0.
std::string_view UpToClose(std::string_view text, int depth)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && depth > 0 && --depth == 0)
            return text.substr(0, i + 1);
    }
    // No closing parenthesis here: the whole text belongs to the string.
    return text;
}

} // namespace

std::vector<CodedString> CodedStringsOf(const LineSource& doc, std::string_view keyword, LineRange block)
{
    std::vector<CodedString> out;
    // The inner loop advances n over continuation records, so they are not scanned again as
    // openings.
    for (int n = block.First; n <= block.Last; ++n) {
        const std::string_view field = TextField(doc.line(n));
        if (field.empty() || field[0] != '(')
            continue;
        CodedString s { std::string(keyword), n, {}, true, {} };
        int depth = 0;
        std::string_view piece = field;
        while (true) {
            const std::string_view used = UpToClose(piece, depth);
            // Each part is registered at the text length before it is appended, so starts grows
            // with the offset as lineAt's binary search needs.
            s.starts.emplace_back(s.text.size(), n);
            s.text += Trim(used);
            depth = DepthAfter(used, depth);
            // The block's last record ends the string even when unclosed; closed then records
            // false.
            if (depth == 0 || n >= block.Last)
                break;
            // The string goes on in the next record's text field.
            piece = TrimLeft(TextField(doc.line(++n)));
        }
        s.closed = depth == 0;
        out.push_back(std::move(s));
    }
    return out;
}

int CodedString::lineAt(std::size_t offset) const
{
    // starts grow with the offset: a string of many records with many codes
    // is not searched from its start for each code.
    const auto after = std::upper_bound(
        starts.begin(), starts.end(), offset, [](std::size_t o, const std::pair<std::size_t, int>& s) { return o < s.first; });
    // upper_bound finds the first part beginning after offset, and the one before it holds the
    // offset. With starts {0,5},{20,6}, offset 20 gives record 6 and offset 19 gives record 5.
    // With no part at or before offset, the opening record is returned.
    return after == starts.begin() ? line : std::prev(after)->second;
}

std::vector<CodedString> BibCodedStrings(const LineSource& doc, const SubentList& list)
{
    std::vector<CodedString> out;
    for (const TSubent& s : list.Items) {
        // Sections whose BIB bounds are unset (negative) are skipped.
        if (s.BibLine < 0 || s.EndBibLine < 0)
            continue;
        // Every keyword of the section, read from the records themselves.
        std::string keyword;
        int first = 0;
        // Emits the pending keyword's block ending at last; before the first named record nothing
        // is pending, so records before it are not read.
        auto flush = [&](int last) {
            if (!keyword.empty()) {
                std::vector<CodedString> found = CodedStringsOf(doc, keyword, { first, last });
                std::move(found.begin(), found.end(), std::back_inserter(out));
            }
        };
        for (int n = s.BibLine + 1; n < s.EndBibLine; ++n) {
            // The name is columns 1-10; a blank name means the record continues the current
            // keyword's block.
            const std::string_view name = Trim(doc.line(n).substr(0, std::min<std::size_t>(10, doc.line(n).size())));
            if (name.empty())
                continue;
            flush(n - 1);
            keyword = std::string(name);
            first = n;
        }
        // The last block ends at the record before the section's end record.
        flush(s.EndBibLine - 1);
    }
    return out;
}

std::vector<std::string> CodedPieces(std::string_view coded)
{
    std::vector<std::string> pieces;
    if (coded.empty() || coded.front() != '(')
        return pieces;
    std::string inner(coded.substr(1));
    // A missing final ")" is tolerated, so an unclosed string still splits.
    if (!inner.empty() && inner.back() == ')')
        inner.pop_back();
    int depth = 0;
    std::string current;
    for (const char c : inner) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        // Only depth-0 commas split, and a trailing empty piece is kept: "(A,)" gives A and an
        // empty piece.
        if (c == ',' && depth == 0) {
            pieces.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    pieces.push_back(std::move(current));
    return pieces;
}

const std::vector<std::string>& CodedKeywords()
{
    static const std::vector<std::string> keywords = { "INSTITUTE", "FACILITY", "STATUS", "METHOD", "DETECTOR", "ANALYSIS",
        "INC-SOURCE" };
    return keywords;
}

std::vector<DictionaryCode> CodesOf(std::string_view keyword, std::string_view coded)
{
    struct Rule {
        const char* keyword;
        int first, rest; // dictionaries of the first piece and of the others (0: not codes)
        const char *firstTable, *restTable;
    };
    static const Rule rules[] = {
        { "INSTITUTE", 3, 3, "InstTbl", "InstTbl" },
        { "FACILITY", 18, 18, "FacilTbl", "FacilTbl" },
        { "STATUS", 16, 0, "StTbl", "" },
        { "METHOD", 21, 21, "MthdTbl", "MthdTbl" },
        { "DETECTOR", 22, 22, "DtctTbl", "DtctTbl" },
        { "ANALYSIS", 23, 23, "AnlzTbl", "AnlzTbl" },
        { "INC-SOURCE", 19, 19, "InsTbl", "InsTbl" },
    };
    const auto rule = std::find_if(std::begin(rules), std::end(rules), [&](const Rule& r) { return keyword == r.keyword; });
    std::vector<DictionaryCode> codes;
    if (rule == std::end(rules))
        return codes;
    const std::vector<std::string> pieces = CodedPieces(coded);
    std::size_t offset = 1; // after the "("
    // offset grows by each piece's length plus its comma, so it stays an index into coded: in
    // "(A,BB,C)" A is at 1, BB at 3, C at 6.
    for (std::size_t i = 0; i < pieces.size(); offset += pieces[i].size() + 1, ++i) {
        int dictionary = i == 0 ? rule->first : rule->rest;
        const char* table = i == 0 ? rule->firstTable : rule->restTable;
        // A rest dictionary of 0 (STATUS) stops after the first piece.
        if (dictionary == 0)
            break;
        std::string_view code = pieces[i];
        if (keyword == "INC-SOURCE")
            code = code.substr(0, code.find('='));
        // Measured before trimming, so the offset points at the code's first non-blank character.
        const std::size_t lead = code.find_first_not_of(' ');
        code = Trim(code);
        // A blank piece adds no code, but the loop still moves offset past it.
        if (code.empty())
            continue;
        // A facility stands at an institute, whose code begins with its area digit.
        if (keyword == "FACILITY" && i > 0 && code[0] >= '0' && code[0] <= '9') {
            dictionary = 3;
            table = "InstTbl";
        }
        codes.push_back({ std::string(code), dictionary, table, offset + (lead == std::string_view::npos ? 0 : lead) });
    }
    return codes;
}

} // namespace exfor
