/*
 * Edits the bookkeeping fields of ENTRY and SUBENT records: entry number and date (N1, N2),
 * subentry numbering, change flags, and HISTORY lines. Each command reads a tab-expanded view,
 * finds the entry around the caret through EntrySpans, and has PlanSubents build every SUBENT line
 * change into a Plan. A Plan with a reason refuses the whole command before anything is written.
 * Otherwise the edits go in through one EditTransaction, subentry lines first, then the ENTRY
 * record, whose insertion is what shifts line numbers.
 */
#include "exfor/mainwindow/bookkeeping.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/expandedlines.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <optional>

namespace exfor {

namespace {

using ExpandedLines = TabExpandedLines;

// The record name in columns 1-10; empty for a line starting with a blank.
std::string_view RecordName(std::string_view line)
{
    // A line starting with a blank gives no name, so it can never match ENTRY, SUBENT or NOSUBENT.
    if (line.empty() || line[0] == ' ')
        return {};
    return Trim(SubstrSafe(line, 0, 10));
}

bool IsEntryLine(std::string_view line) { return RecordName(line) == "ENTRY"; }

bool IsSubentLine(std::string_view line)
{
    const std::string_view name = RecordName(line);
    // NOSUBENT records count as subentries, so they are renumbered and dated like SUBENT records.
    return name == "SUBENT" || name == "NOSUBENT";
}

bool AllDigits(std::string_view s)
{
    // The empty string is not all digits, so an empty field never passes as a number.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Field k (1: N1 in columns 12-22, 2: N2 in columns 23-33) set to value,
// right-aligned; a short line is padded to the field, the rest stays.
std::string WithField(std::string_view line, int k, std::string_view value)
{
    std::string s(line);
    // k=1 gives offset 11 (column 12), k=2 gives offset 22 (column 23). A 15-character line with
    // k=1 is padded to 22 characters before the field is replaced.
    const std::size_t from = 11 * static_cast<std::size_t>(k);
    if (s.size() < from + 11)
        s.resize(from + 11, ' ');
    s.replace(from, 11, PadLeft(value, ' ', 11));
    return s;
}

// Reads the same eleven columns that WithField writes for that k.
std::string FieldText(std::string_view line, int k) { return std::string(Field(line, 11 * k + 1, 11 * k + 12)); }

std::string NewEntryRecord(const std::string& entry, const std::string& date)
{
    // Without a date, the blanks the empty date field leaves at the end of the record are trimmed
    // off.
    if (date.empty())
        return std::string(TrimRight(EntryRecord(entry, std::string_view(), false, Today())));
    return EntryRecord(entry, std::string_view(date), false, Today());
}

// Where a file without ENTRY record gets one: before line 1, or after a TRANS record there.
int EntryInsertionLine(const LineSource& doc) { return RecordName(doc.line(1)) == "TRANS" ? 2 : 1; }

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Edits are only collected here. A non-empty why means none of them may be applied.
struct Plan {
    std::vector<LineEdit> edits;
    std::string why; // non-empty: refused
};

// The new SUBENT records of one entry's subentries, or the reason why none may
// be written. numberOwned: the command sets N1, so a record without subentry
// number cannot be kept as it is.
void PlanSubents(const LineSource& doc, const std::vector<const TSubent*>& subents, const std::string& entry,
    const std::string& date, bool renumberMode, bool numberOwned, Plan& plan)
{
    if (!IsEntryNumber(entry)) {
        plan.why = Quoted(entry) + " is not an entry number (a letter or digit and four digits)";
        return;
    }
    // finals holds the N1 each record ends up with, renumbered whether it changed. Edits stay
    // local so a refusal leaves plan.edits as it was.
    std::vector<std::string> finals;
    std::vector<bool> renumbered;
    std::vector<LineEdit> edits;
    for (std::size_t k = 0; k < subents.size(); ++k) {
        const TSubent& s = *subents[k];
        const std::string_view old = doc.line(s.SubentLine);
        const std::string n1 = FieldText(old, 1);
        std::string line(old);
        std::optional<std::string> newN1;
        if (renumberMode) {
            // Subentry numbers have three digits, so the 1000th subentry cannot be numbered.
            if (k + 1 > 999) {
                plan.why = "Entry " + entry + " has more than 999 subentries: the subentry on line " + std::to_string(s.SubentLine)
                    + " cannot be numbered";
                return;
            }
            // Entry 12345 and the first subentry (k=0) give 12345001.
            const std::string expected = entry + PadLeft(std::to_string(k + 1), '0', 3);
            if (n1 != expected) {
                newN1 = expected;
                line = WithField(line, 1, expected);
                line[10] = ' '; // the flag goes; the keyword's columns stay as they are
            }
        } else if (n1.size() == 8 && AllDigits(std::string_view(n1).substr(5))) {
            newN1 = entry + n1.substr(5);
            line = WithField(line, 1, *newN1);
        } else if (numberOwned) {
            plan.why = "The " + std::string(RecordName(old)) + " record on line " + std::to_string(s.SubentLine)
                + " has no subentry number";
            return;
        }
        // An empty date leaves N2 untouched.
        if (!date.empty())
            line = WithField(line, 2, date);
        finals.push_back(newN1.value_or(n1));
        renumbered.push_back(newN1 && *newN1 != n1);
        // Only lines whose text actually changed become edits.
        if (line != old)
            edits.push_back({ s.SubentLine, std::move(line) });
    }
    // Only renumbered records are checked for clashes. Two records that already share a number and
    // are left unchanged are not refused. A record renamed to 12345002 next to one already holding
    // 12345002 is refused, naming both lines.
    for (std::size_t i = 0; i < finals.size(); ++i) {
        if (!renumbered[i])
            continue;
        for (std::size_t j = 0; j < finals.size(); ++j)
            if (j != i && finals[j] == finals[i]) {
                const int a = std::min(subents[i]->SubentLine, subents[j]->SubentLine);
                const int b = std::max(subents[i]->SubentLine, subents[j]->SubentLine);
                plan.why = "The subentries on lines " + std::to_string(a) + " and " + std::to_string(b) + " would both be numbered "
                    + finals[i];
                return;
            }
    }
    // Appended rather than assigned, so one Plan can gather the edits of several entries.
    plan.edits.insert(plan.edits.end(), std::make_move_iterator(edits.begin()), std::make_move_iterator(edits.end()));
}

std::vector<const TSubent*> SubentsOf(const SubentList& list, const EntrySpan& entry)
{
    std::vector<const TSubent*> out;
    // entry.Subents are indices into list.Items. The pointers stay valid only while list lives.
    for (int i : entry.Subents)
        out.push_back(&list.Items[static_cast<std::size_t>(i)]);
    return out;
}

void Apply(EditableDocument& doc, const std::vector<LineEdit>& edits) { RewriteLines(doc, edits); }

BookkeepingResult Refused(std::string why) { return { false, std::move(why), 0 }; }

// The ENTRY record of the entry holding line, or 0.
int EntryLineAt(const LineSource& doc, int line)
{
    // Searches backwards from the line, clamped to the last line, for the nearest ENTRY record in
    // tab-expanded text.
    for (int n = std::min(line, doc.lineCount()); n >= 1; --n)
        if (IsEntryLine(ExpandTabs(doc.line(n))))
            return n;
    // Before every ENTRY record: the first one, unless a subentry comes before it.
    for (int n = 1; n <= doc.lineCount(); ++n) {
        const std::string l = ExpandTabs(doc.line(n));
        if (IsEntryLine(l))
            return n;
        if (IsSubentLine(l))
            return 0;
    }
    return 0;
}

// The plan's subentry records, then field k of the entry's ENTRY record set
// to value (an ENTRY record put in where the entry has none), in one update;
// the caret goes to the ENTRY record.
BookkeepingResult ApplyToEntry(EditableDocument& doc, const EntrySpan& span, const Plan& plan, int k, const std::string& value,
    const std::string& entry, const std::string& date)
{
    // One transaction covers both the subentry edits and the ENTRY record change.
    EditTransaction t(doc);
    Apply(doc, plan.edits);
    int caret = span.EntryLine;
    // EntryLine 0 is the span before any ENTRY record, which has no ENTRY record to change.
    if (span.EntryLine > 0) {
        const std::string was = ExpandTabs(doc.line(span.EntryLine));
        const std::string line = WithField(was, k, value);
        if (line != was)
            doc.replaceLine(span.EntryLine, line);
    } else {
        caret = EntryInsertionLine(doc);
        doc.insertLine(caret, NewEntryRecord(entry, date));
    }
    doc.setCaret(caret, 1);
    // The count includes the ENTRY record even when its line was left unchanged.
    return { true, {}, static_cast<int>(plan.edits.size()) + 1 };
}

} // namespace

bool IsEntryNumber(std::string_view text)
{
    if (text.size() != 5)
        return false;
    const char c = text[0];
    // Upper-case letters only: a1234 fails, so callers upper-case first.
    return ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && AllDigits(text.substr(1));
}

bool IsValidDateText(std::string_view text)
{
    if (text.size() != 8 || !AllDigits(text))
        return false;
    auto number = [&text](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4);
    const int month = number(4, 2);
    const int day = number(6, 2);
    // February allows 29 here; the leap-year test below rejects 29 February in other years.
    static const int days[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1])
        return false;
    // 2000 and 2024 pass with 29 February; 1900 does not.
    return month != 2 || day != 29 || (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::vector<EntrySpan> EntrySpans(const LineSource& doc, const SubentList& list)
{
    const int count = doc.lineCount();
    std::vector<int> entryLines;
    for (int n = 1; n <= count; ++n)
        if (IsEntryLine(doc.line(n)))
            entryLines.push_back(n);
    // With no ENTRY record, firstEntry is one past the last line, so the leading span covers the
    // whole text.
    const int firstEntry = entryLines.empty() ? count + 1 : entryLines.front();
    const bool leading = std::any_of(list.Items.begin(), list.Items.end(), [&](const TSubent& s) { return s.SubentLine < firstEntry; });
    std::vector<EntrySpan> spans;
    // A span with EntryLine 0 exists when there is no ENTRY record or when a subentry comes before
    // the first one. This keeps spans from ever being empty.
    if (entryLines.empty() || leading)
        spans.push_back({ 0, 1, firstEntry - 1, {} });
    for (std::size_t k = 0; k < entryLines.size(); ++k) {
        const int first = k == 0 && !leading ? 1 : entryLines[k];
        const int last = k + 1 < entryLines.size() ? entryLines[k + 1] - 1 : count;
        spans.push_back({ entryLines[k], first, last, {} });
    }
    for (int i = 0; i < list.size(); ++i) {
        const int line = list.Items[static_cast<std::size_t>(i)].SubentLine;
        // Spans do not overlap, so each subentry goes to exactly the span holding its line.
        for (EntrySpan& span : spans)
            if (line >= span.FirstLine && line <= span.LastLine) {
                span.Subents.push_back(i);
                break;
            }
    }
    return spans;
}

EntrySpan EntryAt(const LineSource& doc, const SubentList& list, int line)
{
    std::vector<EntrySpan> spans = EntrySpans(doc, list);
    // Chooses the first span ending at or after the line. A line past the end falls to the last
    // span, which always exists.
    for (EntrySpan& span : spans)
        if (line <= span.LastLine)
            return std::move(span);
    return std::move(spans.back());
}

std::string EntryNumberFor(const LineSource& doc, const SubentList& list, const EntrySpan& entry)
{
    // Prefers a valid N1 on the ENTRY record, then the first five characters of the first
    // subentry's 8-character N1. Otherwise it returns empty, which callers refuse.
    if (entry.EntryLine > 0) {
        const std::string n = FieldText(doc.line(entry.EntryLine), 1);
        if (IsEntryNumber(n))
            return n;
    }
    if (!entry.Subents.empty()) {
        const std::string& n1 = list.Items[static_cast<std::size_t>(entry.Subents.front())].SubentN1;
        if (n1.size() == 8 && IsEntryNumber(std::string_view(n1).substr(0, 5)))
            return n1.substr(0, 5);
    }
    return {};
}

int RewriteSubentRecords(EditableDocument& doc, const SubentList& list, const std::string& entry, const std::string& date,
    bool dateMode, bool renumberMode, std::string* why)
{
    // Treats every subentry of the list as one entry. Returns -1 with the reason in why (when
    // given) on refusal, or the number of lines changed.
    const ExpandedLines view(doc);
    std::vector<const TSubent*> subents;
    for (const TSubent& s : list.Items)
        subents.push_back(&s);
    Plan plan;
    PlanSubents(view, subents, entry, dateMode ? date : std::string(), renumberMode, true, plan);
    if (!plan.why.empty()) {
        if (why)
            *why = plan.why;
        return -1;
    }
    EditTransaction t(doc);
    Apply(doc, plan.edits);
    return static_cast<int>(plan.edits.size());
}

BookkeepingResult RenumberSubentries(EditableDocument& doc, const KeywordLookup& isKeyword)
{
    const ExpandedLines view(doc);
    const SubentList list = ScanStructure(view, isKeyword);
    Plan plan;
    // Every entry is planned before anything is written, so one refusal leaves the whole text
    // unchanged. Spans without subentries are skipped.
    for (const EntrySpan& span : EntrySpans(view, list)) {
        if (span.Subents.empty())
            continue;
        const std::string entry = EntryNumberFor(view, list, span);
        if (entry.empty())
            return Refused("The subentries from line " + std::to_string(list.Items[static_cast<std::size_t>(span.Subents.front())].SubentLine)
                + " on belong to no entry number: set the entry number first");
        PlanSubents(view, SubentsOf(list, span), entry, std::string(), true, true, plan);
        if (!plan.why.empty())
            return Refused(plan.why);
    }
    EditTransaction t(doc);
    Apply(doc, plan.edits);
    return { true, {}, static_cast<int>(plan.edits.size()) };
}

BookkeepingResult SetEntryNumber(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& text)
{
    // Only the first five characters are used, upper-cased: a1234x becomes A1234.
    const std::string entry = ToUpper1251(SubstrSafe(text, 0, 5));
    if (!IsEntryNumber(entry))
        return Refused(Quoted(text) + " is not an entry number (a letter or digit and four digits)");
    const ExpandedLines view(doc);
    const SubentList list = ScanStructure(view, isKeyword);
    const EntrySpan span = EntryAt(view, list, doc.caretLine());
    // The entry date: N2 of the ENTRY record (of the first subentry without one).
    std::string date;
    // The date comes from the entry and is spread into each subentry's N2; an invalid date spreads
    // nothing.
    if (span.EntryLine > 0)
        date = FieldText(view.line(span.EntryLine), 2);
    else if (!span.Subents.empty())
        date = FieldText(view.line(list.Items[static_cast<std::size_t>(span.Subents.front())].SubentLine), 2);
    if (!IsValidDateText(date))
        date.clear(); // no date to spread: each record keeps its own
    Plan plan;
    PlanSubents(view, SubentsOf(list, span), entry, date, false, true, plan);
    if (!plan.why.empty())
        return Refused(plan.why);
    // k=1 writes the new number into N1 of the ENTRY record, or into a new ENTRY record when there
    // is none.
    return ApplyToEntry(doc, span, plan, 1, entry, entry, date);
}

BookkeepingResult SetEntryDate(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& date)
{
    // Only the first eight characters are checked and used.
    const std::string d(SubstrSafe(date, 0, 8));
    if (!IsValidDateText(d))
        return Refused(Quoted(date) + " is not a date yyyymmdd");
    const ExpandedLines view(doc);
    const SubentList list = ScanStructure(view, isKeyword);
    const EntrySpan span = EntryAt(view, list, doc.caretLine());
    const std::string entry = EntryNumberFor(view, list, span);
    if (entry.empty())
        return Refused("The entry has no entry number: set the entry number first");
    Plan plan;
    // numberOwned is false, so a subentry without a number is dated rather than refused.
    PlanSubents(view, SubentsOf(list, span), entry, d, false, false, plan);
    if (!plan.why.empty())
        return Refused(plan.why);
    // A new ENTRY record, if one is needed, gets the date as well as the entry number.
    return ApplyToEntry(doc, span, plan, 2, d, entry, d);
}

void AddEntryRecords(EditableDocument& doc, const std::string& number, bool flagC, const Date& today)
{
    EditTransaction t(doc);
    doc.insertLine(1, EntryRecord(ToUpper1251(number), std::nullopt, flagC, today));
    const std::string_view last = RecordKeywordOf(doc.line(doc.lineCount()));
    if (last != "ENDENTRY" && last != "ENDTRANS")
        doc.insertLine(doc.lineCount() + 1, RecordKeyword(kEndEntry));
    // Column 12 is where N1 starts, so the caret lands on the entry number.
    doc.setCaret(1, 12);
}

std::string EntryTitleNumber(const SubentList& list)
{
    // Takes the first five characters of the first subentry's N1; an empty list gives an empty
    // title.
    return list.empty() ? std::string() : list.Items.front().SubentN1.substr(0, 5);
}

std::string FlaggedRecord(std::string record, std::string_view oldLine, char flag, bool inC80)
{
    // The new record's first 66 columns are followed by the old line's columns 67 on. The result
    // is cut or padded to 79 columns, and column 80 takes the flag or a blank.
    record = PadRight(record, 66) + std::string(SubstrSafe(oldLine, 66, std::string::npos));
    record = PadRight(record, 79);
    record.resize(79);
    record += inC80 ? flag : ' ';
    return record;
}

std::string FlagRecordLine(std::string_view oldLine, char flag, bool inC80, const Date& date)
{
    std::string s = ExpandTabs(oldLine);
    if (s.size() < 11)
        s.resize(11, ' ');
    // Column 11 takes the flag and N2 takes the date. Lines shorter than 11 characters are padded
    // first.
    s[10] = flag;
    s = WithField(s, 2, DateText(date));
    // Columns 34-79 (N3 to N5, the identification) stay; column 80 takes the flag or a blank.
    s.resize(79, ' ');
    s += inC80 ? flag : ' ';
    return s;
}

bool FlagEntryRecord(EditableDocument& doc, bool inC80, const Date& today)
{
    // The ENTRY record holding the caret gets the flag C. The result is false when no ENTRY record
    // can be found.
    const int line = EntryLineAt(doc, doc.caretLine());
    if (line == 0)
        return false;
    doc.replaceLine(line, FlagRecordLine(doc.line(line), 'C', inC80, today));
    return true;
}

void FlagSubentRecord(EditableDocument& doc, const TSubent& s, char flag, bool inC80, const Date& today)
{
    // Skips a line that is no longer a SUBENT or NOSUBENT record, so a stale list cannot overwrite
    // another line.
    if (!IsSubentLine(ExpandTabs(doc.line(s.SubentLine))))
        return;
    doc.replaceLine(s.SubentLine, FlagRecordLine(doc.line(s.SubentLine), flag, inC80, today));
}

int AddHistoryA(EditableDocument& doc, const KeywordLookup& isKeyword, const std::vector<int>& subentries, const Date& today)
{
    int inserted = 0;
    EditTransaction t(doc);
    for (int index : subentries) {
        // Each line goes where the text stands after the lines before it.
        const SubentList list = ScanStructure(doc, isKeyword);
        if (index < 0 || index >= list.size())
            continue;
        const TSubent& s = list.Items[static_cast<std::size_t>(index)];
        int history = 0;
        // history ends as the 1-based index of the last HISTORY keyword, or 0 when there is none.
        for (std::size_t k = 0; k < s.Keywords.size(); ++k)
            if (s.Keywords[k].Name == "HISTORY")
                history = static_cast<int>(k) + 1;
        if (history > 0) {
            // After the whole of the last HISTORY block: never between a
            // record and its continuation, and the newest date last.
            const LineRange block = KeywordBlock(s, history);
            if (block.Last < block.First)
                continue; // no ENDBIB: nothing
            doc.insertLine(block.Last + 1, HistoryARecord(true, today));
        } else if (s.EndBibLine > 0 && s.EndBibLine != s.BibLine) {
            doc.insertLine(s.EndBibLine, HistoryARecord(false, today));
        } else {
            continue; // no ENDBIB: nothing
        }
        ++inserted;
    }
    // Counts only the subentries that actually received a line.
    return inserted;
}

} // namespace exfor
