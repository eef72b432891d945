#include "exfor/core/records.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"

#include <algorithm>

namespace exfor {

const std::array<std::string_view, kRecordKeywordCount> kRecordKeywords = {
    "BIB", "COMMON", "DATA", "ENDBIB", "ENDCOMMON", "ENDDATA", "ENDENTRY",
    "ENDSUBENT", "ENTRY", "NOCOMMON", "NODATA", "SUBENT", "NOSUBENT",
};

const std::array<std::string_view, kBibKeywordCount> kBibKeywords = {
    "ADD-RES", "ANALYSIS", "ASSUMED", "AUTHOR", "COMMENT", "CORRECTION", "COVARIANCE",
    "CRITIQUE", "DECAY-DATA", "DECAY-MON", "DETECTOR", "EMS-SEC", "EN-SEC", "ERR-ANALYS",
    "EXP-YEAR", "FACILITY", "FLAG", "HALF-LIFE", "HISTORY", "INC-SOURCE", "INC-SPECT",
    "INSTITUTE", "LEVEL-PROP", "METHOD", "MISC-COL", "MOM-SEC", "MONIT-REF", "MONITOR",
    "PART-DET", "RAD-DET", "REACTION", "REFERENCE", "REL-REF", "RESULT", "SAMPLE",
    "STATUS", "TITLE",
};

std::string RecordKeyword(int n)
{
    if (n < 1 || n > kRecordKeywordCount)
        return {};
    // Table numbers are 1-based: n = 1 gives "BIB" padded to 11, and n = 13 gives "NOSUBENT".
    return PadRight(kRecordKeywords[static_cast<std::size_t>(n - 1)], 11);
}

std::string BibKeyword(int n)
{
    if (n < 1 || n > kBibKeywordCount)
        return {};
    return PadRight(kBibKeywords[static_cast<std::size_t>(n - 1)], 11);
}

int BibKeywordNumber(std::string_view name)
{
    const auto it = std::find(kBibKeywords.begin(), kBibKeywords.end(), name);
    return it == kBibKeywords.end() ? 0 : static_cast<int>(it - kBibKeywords.begin()) + 1;
}

std::string_view Field(std::string_view line, int a, int b)
{
    // An empty or reversed range (b <= a) reads as empty, like a line that ends before column a.
    if (a < 1 || b <= a || line.size() < static_cast<std::size_t>(a))
        return {};
    // Columns a to b - 1 are offset a - 1 with length b - a; a = 12, b = 23 reads columns 12-22.
    return Trim(SubstrSafe(line, static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a)));
}

long long IntField(std::string_view line, int a, int b)
{
    long long v = 0;
    return ParseInt(Field(line, a, b), v) ? v : -1;
}

RealValue RealField(std::string_view line, int a, int b)
{
    RealValue r;
    r.text = std::string(Field(line, a, b));
    double v = 0;
    // The trimmed text is kept even when it does not parse; ok then stays false and value stays 0.
    if (ParseReal(r.text, v)) {
        r.value = v;
        r.ok = true;
    }
    return r;
}

std::string_view DataField(std::string_view line, int k)
{
    if (k < 1 || k > 6)
        return {};
    // k = 2 gives Field(line, 12, 23), which is columns 12-22.
    return Field(line, 11 * (k - 1) + 1, 11 * k + 1);
}

std::string_view RecordKeywordOf(std::string_view line)
{
    if (line.empty() || IsBlankChar(line[0]))
        return {};
    return Trim(line.substr(0, std::min<std::size_t>(11, line.size())));
}

std::string_view BibKeywordName(std::string_view key)
{
    // Only an 11-character key is cut, so "REACTION" stays whole while a padded key loses column
    // 11.
    return key.size() == 11 ? Trim(key.substr(0, 10)) : key;
}

bool IsSubentOpener(std::string_view key)
{
    return key == "SUBENT" || key == "SUBENT    C" || key == "SUBENT    I" || IsNoSubentOpener(key);
}

bool IsNoSubentOpener(std::string_view key)
{
    return key == "NOSUBENT" || key == "NOSUBENT  C" || key == "NOSUBENT  I";
}

std::string EntryRecord(std::string_view entry, std::optional<std::string_view> n2, bool flagC, const Date& d)
{
    std::string s = PadRight("ENTRY", 11);
    // Column 11 of the padded keyword takes the C flag.
    if (flagC)
        s[10] = 'C';
    s += PadLeft(entry, ' ', 11);
    s = PadRight(s, 25);
    // Column 26 onward holds n2 when given, else the date.
    s += n2 ? std::string(*n2) : DateText(d);
    return s;
}

std::string SubentRecord(std::string_view entry, int subentry, const Date& d)
{
    // The subentry is zero-padded to three digits: entry "12345" with subentry 7 gives "12345007".
    std::string n1 = std::string(entry) + PadLeft(std::to_string(subentry), '0', 3);
    return PadRight(PadRight("SUBENT", 11) + PadLeft(n1, ' ', 11), 25) + DateText(d);
}

std::string SubentFlagRecord(std::string_view n1, bool noSubent, char flag, const Date& d)
{
    std::string s = PadRight(noSubent ? "NOSUBENT" : "SUBENT", 11);
    // The flag overwrites column 11 whatever it is, a blank included.
    s[10] = flag;
    return PadRight(s + PadLeft(n1, ' ', 11), 25) + DateText(d);
}

std::string CommonRecord(int fields)
{
    // N2 is always 3 here; only N1 varies.
    return PadRight("COMMON", 11) + PadLeft(std::to_string(fields), ' ', 11) + PadLeft("3", ' ', 11);
}

std::string DataRecord(int columns, int rows)
{
    return PadRight("DATA", 11) + PadLeft(std::to_string(columns), ' ', 11) + PadLeft(std::to_string(rows), ' ', 11);
}

// Table entry 19 is HISTORY.
std::string HistoryCRecord(const Date& d) { return BibKeyword(19) + "(" + DateText(d) + "C)"; }

std::string HistoryARecord(bool continuation, const Date& d)
{
    // A continuation leaves columns 1-11 blank instead of repeating the keyword.
    return (continuation ? std::string(11, ' ') : BibKeyword(19)) + "(" + DateText(d) + "A)";
}

std::string EntryNumberOf(std::string_view entryRecord)
{
    if (RecordKeywordOf(entryRecord) != "ENTRY" && RecordKeywordOf(entryRecord) != "ENTRY     C")
        return "00000";
    // Offset 17, length 5 are columns 18-22.
    const std::string_view n = Trim(SubstrSafe(entryRecord, 17, 5));
    return n.empty() ? std::string("00000") : std::string(n);
}

std::string ApplyColumn80Rule(std::string_view line)
{
    std::string s(line);
    // Cut only where column 80 holds no alteration flag: a longer flagged line
    // loses nothing (the checker points out what stands past column 80).
    if (s.size() > 79 && kAlterationFlags.find(s[79]) == std::string_view::npos)
        s.resize(79);
    // Every line shorter than 80 is padded with blanks to 80. A line of more than 80 columns whose
    // column 80 is a flag keeps its full length.
    if (s.size() < 80)
        s.resize(80, ' ');
    return s;
}

// Lines of 66 columns or fewer come back whole.
std::string_view CutTo66(std::string_view line) { return line.substr(0, std::min<std::size_t>(66, line.size())); }

} // namespace exfor
