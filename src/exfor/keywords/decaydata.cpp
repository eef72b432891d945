/*
 * Builds DECAY-DATA, DECAY-MON and HALF-LIFE keyword text from dialog fields. The Load functions
 * read time units, decay radiations and monitor headings from the store, opening a closed table
 * only while reading it. DecayRules turns the fields into whole records or caret pieces, checking
 * units and radiations against the loaded lists and headings against HdTbl. It also keeps the flag
 * counter and, across AddRadiation calls, the indent and dropped-comma count for one nuclide's
 * radiations; HalfLifeRules keeps a heading counter. RadiationSearch narrows the radiation table
 * to subfield D for a search and undoes it when destroyed.
 */
#include "exfor/keywords/decaydata.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/dictionarytree.h"

#include <algorithm>

namespace exfor {

namespace {

// An absent value counts as an empty string.
std::string Trimmed(const std::optional<std::string>& s) { return std::string(Trim(s.value_or(std::string()))); }

bool Given(std::string_view s) { return !Trim(s).empty(); }

bool Listed(const CodeList& list, const std::string& code)
{
    return std::find(list.Codes.begin(), list.Codes.end(), code) != list.Codes.end();
}

// The code of a box's text when the list holds it.
std::optional<std::string> ListedCode(const CodeList& list, std::string_view text, const char* miss, Messages& messages)
{
    // A blank box yields no code and no message; a code missing from the list yields the miss
    // message.
    if (!Given(text))
        return std::nullopt;
    const std::string code = DictionaryLeafCode(text);
    if (!Listed(list, code)) {
        messages.error(miss);
        return std::nullopt;
    }
    return code;
}

// Opens an on-demand table for the length of a fill, when it was not open.
class Opened {
public:
    // The table is opened only when it exists and is closed; mine_ records that, so the destructor
    // closes only what this object opened and leaves an already open table as it was.
    Opened(TDtMd& store, const std::string& name) : store_(store), name_(name), table_(store.table(name))
    {
        if (table_ && !table_->isOpen())
            mine_ = store.openTable(name).ok;
    }
    ~Opened()
    {
        if (mine_)
            store_.closeTable(name_);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    // Null when the table is missing or could not be opened.
    DictTable* get() const { return table_ && table_->isOpen() ? table_ : nullptr; }

private:
    TDtMd& store_;
    std::string name_;
    DictTable* table_;
    bool mine_ = false;
};

// A record closed already (by New Record, or in a block being edited) is
// opened again to take another radiation; OK closes it. A flag or heading
// line alone, "((1.)", is no closed record.
void Reopen(std::string& line)
{
    // Trailing blanks are cut first. "(26-FE-59,44.5D)" loses its ")", while "((1.)" is kept, its
    // only ")" being the last; "((1.)26-FE-59)" is reopened.
    line.resize(TrimRight(line).size());
    if (line.empty() || line.back() != ')')
        return;
    if (StartsWith(line, "((") && line.find(')') == line.size() - 1)
        return;
    line.pop_back();
}

} // namespace

CodeList LoadTimeUnits(TDtMd& store)
{
    CodeList list;
    Opened opened(store, "UntTbl");
    DictTable* t = opened.get();
    if (!t)
        return list;
    for (int row = 0; row < t->rowCount(); ++row) {
        // Only units whose UnitCode contains TIME are offered.
        if (t->value(row, "UnitCode").value_or(std::string()).find("TIME") == std::string::npos)
            continue;
        list.Names.emplace_back(Trim(t->name(row)));
        list.Codes.push_back(Trimmed(t->value(row, "Code")));
    }
    return list;
}

CodeList LoadDecayRadiations(TDtMd& store)
{
    CodeList list;
    Opened opened(store, "IncTbl");
    DictTable* t = opened.get();
    if (!t)
        return list;
    // Walked with the filter off: a subfield dialog's selection must not narrow it.
    const bool wasFiltered = t->filtered();
    // The filter is reapplied at the end when it was on before.
    t->filterOff();
    std::vector<int> rows;
    for (int row = 0; row < t->rowCount(); ++row)
        rows.push_back(row);
    // Rows are ordered by Code; stable_sort keeps table order among equal codes.
    std::stable_sort(rows.begin(), rows.end(), [t](int a, int b) {
        return t->value(a, "Code").value_or(std::string()) < t->value(b, "Code").value_or(std::string());
    });
    for (int row : rows) {
        // Kept are rows whose AllowedSF contains D and whose statFlag is TRA.
        if (t->value(row, "AllowedSF").value_or(std::string()).find('D') == std::string::npos
            || Trimmed(t->value(row, "statFlag")) != "TRA")
            continue;
        list.Names.push_back(t->name(row));
        list.Codes.push_back(Trimmed(t->value(row, "Code")));
    }
    if (wasFiltered)
        store.ApplyFilter(*t);
    return list;
}

std::vector<std::string> LoadMonitorHeadings(TDtMd& store)
{
    std::vector<std::string> out;
    const DictTable* t = store.table("HdTbl");
    if (!t)
        return out;
    bool typed = false;
    // The DataType columns decide only when at least one row fills DataType; otherwise the code
    // match below is used.
    for (int row = 0; row < t->rowCount() && !typed; ++row)
        typed = Given(t->value(row, "DataType").value_or(std::string()));
    for (int row = 0; row < t->rowCount(); ++row) {
        const std::string name = t->name(row);
        // Names containing ERR are never offered as monitor headings.
        if (name.find("ERR") != std::string::npos)
            continue;
        bool monitor = false;
        if (typed) {
            const auto subtype = t->value(row, "DataSubtype");
            // A typed row counts when DataType and DataSubtype are both 1 and its name contains
            // MONIT.
            monitor = Trimmed(t->value(row, "DataType")) == "1" && subtype && Trim(*subtype) == "1"
                && name.find("MONIT") != std::string::npos;
        } else {
            // The expansions of other headings mention MONITOR: only the codes count here.
            monitor = Trimmed(t->value(row, "Code")).find("MONIT") != std::string::npos;
        }
        if (monitor)
            out.push_back(name);
    }
    return out;
}

std::string PointedNumber(std::string_view value)
{
    // "12" becomes "12.", "1.5" is unchanged, and a blank value stays empty instead of becoming
    // ".".
    std::string v(Trim(value));
    if (!v.empty() && v.find('.') == std::string::npos)
        v += '.';
    return v;
}

std::string RadiationPiece(std::string_view type, std::string_view energy, std::string_view abundance, int* removed)
{
    // Empty trailing fields are cut and counted: type G, energy 1099 and no abundance give
    // ",G,1099.," and then ",G,1099." with 1 removed; three blank fields give "" with 3 removed.
    std::string piece = "," + std::string(Trim(type)) + "," + PointedNumber(energy) + "," + PointedNumber(abundance);
    int n = 0;
    while (!piece.empty() && piece.back() == ',') {
        piece.pop_back();
        ++n;
    }
    if (removed)
        *removed = n;
    return piece;
}

std::string PieceAtCaret(const DecayPiece& piece, std::string_view before)
{
    before = TrimRight(before);
    // A separated piece gets a leading comma unless the text before the caret is empty or already
    // ends with "(" or ",".
    if (!piece.separated || before.empty() || before.back() == '(' || before.back() == ',')
        return piece.atCaret;
    return "," + piece.atCaret;
}

// ---- DECAY-DATA and DECAY-MON

DecayRules::DecayRules(DecayKeyword keyword, CodeList units, CodeList radiations, std::vector<std::string> headings, TDtMd* store)
    : keyword_(keyword), units_(std::move(units)), radiations_(std::move(radiations)), headings_(std::move(headings)), store_(store)
{
}

DecayRules DecayRules::Load(TDtMd& store, DecayKeyword keyword)
{
    // Monitor headings are loaded only for DECAY-MON.
    return DecayRules(keyword, LoadTimeUnits(store), LoadDecayRadiations(store),
        keyword == DecayKeyword::Monitor ? LoadMonitorHeadings(store) : std::vector<std::string>(), &store);
}

// The flag always stays within kFirstFlag..kLastFlag.
void DecayRules::setFlag(int value) { flag_ = std::clamp(value, kFirstFlag, kLastFlag); }

std::optional<std::string> DecayRules::UnitCode(std::string_view text, Messages& messages) const
{
    return ListedCode(units_, text, kTimeCodeDoesNotExist, messages);
}

std::optional<std::string> DecayRules::RadiationCode(std::string_view text, Messages& messages) const
{
    return ListedCode(radiations_, text, kRadiationCodeDoesNotExist, messages);
}

std::optional<std::string> DecayRules::HeadingCode(std::string_view text, Messages& messages) const
{
    if (!Given(text))
        return std::nullopt;
    // Text with " - " was chosen from the list, so an unknown code there is dropped silently;
    // typed text is upper-cased and reported.
    const bool named = text.find(" - ") != std::string_view::npos;
    const std::string code = ToUpperAscii(DictionaryLeafCode(text));
    DictTable* t = store_ ? store_->table("HdTbl") : nullptr;
    if (t && t->locate(code))
        return code;
    if (!named)
        messages.error("Code " + code + " does not exist");
    return std::nullopt;
}

std::string DecayRules::Open(const DecayFields& fields, Messages& messages, bool& headingUsed) const
{
    headingUsed = false;
    // A flag opens DECAY-DATA records, a heading DECAY-MON ones; a heading that is not found falls
    // back to a plain "(".
    if (keyword_ == DecayKeyword::Data && fields.useFlag)
        return "((" + std::to_string(flag_) + ".)";
    if (keyword_ == DecayKeyword::Monitor && fields.useHeading)
        if (const std::optional<std::string> code = HeadingCode(fields.heading, messages)) {
            headingUsed = true;
            return "((" + *code + ")";
        }
    return "(";
}

std::string DecayRules::Record(const DecayFields& fields, Messages& messages, bool* headingUsed) const
{
    bool used = false;
    std::string r = Open(fields, messages, used) + std::string(Trim(fields.nuclide));
    const bool radiation = Given(fields.type) || Given(fields.energy) || Given(fields.abundance);
    // A half-life needs both number and unit; an unknown unit still writes the comma and reports
    // the error. A radiation without half-life gets an empty field: nuclide 26-FE-59 with type G
    // and energy 1099 gives "(26-FE-59,,G,1099.)".
    if (Given(fields.number) && Given(fields.unit)) {
        r += ',';
        if (const std::optional<std::string> unit = UnitCode(fields.unit, messages))
            r += PointedNumber(fields.number) + *unit;
    } else if (radiation) {
        r += ',';
    }
    if (radiation) {
        // An unknown type leaves the type field empty after its message.
        const std::string type = Given(fields.type) ? RadiationCode(fields.type, messages).value_or(std::string()) : std::string();
        r += RadiationPiece(type, fields.energy, fields.abundance);
    }
    if (headingUsed)
        *headingUsed = used;
    return r + ")";
}

bool DecayRules::NewRecord(const DecayFields& fields, KeywordText& memo, Messages& messages)
{
    bool headingUsed = false;
    memo.AddRecord(Record(fields, messages, &headingUsed));
    // The flag advances only when this record used it.
    if (keyword_ == DecayKeyword::Data && fields.useFlag)
        setFlag(flag_ + 1);
    return headingUsed;
}

std::optional<DecayPiece> DecayRules::NuclidePiece(std::string_view code)
{
    if (!Given(code))
        return std::nullopt;
    const std::string c(Trim(code));
    return DecayPiece { c, "(" + c, false };
}

std::optional<DecayPiece> DecayRules::HalfLifePiece(std::string_view number, std::string_view unit, Messages& messages) const
{
    if (!Given(number) || !Given(unit))
        return std::nullopt;
    const std::optional<std::string> code = UnitCode(unit, messages);
    if (!code)
        return std::nullopt;
    const std::string piece = PointedNumber(number) + *code;
    return DecayPiece { piece, "," + piece };
}

std::optional<DecayPiece> DecayRules::TypePiece(std::string_view text, Messages& messages) const
{
    const std::optional<std::string> code = RadiationCode(text, messages);
    if (!code)
        return std::nullopt;
    return DecayPiece { *code, *code + "," };
}

std::optional<DecayPiece> DecayRules::EnergyPiece(std::string_view text)
{
    if (!Given(text))
        return std::nullopt;
    const std::string piece = PointedNumber(text);
    return DecayPiece { piece, piece + "," };
}

std::optional<DecayPiece> DecayRules::AbundancePiece(std::string_view text)
{
    if (!Given(text))
        return std::nullopt;
    const std::string piece = PointedNumber(text);
    return DecayPiece { piece, piece };
}

void DecayRules::AddFlag(KeywordText& memo)
{
    // The flag stands before the nuclide as in ((1.)26-FE-59: no comma after it.
    memo.AddRecord("((" + std::to_string(flag_) + ".)");
    setFlag(flag_ + 1);
}

bool DecayRules::AddHeading(std::string_view text, KeywordText& memo, Messages& messages) const
{
    const std::optional<std::string> code = HeadingCode(text, messages);
    if (!code)
        return false;
    memo.AddRecord("((" + *code + ")");
    return true;
}

bool DecayRules::AddRadiation(std::string_view type, std::string_view energy, std::string_view abundance, KeywordText& memo,
    Messages& messages)
{
    const std::string code = Given(type) ? RadiationCode(type, messages).value_or(std::string()) : std::string();
    int removed = 0;
    const std::string piece = RadiationPiece(code, energy, abundance, &removed);
    if (piece.empty())
        return false;
    // After the text was emptied there is no record to continue: start again.
    if (firstRadiation_ || memo.empty()) {
        if (memo.empty()) {
            memo.AddRecord(piece);
            indent_ = 0;
        } else {
            std::string& last = memo.Lines.back();
            Reopen(last);
            // Later radiations are indented by this width, so their leading comma lines up after
            // the text of the first record.
            indent_ = static_cast<int>(last.size());
            // The half-life field is written already when a comma follows the
            // nuclide ("(26-FE-59,44.5D", "(26-FE-59,"); else an empty one.
            const std::size_t open = StartsWith(last, "((") ? last.find(')') : last.find('(');
            const bool halfLifeField = open != std::string::npos && last.find(',', open) != std::string::npos;
            last += (halfLifeField ? "" : ",") + piece;
        }
        firstRadiation_ = false;
    } else {
        Reopen(memo.Lines.back());
        // The fields the previous radiation dropped are restored as commas, and the new piece's
        // own leading comma separates the two radiations: "1099.," then ",G,511." keeps the empty
        // abundance.
        memo.Lines.back() += std::string(static_cast<std::size_t>(removed_), ',');
        memo.AddRecord(std::string(static_cast<std::size_t>(indent_), ' ') + piece);
    }
    // Remembered for the next radiation of the same record.
    removed_ = removed;
    return true;
}

DecayButtons DecayRules::Enabled(const DecayFields& f)
{
    DecayButtons b;
    b.NewRecord = b.AddNuclide = Given(f.nuclide);
    b.AddHalfLife = Given(f.number) && Given(f.unit);
    b.AddType = Given(f.type);
    b.AddEnergy = Given(f.energy);
    b.AddAbundance = Given(f.abundance);
    // Radiation is enabled by any one of its three fields.
    b.AddRadiation = b.AddType || b.AddEnergy || b.AddAbundance;
    b.AddFlag = f.useFlag;
    b.AddHeading = f.useHeading && Given(f.heading);
    return b;
}

// ---- HALF-LIFE

void HalfLifeRules::setHeading(int value) { heading_ = std::clamp(value, kFirstFlag, kLastFlag); }

void HalfLifeRules::AddHeading(KeywordText& memo)
{
    // The heading record stays open; a nuclide piece completes it with its ")".
    memo.AddRecord("(HL" + std::to_string(heading_) + ",");
    setHeading(heading_ + 1);
}

std::optional<std::string> HalfLifeRules::NuclidePiece(std::string_view code)
{
    if (!Given(code))
        return std::nullopt;
    return std::string(Trim(code)) + ")";
}

bool HalfLifeRules::NewRecord(std::string_view code, KeywordText& memo)
{
    if (!Given(code))
        return false;
    // A whole record "(HLn,CODE)"; the heading counter then advances, as AddHeading does.
    memo.AddRecord("(HL" + std::to_string(heading_) + "," + std::string(Trim(code)) + ")");
    setHeading(heading_ + 1);
    return true;
}

HalfLifeButtons HalfLifeRules::Enabled(std::string_view nuclide)
{
    const bool given = Given(nuclide);
    return { given, given };
}

std::vector<std::string> ClosedDecayLines(std::vector<std::string> lines)
{
    // Trailing blank lines are dropped, so the last line kept is non-blank and gets a ")" unless
    // it already ends with one.
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    if (!lines.empty()) {
        std::string& last = lines.back();
        last.resize(TrimRight(last).size());
        if (last.back() != ')')
            last += ')';
    }
    return lines;
}

std::string RadiationSearchText(const DecayRules& rules, std::string_view text, Messages& messages)
{
    // A listed radiation gives an empty search text; for other text RadiationCode reports its
    // message before the trimmed text is returned.
    if (!Given(text) || rules.RadiationCode(text, messages))
        return {};
    return std::string(Trim(text));
}

RadiationSearch::RadiationSearch(TDtMd& store, const std::string& findText) : store_(store)
{
    DictTable* t = store.table("IncTbl");
    if (!t)
        return;
    // opened_ records that this search opened the table, so only then does the destructor close
    // it.
    if (!t->isOpen())
        opened_ = store.openTable("IncTbl").ok;
    if (!t->isOpen())
        return;
    table_ = t;
    // The find text and subfield D are set on the store before its filter is applied to the table.
    store.FindText = findText;
    store.SubfieldSel = "D";
    store.ApplyFilter(*t);
}

RadiationSearch::~RadiationSearch()
{
    if (table_) {
        // The filter is removed even when the table was open before; the find text is cleared even
        // when no table was found.
        table_->filterOff();
        if (opened_)
            store_.closeTable("IncTbl");
    }
    store_.FindText.clear();
}

} // namespace exfor
