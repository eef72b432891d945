/*
 * Builds the coded strings of reference-like keywords from dialog fields and checks their codes
 * against dictionary tables of the TDtMd store: ReferenceComposer for references, LibraryComposer
 * for library references, and the related- and monitor-reference rules for records opened by a
 * relation code or heading. A composer keeps the last located code and the date, which Compose
 * passes to ReferenceText. The add and append helpers write the strings into a dialog's
 * KeywordText. ParseReference and RebuildReference run the other way, splitting a single-part
 * reference into fields, composing it again and naming how the two differ.
 */
#include "exfor/keywords/reference.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/keywords/codedinfo.h"

#include <algorithm>
#include <cctype>

namespace exfor {

namespace {

// At most this many types are read from the types table.
constexpr std::size_t kMaxReferenceTypes = 21;
constexpr const char* kAuthorDelimiters = " (,-.";

std::string Trimmed(std::string_view s) { return std::string(Trim(s)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code of a relation, heading or library box: the text before " - ",
// upper-cased (relations and headings) or as it stands; else the whole text
// upper-cased. fromList tells which.
std::string BoxCode(std::string_view text, bool upperListCode, bool& fromList)
{
    // A list entry "ABC - Some title" gives "ABC"; typed text without " - " is taken whole,
    // trimmed and upper-cased, and fromList is false.
    const std::size_t dash = text.find(" - ");
    fromList = dash != std::string_view::npos;
    if (fromList) {
        const std::string code = Trimmed(text.substr(0, dash));
        return upperListCode ? ToUpper1251(code) : code;
    }
    return ToUpper1251(Trim(text));
}

std::vector<std::string> AllNames(const DictTable* t)
{
    std::vector<std::string> out;
    if (!t)
        return out;
    for (int row = 0; row < t->rowCount(); ++row)
        out.push_back(t->name(row));
    return out;
}

} // namespace

std::vector<ReferenceType> ReferenceTypesOf(const DictTable& types)
{
    std::vector<ReferenceType> out;
    // Rows 0 to 2 are skipped; the types come from row 3 on.
    for (int row = 3; row < types.rowCount() && out.size() < kMaxReferenceTypes; ++row) {
        ReferenceType t;
        t.Display = Trimmed(types.value(row, "LongExpansion").value_or(std::string()));
        t.Code = Trimmed(types.value(row, "Code").value_or(std::string()));
        long long n = 0;
        if (ParseInt(types.value(row, "DictNum").value_or(std::string()), n))
            t.DictNum = static_cast<int>(n);
        // Type B is always tied to the book table, number 207, whatever the row says.
        if (t.Code == "B")
            t.DictNum = 207;
        out.push_back(std::move(t));
    }
    return out;
}

const std::vector<ReferenceType>& StandardReferenceTypes()
{
    // Used when the composer has no store; built once, on the first call.
    static const std::vector<ReferenceType> types = {
        { "Abstract of conference", "A", 7 },
        { "Book", "B", 207 },
        { "Conference", "C", 7 },
        { "Journal", "J", 5 },
        { "Abstract of journal", "K", 5 },
        { "Progress report", "P", 6 },
        { "Report other than progress report", "R", 6 },
        { "Report containing conference proc.", "S", 6 },
        { "Thesis or dissertation", "T", 0 },
        { "Private communication", "W", 0 },
        { "Preprint", "X", 0 },
    };
    return types;
}

std::string ReferenceTableName(int dictNum)
{
    switch (dictNum) {
    case 5: return "JrnTbl";
    case 6: return "RptTbl";
    case 7: return "CnfTbl";
    case 207: return "BkTbl";
    // Any other number has no table, so codeNames gives nothing and Locate finds no table.
    default: return {};
    }
}

std::string ReferenceSearchTableName(int dictNum)
{
    // Numbers without a table of their own, such as 0, search the journal table.
    return dictNum == 6 || dictNum == 7 || dictNum == 207 ? ReferenceTableName(dictNum) : "JrnTbl";
}

ReferenceFields ReferenceFieldsFor(int dictNum, bool codeBoxEmpty)
{
    ReferenceFields f;
    // For report number 6 with the code box empty: code, volume and number enabled, no new record;
    // for 0: author and new record only. Negative numbers enable nothing.
    f.Code = f.Volume = dictNum > 0;
    f.Author = dictNum == 0;
    f.Number = dictNum == 6;
    f.NewRecord = dictNum == 0 || (dictNum > 0 && !codeBoxEmpty);
    return f;
}

std::optional<std::string> NormaliseReferenceDate(std::string_view typed)
{
    const std::string_view date = Trim(typed);
    // Needs two leading digits: "8503" gives "198503", "2105" gives "202105", and a date already
    // starting with 19 or 20, such as "1985", stays as typed.
    if (date.size() < 2 || !IsDigit(date[0]) || !IsDigit(date[1]))
        return std::nullopt;
    const std::string_view century = date.substr(0, 2);
    if (century == "19" || century == "20")
        return std::string(date);
    const int year = (date[0] - '0') * 10 + (date[1] - '0');
    return (year <= 40 ? "20" : "19") + std::string(date);
}

std::string ReferenceText(const ReferenceInput& in, std::string_view code, std::string_view date)
{
    const std::string volume = Trimmed(in.Volume), issue = Trimmed(in.Issue), page = Trimmed(in.Page);
    std::string s = Trimmed(in.Type) + ",";
    if (in.DictNum == 0) {
        // Author types: "T,AUTHOR,1985", or with a page "T,AUTHOR,45,1985".
        s += Trimmed(in.Author) + ",";
        if (!page.empty())
            s += page + ",";
    } else if (in.DictNum == 6) {
        // A report's part follows its number as a field of its own: AERE-R-123,(2),...
        s += std::string(code) + Trimmed(in.Number) + ",";
        // The volume takes the parenthesis; the issue is used only when the volume is blank.
        if (!volume.empty())
            s += "(" + volume + "),";
        else if (!issue.empty())
            s += "(" + issue + "),";
        if (!page.empty())
            s += page + ",";
    } else {
        // Type J, code PR, volume 10, issue 2, page 123, date 1985 gives "J,PR,10,(2),123,1985";
        // the volume field is written even when empty, issue and page only when filled.
        s += std::string(code) + "," + volume + ",";
        if (!issue.empty())
            s += "(" + issue + "),";
        if (!page.empty())
            s += page + ",";
    }
    return s + std::string(date);
}

std::string ReferenceCodeOf(std::string_view boxText, bool* fromList)
{
    // Unlike BoxCode, the split is at " -" and the list code is kept as written; only typed text
    // is upper-cased.
    const std::size_t dash = boxText.find(" -");
    if (fromList)
        *fromList = dash != std::string_view::npos;
    if (dash != std::string_view::npos)
        return Trimmed(boxText.substr(0, dash));
    return ToUpper1251(Trim(boxText));
}

ReferenceComposer::ReferenceComposer(TDtMd* store) : store_(store) {}

void ReferenceComposer::LoadTypes()
{
    types_.clear();
    // Without a store the built-in types are used; with one whose table fails to open, the list
    // stays empty and typeOf finds nothing.
    if (!store_) {
        types_ = StandardReferenceTypes();
        return;
    }
    // Read afresh each time: the table is opened on demand.
    if (store_->openTable("RfrTpTbl").ok)
        if (const DictTable* t = store_->table("RfrTpTbl"))
            types_ = ReferenceTypesOf(*t);
}

const ReferenceType* ReferenceComposer::typeOf(std::string_view code) const
{
    // The pointer refers into types_ and holds only until the next LoadTypes.
    for (const ReferenceType& t : types_)
        if (t.Code == code)
            return &t;
    return nullptr;
}

std::vector<std::string> ReferenceComposer::codeNames(int dictNum) const
{
    const std::string name = ReferenceTableName(dictNum);
    if (!store_ || name.empty())
        return {};
    return AllNames(store_->table(name));
}

std::string ReferenceComposer::SearchText(int dictNum, std::string_view boxText)
{
    // Returns the typed text as a search string only when it is not blank and is not found as a
    // code; Locate runs without messages and leaves code_ set.
    if (Trim(boxText).empty() || Locate(ReferenceSearchTableName(dictNum), boxText, nullptr))
        return {};
    return Trimmed(boxText);
}

bool ReferenceComposer::ResolveCode(int dictNum, std::string_view boxText, Messages* messages)
{
    return Locate(ReferenceTableName(dictNum), boxText, messages);
}

bool ReferenceComposer::Locate(const std::string& table, std::string_view boxText, Messages* messages)
{
    bool fromList = false;
    // code_ keeps the code even when it is not found; without a store any non-empty code is
    // accepted.
    code_ = ReferenceCodeOf(boxText, &fromList);
    if (!store_)
        return !code_.empty();
    DictTable* t = store_->table(table);
    if (t && !code_.empty() && t->locate(code_))
        return true;
    // Picks from the list fail silently; only typed codes report an error.
    if (messages && !fromList)
        messages->error(kCodeDoesNotExist);
    return false;
}

bool ReferenceComposer::Compose(const ReferenceInput& in, Messages* messages)
{
    success_ = false;
    reference_.clear();
    code_.clear();
    const std::optional<std::string> date = NormaliseReferenceDate(in.Date);
    if (!date) {
        if (messages)
            messages->error(kErrorInDateField);
        return false;
    }
    date_ = *date;
    const int d = in.DictNum;
    // Numbered types need their code found, and reports a number too. The code's status is checked
    // only when both a store and messages are given, so RebuildReference skips it.
    if (d == 5 || d == 6 || d == 7 || d == 207) {
        if (!ResolveCode(d, in.CodeText, messages))
            return false;
        if (d == 6 && Trim(in.Number).empty()) {
            if (messages)
                messages->error(kNumberFieldIsNeed);
            return false;
        }
        if (store_ && messages) {
            DictTable* t = store_->table(ReferenceTableName(d));
            if (!t || !store_->CheckCodeStatus(*t, StatusForm::Reference, *messages))
                return false;
        }
    } else if (d != 0) {
        return false;
    }
    reference_ = ReferenceText(in, code_, date_);
    success_ = true;
    return true;
}

std::string ReferenceComposer::ReportCodeOf(std::string_view codeNumber) const
{
    const DictTable* reports = store_ ? store_->table("RptTbl") : nullptr;
    std::string best;
    if (reports)
        for (int row = 0; row < reports->rowCount(); ++row) {
            const std::string code = Trimmed(reports->value(row, "Code").value_or(std::string()));
            if (code.size() > best.size() && StartsWith(codeNumber, code))
                best = code;
        }
    if (!best.empty())
        return best;
    // Without a match the code runs up to and including the first dash ("XYZ-45" gives "XYZ-"), or
    // is the whole text when there is none.
    const std::size_t dash = codeNumber.find('-');
    return std::string(dash == std::string_view::npos ? codeNumber : codeNumber.substr(0, dash + 1));
}

LibraryComposer::LibraryComposer(TDtMd& store) : store_(store)
{
    // Every entry keeps its date, however long the list.
    if (const DictTable* t = store_.table("LbrTbl"))
        for (int row = 0; row < t->rowCount(); ++row)
            dates_.emplace(t->name(row), Trimmed(t->value(row, "DateUp").value_or(std::string())));
}

std::vector<std::string> LibraryComposer::names() const { return AllNames(store_.table("LbrTbl")); }

std::string LibraryComposer::DateOf(std::string_view name) const
{
    const auto it = dates_.find(name);
    return it == dates_.end() ? std::string() : it->second;
}

bool LibraryComposer::Locate(std::string_view boxText, Messages* messages)
{
    DictTable* t = store_.table("LbrTbl");
    bool fromList = false;
    code_ = BoxCode(boxText, false, fromList);
    if (t && !code_.empty() && t->locate(code_))
        return true;
    if (messages && !fromList)
        messages->error(kCodeDoesNotExist);
    return false;
}

std::string LibraryComposer::SearchText(std::string_view boxText)
{
    if (Trim(boxText).empty() || Locate(boxText, nullptr))
        return {};
    return Trimmed(boxText);
}

bool LibraryComposer::Compose(const LibraryInput& in, Messages& messages)
{
    reference_.clear();
    if (!Locate(in.CodeText, &messages))
        return false;
    DictTable* t = store_.table("LbrTbl");
    // t is non-null here, since Locate only succeeds with a table.
    if (!store_.CheckCodeStatus(*t, StatusForm::CodedInput, messages))
        return false;
    std::string date = Trimmed(in.Date);
    if (date.empty())
        date = Trimmed(t->text("DateUp"));
    // The library reference is a reference of type 3.
    reference_ = "3," + code_ + Trimmed(in.Version) + "," + Trimmed(in.Material) + "," + date;
    return true;
}

std::string SubaccessionPiece(std::string_view subaccession) { return Trimmed(subaccession) + ","; }

std::string AuthorPiece(std::string_view author) { return ProperCase(Trim(author), kAuthorDelimiters) + ","; }

std::string ReferencePiece(std::string_view subaccession, std::string_view author, std::string_view reference)
{
    return Trimmed(subaccession) + "," + ProperCase(Trim(author), kAuthorDelimiters) + "," + std::string(reference);
}

void AddReferenceRecord(KeywordText& memo, std::string_view reference, std::string_view doi)
{
    // The reference is closed in its own record; a DOI, if not blank, follows as a "#doi:" record.
    memo.AddRecord("(" + std::string(reference) + ")");
    AddDoiRecord(memo, doi);
}

bool AddDoiRecord(KeywordText& memo, std::string_view doi)
{
    const std::string_view d = Trim(doi);
    if (d.empty())
        return false;
    memo.AddRecord("#doi:" + std::string(d));
    return true;
}

void AppendPiece(KeywordText& memo, std::string_view piece)
{
    // A line left open by its code or heading ("(R," or "((MONIT)") takes the
    // piece at its end: the heading's own parenthesis is not the line's close.
    const bool open = !memo.Lines.empty()
        && std::count(memo.Lines.back().begin(), memo.Lines.back().end(), '(')
            > std::count(memo.Lines.back().begin(), memo.Lines.back().end(), ')');
    // "((MONIT)" has more "(" than ")", so it counts as open. A closed line such as "(R,X)" gets
    // the piece before its ")" with no comma added: ",Y" gives "(R,X,Y)".
    if (open)
        memo.Lines.back() += std::string(Trim(piece));
    else
        memo.AppendToLastRecord(piece, false, true);
}

std::vector<std::string> RelatedReferenceRules::relationNames() const { return AllNames(store_.table("RelRefTbl")); }

std::optional<std::string> RelatedReferenceRules::Relation(std::string_view boxText, Messages& messages)
{
    // A blank box is an error of its own; any other failure reports only typed codes.
    if (Trim(boxText).empty()) {
        messages.error(kRelRefCodeIsEmpty);
        return std::nullopt;
    }
    bool fromList = false;
    const std::string code = BoxCode(boxText, true, fromList);
    DictTable* t = store_.table("RelRefTbl");
    if (t && !code.empty() && t->locate(code))
        return code;
    if (!fromList)
        messages.error("RELREF Code " + code + " does not exist");
    return std::nullopt;
}

bool RelatedReferenceRules::AddRelation(std::string_view boxText, KeywordText& memo, Messages& messages)
{
    const std::optional<std::string> code = Relation(boxText, messages);
    if (!code)
        return false;
    // The record is left open after the comma, so AppendPiece adds the following pieces at its
    // end.
    memo.AddRecord("(" + *code + ",");
    return true;
}

std::string RelatedReferenceRules::Line(std::string_view relation, std::string_view piece)
{
    return "(" + std::string(relation) + "," + std::string(piece) + ")";
}

std::vector<std::string> MonitorReferenceRules::headingNames() const
{
    std::vector<std::string> out;
    const DictTable* t = store_.table("HdTbl");
    if (!t)
        return out;
    auto field = [t](int row, const char* column) { return t->value(row, column); };
    // If any row has a DataType, monitor headings are those with DataType 1 and DataSubtype 1;
    // otherwise those whose code starts with MONIT. Names containing ERR are skipped either way.
    bool typed = false;
    for (int row = 0; row < t->rowCount() && !typed; ++row)
        typed = !Trim(field(row, "DataType").value_or(std::string())).empty();
    for (int row = 0; row < t->rowCount(); ++row) {
        const std::string name = t->name(row);
        if (name.find("ERR") != std::string::npos)
            continue;
        bool monitor = false;
        if (typed) {
            const auto subtype = field(row, "DataSubtype");
            monitor = Trim(field(row, "DataType").value_or(std::string())) == "1" && subtype && Trim(*subtype) == "1";
        } else {
            monitor = StartsWith(Trim(field(row, "Code").value_or(std::string())), "MONIT");
        }
        if (monitor)
            out.push_back(name);
    }
    return out;
}

std::optional<std::string> MonitorReferenceRules::Heading(std::string_view boxText, Messages& messages)
{
    bool fromList = false;
    const std::string code = BoxCode(boxText, true, fromList);
    DictTable* t = store_.table("HdTbl");
    // Unlike Relation there is no blank check: a blank box gives an empty code, which is not
    // located and is reported as not existing.
    if (t && !code.empty() && t->locate(code))
        return code;
    if (!fromList)
        messages.error("Code " + code + " does not exist");
    return std::nullopt;
}

bool MonitorReferenceRules::AddHeading(std::string_view boxText, KeywordText& memo, Messages& messages)
{
    const std::optional<std::string> code = Heading(boxText, messages);
    if (!code)
        return false;
    // The heading sits in its own parenthesis inside the opened record, which stays open for
    // AppendPiece.
    memo.AddRecord("((" + *code + ")");
    return true;
}

std::string MonitorReferenceRules::Line(std::string_view heading, std::string_view piece)
{
    // Without a heading the piece is just parenthesised, "(P)"; with heading H it is "((H)P)".
    const std::string prefix = heading.empty() ? "(" : "((" + std::string(heading) + ")";
    return prefix + std::string(piece) + ")";
}

namespace {

bool Parenthesised(std::string_view s) { return s.size() >= 2 && s.front() == '(' && s.back() == ')'; }

std::string Inner(std::string_view s) { return std::string(s.substr(1, s.size() - 2)); }

// Whether the text is a date as references give it: digits, at least two.
bool LooksLikeDate(std::string_view s)
{
    return s.size() >= 2 && std::all_of(s.begin(), s.end(), [](char c) { return IsDigit(c); });
}

} // namespace

std::vector<std::string> ReferenceParts(std::string_view coded)
{
    std::string text = Trimmed(coded);
    if (Parenthesised(text))
        text = Inner(text);
    // Text that does not open with "(" once the outer parenthesis is dropped is a single-part
    // reference, returned whole.
    if (text.empty() || text.front() != '(')
        return { text };
    std::vector<std::string> parts;
    int depth = 0;
    std::string current;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        // Splits at "=" only outside parentheses: "((J,A,1)=(J,B,2))" gives "J,A,1" and "J,B,2". A
        // stray ")" at depth 0 does not drive depth negative.
        if (c == '=' && depth == 0) {
            parts.push_back(Trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(Trimmed(current));
    for (std::string& p : parts)
        if (Parenthesised(p))
            p = Inner(p);
    return parts;
}

ParsedReference ParseReference(std::string_view coded, const ReferenceComposer& composer)
{
    ParsedReference r;
    std::string text = Trimmed(coded);
    if (Parenthesised(text))
        text = Inner(text);
    if (text.empty()) {
        r.problem = "empty";
        return r;
    }
    // Text opening with "(" or holding "=" is a multi-part reference and is not parsed.
    if (text.front() == '(' || text.find('=') != std::string::npos) {
        r.problem = "multi-part reference";
        return r;
    }
    std::vector<std::string> fields = CodedPieces("(" + text + ")");
    // The first field is the type code, looked up among the composer's loaded types, which hold
    // nothing until LoadTypes has filled them.
    const ReferenceType* type = composer.typeOf(fields[0]);
    if (!type) {
        r.problem = "type " + fields[0] + " not offered by the composer";
        return r;
    }
    ReferenceInput& in = r.input;
    in.Type = type->Code;
    in.DictNum = type->DictNum;
    // Type, code or author, and date are the least a reference has; the date is always the last
    // field.
    if (fields.size() < 3) {
        r.problem = "too few fields";
        return r;
    }
    in.Date = fields.back();
    // The fields between the code (or author) and the date.
    std::vector<std::string> middle(fields.begin() + 2, fields.end() - 1);
    std::size_t k = 0;
    auto next = [&]() -> std::string { return k < middle.size() ? middle[k++] : std::string(); };
    auto parenthesisedNext = [&] { return k < middle.size() && Parenthesised(middle[k]); };
    if (in.DictNum == 0) {
        in.Author = fields[1];
        in.Page = next();
    } else if (in.DictNum == 6) {
        // A report's first field holds code and number together: "ABC-R-123" gives code "ABC-R-"
        // and number "123"; a following parenthesised field is read into Volume, as ReferenceText
        // writes it.
        in.CodeText = composer.ReportCodeOf(fields[1]);
        in.Number = fields[1].substr(in.CodeText.size());
        if (parenthesisedNext())
            in.Volume = Inner(next());
        in.Page = next();
    } else {
        // Volume, then an optional parenthesised issue, then the page: "J,PR,10,(2),123,1985"
        // fills all four.
        in.CodeText = fields[1];
        in.Volume = next();
        if (parenthesisedNext())
            in.Issue = Inner(next());
        in.Page = next();
    }
    if (k < middle.size()) {
        r.problem = "more fields than the type's layout";
        return r;
    }
    if (!LooksLikeDate(in.Date)) {
        r.problem = "last field is no date";
        return r;
    }
    r.ok = true;
    return r;
}

ReferenceRebuild RebuildReference(std::string_view coded, ReferenceComposer& composer)
{
    ReferenceRebuild b;
    b.original = Trimmed(coded);
    // b.original keeps the text compared below; for a multi-part reference its outer parenthesis
    // stays.
    if (Parenthesised(b.original) && b.original.find('=') == std::string::npos)
        b.original = Inner(b.original);
    const ParsedReference parsed = ParseReference(b.original, composer);
    if (!parsed.ok) {
        b.problem = parsed.problem;
        return b;
    }
    const ReferenceInput& in = parsed.input;
    // Compose runs without messages, so no status check and no message; a failure is put down to a
    // missing report number, else to an unknown code.
    if (!composer.Compose(in, nullptr)) {
        b.problem = in.DictNum == 6 && Trim(in.Number).empty() ? "report without number" : "code not found";
        return b;
    }
    b.rebuilt = composer.reference();
    b.identical = b.rebuilt == b.original;
    if (b.identical)
        return b;
    // Name what differs, the most telling first.
    if (ReferenceText(in, composer.code(), in.Date) == b.original)
        b.problem = "date written with its century";
    else if (ToUpper1251(b.original) == b.rebuilt)
        b.problem = "code not in upper case";
    else if (b.original.find(",,") != std::string::npos)
        b.problem = "empty field dropped";
    else if (b.original.find(' ') != std::string::npos)
        b.problem = "blank inside";
    else
        b.problem = "layout differs";
    return b;
}

} // namespace exfor
