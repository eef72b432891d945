/*
 * Builds the record lines of the MONITOR, ASSUMED and EN-SEC/MOM-SEC dialogs from the HdTbl
 * heading table, the isotope and compound tables, and a composed reaction. Heading lists are
 * gathered once, at construction, by walking HdTbl under a temporary filter and search text, which
 * are then restored. The rule classes turn a box's text into a heading code and append records to
 * a KeywordText. MonitorRules also keeps a pointer that advances each time one is written, and
 * pointerFlag_ records that a pointer was used. Records that carry a reaction need SF1, SF2 and
 * SF3 to be filled first.
 */
#include "exfor/reactions/monitor.h"

#include "exfor/base/text.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/reactions/detectors.h"
#include "exfor/reactions/reactioncode.h"

#include <algorithm>
#include <numeric>

namespace exfor {

namespace {

std::string Column(const DictTable& t, int row, const char* column)
{
    // A missing value becomes an empty string, so a comparison never fails on an absent column.
    return std::string(Trim(t.value(row, column).value_or(std::string())));
}

// Headings whose names contain "ERR" are kept out of all three heading lists.
bool HasErr(const std::string& name) { return name.find("ERR") != std::string::npos; }

// Runs f over the heading rows the filter passes with findText as the
// search text (filtered false: every row), then gives the table and the
// search text back as they were.
template <class F>
void WalkHeadings(TDtMd& store, bool filtered, const std::string& findText, F&& f)
{
    DictTable* t = store.table("HdTbl");
    // A missing or closed table leaves f uncalled.
    if (!t || !t->isOpen())
        return;
    // The caller's search text and filter state are saved so that other dialogs see HdTbl
    // unchanged afterwards.
    const std::string savedText = store.FindText;
    const bool wasFiltered = t->filtered();
    store.FindText = findText;
    if (filtered)
        store.ApplyFilter(*t);
    else
        t->filterOff();
    for (bool more = t->first(); more; more = t->next())
        f(*t, t->currentRow());
    // The text is restored before the filter is reapplied, so the restored filter is built from
    // the caller's text again.
    store.FindText = savedText;
    if (wasFiltered)
        store.ApplyFilter(*t);
    else
        t->filterOff();
}

// A database built from the transmission file has no data types: the
// headings are then chosen by their family and their code instead.
bool HasDataTypes(TDtMd& store)
{
    const DictTable* t = store.table("HdTbl");
    if (!t || !t->isOpen())
        return false;
    // One non-empty DataType anywhere is enough for the database to count as typed.
    for (int row = 0; row < t->rowCount(); ++row)
        if (!Column(*t, row, "DataType").empty())
            return true;
    return false;
}

void Add(NamedCodes& list, const DictTable& t, int row)
{
    // Names and Codes grow together, so the same index pairs a name with its code.
    list.Names.push_back(t.name(row));
    list.Codes.push_back(Column(t, row, "Code"));
}

} // namespace

std::string TrimmedReaction(std::string_view composed)
{
    std::string r(Trim(composed));
    // Only one tail is removed: "A,,," loses ",," and stays "A,".
    if (r.size() >= 2 && r.compare(r.size() - 2, 2, ",,") == 0)
        r.resize(r.size() - 2);
    else if (!r.empty() && r.back() == ',')
        r.pop_back();
    return r;
}

bool ReactionFieldsGiven(const CompactReaction& reaction)
{
    // A box holding only blanks counts as empty.
    return !Trim(reaction.boxes[RctBox::SF1]).empty() && !Trim(reaction.boxes[RctBox::SF2]).empty()
        && !Trim(reaction.boxes[RctBox::SF3]).empty();
}

std::optional<std::string> HeadingCode(TDtMd& store, std::string_view text, Messages& messages)
{
    DictTable* t = store.table("HdTbl");
    // A shown list entry is "CODE - name". Typed text has no " - ", so all of it is the code,
    // upper-cased.
    const std::size_t dash = text.find(" - ");
    const std::string code = ToUpperAscii(Trim(dash == std::string_view::npos ? text : text.substr(0, dash)));
    // Empty text gives no code and no message.
    if (code.empty())
        return std::nullopt;
    if (t && store.LocateCode(*t, code))
        return code;
    // Only typed text reports the missing code. A picked entry whose code is not found fails
    // silently.
    if (dash == std::string_view::npos)
        messages.error("Code " + code + " does not exist");
    return std::nullopt;
}

// ---- MONITOR

NamedCodes MonitorHeadings(TDtMd& store)
{
    NamedCodes list;
    const bool typed = HasDataTypes(store);
    // The walk is unfiltered, so headings of every status are listed. The search text passed in is
    // the store's own.
    WalkHeadings(store, false, store.FindText, [&](const DictTable& t, int row) {
        if (HasErr(t.name(row)))
            return;
        // A typed database matches on DataType 1 with subtype 1. An untyped one matches on a code
        // starting with "MONIT".
        if (typed ? Column(t, row, "DataType") == "1" && Column(t, row, "DataSubtype") == "1"
                  : StartsWith(Column(t, row, "Code"), "MONIT"))
            Add(list, t, row);
    });
    return list;
}

MonitorRules::MonitorRules(TDtMd& store, bool pointerInUse) : store_(store), headings_(MonitorHeadings(store)), pointerFlag_(pointerInUse)
{
}

void MonitorRules::AddPointer(KeywordText& memo)
{
    // This writes the current pointer and only then advances it, so the first call writes "1(".
    memo.AddRecord(std::string(Trim(pointer)) + "(");
    pointerFlag_ = true;
    pointer = NextPointer(pointer);
}

bool MonitorRules::AddHeading(std::string_view text, KeywordText& memo, Messages& messages)
{
    const std::optional<std::string> code = HeadingCode(store_, text, messages);
    if (!code)
        return false;
    memo.AddRecord("((" + *code + ")");
    return true;
}

bool MonitorRules::NewRecord(const CompactReaction& reaction, bool usePointer, bool useHeading, std::string_view headingText,
    KeywordText& memo, Messages& messages, bool* headingTaken)
{
    // Reset first, so the flag reads false on every early return.
    if (headingTaken)
        *headingTaken = false;
    if (!ReactionFieldsGiven(reaction)) {
        messages.error(kReactionFieldsNotDetermined);
        return false;
    }
    std::string r;
    // The pointer is used up only after the field check passes, so a refused record does not
    // advance it.
    if (usePointer) {
        r = std::string(Trim(pointer));
        pointer = NextPointer(pointer);
        pointerFlag_ = true;
    }
    r += "(";
    // An unknown heading does not stop the record. The record is written without it and
    // headingTaken stays false. With pointer "1", heading "MONIT" and "26-FE-56(N,P)25-MN-56,,"
    // the record is "1((MONIT)26-FE-56(N,P)25-MN-56)".
    if (useHeading && !Trim(headingText).empty())
        if (const std::optional<std::string> code = HeadingCode(store_, headingText, messages)) {
            r += "(" + *code + ")";
            if (headingTaken)
                *headingTaken = true;
        }
    memo.AddRecord(r + TrimmedReaction(reaction.ComposeReaction()) + ")");
    return true;
}

void MonitorRules::Close(KeywordText& memo, bool onlyFreeText)
{
    if (!onlyFreeText)
        CloseOpenRecord(memo);
}

// ---- ASSUMED

NamedCodes AssumedHeadings(TDtMd& store)
{
    NamedCodes list;
    // The walk is filtered by status, with "ASSUM" as the search text.
    WalkHeadings(store, true, "ASSUM", [&](const DictTable& t, int row) {
        if (!HasErr(t.name(row)))
            Add(list, t, row);
    });
    // Later heading lists are not to be limited to "ASSUM".
    store.FindText.clear();
    // The table is refiltered with the now-empty text. WalkHeadings has just restored the caller's
    // text, and that text is not kept.
    if (DictTable* t = store.table("HdTbl"); t && t->isOpen())
        store.ApplyFilter(*t);
    // The indices are sorted rather than the vectors, so each name stays paired with its code. The
    // stable sort keeps table order among equal names.
    std::vector<std::size_t> order(list.Names.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return list.Names[a] < list.Names[b]; });
    NamedCodes sorted;
    for (std::size_t k : order) {
        sorted.Names.push_back(list.Names[k]);
        sorted.Codes.push_back(list.Codes[k]);
    }
    return sorted;
}

std::optional<std::string> AssumedRules::Code(std::string_view text, Messages& messages) const
{
    const std::size_t dash = text.find(" - ");
    // Typed text is upper-cased. A picked "CODE - name" entry keeps its code's case. In both cases
    // the code must match an entry of the loaded list exactly.
    const std::string code = dash == std::string_view::npos ? ToUpperAscii(Trim(text)) : std::string(Trim(text.substr(0, dash)));
    if (std::find(headings_.Codes.begin(), headings_.Codes.end(), code) == headings_.Codes.end()) {
        // Unlike HeadingCode, this reports a missing code for picked entries too.
        messages.error(kCodeDoesNotExist);
        return std::nullopt;
    }
    return code;
}

bool AssumedRules::AddHeading(std::string_view text, KeywordText& memo, Messages& messages) const
{
    const std::optional<std::string> code = Code(text, messages);
    if (!code)
        return false;
    // The record is left open after the comma, so AddTarget can append the target.
    memo.AddRecord("(" + *code + ",");
    return true;
}

void AssumedRules::AddTarget(std::string_view target, KeywordText& memo)
{
    memo.AppendToLastRecord(std::string(target) + "(", true, true);
}

bool AssumedRules::NewRecord(std::string_view headingText, const CompactReaction& reaction, KeywordText& memo, Messages& messages) const
{
    if (!ReactionFieldsGiven(reaction)) {
        messages.error(kReactionFieldsNotDetermined);
        return false;
    }
    const std::optional<std::string> code = Code(headingText, messages);
    if (!code)
        return false;
    memo.AddRecord("(" + *code + "," + TrimmedReaction(reaction.ComposeReaction()) + ")");
    return true;
}

// ---- EN-SEC and MOM-SEC

NamedCodes SecondaryHeadings(TDtMd& store, SecondaryMode mode)
{
    NamedCodes list;
    const bool typed = HasDataTypes(store);
    // The status filter, whatever search text another dialog left.
    WalkHeadings(store, true, std::string(), [&](const DictTable& t, int row) {
        const std::string name = t.name(row);
        if (HasErr(name))
            return;
        bool energy = false, momentum = false;
        if (typed) {
            // A typed database takes DataType 5. Subtypes 1 to 3 are energies and subtype 8 is
            // momentum.
            if (Column(t, row, "DataType") != "5")
                return;
            const std::string subtype = Column(t, row, "DataSubtype");
            energy = subtype == "1" || subtype == "2" || subtype == "3";
            momentum = subtype == "8";
        } else {
            // Family E: secondary energies; family L: secondary linear momenta.
            const std::string family = Column(t, row, "FamilyCode");
            energy = family == "E";
            momentum = family == "L";
        }
        // A heading must also be named for its kind: a trimmed name starting with "E" for energy,
        // or "MOM" inside the name for momentum.
        const bool wanted = mode == SecondaryMode::Energy ? energy && StartsWith(Trim(name), "E")
                                                          : momentum && name.find("MOM") != std::string::npos;
        if (wanted)
            Add(list, t, row);
    });
    return list;
}

NucleusList LoadNuclei(TDtMd& store, int elementSort)
{
    NucleusList l;
    // Names gets the nuclides first and then the compounds in one list. The codes go into two
    // separate vectors in the same order.
    for (const char* name : { "IstpTbl", "CmpndTbl" }) {
        DictTable* t = store.table(name);
        if (!t)
            continue;
        const bool wasOpen = t->isOpen();
        // A table that was already open is used as it is. A table that cannot be opened is
        // skipped.
        if (!wasOpen && !store.openTable(name).ok)
            continue;
        // The table is matched by pointer against IstpTbl to pick which code vector this table
        // fills.
        std::vector<std::string>& codes = t == store.table("IstpTbl") ? l.Codes.NuclideCodes : l.Codes.CompoundCodes;
        for (int row = 0; row < t->rowCount(); ++row) {
            l.Names.emplace_back(Trim(elementSort != 0 ? t->nameElm(row) : t->name(row)));
            codes.push_back(Column(*t, row, "Code"));
        }
        // Only a table opened here is closed again.
        if (!wasOpen)
            store.closeTable(name);
    }
    return l;
}

std::string SecondaryRecord(std::string_view heading, std::string_view particle, std::string_view nucleus)
{
    std::string r = "(" + std::string(heading) + "," + std::string(particle);
    // "+" joins the two parts only when both are present, so ("E1", "", "3-LI-7") gives
    // "(E1,3-LI-7)".
    if (!particle.empty() && !nucleus.empty())
        r += '+';
    return r + std::string(nucleus) + ")";
}

// Members are built in declaration order, so headings_, particles_ and nuclei_ all read the store
// after store_ and elementSort_ are set.
SecondaryRules::SecondaryRules(TDtMd& store, SecondaryMode mode, int elementSort)
    : store_(store), mode_(mode), elementSort_(elementSort), headings_(SecondaryHeadings(store, mode)),
      particles_(DecayRadiations(store)), nuclei_(LoadNuclei(store, elementSort))
{
}

std::string SecondaryRules::ParticleCode(std::string_view text) const { return CodeOfText(text); }

std::string SecondaryRules::NucleusCode(std::string_view text) const
{
    // The conversion is passed the element-sort setting and both nucleus code lists.
    return ExtractCode(text, RctBox::SF1, elementSort_, nuclei_.Codes, true);
}

bool SecondaryRules::AddHeading(std::string_view text, KeywordText& memo, Messages& messages)
{
    const std::optional<std::string> code = HeadingCode(store_, text, messages);
    if (!code)
        return false;
    // The record is left open, so the particle and the nucleus can be appended to it.
    memo.AddRecord("(" + *code);
    return true;
}

void SecondaryRules::AddParticle(std::string_view text, KeywordText& memo) const
{
    memo.AppendToLastRecord(ParticleCode(text), true, true);
}

void SecondaryRules::AddNucleus(std::string_view text, KeywordText& memo) const
{
    memo.AppendToLastRecord(NucleusCode(text), true, true);
}

bool SecondaryRules::NewRecordEnabled(std::string_view heading, std::string_view particle, std::string_view nucleus)
{
    // A record needs a heading plus a particle, a nucleus, or both.
    return !Trim(heading).empty() && (!Trim(particle).empty() || !Trim(nucleus).empty());
}

bool SecondaryRules::NewRecord(std::string_view headingText, std::string_view particleText, std::string_view nucleusText,
    KeywordText& memo, Messages& messages)
{
    const std::optional<std::string> code = HeadingCode(store_, headingText, messages);
    if (!code)
        return false;
    // An empty box yields an empty code, so SecondaryRecord leaves out both the code and the "+".
    const std::string particle = Trim(particleText).empty() ? std::string() : ParticleCode(particleText);
    const std::string nucleus = Trim(nucleusText).empty() ? std::string() : NucleusCode(nucleusText);
    memo.AddRecord(SecondaryRecord(*code, particle, nucleus));
    return true;
}

} // namespace exfor
