#pragma once
// The rules of the reference keywords: the reference composer (TRfrnBsFrm)
// that builds a coded reference such as J,PR/C,50,(2),1234,1994 from a type
// of dictionary 4, a journal, report, conference or book code and a few
// fields; the data-library reference (TDtLbrFrm); the pieces of the shared
// subaccession/author/reference frame (TInfRefFrm); the lines of REFERENCE,
// REL-REF and MONIT-REF; and the reading of existing coded references back
// into the composer's fields, so that real blocks can be rebuilt.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/keywordtext.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kErrorInDateField = "Error in Date field";
inline constexpr const char* kNumberFieldIsNeed = "Number field is need for Reports";
inline constexpr const char* kRelRefCodeIsEmpty = "RELREF Code is empty";

// One entry of the "Reference Type :" list.
struct ReferenceType {
    std::string Display; // LongExpansion
    std::string Code;    // J, R, C, B ...
    int DictNum = 0;     // 5 journals, 6 reports, 7 conferences, 207 books, 0 none
};

// The types of Dictionary004 (the store's RfrTpTbl): the first three records
// (the data-library types) are skipped, at most 21 follow; B always has 207.
std::vector<ReferenceType> ReferenceTypesOf(const DictTable& types);
// The reference types of the EXFOR dictionary, for work without a database.
const std::vector<ReferenceType>& StandardReferenceTypes();
// The type selected when the list is filled: the fourth entry.
inline constexpr int kInitialReferenceType = 3;

// The store's table of a type's codes ("JrnTbl", "RptTbl", "CnfTbl",
// "BkTbl"); empty for any other number.
std::string ReferenceTableName(int dictNum);
// "Search" looks in the type's table, and among the journals for a type without one.
std::string ReferenceSearchTableName(int dictNum);

// Which fields of the composer are enabled for a type's dictionary number.
struct ReferenceFields {
    bool Code = false;   // "Edition (or Code) :", its label and "Search"
    bool Volume = false; // "Vol:" and "Issue (Part):"
    bool Author = false;
    bool Number = false; // "Number( Reports/Preprint):"
    bool NewRecord = false;
};
ReferenceFields ReferenceFieldsFor(int dictNum, bool codeBoxEmpty);

// The date as EXFOR wants it: a two-digit year gets its century (up to 40
// the 2000s, else the 1900s); nullopt when the text does not start with two
// digits.
std::optional<std::string> NormaliseReferenceDate(std::string_view typed);

// What the composer's fields hold.
struct ReferenceInput {
    std::string Type; // the type code
    int DictNum = 0;
    std::string CodeText; // the code box: a list entry or a typed code
    std::string Volume, Issue, Page, Date, Author, Number;
};

// The reference text for a resolved code and a normalised date.
std::string ReferenceText(const ReferenceInput& in, std::string_view code, std::string_view date);

// The code a reference code box stands for: the text before " -" (the
// report and book lists cut their names short), or the whole text upper-cased.
std::string ReferenceCodeOf(std::string_view boxText, bool* fromList = nullptr);

// TRfrnBsFrm's rules. Without a store (batch work) codes are taken as they
// are; with one they are looked up and judged by their status.
class ReferenceComposer {
public:
    explicit ReferenceComposer(TDtMd* store);

    // Reads the type list from Dictionary004 (the standard list without a store).
    void LoadTypes();
    const std::vector<ReferenceType>& types() const { return types_; }
    const ReferenceType* typeOf(std::string_view code) const;

    // The names the code box lists for a dictionary number (none for 0).
    std::vector<std::string> codeNames(int dictNum) const;
    // "Search": the initial text of "Find Text" (the box's text when it is no code).
    std::string SearchText(int dictNum, std::string_view boxText);

    // "New Record": the reference from the fields, or false after saying why
    // (messages may be null: nothing is said and no status is asked).
    bool Compose(const ReferenceInput& in, Messages* messages);
    bool succeeded() const { return success_; }
    const std::string& code() const { return code_; }
    const std::string& date() const { return date_; }
    const std::string& reference() const { return reference_; }

    // The code of the box located in the type's table ("Code does not exist"
    // for a typed code when messages are given); without a store any code.
    bool ResolveCode(int dictNum, std::string_view boxText, Messages* messages);

    // The report code a code-number begins with: the longest one in the
    // dictionary, or without a store the text up to its first "-".
    std::string ReportCodeOf(std::string_view codeNumber) const;

private:
    bool Locate(const std::string& table, std::string_view boxText, Messages* messages);
    TDtMd* store_;
    std::vector<ReferenceType> types_;
    std::string code_, date_, reference_;
    bool success_ = false;
};

// TDtLbrFrm's rules: an evaluated data library of Dictionary144.
struct LibraryInput {
    std::string CodeText, Version, Material, Date;
};

class LibraryComposer {
public:
    explicit LibraryComposer(TDtMd& store);

    // Every library's name, in table order.
    std::vector<std::string> names() const;
    // The DateUp of the entry of that name (what choosing it puts into "Date:").
    std::string DateOf(std::string_view name) const;
    // "Search": the initial text of "Find Text" (the box's text when it is no code).
    std::string SearchText(std::string_view boxText);

    // "New Record": 3,CODEversion,material,date, the date being the record's
    // DateUp when the field is empty.
    bool Compose(const LibraryInput& in, Messages& messages);
    const std::string& reference() const { return reference_; }

private:
    bool Locate(std::string_view boxText, Messages* messages);
    TDtMd& store_;
    std::map<std::string, std::string, std::less<>> dates_;
    std::string code_;
    std::string reference_;
};

// TInfRefFrm's pieces.
std::string SubaccessionPiece(std::string_view subaccession);
std::string AuthorPiece(std::string_view author);
// subaccession,Author,reference: the reference of either page.
std::string ReferencePiece(std::string_view subaccession, std::string_view author, std::string_view reference);

// REFERENCE: "New Record" adds the reference line and the DOI line (when a
// DOI is given); "Add DOI" adds the DOI line alone.
void AddReferenceRecord(KeywordText& memo, std::string_view reference, std::string_view doi);
bool AddDoiRecord(KeywordText& memo, std::string_view doi);

// REL-REF: the relation codes of Dictionary017.
class RelatedReferenceRules {
public:
    explicit RelatedReferenceRules(TDtMd& store) : store_(store) {}
    std::vector<std::string> relationNames() const;
    // The relation code of the box, or nullopt after "RELREF Code is empty" or
    // "RELREF Code X does not exist" (nothing is said for a list entry).
    std::optional<std::string> Relation(std::string_view boxText, Messages& messages);
    // "Add": the open line "(R,".
    bool AddRelation(std::string_view boxText, KeywordText& memo, Messages& messages);
    // "New Record": "(R,piece)".
    static std::string Line(std::string_view relation, std::string_view piece);

private:
    TDtMd& store_;
};

// MONIT-REF: the monitor headings of Dictionary024.
class MonitorReferenceRules {
public:
    explicit MonitorReferenceRules(TDtMd& store) : store_(store) {}
    // The headings whose DataType and DataSubtype are 1, without the
    // uncertainties; a database without data types (one built from a
    // transmission file) gives the MONIT headings.
    std::vector<std::string> headingNames() const;
    // The heading code of the box, or nullopt after "Code X does not exist".
    std::optional<std::string> Heading(std::string_view boxText, Messages& messages);
    // "Add": the open line "((HEADING)".
    bool AddHeading(std::string_view boxText, KeywordText& memo, Messages& messages);
    // "New Record": "((HEADING)piece)", or "(piece)" without a heading.
    static std::string Line(std::string_view heading, std::string_view piece);

private:
    TDtMd& store_;
};

// The pieces of a subaccession or author "Add": appended to the open last line.
void AppendPiece(KeywordText& memo, std::string_view piece);

// The references a coded reference stands for: itself, or each part of a
// reference given in several publications, ((R,...)=(C,...)). Without their
// outer parentheses.
std::vector<std::string> ReferenceParts(std::string_view coded);

// A coded reference read back into the composer's fields.
struct ParsedReference {
    bool ok = false;
    std::string problem; // why it cannot be read: the class of reference
    ReferenceInput input;
};

// Reads a reference such as J,PR,89,1165,1953 (with or without its outer
// parentheses). Multi-part references ("=") and references whose type is
// not in types, or whose fields do not fit their type, are not read.
ParsedReference ParseReference(std::string_view coded, const ReferenceComposer& composer);

// A reference parsed and composed again.
struct ReferenceRebuild {
    std::string original; // without the outer parentheses
    std::string rebuilt;  // empty when it could not be read or composed
    bool identical = false;
    std::string problem; // the class of a difference: empty when identical
};
ReferenceRebuild RebuildReference(std::string_view coded, ReferenceComposer& composer);

} // namespace exfor
