#pragma once
// Entry bookkeeping: the entry number and date written into the ENTRY and
// SUBENT records, the ENTRY and ENDENTRY records of a file without them, the
// alteration flags C and I, the A code of HISTORY, and the renumbering of the
// subentries for the ordering program. Each operation is one update of the
// document; the caller rescans afterwards.
//
// The operations work on one entry: the one holding the caret (the first of
// the file when the caret stands before every ENTRY record). They rewrite only
// the fields they own, N1 and N2 in columns 12-33 (and the flag columns), of
// records that are what they expect: ENTRY, SUBENT or NOSUBENT in columns
// 1-10. Records are read with their tabs expanded, as opening a file does.
#include "exfor/base/date.h"
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kSaveUnderNewName = "Save file under new name?";
inline constexpr const char* kSelectSubentry = "Select SUBENTRY in file";

// What a bookkeeping command did: ok, or the message saying why it wrote nothing.
struct BookkeepingResult {
    bool ok = false;
    std::string message;
    int rewritten = 0;
    explicit operator bool() const { return ok; }
};

// One letter or digit followed by four digits (12345, C1234).
bool IsEntryNumber(std::string_view text);
// Eight digits yyyymmdd naming a day of the calendar (20260231 does not).
bool IsValidDateText(std::string_view text);

// One entry of a document: the lines from its ENTRY record to the line before
// the next one. Subentries standing before the first ENTRY record make an
// entry of their own without ENTRY record.
struct EntrySpan {
    int EntryLine = 0; // 0: no ENTRY record
    int FirstLine = 1;
    int LastLine = 0;
    std::vector<int> Subents; // indices into the scan, in file order
};
std::vector<EntrySpan> EntrySpans(const LineSource& doc, const SubentList& list);
// The entry holding line; the first entry when the line stands before them all.
EntrySpan EntryAt(const LineSource& doc, const SubentList& list, int line);
// The entry's number: N1 of its ENTRY record, else the first five characters
// of its first subentry's N1; empty when neither is an entry number.
std::string EntryNumberFor(const LineSource& doc, const SubentList& list, const EntrySpan& entry);

// Rewrites the SUBENT (and NOSUBENT) records of the subentries of list, taken
// as one entry in file order, with the entry number: in date mode every
// record gets date as its N2 (an empty date keeps each N2); in renumber mode
// every record whose N1 is not the entry number followed by its place in the
// list gets that N1 (and loses any flag in column 11); other records keep
// their subentry number. Nothing is written when entry is no entry number, a
// subentry would be number 1000, or two subentries would share a number; then
// -1, with the reason in *why. Else the number of records rewritten.
int RewriteSubentRecords(EditableDocument& doc, const SubentList& list, const std::string& entry, const std::string& date,
    bool dateMode, bool renumberMode, std::string* why = nullptr);

// The renumbering before ordering: every entry of the document gets its
// subentries numbered 001, 002, ... after its own entry number.
BookkeepingResult RenumberSubentries(EditableDocument& doc, const KeywordLookup& isKeyword);

// The Entry Number box's "Set": the first five characters of text, an entry
// number, become N1 of the entry's ENTRY record (one is inserted before line 1
// when the file has none) and the entry part of N1 of its SUBENT records,
// which take the entry date (N2 of the ENTRY record) as N2.
BookkeepingResult SetEntryNumber(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& text);

// The Entry Date box's "Set": the date (yyyymmdd) becomes N2 of the entry's
// ENTRY record (inserted when the file has none) and of its SUBENT records,
// whose N1 take the entry's own number.
BookkeepingResult SetEntryDate(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& date);

// "ENTRY Title": the ENTRY record before line 1 and ENDENTRY at the end unless
// the file ends with ENDENTRY or ENDTRANS; the caret goes to column 12 of line 1.
void AddEntryRecords(EditableDocument& doc, const std::string& number, bool flagC, const Date& today);
// The number "ENTRY Title" offers: the first five characters of the first subentry's N1.
std::string EntryTitleNumber(const SubentList& list);

// A record rebuilt with a flag keeps the identification columns 67-79 of the
// old line; column 80 holds the flag when inC80 is set, else a blank.
std::string FlaggedRecord(std::string record, std::string_view oldLine, char flag, bool inC80);
// An ENTRY, SUBENT or NOSUBENT record with flag in column 11 and date as N2;
// every other field of the record stays as it was.
std::string FlagRecordLine(std::string_view oldLine, char flag, bool inC80, const Date& date);

// The ENTRY record of the entry holding the caret, flagged C with today's
// date; false without one.
bool FlagEntryRecord(EditableDocument& doc, bool inC80, const Date& today);
// The SUBENT record of subentry s flagged (C or I) with today's date.
void FlagSubentRecord(EditableDocument& doc, const TSubent& s, char flag, bool inC80, const Date& today);

// The A code of HISTORY for each of the given subentries (indices into the
// scan of doc): after the last record of the subentry's last HISTORY block,
// or as a HISTORY record before its ENDBIB. Each goes where the text stands
// after the ones before it. Returns the number of lines inserted.
int AddHistoryA(EditableDocument& doc, const KeywordLookup& isKeyword, const std::vector<int>& subentries, const Date& today);

} // namespace exfor
