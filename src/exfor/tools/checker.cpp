#include "exfor/tools/checker.h"

#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/repair.h"
#include "exfor/core/reactionstring.h"
#include "exfor/creation/pattern.h"
#include "exfor/keywords/codedinfo.h"
#include "exfor/keywords/reference.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace exfor {

const char* SeverityName(Severity s) { return s == Severity::Error ? "error" : "warning"; }

namespace {

std::optional<long long> Integer(std::string_view s)
{
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Fields of 11 characters, columns counted from 1 ([from, to)).
std::string_view Field(std::string_view line, int from, int to)
{
    const std::size_t a = static_cast<std::size_t>(from - 1);
    if (a >= line.size())
        return {};
    return line.substr(a, std::min(line.size(), static_cast<std::size_t>(to - 1)) - a);
}

// A text as a finding quotes it: a reaction left open may run for thousands
// of records.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kShown = 80;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

bool IsClosingRecord(std::string_view key)
{
    return key == "ENDBIB" || key == "ENDCOMMON" || key == "ENDDATA" || key == "ENDSUBENT" || key == "ENDENTRY";
}

// Headings repeat with a digit or a letter-digit suffix the dictionary
// holds once: "DATA1", "ERR-3", "MONIT2" are DATA, ERR- and MONIT.
std::string_view HeadingCode(std::string_view heading)
{
    return heading;
}

class Checker {
public:
    Checker(const LineSource& doc, const SubentList& list, const CheckOptions& options)
        : doc_(doc), list_(list), options_(options), layout_(nullptr)
    {
        layout_.LoadTypes();
    }

    std::vector<Finding> run()
    {
        records();
        structure();
        entries();
        keywords();
        // The counts of a subentry whose structure is broken say nothing more.
        for (const TSubent& s : list_.Items)
            if (!s.IsNoSubent && !s.IsPlaceholder && CheckSubentry(s).Number == 0)
                counts(s);
        codedStrings();
        reactions();
        for (const TSubent& s : list_.Items)
            if (!s.IsNoSubent && !s.IsPlaceholder && CheckSubentry(s).Number == 0) {
                if (s.HasCommon && s.CommonLine > 0)
                    table(s.CommonLine, "ENDCOMMON", "COMMON", s.SubentN1);
                if (s.HasData && s.DataLine > 0)
                    table(s.DataLine, "ENDDATA", "DATA", s.SubentN1);
            }
        std::stable_sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return std::move(out_);
    }

private:
    // The subentry a line stands in (its N1), empty outside every subentry.
    // The subentries follow one another in the text: the last one opening at
    // or before the line is the only one that can hold it.
    std::string subentryAt(int line) const
    {
        const auto after = std::upper_bound(
            list_.Items.begin(), list_.Items.end(), line, [](int l, const TSubent& s) { return l < s.SubentLine; });
        if (after == list_.Items.begin())
            return {};
        const TSubent& s = *std::prev(after);
        const int end = s.EndSubentLine > 0 ? s.EndSubentLine : (s.EndedAt > 0 ? s.EndedAt - 1 : doc_.lineCount());
        return line <= end ? s.SubentN1 : std::string();
    }

    // A count not filled in is a warning in a file still without counts (a
    // new entry, its counts left for the centre's tools); in a file whose
    // other counts are there it is an error: a closing record added since, or
    // put back by the repair of a text that ended early.
    Severity blankCount() const { return counted_ ? Severity::Error : Severity::Warning; }
    std::string blankCountReason() const { return counted_ ? "; the file's other counts are filled in" : ""; }

    // Every record: at most 80 columns. Also finds whether the file keeps counts.
    void records()
    {
        for (int n = 1; n <= doc_.lineCount(); ++n) {
            const std::string_view line = doc_.line(n);
            if (line.size() > 80)
                add(Severity::Error, n, rules::kRecordLength,
                    "The record is " + std::to_string(line.size()) + " columns long: a record ends at column 80");
            if (!counted_ && IsClosingRecord(RecordKeywordOf(line)) && !DataField(line, 2).empty())
                counted_ = true;
        }
    }

    // The keywords an entry must hold, when they are there, hold text.
    void keywords()
    {
        for (const TSubent& s : list_.Items) {
            if (s.IsNoSubent || s.IsPlaceholder)
                continue;
            for (std::size_t k = 0; k < s.Keywords.size(); ++k) {
                const TKeyword& kw = s.Keywords[k];
                if (!IsObligatoryKeyword(kw.Name, true) && !IsObligatoryKeyword(kw.Name, false))
                    continue;
                const LineRange block = KeywordBlock(s, static_cast<int>(k) + 1);
                const int last = std::max(block.Last, kw.Line);
                bool text = false;
                for (int n = kw.Line; n <= last && !text; ++n)
                    text = !Trim(SubstrSafe(doc_.line(n), 11, 55)).empty();
                if (!text)
                    add(Severity::Error, kw.Line, rules::kEmptyKeyword, kw.Name + " holds no text", s.SubentN1);
            }
        }
    }

    void add(Severity severity, int line, const char* rule, std::string text, std::string subentry)
    {
        out_.push_back({ severity, line, std::move(subentry), rule, std::move(text) });
    }
    void add(Severity severity, int line, const char* rule, std::string text)
    {
        add(severity, line, rule, std::move(text), subentryAt(line));
    }

    // What repair would insert is what the structure lacks.
    void structure()
    {
        for (const RepairPlan::Insertion& in : PlanRepair(doc_, list_).Insertions) {
            const int line = std::min(in.Before, doc_.lineCount());
            add(Severity::Error, line, rules::kStructure, in.Reason + " (" + in.Record + " is missing before this line)");
        }
        for (const TSubent& s : list_.Items)
            if (s.IsPlaceholder)
                add(Severity::Warning, s.SubentLine, rules::kWithdrawn, "Withdrawn subentry " + s.SubentN1 + ": a bare SUBENT record",
                    s.SubentN1);
    }

    void date(int line, std::string_view field, const char* record)
    {
        if (!field.empty() && !IsValidDate(field))
            add(Severity::Error, line, rules::kDate, std::string(record) + " date " + std::string(field) + " is not a valid date yyyymmdd");
    }

    // ENTRY and ENDENTRY in pairs, the subentries of each entry numbered
    // from the entry's number upwards, the dates of the records.
    void entries()
    {
        bool inEntry = false;
        std::string entry;
        int subentries = 0;
        long long last = -1;
        bool orphan = false; // inside a subentry already reported as outside an entry
        for (int n = 1; n <= doc_.lineCount(); ++n) {
            const std::string_view line = doc_.line(n);
            const std::string_view key = RecordKeywordOf(line);
            if (key.empty())
                continue;
            const std::string_view name = Trim(key.substr(0, std::min<std::size_t>(10, key.size())));
            if (name == "ENTRY") {
                if (inEntry)
                    add(Severity::Error, n, rules::kEntry, "ENTRY inside entry " + entry + " (its ENDENTRY is missing)");
                inEntry = true;
                entry = EntryNumberOf(line);
                subentries = 0;
                last = -1;
                date(n, DataField(line, 3), "ENTRY");
            } else if (name == "ENDENTRY") {
                if (!inEntry) {
                    add(Severity::Error, n, rules::kEntry, "ENDENTRY without its ENTRY");
                    continue;
                }
                inEntry = false;
                const std::string_view n1 = DataField(line, 2);
                const std::optional<long long> count = Integer(n1);
                if (n1.empty())
                    add(blankCount(), n, rules::kCountBlank,
                        "ENDENTRY N1 is not filled in (" + std::to_string(subentries) + " subentries" + blankCountReason() + ")");
                else if (!count)
                    add(Severity::Error, n, rules::kCount, "ENDENTRY N1 " + std::string(n1) + " is not a number");
                else if (*count < subentries)
                    // An entry published in part holds fewer subentries than it counts, never more.
                    add(Severity::Error, n, rules::kCount,
                        "ENDENTRY says " + std::string(n1) + " subentries, the file holds " + std::to_string(subentries));
                else if (*count != subentries)
                    add(Severity::Warning, n, rules::kEntryCount,
                        "ENDENTRY says " + std::string(n1) + " subentries, the file holds " + std::to_string(subentries)
                            + " (an entry published in part, or a wrong count)");
            } else if (IsSubentOpener(key) || IsNoSubentOpener(key)) {
                const std::string_view n1 = DataField(line, 2);
                if (!inEntry) {
                    orphan = true;
                    add(Severity::Error, n, rules::kOrder, std::string(name) + " " + std::string(n1) + " outside an entry");
                    continue;
                }
                ++subentries;
                if (n1.size() != 8 || n1.substr(0, 5) != entry) {
                    add(Severity::Error, n, rules::kSubentNumber,
                        std::string(name) + " " + std::string(n1) + " does not begin with the entry number " + entry, std::string(n1));
                } else if (const std::optional<long long> number = AllDigits(n1.substr(5)) ? Integer(n1.substr(5)) : std::nullopt; !number) {
                    add(Severity::Error, n, rules::kSubentNumber, std::string(name) + " " + std::string(n1) + " has no subentry number",
                        std::string(n1));
                } else {
                    if (*number <= last)
                        add(Severity::Error, n, rules::kSubentNumber,
                            std::string(name) + " " + std::string(n1) + " does not follow subentry " + std::to_string(last)
                                + " in order",
                            std::string(n1));
                    last = *number;
                }
                if (IsSubentOpener(key))
                    date(n, DataField(line, 3), "SUBENT");
            } else if (!inEntry && !orphan && (name == "BIB" || name == "COMMON" || name == "DATA" || name == "ENDSUBENT")) {
                add(Severity::Error, n, rules::kOrder, std::string(name) + " outside an entry");
            }
            if (name == "ENDSUBENT")
                orphan = false;
        }
    }

    // One count field against what the text holds.
    void count(int line, int field, const char* what, long long actual)
    {
        const std::string_view text = DataField(doc_.line(line), field);
        const std::string name = std::string(RecordKeywordOf(doc_.line(line)).substr(0, 10));
        const std::string label = std::string(Trim(name)) + " N" + std::to_string(field - 1);
        if (text.empty()) {
            add(blankCount(), line, rules::kCountBlank,
                label + " is not filled in (" + std::to_string(actual) + " " + what + blankCountReason() + ")");
            return;
        }
        const std::optional<long long> given = Integer(text);
        if (!given)
            add(Severity::Error, line, rules::kCount, label + " " + std::string(text) + " is not a number");
        else if (*given != actual)
            add(Severity::Error, line, rules::kCount,
                label + " is " + std::string(text) + ", the section holds " + std::to_string(actual) + " " + what);
    }

    // The headings of a table section: the non-blank fields of its first
    // linesPerRow records.
    int headings(int sectionLine, int linesPerRow) const
    {
        int n = 0;
        for (int l = sectionLine + 1; l <= sectionLine + linesPerRow; ++l)
            for (int k = 1; k <= 6; ++k)
                if (!DataField(doc_.line(l), k).empty())
                    ++n;
        return n;
    }

    static int LinesPerRow(long long fields) { return fields > 0 ? static_cast<int>((fields - 1) / 6 + 1) : 0; }

    void counts(const TSubent& s)
    {
        if (s.EndSubentLine > 0)
            count(s.EndSubentLine, 2, "records", s.EndSubentLine - s.SubentLine - 1);
        if (s.BibLine > 0 && s.EndBibLine > s.BibLine) {
            int keywords = 0;
            for (int l = s.BibLine + 1; l < s.EndBibLine; ++l) {
                const std::string_view line = doc_.line(l);
                if (!Trim(line.substr(0, std::min<std::size_t>(10, line.size()))).empty())
                    ++keywords;
            }
            const int records = s.EndBibLine - s.BibLine - 1;
            count(s.BibLine, 2, "keywords", keywords);
            count(s.BibLine, 3, "records", records);
            count(s.EndBibLine, 2, "records", records);
        }
        if (s.HasCommon && s.EndCommonLine > s.CommonLine) {
            const int records = s.EndCommonLine - s.CommonLine - 1;
            if (const int l = linesPerRow(s.CommonLine); l > 0)
                count(s.CommonLine, 2, "fields", headings(s.CommonLine, l));
            count(s.CommonLine, 3, "records", records);
            count(s.EndCommonLine, 2, "records", records);
        }
        if (s.HasData && s.EndDataLine > s.DataLine) {
            const int records = s.EndDataLine - s.DataLine - 1;
            if (const int l = linesPerRow(s.DataLine); l > 0) {
                count(s.DataLine, 2, "fields", headings(s.DataLine, l));
                if (records % l != 0 || records < 2 * l)
                    add(Severity::Error, s.DataLine, rules::kCount,
                        "DATA: " + std::to_string(records) + " records do not make whole rows of " + std::to_string(l)
                            + (l == 1 ? " record" : " records"));
                else
                    count(s.DataLine, 3, "rows", records / l - 2);
            }
            count(s.EndDataLine, 2, "records", records);
        }
    }

    // The records per row a COMMON or DATA record announces with its N1; 0
    // (and a finding) when N1 gives none.
    int linesPerRow(int line)
    {
        const std::string_view text = DataField(doc_.line(line), 2);
        const std::string name(Trim(RecordKeywordOf(doc_.line(line)).substr(0, 10)));
        const std::optional<long long> fields = Integer(text);
        if (fields && *fields >= 1 && *fields <= kMaxColumns)
            return LinesPerRow(*fields);
        badN1_.insert(line);
        if (text.empty())
            add(blankCount(), line, rules::kCountBlank, name + " N1 is not filled in (the number of fields" + blankCountReason() + ")");
        else if (!fields)
            add(Severity::Error, line, rules::kCount, name + " N1 " + std::string(text) + " is not a number");
        else
            add(Severity::Error, line, rules::kCount, name + " N1 " + std::string(text) + " is outside 1 to " + std::to_string(kMaxColumns));
        return 0;
    }

    void codedStrings()
    {
        const CodeIndex* codes = options_.codes && !options_.codes->empty() ? options_.codes : nullptr;
        for (const CodedString& s : BibCodedStrings(doc_, list_)) {
            if (s.keyword == "HISTORY") {
                // "(yyyymmddX)" or the older "(yymmddX)".
                std::string_view inner = std::string_view(s.text).substr(1);
                const std::size_t digits = std::min(inner.find_first_not_of("0123456789"), inner.size());
                if (!IsValidDate(inner.substr(0, digits), true))
                    add(Severity::Error, s.line, rules::kDate, "HISTORY date " + std::string(inner.substr(0, digits)) + " is not a valid date");
                continue;
            }
            if (s.keyword == "REFERENCE") {
                reference(s, codes);
                continue;
            }
            if (!codes)
                continue;
            for (const DictionaryCode& c : CodesOf(s.keyword, s.text))
                code(s.lineAt(c.offset), s.keyword, c.code, c.dictionary, *codes);
        }
    }

    // A COMMON or DATA section: headings in dictionary 24, units in 25, and
    // every field below them a number or blank.
    void table(int first, std::string_view closing, const char* section, const std::string& subentry)
    {
        // Headings are free text in columns 1-11: only the closing record ends the section.
        int end = first + 1;
        auto name = [&](int n) { return Trim(Field(doc_.line(n), 1, 11)); };
        while (end <= doc_.lineCount() && name(end) != closing && name(end) != "ENDSUBENT")
            ++end;
        if (end > doc_.lineCount() || name(end) != closing)
            return;
        // The fields and lines of a row come from N1 alone: a count no table
        // can have (a DATA of 4294967296 columns) says nothing of the lines
        // below, and the section is left unread.
        const std::optional<long long> n1 = Integer(DataField(doc_.line(first), 2));
        if (!n1 || *n1 < 1 || *n1 > kMaxColumns) {
            if (!badN1_.count(first))
                linesPerRow(first);
            return;
        }
        const int fields = static_cast<int>(*n1);
        const int perRow = (fields + 5) / 6;
        const CodeIndex* codes = options_.codes && !options_.codes->empty() ? options_.codes : nullptr;
        auto eachField = [&](int line, int rowStart, auto&& f) {
            const std::string_view l = doc_.line(line);
            for (int k = 0; k < 6 && rowStart + k < fields; ++k)
                f(k, Field(l, 1 + 11 * k, 12 + 11 * k));
        };
        for (int r = 0; r < perRow && first + 1 + perRow + r < end; ++r) {
            const int headingLine = first + 1 + r, unitLine = first + 1 + perRow + r;
            if (!codes)
                break;
            eachField(headingLine, 6 * r, [&](int k, std::string_view field) {
                // Column 11 of a heading field is its pointer.
                const std::string_view h = Trim(field.substr(0, std::min<std::size_t>(field.size(), 10)));
                if (!h.empty() && codes->has(24) && !codes->find(24, HeadingCode(h)))
                    add(Severity::Error, headingLine, rules::kHeading,
                        std::string(section) + " heading " + std::string(h) + " (field " + std::to_string(6 * r + k + 1)
                            + ") is not in dictionary 24",
                        subentry);
            });
            eachField(unitLine, 6 * r, [&](int k, std::string_view field) {
                const std::string_view u = Trim(field);
                if (!u.empty() && codes->has(25) && !codes->find(25, u))
                    add(Severity::Error, unitLine, rules::kUnit,
                        std::string(section) + " unit " + std::string(u) + " (field " + std::to_string(6 * r + k + 1)
                            + ") is not in dictionary 25",
                        subentry);
            });
        }
        for (int line = first + 1 + 2 * perRow; line < end; ++line) {
            const int rowStart = 6 * ((line - first - 1) % perRow);
            eachField(line, rowStart, [&](int k, std::string_view field) {
                const std::string_view v = Trim(field);
                if (!v.empty() && !IsExforNumber(v))
                    add(Severity::Error, line, rules::kNumber,
                        std::string(section) + " field " + std::to_string(rowStart + k + 1) + " \"" + std::string(v)
                            + "\" is not a number",
                        subentry);
            });
        }
    }

    // Every REACTION string: its parentheses, its shape and, with the
    // dictionaries, the code of every subfield and the quantity.
    void reactions()
    {
        for (const ReactionString& r : ReactionStrings(doc_)) {
            if (!r.balanced) {
                add(Severity::Error, r.line, rules::kReaction, "REACTION " + Quoted(r.text) + " does not close its parentheses");
                continue;
            }
            ReactionSubfields sub;
            const ReactionShape shape = ParseReaction(r.text, sub);
            if (shape == ReactionShape::Simple) {
                reactionCodes(r.line, sub);
            } else if (shape == ReactionShape::Combination) {
                // A ratio, sum or product: each reaction in it on its own.
                const std::vector<ReactionParts> parts = SplitReactions(r.text);
                if (parts.empty())
                    add(Severity::Error, r.line, rules::kReaction, "REACTION " + Quoted(r.text) + " holds no reaction");
                for (const ReactionParts& p : parts) {
                    ReactionSubfields one;
                    if (ParseReaction("(" + p.Code + ")", one) == ReactionShape::Simple)
                        reactionCodes(r.line, one);
                    else
                        add(Severity::Error, r.line, rules::kReaction, "REACTION (" + Quoted(p.Code) + ") is not a reaction");
                }
            } else {
                add(Severity::Error, r.line, rules::kReaction,
                    "REACTION " + Quoted(r.text) + " is not a reaction (" + ShapeName(shape) + ")");
            }
        }
    }

    void reactionCodes(int line, const ReactionSubfields& sub)
    {
        if (!options_.reactionCodes)
            return;
        for (const CodeFinding& f : CheckReactionCodes(sub, *options_.reactionCodes))
            if (!f.resolved)
                add(Severity::Error, line, rules::kReaction,
                    "REACTION " + f.subfield + " " + f.code + ": " + (f.reason.empty() ? "not in its dictionary" : f.reason));
    }

    // A REFERENCE as its composer reads it (the rules of kestrel-cli refs):
    // each publication of it must read back into the composer's fields; the
    // older forms the library keeps (a two-digit year, an empty field) pass.
    void reference(const CodedString& s, const CodeIndex* codes)
    {
        if (!s.closed) {
            add(Severity::Error, s.line, rules::kReference, "REFERENCE " + Quoted(s.text) + " does not close its parentheses");
            return;
        }
        for (const std::string& part : ReferenceParts(s.text)) {
            const ParsedReference parsed = ParseReference(part, layout_);
            if (!parsed.ok) {
                // Fields the composer has no place for are a layout it does not know, not a fault.
                const bool layout = parsed.problem == "more fields than the type's layout";
                add(layout ? Severity::Warning : Severity::Error, s.line, rules::kReference,
                    "REFERENCE (" + Quoted(part) + "): " + parsed.problem);
                continue;
            }
            const ReferenceRebuild rebuilt = RebuildReference(part, layout_);
            if (rebuilt.problem == "blank inside" || rebuilt.problem == "code not in upper case"
                || rebuilt.problem == "report without number")
                add(Severity::Error, s.line, rules::kReference, "REFERENCE (" + Quoted(part) + "): " + rebuilt.problem);
            else if (rebuilt.problem == "layout differs")
                add(Severity::Warning, s.line, rules::kReference,
                    "REFERENCE (" + Quoted(part) + ") is written " + rebuilt.rebuilt + " by the composer");
            if (codes)
                referenceCode(s.line, parsed.input, *codes);
        }
    }

    // The journal, report, conference or book code of a reference.
    void referenceCode(int line, const ReferenceInput& in, const CodeIndex& codes)
    {
        const int d = in.DictNum;
        if (d == 0 || !codes.has(d))
            return;
        std::string code = in.CodeText;
        if (d == 6) {
            // A report number begins with its code: the longest one the dictionary holds.
            const std::string number = in.CodeText + in.Number;
            code.clear();
            for (std::size_t length = number.size(); length > 0 && code.empty(); --length)
                if (codes.find(d, std::string_view(number).substr(0, length)))
                    code = number.substr(0, length);
            if (code.empty()) {
                add(Severity::Error, line, rules::kCode, "REFERENCE report " + number + " begins with no code of dictionary 6");
                return;
            }
        }
        // A journal that has ceased (EXT) is right for the works of its time: only a code not there is reported.
        if (!codes.find(d, code))
            add(Severity::Error, line, rules::kCode, "REFERENCE code " + code + " is not in dictionary " + std::to_string(d));
    }

    void code(int line, const std::string& keyword, const std::string& code, int dictionary, const CodeIndex& codes)
    {
        if (!codes.has(dictionary))
            return;
        const std::string* status = codes.find(dictionary, code);
        if (!status) {
            add(Severity::Error, line, rules::kCode,
                keyword + " code " + code + " is not in dictionary " + std::to_string(dictionary));
        } else if (!IsCurrentStatus(*status)) {
            const std::string word = *status == "OBS" ? "obsolete" : *status == "EXT" ? "expired" : "of status " + *status;
            add(Severity::Warning, line, rules::kCodeStatus,
                keyword + " code " + code + " is " + word + " (dictionary " + std::to_string(dictionary) + ")");
        }
    }

    const LineSource& doc_;
    const SubentList& list_;
    const CheckOptions& options_;
    ReferenceComposer layout_; // without a store: layouts only
    bool counted_ = false;     // a closing record of the file has its count
    std::set<int> badN1_;      // COMMON and DATA records whose N1 was reported
    std::vector<Finding> out_;
};

} // namespace

bool IsExforNumber(std::string_view v)
{
    auto Digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        ++i;
    bool digits = false;
    while (i < v.size() && Digit(v[i]))
        ++i, digits = true;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && Digit(v[i]))
            ++i, digits = true;
    }
    if (!digits)
        return false;
    if (i == v.size())
        return true;
    // Blanks may stand between the mantissa and its exponent ("1.6    -01").
    while (i < v.size() && v[i] == ' ')
        ++i;
    // The exponent: E or D with an optional sign, or the sign alone ("1.5-3").
    bool marker = false;
    if (i < v.size() && (v[i] == 'E' || v[i] == 'e' || v[i] == 'D' || v[i] == 'd'))
        ++i, marker = true;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        ++i, marker = true;
    if (!marker)
        return false;
    const std::size_t exponent = i;
    while (i < v.size() && Digit(v[i]))
        ++i;
    return i == v.size() && i > exponent;
}

DictionaryCodes ReactionCodesOf(const CodeIndex& codes)
{
    DictionaryCodes out;
    for (int n : { 227, 209, 33, 30, 31, 32, 34, 35, 236 })
        for (std::string& c : codes.codesOf(n))
            out[n].insert(std::move(c));
    return out;
}

bool IsValidDate(std::string_view text, bool shortAllowed)
{
    if (!AllDigits(text) || (text.size() != 8 && !(shortAllowed && text.size() == 6)))
        return false;
    const std::size_t y = text.size() - 4;
    const int month = (text[y] - '0') * 10 + (text[y + 1] - '0');
    const int day = (text[y + 2] - '0') * 10 + (text[y + 3] - '0');
    if (month < 1 || month > 12 || day < 1)
        return false;
    static const int days[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (day > days[month - 1])
        return false;
    if (month == 2 && day == 29 && text.size() == 8) {
        const int year = std::stoi(std::string(text.substr(0, 4)));
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    return true;
}

std::vector<Finding> CheckDocument(const LineSource& doc, const SubentList& list, const CheckOptions& options)
{
    return Checker(doc, list, options).run();
}

} // namespace exfor
