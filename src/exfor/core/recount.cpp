#include "exfor/core/recount.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/expandedlines.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace exfor {

namespace {

std::string_view RecordName(std::string_view line)
{
    if (line.empty() || line[0] == ' ')
        return {};
    return Trim(SubstrSafe(line, 0, 10));
}

// A count field: digits only, else none.
std::optional<long long> CountIn(std::string_view line, int k)
{
    const std::string_view f = Field(line, 11 * k + 1, 11 * k + 12);
    if (f.empty() || f.size() > 12)
        return std::nullopt;
    long long v = 0;
    for (char c : f) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A record whose count this recount writes, other than DATA (a heading of
// that name is common): never a heading.
bool IsCountedRecord(std::string_view line)
{
    static constexpr std::string_view names[] = { "BIB", "ENDBIB", "COMMON", "ENDCOMMON", "ENDDATA", "ENDSUBENT", "ENDENTRY" };
    const std::string_view name = RecordName(line);
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

int LinesPerRow(long long fields) { return static_cast<int>((fields - 1) / 6 + 1); }

class Counter {
public:
    explicit Counter(const LineSource& doc) : doc_(doc) {}

    // Field k (1: N1, 2: N2) of the record on line, when it is the named record, set to value.
    void set(int line, std::string_view name, int k, long long value)
    {
        if (line < 1 || line > doc_.lineCount() || RecordName(doc_.line(line)) != name)
            return;
        std::string s = current(line);
        if (const std::optional<long long> given = CountIn(s, k); given && *given == value)
            return;
        if (!Field(s, 11 * k + 1, 11 * k + 12).empty())
            wrong_[line] = true;
        const std::size_t from = 11 * static_cast<std::size_t>(k);
        if (s.size() < from + 11)
            s.resize(from + 11, ' ');
        s.replace(from, 11, PadLeft(std::to_string(value), ' ', 11));
        fixes_[line] = std::move(s);
    }

    // The non-blank fields of the first lines records after a section record,
    // as they read with the counts set so far; 0 when one of them is a
    // counted record: it holds no headings, and its count, which this recount
    // may change, must not pass for them.
    int headings(int sectionLine, int lines) const
    {
        int n = 0;
        for (int l = sectionLine + 1; l <= sectionLine + lines && l <= doc_.lineCount(); ++l) {
            const std::string line = current(l);
            if (IsCountedRecord(line))
                return 0;
            for (int k = 1; k <= 6; ++k)
                if (!DataField(line, k).empty())
                    ++n;
        }
        return n;
    }

    std::vector<CountFix> fixes() const
    {
        std::vector<CountFix> out;
        for (const auto& [line, text] : fixes_)
            out.push_back({ line, text, wrong_.count(line) > 0 });
        return out;
    }

private:
    std::string current(int line) const
    {
        const auto it = fixes_.find(line);
        return it != fixes_.end() ? it->second : std::string(doc_.line(line));
    }

    const LineSource& doc_;
    std::map<int, std::string> fixes_;
    std::map<int, bool> wrong_;
};

bool IsOwnNumber(const TSubent& s, int ordinal)
{
    const std::string& n1 = s.SubentN1;
    return n1.size() == 8 && n1.substr(5) == PadLeft(std::to_string(ordinal), '0', 3);
}

} // namespace

std::vector<CountFix> PlanRecount(const LineSource& text, const KeywordLookup& isKeyword)
{
    const TabExpandedLines doc(text);
    const SubentList list = ScanStructure(doc, isKeyword);
    Counter c(doc);
    for (const TSubent& s : list.Items) {
        if (s.IsNoSubent || s.IsPlaceholder)
            continue;
        if (s.EndSubentLine > s.SubentLine)
            c.set(s.EndSubentLine, "ENDSUBENT", 1, s.EndSubentLine - s.SubentLine - 1);
        if (s.BibLine > 0 && s.EndBibLine > s.BibLine) {
            int keywords = 0;
            for (int l = s.BibLine + 1; l < s.EndBibLine; ++l)
                if (!Trim(SubstrSafe(doc.line(l), 0, 10)).empty())
                    ++keywords;
            const int records = s.EndBibLine - s.BibLine - 1;
            c.set(s.BibLine, "BIB", 1, keywords);
            c.set(s.BibLine, "BIB", 2, records);
            c.set(s.EndBibLine, "ENDBIB", 1, records);
        }
        if (s.HasCommon && s.CommonLine > 0 && s.EndCommonLine > s.CommonLine) {
            const int records = s.EndCommonLine - s.CommonLine - 1;
            c.set(s.CommonLine, "COMMON", 2, records);
            c.set(s.EndCommonLine, "ENDCOMMON", 1, records);
            // Headings, units and values: three records a line of fields.
            if (records > 0 && records % 3 == 0 && records <= 9) {
                const int l = records / 3;
                const int k = c.headings(s.CommonLine, l);
                if (k > 0 && LinesPerRow(k) == l)
                    c.set(s.CommonLine, "COMMON", 1, k);
            }
        }
        if (s.HasData && s.DataLine > 0 && s.EndDataLine > s.DataLine) {
            const int records = s.EndDataLine - s.DataLine - 1;
            c.set(s.EndDataLine, "ENDDATA", 1, records);
            // The layout comes from N1 as it stands: without it the rows cannot be told apart.
            const std::optional<long long> declared = CountIn(doc.line(s.DataLine), 1);
            if (declared && *declared >= 1 && *declared <= kMaxColumns) {
                const int l = LinesPerRow(*declared);
                const int k = c.headings(s.DataLine, l);
                if (k > 0 && LinesPerRow(k) == l)
                    c.set(s.DataLine, "DATA", 1, k);
                if (records % l == 0 && records >= 2 * l)
                    c.set(s.DataLine, "DATA", 2, records / l - 2);
            }
        }
    }
    // ENDENTRY: the subentries since the entry began. An entry held in part
    // (its subentries not numbered 001, 002, ... without a gap) keeps a count
    // that may be the whole entry's.
    int boundary = 0;
    std::size_t next = 0;
    for (int n = 1; n <= doc.lineCount(); ++n) {
        const std::string_view name = RecordName(doc.line(n));
        if (name == "ENTRY") {
            boundary = n;
        } else if (name == "ENDENTRY") {
            int count = 0;
            bool whole = true;
            for (; next < list.Items.size() && list.Items[next].SubentLine < n; ++next)
                if (list.Items[next].SubentLine > boundary)
                    whole = IsOwnNumber(list.Items[next], ++count) && whole;
            const std::optional<long long> given = CountIn(doc.line(n), 1);
            if (whole || !given || *given < count)
                c.set(n, "ENDENTRY", 1, count);
            boundary = n;
        }
    }
    return c.fixes();
}

bool CountsWrong(const std::vector<CountFix>& fixes)
{
    for (const CountFix& f : fixes)
        if (f.Wrong)
            return true;
    return false;
}

int Recount(EditableDocument& doc, const KeywordLookup& isKeyword)
{
    const std::vector<CountFix> fixes = PlanRecount(doc, isKeyword);
    if (fixes.empty())
        return 0;
    EditTransaction t(doc);
    std::vector<LineEdit> edits;
    for (const CountFix& f : fixes)
        edits.push_back({ f.Line, f.Text });
    RewriteLines(doc, std::move(edits));
    return static_cast<int>(fixes.size());
}

} // namespace exfor
