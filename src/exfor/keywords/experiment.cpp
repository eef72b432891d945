/*
 * Turns the texts of the FACILITY, SAMPLE, ERR-ANALYS and MISC-COL dialog fields into records or
 * record pieces on the dialog's KeywordText, checking each code against a dictionary table in the
 * store first. The lists the boxes show are read through WalkFiltered. It sets the store's
 * FindText and the table's filter for the walk and then puts both back. The rules objects then
 * match typed text against those lists or tables before anything is written. ErrorAnalysisRules is
 * the exception: it keeps its table filtered for its whole life and clears the shared FindText
 * when it is built.
 */
#include "exfor/keywords/experiment.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/dictionarytree.h"

#include <algorithm>

namespace exfor {

namespace {

// Runs f over the rows t's filter accepts with findText as the search text,
// then leaves t and the store's search text as they were.
template <class F>
void WalkFiltered(TDtMd& store, DictTable& t, const std::string& findText, F&& f)
{
    // ApplyFilter reads store.FindText, so the caller's text and filter state are saved here and
    // restored after the walk.
    const std::string savedText = store.FindText;
    const bool wasFiltered = t.filtered();
    store.FindText = findText;
    store.ApplyFilter(t);
    // An empty filtered table makes first() false, so f is never called.
    for (bool more = t.first(); more; more = t.next())
        f(t.currentRow());
    store.FindText = savedText;
    // A table that was filtered is filtered again with the restored text; one that was not has its
    // filter turned off.
    if (wasFiltered)
        store.ApplyFilter(t);
    else
        t.filterOff();
}

std::string TrimmedValue(const DictTable& t, int row, const char* column)
{
    // A missing column value reads as an empty string.
    return std::string(Trim(t.value(row, column).value_or(std::string())));
}

} // namespace

// ---- FACILITY

std::vector<std::string> InstituteCodes(const std::vector<std::string>& blockLines)
{
    // A sample block "XX (1AAAAAA," then "1BBBBBB)" gives "1AAAAAA" from the first line, whose
    // empty piece after the comma is dropped. It then gives "1BBBBBB" from the second line, where
    // the ")" stops the reading.
    std::vector<std::string> codes;
    bool open = false;
    for (const std::string& line : blockLines) {
        // Only this column slice of each record is searched; a "(" outside it is not seen.
        std::string_view text = Field(line, 12, 67);
        if (!open) {
            // Free text before the parenthesis holds no codes.
            const std::size_t p = text.find('(');
            if (p == std::string_view::npos)
                continue;
            text.remove_prefix(p + 1);
            open = true;
        }
        // With no ")" on this line close is npos, so the whole rest of the line is split and the
        // next line is read too.
        const std::size_t close = text.find(')');
        std::string_view inside = text.substr(0, close);
        // A list continued on the next record leaves an empty piece after its last comma.
        while (true) {
            const std::size_t comma = inside.find(',');
            const std::string_view piece = Trim(inside.substr(0, comma));
            if (!piece.empty())
                codes.emplace_back(piece);
            if (comma == std::string_view::npos)
                break;
            inside.remove_prefix(comma + 1);
        }
        if (close != std::string_view::npos)
            break;
    }
    return codes;
}

std::vector<std::string> EntryInstituteCodes(const LineSource& doc, const SubentList& list, int current)
{
    // With current out of range the search starts at index 0, the file's first subentry.
    if (list.empty())
        return {};
    std::size_t first = 0;
    if (current >= 0 && current < list.size()) {
        // The entry begins at the last ENTRY record above the current subentry.
        int entryLine = 0;
        for (int n = list.Items[static_cast<std::size_t>(current)].SubentLine - 1; n >= 1 && entryLine == 0; --n)
            if (RecordKeywordOf(doc.line(n)) == "ENTRY")
                entryLine = n;
        // Skips the subentries that start at or above the ENTRY record, landing on the first
        // subentry of that entry.
        while (first < list.Items.size() && list.Items[first].SubentLine <= entryLine)
            ++first;
        // The ENTRY record lies below every listed subentry, so the entry has none to read.
        if (first == list.Items.size())
            return {};
    }
    const TSubent& s = list.Items[first];
    const std::optional<int> index = FindKeyword("INSTITUTE", s);
    if (!index)
        return {};
    LineRange block = KeywordBlock(s, *index);
    if (block.Last < block.First)
        block.Last = block.First; // no ENDBIB after it: the keyword's own record
    std::vector<std::string> lines;
    for (int n = block.First; n <= block.Last; ++n)
        lines.emplace_back(doc.line(n));
    return InstituteCodes(lines);
}

// Throws no check on the table pointer: "InstTbl" is assumed present in the store.
FacilityRules::FacilityRules(TDtMd& store, std::vector<std::string> entryInstitutes)
    : store_(store), table_(*store.table("InstTbl"))
{
    // The entry's institutes are listed only when it names two or more. With one or none, every
    // name in the table is listed in table order.
    if (entryInstitutes.size() > 1) {
        institutes_ = std::move(entryInstitutes);
        fromEntry_ = true;
        return;
    }
    institutes_.reserve(static_cast<std::size_t>(table_.rowCount()));
    for (int row = 0; row < table_.rowCount(); ++row)
        institutes_.push_back(table_.name(row));
}

std::optional<std::string> FacilityRules::Resolve(std::string_view text)
{
    // The code is found by DictionaryLeafCode and must also be located in the table; an empty code
    // skips the lookup.
    std::string code = DictionaryLeafCode(text);
    if (code.empty() || !table_.locate(code))
        return std::nullopt;
    return code;
}

bool FacilityRules::AddInstitute(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages)
{
    const std::optional<std::string> code = Resolve(text);
    if (!code) {
        // Said also for a list entry edited into no code, so that a click is never silent.
        messages.error(kInstituteCodeDoesNotExist);
        return false;
    }
    // The status check is given the same table right after Resolve has called locate on it.
    if (!store_.CheckCodeStatus(table_, StatusForm::CodedInput, messages))
        return false;
    memo.AddCodeToString(*code, caret, messages);
    return true;
}

std::string FacilityRules::SearchText(std::string_view text)
{
    // An empty box or one that already holds a known institute code starts the search with no
    // text.
    if (Trim(text).empty() || Resolve(text))
        return {};
    return std::string(Trim(text));
}

// ---- SAMPLE

CodeList LoadNuclides(TDtMd& store, int elementSort)
{
    CodeList list;
    DictTable& t = *store.table("IstpTbl");
    // A table that was closed is opened only for this load and closed again; if it cannot be
    // opened the list comes back empty.
    const bool wasOpen = t.isOpen();
    if (!wasOpen && !store.openTable("IstpTbl").ok)
        return list;
    // The store's current FindText is passed through, so a search text already set narrows the
    // nuclide list.
    WalkFiltered(store, t, store.FindText, [&](int row) {
        list.Names.emplace_back(Trim(elementSort != 0 ? t.nameElm(row) : t.name(row)));
        list.Codes.push_back(TrimmedValue(t, row, "Code"));
    });
    if (!wasOpen)
        store.closeTable("IstpTbl");
    return list;
}

std::string SampleRules::NuclideCode(std::string_view text) const
{
    const std::string code = DictionaryLeafCode(text);
    // Only with elementSort_ exactly 1 and a "-" in the code. It returns the first listed code
    // that contains it as a substring, so "FE-56" gives "26-FE-56" when that comes first in the
    // list.
    if (elementSort_ == 1 && code.find('-') != std::string::npos)
        for (const std::string& listed : nuclides_.Codes)
            if (listed.find(code) != std::string::npos)
                return listed;
    return code;
}

std::optional<std::string> SampleRules::AbundancePiece(std::string_view modifier, std::string_view value, Messages& messages) const
{
    // The value goes into the piece as typed, trimmed but not pointed: "NAT=" with " 0.95" gives
    // "NAT=0.95)".
    const std::string_view v = Trim(value);
    double x = 0;
    if (!ParseReal(v, x)) {
        messages.error(kIncorrectAbundance);
        return std::nullopt;
    }
    // The bound is exclusive, so 1 itself is refused.
    if (x >= 1) {
        messages.error(kAbundanceNotNormalized);
        return std::nullopt;
    }
    return std::string(modifier) + std::string(v) + ")";
}

bool SampleRules::AddNuclide(std::string_view nuclide, KeywordText& memo) const
{
    const std::string code = NuclideCode(nuclide);
    if (code.empty())
        return false;
    // The record is left open, "(26-FE-56", for an abundance to be appended to it.
    memo.AddRecord("(" + code);
    return true;
}

bool SampleRules::AddAbundance(std::string_view modifier, std::string_view value, KeywordText& memo, Messages& messages) const
{
    const std::optional<std::string> piece = AbundancePiece(modifier, value, messages);
    if (!piece)
        return false;
    memo.AppendToLastRecord(*piece, true, true);
    return true;
}

bool SampleRules::NewRecord(std::string_view nuclide, std::string_view modifier, std::string_view value, KeywordText& memo,
    Messages& messages) const
{
    // An empty nuclide fails with no message, before the abundance is checked.
    const std::string code = NuclideCode(nuclide);
    if (code.empty())
        return false;
    const std::optional<std::string> piece = AbundancePiece(modifier, value, messages);
    if (!piece)
        return false;
    // Both parts on one line, e.g. "(26-FE-56,NAT=0.95)".
    memo.AddRecord("(" + code + "," + *piece);
    return true;
}

SampleButtons SampleRules::Enabled(std::string_view nuclide, std::string_view value)
{
    const bool hasNuclide = !Trim(nuclide).empty();
    const bool hasValue = !Trim(value).empty();
    // The order follows SampleButtons: AddNuclide, AddAbundance, NewRecord; the last needs both
    // fields.
    return { hasNuclide, hasValue, hasNuclide && hasValue };
}

std::string SampleRules::SearchText(std::string_view text) const
{
    const std::string code = NuclideCode(text);
    // Text that maps to a listed code starts the search empty; anything else is searched as typed.
    if (code.empty() || std::find(nuclides_.Codes.begin(), nuclides_.Codes.end(), code) != nuclides_.Codes.end())
        return {};
    return std::string(Trim(text));
}

// ---- ERR-ANALYS

std::optional<std::string> Percentage(std::string_view value, Messages& messages)
{
    std::string v(Trim(value));
    double x = 0;
    if (!ParseReal(v, x)) {
        messages.error("Error in digital number " + v);
        return std::nullopt;
    }
    // Exactly 100 is accepted, 100.5 is refused; the message quotes the trimmed text.
    if (x > 100) {
        messages.error(v + " should be <= 100%");
        return std::nullopt;
    }
    // A value with no point gets one: "5" becomes "5.", while "2.5" and "5." are kept.
    if (v.find('.') == std::string::npos)
        v += '.';
    return v;
}

// Takes only the first character, so "C-Correlated " gives "C".
std::string CorrelationLetter(std::string_view item) { return item.empty() ? std::string() : std::string(item.substr(0, 1)); }

std::string ErrorAnalysisRecord(std::string_view code, std::string_view minimum, std::string_view maximum,
    std::string_view letter)
{
    std::string r = "(" + std::string(code);
    // A letter forces both value slots: empty values with "U" give "(ERR-S,,,U)". A maximum
    // without a letter gives "(ERR-S,1.,3.)". A minimum alone gives "(ERR-S,1.)", and no field at
    // all gives "(ERR-S)".
    if (!letter.empty() || !minimum.empty() || !maximum.empty()) {
        r += ',';
        if (!letter.empty())
            r += std::string(minimum) + "," + std::string(maximum) + "," + std::string(letter);
        else if (!maximum.empty())
            r += std::string(minimum) + "," + std::string(maximum);
        else
            r += minimum;
    }
    return r + ")";
}

ErrorAnalysisRules::ErrorAnalysisRules(TDtMd& store)
    : store_(store), table_(*store.table("ErrAnlTbl")), coded_(store, table_, "ERR-ANALYS")
{
    // A search text left by another dialog must not narrow the list.
    store_.FindText.clear();
    // The filter applied with an empty FindText; on_ makes the destructor undo it.
    store_.ApplyFilter(table_);
    on_ = true;
}

void ErrorAnalysisRules::release()
{
    // A second call, including the one from the destructor after an explicit release, does
    // nothing.
    if (!on_)
        return;
    table_.filterOff();
    on_ = false;
}

std::vector<std::string> ErrorAnalysisRules::names() const
{
    std::vector<std::string> out;
    // Walks the table's own cursor and then moves it back to the first row, so the method changes
    // table state despite being const.
    for (bool more = table_.first(); more; more = table_.next())
        out.push_back(table_.name());
    table_.first();
    return out;
}

std::optional<std::string> ErrorAnalysisRules::PercentageText(std::string_view value, Messages& messages) const
{
    // An empty field gives nothing with no message; only a non-empty one is checked by Percentage.
    if (Trim(value).empty())
        return std::nullopt;
    const std::optional<std::string> v = Percentage(value, messages);
    if (!v)
        return std::nullopt;
    return "," + *v;
}

std::optional<std::string> ErrorAnalysisRules::CorrelationText(std::string_view item, Messages& messages) const
{
    const std::string letter = CorrelationLetter(item);
    if (letter.empty()) {
        messages.inform(kCorrelationNotGiven);
        return std::nullopt;
    }
    return "," + letter + ")";
}

bool ErrorAnalysisRules::NewRecord(std::string_view codeText, std::string_view minimum, std::string_view maximum,
    std::string_view item, KeywordText& memo, Messages& messages)
{
    // The code is resolved and its status checked before any value is read, so a bad code stops
    // with no value messages.
    if (!coded_.ResolveCode(codeText, &messages) || !coded_.CheckCodeStatus(messages))
        return false;
    std::string values[2];
    const std::string_view texts[2] = { minimum, maximum };
    for (int k = 0; k < 2; ++k) {
        // An empty minimum or maximum stays an empty string and is left out by ErrorAnalysisRecord
        // unless a letter is given.
        if (Trim(texts[k]).empty())
            continue;
        const std::optional<std::string> v = Percentage(texts[k], messages);
        // The first refused value stops the record; nothing is written.
        if (!v)
            return false;
        values[k] = *v;
    }
    memo.AddRecord(ErrorAnalysisRecord(coded_.code(), values[0], values[1], CorrelationLetter(item)));
    return true;
}

// ---- MISC-COL

CodeList LoadMiscHeadings(TDtMd& store)
{
    CodeList list;
    DictTable& t = *store.table("HdTbl");
    // Walks the heading table with "MISC" as the search text; the store's own FindText is restored
    // afterward.
    WalkFiltered(store, t, "MISC", [&](int row) {
        const std::string name = t.name(row);
        // A name containing "ERR" is skipped, so uncertainty headings never reach the list.
        if (name.find("ERR") != std::string::npos)
            return;
        list.Names.push_back(name);
        list.Codes.push_back(TrimmedValue(t, row, "Code"));
    });
    return list;
}

bool MiscColRules::Add(std::string_view text, KeywordText& memo, Messages& messages) const
{
    const std::string code = DictionaryLeafCode(text);
    // Only the codes loaded into headings_ are accepted; a code that exists in the dictionary but
    // was filtered out is refused too.
    if (code.empty() || std::find(headings_.Codes.begin(), headings_.Codes.end(), code) == headings_.Codes.end()) {
        messages.error(kCodeDoesNotExist);
        return false;
    }
    memo.AddRecord("(" + code + ")");
    return true;
}

} // namespace exfor
