/*
 * Keeps one DictTable per named use over a read-only SQLite dictionary database and decides which
 * records each use shows. The constructor registers every object with its SQL, name formula, limit
 * and filter kind. OpenStore checks the file and then opens the twenty start tables; the browsing
 * objects and the parameterised queries open on demand. accepts is the one row test behind
 * ApplyFilter, and it reads the public shared fields (FindText, SubfieldSel, ReactionSearch and
 * the use flags) when it runs. A caller therefore changes those fields and then applies the filter
 * again.
 */
#include "exfor/dictionaries/dictionarystore.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/dictionaryschema.h"

#include <filesystem>

namespace exfor {

// CheckCodeStatus looks rows up by exact flag text, and only PRE and TRA pass without a question.
// The description goes into the question, so an OBS code in the coded-input form asks "Code not to
// be used on EXFOR exchange file. Continue to insert?".
const std::array<CodeStatusRow, 7> kCodeStatus = { {
    { "CIN", "CINDA", "is used only by CINDA" },
    { "EXT", "extinct", "is no longer applied, but valid for older data sets" },
    { "INT", "internal", "is used only by VESTRA System" },
    { "OBS", "obsolete", "not to be used on EXFOR exchange file" },
    { "PRE", "preliminary", "do not need approval or are approved" },
    { "PRO", "proposed", "is not yet approved" },
    { "TRA", "transmitted", "is sent to all centers on Dictionary transmission file" },
} };

namespace {

using F = NameFormula;
using K = FilterKind;

// Gives the unfiltered query of one dictionary table: From(3) gives "SELECT * FROM Dictionary003".
std::string From(int dict) { return "SELECT * FROM " + DictionaryTableName(dict); }

// Upper-cases both sides by the ASCII rules and then searches for the needle; an empty needle
// always matches.
bool ContainsNoCase(std::string_view hay, std::string_view needle)
{
    return ToUpperAscii(hay).find(ToUpperAscii(needle)) != std::string::npos;
}

// Describes one browsing object per dictionary. The formula and max go to add unchanged, and every
// such object gets the Text filter.
struct BrowseDef {
    int number;
    NameFormula formula;
    int max;
};

// BrowseNumbers returns this order, and opening, closing and SelectBrowseTable all walk it. Each
// number must appear only once, because SelectBrowseTable keeps the last match.
const std::vector<BrowseDef>& BrowseDefs()
{
    static const std::vector<BrowseDef> defs = {
        { 1, F::F5, 250 }, { 2, F::F2t, 150 }, { 3, F::F2t, 200 }, { 4, F::F4, 150 }, { 5, F::F4, 150 },
        { 6, F::F2t, 150 }, { 7, F::F6, 250 }, { 8, F::F11, 100 }, { 15, F::F4, 120 }, { 16, F::F6, 200 },
        { 17, F::F2t, 120 }, { 18, F::F2t, 150 }, { 19, F::F2t, 150 }, { 20, F::F2t, 150 }, { 21, F::F7, 200 },
        { 22, F::F7, 200 }, { 23, F::F2t, 150 }, { 24, F::F7, 200 }, { 25, F::F7, 200 }, { 27, F::F10, 150 },
        { 30, F::F2t, 150 }, { 31, F::F6, 200 }, { 32, F::F6, 200 }, { 33, F::F7, 200 }, { 34, F::F7, 200 },
        { 35, F::F7, 200 }, { 36, F::F6, 250 }, { 37, F::F7, 200 }, { 43, F::F7, 250 }, { 45, F::F2t, 150 },
        { 47, F::F12, 150 }, { 48, F::F2t, 180 }, { 52, F::F8, 250 }, { 113, F::F3, 150 }, { 144, F::F10, 200 },
        { 207, F::F6, 250 }, { 209, F::F7, 250 }, { 213, F::F2t, 150 }, { 227, F::F2t, 150 }, { 235, F::F2t, 100 },
        { 236, F::F9, 250 },
    };
    return defs;
}

// Drops the ten letters of "Dictionary" from the table name, so 24 gives "Dic024". This is the map
// key that OpenBrowseTables and SelectBrowseTable look up, so it must match the key the
// constructor registered.
std::string BrowseName(int number) { return "Dic" + DictionaryTableName(number).substr(10); }

} // namespace

// Built once, on the first call, from BrowseDefs and in the same order.
const std::vector<int>& TDtMd::BrowseNumbers()
{
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (const BrowseDef& d : BrowseDefs())
            n.push_back(d.number);
        return n;
    }();
    return numbers;
}

// Lists the objects OpenStore opens at once; every other object opens only through openTable or a
// query method. A name here that the constructor never registers makes OpenStore fail.
const std::vector<std::string>& TDtMd::StartTables()
{
    static const std::vector<std::string> names = { "InstTbl", "FacilTbl", "DtctTbl", "MthdTbl", "AnlzTbl", "StTbl",
        "InsTbl", "HdTbl", "ErrAnlTbl", "AddTbl", "KeyTbl", "JrnTbl", "RptTbl", "BkTbl", "CnfTbl", "DtTpTbl",
        "RelRefTbl", "RsltTbl", "LbrTbl", "TpRctTbl" };
    return names;
}

// Registers an object that is not yet open, and the map owns it. A second add under the same name
// destroys the first object.
DictTable& TDtMd::add(const std::string& name, const std::string& sql, NameFormula f, int max, FilterKind filter)
{
    auto& slot = tables_[name];
    slot = std::make_unique<DictTable>(name, sql, f, max, filter);
    return *slot;
}

// Only creates the objects; nothing reads the database until OpenStore. Several objects read one
// dictionary with different filters or limits: HdTbl and ErrAnlTbl both read Dictionary024, and
// the second keeps only codes containing "ERR". The browsing objects are added last, each under
// its BrowseName.
TDtMd::TDtMd()
{
    add("InstTbl", From(3), F::F2, 70, K::Text);
    add("FacilTbl", From(18), F::F1, 70, K::TextOnly);
    add("DtctTbl", From(22), F::F1, 70, K::Text);
    add("MthdTbl", From(21), F::F1, 70, K::Text);
    add("AnlzTbl", From(23), F::F1, 70, K::Text);
    add("StTbl", From(16), F::F2, 70, K::None);
    add("InsTbl", From(19), F::F1, 70, K::Text);
    add("HdTbl", From(24), F::F2, 70, K::Text);
    add("UntQr", From(25), F::F2, 70, K::None);
    add("ErrAnlTbl", From(24), F::F2, 70, K::ErrorHeading);
    add("AddTbl", From(20), F::F2, 70, K::Text);
    add("IstpTbl", From(227) + " ORDER BY ID", F::F13, 120, K::Status);
    add("IncTbl", From(33), F::F2, 70, K::Particle);
    add("PrcTbl", From(30), F::F2, 120, K::Status);
    add("RctCdQr", "select * from Dictionary236", F::F3, 100, K::Text);
    add("BrnTbl", From(31), F::F2, 70, K::Status);
    add("KeyTbl", From(2), F::None, 0, K::None);
    add("JrnTbl", From(5), F::F2, 70, K::Text);
    add("RfrTpTbl", From(4), F::None, 0, K::None);
    add("RptTbl", From(6), F::F2, 20, K::Text);
    add("BkTbl", From(207), F::F2, 20, K::Text);
    add("PrmTbl", From(32), F::F2, 120, K::Status);
    add("ModTbl", From(34), F::F2, 70, K::None);
    add("DtTpTbl", From(35), F::F2, 200, K::Status);
    add("CnfTbl", From(7), F::F2, 120, K::Text);
    add("UntTbl", From(25), F::F2, 200, K::None);
    add("IstpQr", From(227), F::None, 0, K::None);
    add("RctTpTbl", From(213), F::F2t, 150, K::Status);
    add("CmpndQr", From(209), F::F2t, 120, K::None);
    add("CmpndTbl", From(209), F::F13, 120, K::None);
    add("RctCdTbl", From(236), F::F3, 120, K::Status);
    add("HistTbl", From(15), F::F4, 120, K::None);
    add("RelRefTbl", From(17), F::F2, 150, K::None);
    add("RsltTbl", From(37), F::F2, 200, K::Text);
    add("LbrTbl", From(144), F::F2, 120, K::Text);
    add("TpRctTbl", From(213), F::None, 0, K::TypeSearch);
    add("QntTbl", From(236) + " ORDER BY ReactionType", F::F4, 200, K::ReactionType);
    add("RctSrchTbl", "SELECT * FROM REACSTR", F::None, 0, K::ReactionString);
    add("Dic950Tbl", From(950), F::F2t, 150, K::TextOnly);
    for (const BrowseDef& d : BrowseDefs())
        add(BrowseName(d.number), From(d.number), d.formula, d.max, K::Text);
    // Refreshes the process list on a change of the current IncTbl record, but only while the link
    // is on and a handler is set. The lambda captures this, and IncTbl is owned by the store, so
    // it never outlives it.
    tables_["IncTbl"]->currentChanged = [this] {
        if (ProcessLinkOn && processRefresh)
            processRefresh();
    };
}

// Closes every table before the database they read goes away.
TDtMd::~TDtMd() { CloseStore(); }

// Returns null for a name the constructor never registered. OpenIstpQr, OpenCmpndQr and OpenUntQr
// dereference the result without a check, so they rely on their names being registered.
DictTable* TDtMd::table(const std::string& objectName)
{
    const auto it = tables_.find(objectName);
    return it == tables_.end() ? nullptr : it->second.get();
}

Status TDtMd::OpenStore(const std::string& path)
{
    // Closes any database already open first, so a failed open leaves the store closed rather than
    // still on the old file.
    CloseStore();
    const std::string howToBuild = " Build it with: kestrel-cli dict build TRANSFILE -o " + path;
    std::error_code ec;
    // With an error code this call does not throw; a missing path gives a status that exists()
    // rejects.
    const auto type = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(type))
        return { false, "The dictionary database " + path + " was not found." + howToBuild };
    if (!std::filesystem::is_regular_file(type))
        return Status::Fail("The dictionary database " + path + " is not a regular file." + howToBuild);
    if (const Status opened = db_.open(path, true); !opened.ok)
        return Status::Fail("The dictionary database " + path + " cannot be opened: " + opened.message + "." + howToBuild);
    // A damaged file is told apart from a sound SQLite file of something else.
    if (const Status sound = db_.check(); !sound.ok) {
        db_.close();
        return Status::Fail("The dictionary database " + path + " is damaged or not an SQLite database: " + sound.message
            + "." + howToBuild);
    }
    // Dictionary002 serves as the marker table, so a sound SQLite file without it is reported as
    // some other database.
    if (!db_.tableExists(DictionaryTableName(2))) {
        db_.close();
        return Status::Fail("The file " + path + " is an SQLite database without the dictionary tables: not a Kestrel "
                            "dictionary database." + howToBuild);
    }
    // If any start table fails to open, everything is closed again, so the store is never left
    // half open.
    for (const std::string& name : StartTables()) {
        Status r = openTable(name);
        if (!r.ok) {
            CloseStore();
            return { false, "The dictionary database " + path + " is damaged or incomplete: " + r.message + "." + howToBuild };
        }
    }
    // A freshly opened store starts with no search text and with the process link off.
    FindText.clear();
    ProcessLinkOn = false;
    return {};
}

// Closes the tables before the handle. BrowseTable is cleared because it pointed at one of the
// now-closed objects.
void TDtMd::CloseStore()
{
    for (auto& [name, t] : tables_)
        t->close();
    BrowseTable = nullptr;
    db_.close();
}

// Opens the object with its own SQL. For an unknown name, the failure text becomes part of
// OpenStore's message.
Status TDtMd::openTable(const std::string& objectName)
{
    DictTable* t = table(objectName);
    if (!t)
        return { false, "no table object " + objectName };
    return t->open(db_);
}

void TDtMd::closeTable(const std::string& objectName)
{
    if (DictTable* t = table(objectName))
        t->close();
}

// Stops at the first object that fails and returns its status, and the objects opened before it
// stay open until CloseBrowseTables. Dictionaries missing from the file give no object. The search
// text is cleared before the list object Dic950Tbl opens last.
Status TDtMd::OpenBrowseTables()
{
    for (int number : BrowseNumbers()) {
        // A database without some dictionary leaves its browsing object closed.
        if (!db_.tableExists(DictionaryTableName(number)))
            continue;
        Status r = openTable(BrowseName(number));
        if (!r.ok)
            return r;
    }
    FindText.clear();
    return openTable("Dic950Tbl");
}

void TDtMd::CloseBrowseTables()
{
    closeTable("Dic950Tbl");
    for (int number : BrowseNumbers())
        closeTable(BrowseName(number));
    BrowseTable = nullptr;
    FindText.clear();
}

// Leaves BrowseTable null when the list object is missing or at its end, or when its iNumber is
// not an integer or not a browsing number. An iNumber of 24 selects Dic024.
void TDtMd::SelectBrowseTable()
{
    BrowseTable = nullptr;
    DictTable* list = table("Dic950Tbl");
    long long n = 0;
    if (!list || list->eof() || !ParseInt(list->text("iNumber"), n))
        return;
    for (int number : BrowseNumbers())
        if (number == n)
            BrowseTable = table(BrowseName(number));
}

// statFlag is trimmed and compared exactly. TRA always passes the status test, EXT passes only
// with Extinct Use and OBS only with Obsolete Use, so an EXT row with Extinct Use off fails
// Status, Text and TypeSearch. The text test matches FindText against the row's display name,
// except TypeSearch, which matches Expansion.
bool TDtMd::accepts(const DictTable& t, int row) const
{
    const std::string status(Trim(t.value(row, "statFlag").value_or(std::string())));
    const bool extinct = extinctUse();
    const bool obsolete = obsoleteUse();
    auto statusOk = [&] { return status == "TRA" || (extinct && status == "EXT") || (obsolete && status == "OBS"); };
    auto textOk = [&] { return FindText.empty() || ContainsNoCase(t.name(row), FindText); };
    switch (t.filterKind()) {
    case K::None:
        return true;
    case K::Status:
        return statusOk();
    case K::Text:
        return statusOk() && textOk();
    case K::TextOnly:
        return textOk();
    // A TRA row passes only when SubfieldSel is non-empty and occurs in AllowedSF. EXT and OBS
    // rows pass by the use flags alone, whatever SubfieldSel holds.
    case K::Particle: {
        const std::string allowed = t.value(row, "AllowedSF").value_or(std::string());
        const bool served = !SubfieldSel.empty() && allowed.find(SubfieldSel) != std::string::npos && status == "TRA";
        return (served || (extinct && status == "EXT") || (obsolete && status == "OBS")) && textOk();
    }
    case K::ErrorHeading:
        return t.value(row, "Code").value_or(std::string()).find("ERR") != std::string::npos && textOk();
    case K::TypeSearch:
        return statusOk() && (FindText.empty() || ContainsNoCase(t.value(row, "Expansion").value_or(std::string()), FindText));
    // Keeps rows whose ReactionType equals, after trimming, the Code of TpRctTbl's current record.
    // If either value is absent, the row is rejected.
    case K::ReactionType: {
        const auto& types = tables_.at("TpRctTbl");
        const auto mine = t.value(row, "ReactionType");
        const auto theirs = types->value("Code");
        return mine && theirs && Trim(*mine) == Trim(*theirs);
    }
    // Each ticked box k requires column kColumns[k] to contain its text, case-sensitively. With
    // nothing ticked, every row passes.
    case K::ReactionString: {
        static const char* const kColumns[] = { "SF1", "SF2", "SF3", "SF4", "SF58" };
        for (std::size_t k = 0; k < ReactionSearch.size(); ++k)
            if (ReactionSearch[k].ticked
                && t.value(row, kColumns[k]).value_or(std::string()).find(ReactionSearch[k].text) == std::string::npos)
                return false;
        return true;
    }
    }
    return true;
}

// The lambda forwards to accepts, which reads the shared fields when it runs. After changing
// FindText or the use flags, the caller applies the filter again.
void TDtMd::ApplyFilter(DictTable& t)
{
    t.filterOff();
    t.applyFilter([this](const DictTable& tbl, int row) { return accepts(tbl, row); });
}

// The flag is matched untrimmed against kCodeStatus. PRE and TRA return true silently; anything
// else returns the user's answer. In the Reference form the question starts with the flag, as in
// "OBS code not to be used on EXFOR exchange file. Continue to insert?". An unknown flag shows its
// trimmed text followed by "has an unknown status".
bool TDtMd::CheckCodeStatus(DictTable& t, StatusForm form, Messages& messages) const
{
    const std::string flag = t.value("statFlag").value_or(std::string());
    const CodeStatusRow* row = nullptr;
    for (const CodeStatusRow& r : kCodeStatus)
        if (flag == r.flag)
            row = &r;
    if (row && (std::string_view(row->flag) == "PRE" || std::string_view(row->flag) == "TRA"))
        return true;
    // A status outside the table is judged like the doubtful ones: the user decides.
    const std::string description = row ? row->description : "has an unknown status";
    const std::string question = form == StatusForm::Reference
        ? (row ? std::string(row->flag) : std::string(Trim(flag))) + " code " + description + ". Continue to insert?"
        : "Code " + description + ". Continue to insert?";
    return messages.confirm(question) == Answer::Yes;
}

// Selects the TRA entries of Dictionary227 whose Code starts with z and a dash, so z 26 binds
// "26-%". beTarget is bound as the integer 1 or 0.
Status TDtMd::OpenIstpQr(int z, bool beTarget)
{
    DictTable& q = *table("IstpQr");
    q.setSql("select  * from Dictionary227  WHERE (Code LIKE :Numb) AND(( :BeTgt) OR  (NOT  (statFlag LIKE 'Z%') )) AND (statFlag = 'TRA')");
    return q.open(db_, { { ":Numb", std::to_string(z) + "-%" } }, { { ":BeTgt", beTarget ? 1 : 0 } });
}

// Uses the same pattern on Dictionary209: TRA codes that begin with z followed by "-".
Status TDtMd::OpenCmpndQr(int z)
{
    DictTable& q = *table("CmpndQr");
    q.setSql("select  * from Dictionary209  WHERE (Code LIKE :Numb)  AND (statFlag = 'TRA')");
    return q.open(db_, { { ":Numb", std::to_string(z) + "-%" } });
}

// Reads UnitCode of HdTbl's current heading. A non-empty value that neither starts with '*' nor
// equals "S" limits the units to that family; a missing HdTbl, no value or a blank lists all of
// Dictionary025. The statement is replaced on each call, so the object follows the last heading
// asked for.
Status TDtMd::OpenUntQr()
{
    DictTable& q = *table("UntQr");
    const DictTable* headings = table("HdTbl");
    const auto unit = headings ? headings->value("UnitCode") : std::nullopt;
    const std::string family = unit ? std::string(Trim(*unit)) : std::string();
    if (!family.empty() && family[0] != '*' && family != "S") {
        q.setSql("SELECT Code, Expansion, UnitCode from Dictionary025 where UnitCode = :UnCd");
        return q.open(db_, { { ":UnCd", family } });
    }
    q.setSql("SELECT * FROM Dictionary025");
    return q.open(db_);
}

} // namespace exfor
