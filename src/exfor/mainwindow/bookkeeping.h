#pragma once
// Entry bookkeeping: the entry number and date written into the ENTRY and
// SUBENT records, the ENTRY and ENDENTRY records of a file without them, the
// alteration flags C and I, the A code of HISTORY, and the renumbering of the
// subentries for the ordering program. Each operation is one update of the
// document; the caller rescans afterwards.
#include "exfor/base/date.h"
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"

#include <string>
#include <vector>

namespace exfor {

inline constexpr const char* kSaveUnderNewName = "Save file under new name?";
inline constexpr const char* kSelectSubentry = "Select SUBENTRY in file";

// Rewrites the SUBENT (and NOSUBENT) records of the subentries of list with
// the entry number: in date mode every record gets date as its N2; in
// renumber mode every record whose N1 is not the entry number followed by
// its ordinal gets that N1 (and loses any flag in column 11); other records
// keep their subentry number. Returns the number of records rewritten.
int RewriteSubentRecords(EditableDocument& doc, const SubentList& list, const std::string& entry, const std::string& date,
    bool dateMode, bool renumberMode);

// The Entry Number box's "Set": the first five characters of text become the
// entry number of the ENTRY record (one is inserted before line 1 when line 1
// is no ENTRY record) and of every SUBENT record, which take the entry date as
// N2. False when text has fewer than five characters.
bool SetEntryNumber(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& text);

// The Entry Date box's "Set": the date (yyyymmdd) becomes N2 of the ENTRY
// record (inserted with entry as its number when line 1 is no ENTRY record)
// and of every SUBENT record.
bool SetEntryDate(EditableDocument& doc, const KeywordLookup& isKeyword, const std::string& date, const std::string& entry);

// "ENTRY Title": the ENTRY record before line 1 and ENDENTRY at the end unless
// the file ends with ENDENTRY or ENDTRANS; the caret goes to column 12 of line 1.
void AddEntryRecords(EditableDocument& doc, const std::string& number, bool flagC, const Date& today);
// The number "ENTRY Title" offers: the first five characters of the first subentry's N1.
std::string EntryTitleNumber(const SubentList& list);

// A record rebuilt with a flag keeps the identification columns 67-79 of the
// old line; column 80 holds the flag when inC80 is set, else a blank.
std::string FlaggedRecord(std::string record, std::string_view oldLine, char flag, bool inC80);

// The ENTRY record rebuilt with the flag C and today's date; false without one.
bool FlagEntryRecord(EditableDocument& doc, bool inC80, const Date& today);
// The SUBENT record of subentry s rebuilt with flag (C or I) and today's date.
void FlagSubentRecord(EditableDocument& doc, const TSubent& s, char flag, bool inC80, const Date& today);

// The A code of HISTORY for each of the given subentries (indices into the
// scan of doc): after the first line of the subentry's HISTORY block, or as a
// HISTORY record before its ENDBIB. Each goes where the text stands after the
// ones before it. Returns the number of lines inserted.
int AddHistoryA(EditableDocument& doc, const KeywordLookup& isKeyword, const std::vector<int>& subentries, const Date& today);

} // namespace exfor
