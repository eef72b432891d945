#include "exfor/mainwindow/bookkeeping.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

namespace {

std::string From(std::string_view line, int column) { return std::string(SubstrSafe(line, static_cast<std::size_t>(column - 1), std::string::npos)); }

bool HoldsEntry(std::string_view line) { return line.find("ENTRY") != std::string_view::npos; }

} // namespace

int RewriteSubentRecords(EditableDocument& doc, const SubentList& list, const std::string& entry, const std::string& date,
    bool dateMode, bool renumberMode)
{
    int rewritten = 0;
    EditTransaction t(doc);
    for (const TSubent& s : list.Items) {
        const std::string expected = entry + PadLeft(std::to_string(s.Ordinal), '0', 3);
        if (!dateMode && s.SubentN1 == expected)
            continue;
        const std::string old(doc.line(s.SubentLine));
        std::string line = dateMode ? std::string(SubstrSafe(old, 0, 14)) : PadRight(s.IsNoSubent ? "NOSUBENT" : "SUBENT", 14);
        line = PadRight(line, 14);
        line += renumberMode ? expected : entry + std::string(SubstrSafe(old, 19, 3));
        if (dateMode)
            line = PadRight(line, 25) + date + From(old, 34);
        else
            line += From(old, 23);
        if (line != old) {
            doc.replaceLine(s.SubentLine, line);
            ++rewritten;
        }
    }
    return rewritten;
}

bool SetEntryNumber(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& text)
{
    if (text.size() < 5)
        return false;
    const std::string entry = text.substr(0, 5);
    EditTransaction t(doc);
    const std::string first(doc.line(1));
    const std::string date(SubstrSafe(first, 25, 8));
    if (HoldsEntry(first))
        doc.replaceLine(1, std::string(SubstrSafe(first, 0, 17)) + entry + From(first, 23));
    else
        doc.insertLine(1, EntryRecord(entry, std::string_view(date), false, Today()));
    RewriteSubentRecords(doc, ScanStructure(doc, isKeyword), entry, date, true, false);
    doc.setCaret(1, 1);
    return true;
}

bool SetEntryDate(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& date, const std::string& entry)
{
    if (date.size() < 8)
        return false;
    const std::string d = date.substr(0, 8);
    EditTransaction t(doc);
    const std::string first(doc.line(1));
    if (HoldsEntry(first))
        doc.replaceLine(1, PadRight(first, 25) + d + From(first, 34));
    else
        doc.insertLine(1, EntryRecord(entry, std::string_view(d), false, Today()));
    RewriteSubentRecords(doc, ScanStructure(doc, isKeyword), entry, d, true, false);
    doc.setCaret(1, 1);
    return true;
}

void AddEntryRecords(EditableDocument& doc, const std::string& number, bool flagC, const Date& today)
{
    EditTransaction t(doc);
    doc.insertLine(1, EntryRecord(ToUpper1251(number), std::nullopt, flagC, today));
    const std::string_view last = RecordKeywordOf(doc.line(doc.lineCount()));
    if (last != "ENDENTRY" && last != "ENDTRANS")
        doc.insertLine(doc.lineCount() + 1, RecordKeyword(kEndEntry));
    doc.setCaret(1, 12);
}

std::string EntryTitleNumber(const SubentList& list)
{
    return list.empty() ? std::string() : list.Items.front().SubentN1.substr(0, 5);
}

std::string FlaggedRecord(std::string record, std::string_view oldLine, char flag, bool inC80)
{
    record = PadRight(record, 66) + From(oldLine, 67);
    record = PadRight(record, 79);
    record += inC80 ? flag : ' ';
    return record;
}

bool FlagEntryRecord(EditableDocument& doc, bool inC80, const Date& today)
{
    const int line = EntryRecordLine(doc);
    if (line == 0)
        return false;
    const std::string old(doc.line(line));
    doc.replaceLine(line, FlaggedRecord(EntryRecord(EntryNumberOf(old), std::nullopt, true, today), old, 'C', inC80));
    return true;
}

void FlagSubentRecord(EditableDocument& doc, const TSubent& s, char flag, bool inC80, const Date& today)
{
    const std::string old(doc.line(s.SubentLine));
    doc.replaceLine(s.SubentLine, FlaggedRecord(SubentFlagRecord(s.SubentN1, s.IsNoSubent, flag, today), old, flag, inC80));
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
        if (const auto k = FindKeyword("HISTORY", s)) {
            doc.insertLine(s.Keywords[static_cast<std::size_t>(*k - 1)].Line + 1, HistoryARecord(true, today));
        } else if (s.EndBibLine > 0 && s.EndBibLine != s.BibLine) {
            doc.insertLine(s.EndBibLine, HistoryARecord(false, today));
        } else {
            continue; // no ENDBIB: nothing
        }
        ++inserted;
    }
    return inserted;
}

} // namespace exfor
