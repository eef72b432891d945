/*
 * Builds the record text of the RAD-DET, PART-DET and LEVEL-PROP dialogs and adds it to the
 * dialog's KeywordText. Typed codes are checked against lists read from the dictionary store. A
 * refused entry writes nothing and leaves the counters as they were. Flag numbers and, for
 * RAD-DET, the pointer are written first and counted on afterwards, so each button press takes the
 * next number. The first piece added to an empty text starts its own line; later pieces go in at
 * the caret. CloseOpenRecord supplies a missing ')' on OK.
 */
#include "exfor/reactions/detectors.h"

#include "exfor/base/text.h"
#include "exfor/reactions/reactioncode.h"

#include <algorithm>

namespace exfor {

namespace {

bool Listed(const std::vector<std::string>& codes, const std::string& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A nuclide piece: a first line of its own, else at the caret.
TextCaret StartOrInsert(std::string_view start, std::string_view piece, KeywordText& memo, TextCaret caret)
{
    if (memo.empty()) {
        memo.AddRecord(start);
        return { 0, static_cast<int>(start.size()) };
    }
    return memo.InsertAtCaret(piece, caret);
}

} // namespace

NamedCodes DecayRadiations(TDtMd& store)
{
    NamedCodes out;
    for (std::string& name : ParticlesAllowedIn(store, 'D')) {
        out.Codes.push_back(CodeOfText(name));
        out.Names.emplace_back(Trim(name));
    }
    return out;
}

void CloseOpenRecord(KeywordText& memo)
{
    if (memo.empty())
        return;
    const std::string_view last = TrimRight(memo.Lines.back());
    // An empty last line is left alone: no button leaves one, and a ")" alone would be a record of nothing.
    if (last.empty() || last.back() == ')')
        return;
    // The balance counts every line, not only the last. For "((1.)27-CO-60,DG" there are two '('
    // and one ')', a depth of 1, so ")" is appended. A single ')' is added even at a greater
    // depth, after any trailing spaces of the last line.
    long depth = 0;
    for (const std::string& line : memo.Lines)
        depth += std::count(line.begin(), line.end(), '(') - std::count(line.begin(), line.end(), ')');
    if (depth > 0)
        memo.Lines.back() += ')';
}

std::string NextPointer(std::string_view value)
{
    long long n = 0;
    // Only text that is an integer after trimming is counted on; any other text comes back
    // unchanged and untrimmed.
    if (ParseInt(Trim(value), n))
        return std::to_string(n + 1);
    return std::string(value);
}

// ---- RAD-DET

std::string RadDetRecord(std::string_view pointer, std::string_view flag, std::string_view nuclide, std::string_view radiation)
{
    // Pointer "1", flag "(1.)", nuclide "27-CO-60" and radiation "DG" give "1((1.)27-CO-60,DG)".
    // With an empty radiation the comma is left out too.
    std::string r = std::string(pointer) + "(" + std::string(flag) + std::string(nuclide);
    if (!radiation.empty())
        r += "," + std::string(radiation);
    return r + ")";
}

std::optional<std::string> RadDetRules::RadiationCode(std::string_view text, Messages& messages) const
{
    const std::string code = CodeOfText(text);
    if (!Listed(radiations_.Codes, code)) {
        messages.error(kReactionTypeCodeDoesNotExist);
        return std::nullopt;
    }
    return code;
}

bool RadDetRules::NewRecord(std::string_view nuclide, std::string_view radiationText, bool usePointer, bool useFlag,
    KeywordText& memo, Messages& messages)
{
    std::string radiation;
    // A blank radiation box writes no radiation. A refused code returns before the pointer flag or
    // the flag counter changes.
    if (!Trim(radiationText).empty()) {
        const std::optional<std::string> code = RadiationCode(radiationText, messages);
        if (!code)
            return false;
        radiation = *code;
    }
    std::string p;
    if (usePointer) {
        // The pointer is used trimmed but is not counted on here, unlike in AddPointer.
        p = std::string(Trim(pointer));
        pointerFlag_ = true;
    }
    std::string f;
    if (useFlag) {
        f = flag.text();
        flag.next();
    }
    memo.AddRecord(RadDetRecord(p, f, nuclide, radiation));
    return true;
}

void RadDetRules::AddPointer(KeywordText& memo)
{
    // The current pointer is written before it is counted on: pointer "2" writes "2(" and leaves
    // "3" in the box.
    memo.AddRecord(std::string(Trim(pointer)) + "(");
    pointerFlag_ = true;
    pointer = NextPointer(pointer);
}

void RadDetRules::AddFlag(KeywordText& memo)
{
    // The nuclide follows the flag directly: ((1.)27-CO-60,DG).
    memo.AddRecord("(" + flag.text());
    flag.next();
}

TextCaret RadDetRules::AddNuclide(std::string_view nuclide, KeywordText& memo, TextCaret caret) const
{
    return StartOrInsert("(" + std::string(nuclide), nuclide, memo, caret);
}

bool RadDetRules::AddRadiation(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages) const
{
    const std::optional<std::string> code = RadiationCode(text, messages);
    if (!code)
        return false;
    // The caret from StartOrInsert is dropped. On an empty text the first line is the code and a
    // comma, as "DG,".
    StartOrInsert(*code + ",", *code, memo, caret);
    return true;
}

// ---- PART-DET

PartDetLists LoadPartDetLists(TDtMd& store, int elementSort)
{
    PartDetLists l;
    // Radiation names come first and restricted nuclide names after, so an index below
    // RadiationCodes' size is a radiation.
    NamedCodes radiations = DecayRadiations(store);
    l.Names = std::move(radiations.Names);
    l.RadiationCodes = std::move(radiations.Codes);
    const NamedCodes restricted = RestrictedNuclides(store, elementSort);
    l.Names.insert(l.Names.end(), restricted.Names.begin(), restricted.Names.end());
    DictTable* t = store.table("IstpTbl");
    // Without IstpTbl, or when it fails to open, the lists come back with no nuclide codes.
    // ApplyFilter decides which rows enter NuclideCodes.
    if (!t)
        return l;
    const bool wasOpen = t->isOpen();
    if (!wasOpen && !store.openTable("IstpTbl").ok)
        return l;
    store.ApplyFilter(*t);
    for (bool more = t->first(); more; more = t->next())
        l.NuclideCodes.emplace_back(Trim(t->value("Code").value_or(std::string())));
    if (!wasOpen)
        store.closeTable("IstpTbl");
    return l;
}

std::string PartDetRules::Code(std::string_view text) const
{
    const std::string code = CodeOfText(text);
    // The text stays its own code unless Element Sort is 1, the code holds '-', and it is no decay
    // radiation. In that case the first nuclide code containing it is taken, as 26-FE-56 for
    // FE-56. With no match the code is kept.
    if (elementSort_ != 1 || code.find('-') == std::string::npos || Listed(lists_.RadiationCodes, code))
        return code;
    for (const std::string& c : lists_.NuclideCodes)
        if (c.find(code) != std::string::npos)
            return c;
    return code;
}

bool PartDetRules::NewCode(std::string_view text, KeywordText& memo, Messages& messages) const
{
    const std::string code = Code(text);
    // An empty code adds nothing and returns false. A non-empty one is handed to the memo, and its
    // outcome is not checked here.
    if (code.empty())
        return false;
    memo.AddCodeRecord(code, messages);
    return true;
}

bool PartDetRules::AddToString(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages) const
{
    const std::string code = Code(text);
    if (code.empty())
        return false;
    memo.AddCodeToString(code, caret, messages);
    return true;
}

// ---- LEVEL-PROP

std::string WithPoint(std::string_view value)
{
    std::string v(Trim(value));
    // Blank text stays empty, so Item leaves the field out; "2" becomes "2.", and "0.847" is kept.
    if (!v.empty() && v.find('.') == std::string::npos)
        v += '.';
    return v;
}

std::string CutAfterPoint(std::string_view value)
{
    std::string v(Trim(value));
    if (v.empty())
        return v;
    const std::size_t point = v.find('.');
    if (point == std::string::npos)
        return v + '.';
    return v.substr(0, point + 1);
}

bool LevelFields::hasIdentification() const
{
    return !Trim(energy).empty() || !Trim(number).empty() || !Trim(iasNumber).empty();
}

bool LevelFields::hasProperties() const { return !Trim(spin).empty() || !Trim(parity).empty(); }

namespace {

void Item(std::string& out, const char* name, const std::string& value)
{
    // An empty value is skipped and commas go only between items, so with only the IAS number "1"
    // the result is "IAS-NUMB=1." with no leading comma.
    if (value.empty())
        return;
    if (!out.empty())
        out += ',';
    out += name + value;
}

} // namespace

std::string LevelFields::Identification() const
{
    std::string out;
    Item(out, "E-LVL=", WithPoint(energy));
    Item(out, "LVL-NUMB=", CutAfterPoint(number));
    Item(out, "IAS-NUMB=", CutAfterPoint(iasNumber));
    return out;
}

std::string LevelFields::Properties() const
{
    std::string out;
    Item(out, "SPIN=", WithPoint(spin));
    Item(out, "PARITY=", CutAfterPoint(parity));
    return out;
}

LevelPropButtons LevelPropRules::Enabled(std::string_view nuclide, bool useFlag, const LevelFields& fields)
{
    LevelPropButtons b;
    b.AddIdentification = fields.hasIdentification();
    b.AddProperties = fields.hasProperties();
    // New Record needs a nuclide and either a flag or some identification. The two Add buttons
    // depend only on their own fields.
    b.NewRecord = !Trim(nuclide).empty() && (useFlag || b.AddIdentification);
    return b;
}

std::string LevelPropRules::Record(std::string_view flag, std::string_view nuclide, const LevelFields& fields)
{
    // With no flag, nuclide "26-FE-56", energy "0.847", spin "2" and parity "+1.", the record is
    // "(26-FE-56,E-LVL=0.847,SPIN=2.,PARITY=+1.)".
    std::string r = "(" + std::string(flag) + std::string(nuclide);
    if (fields.hasIdentification())
        r += "," + fields.Identification();
    if (fields.hasProperties())
        r += "," + fields.Properties();
    return r + ")";
}

void LevelPropRules::NewRecord(std::string_view nuclide, bool useFlag, const LevelFields& fields, KeywordText& memo)
{
    std::string f;
    if (useFlag) {
        f = flag.text();
        flag.next();
    }
    memo.AddRecord(Record(f, nuclide, fields));
}

void LevelPropRules::AddFlag(KeywordText& memo)
{
    memo.AddRecord("(" + flag.text());
    flag.next();
}

TextCaret LevelPropRules::AddNuclide(std::string_view nuclide, KeywordText& memo, TextCaret caret)
{
    const std::string piece = std::string(nuclide) + ",";
    return StartOrInsert("(" + piece, piece, memo, caret);
}

TextCaret LevelPropRules::AddIdentification(const LevelFields& fields, KeywordText& memo, TextCaret caret)
{
    // Identification ends with a comma so the properties can follow. Properties get none, leaving
    // the record for Close to end with ')'.
    return memo.InsertAtCaret(fields.Identification() + ",", caret);
}

TextCaret LevelPropRules::AddProperties(const LevelFields& fields, KeywordText& memo, TextCaret caret)
{
    return memo.InsertAtCaret(fields.Properties(), caret);
}

void LevelPropRules::Close(KeywordText& memo) { CloseOpenRecord(memo); }

} // namespace exfor
