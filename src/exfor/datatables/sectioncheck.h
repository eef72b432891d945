#pragma once
// Every COMMON and DATA section of a document read through the table model,
// and the check that writing them back keeps every number: the value of
// each field as its 11 columns hold it is compared, as a number, with the
// value read back from the section's text as FormatDataSection (or the
// COMMON writer) lays it out.
#include "exfor/base/document.h"
#include "exfor/core/structure.h"
#include "exfor/datatables/datatable.h"

#include <string>
#include <vector>

namespace exfor {

struct SectionTable {
    std::string Kind;     // "COMMON" or "DATA"
    std::string Subentry; // N1 of its SUBENT record
    int Line = 0;         // the COMMON or DATA record
    int Subent = -1;      // index into the SubentList
    std::vector<std::string> Headings;
    std::vector<std::string> Units;
    std::vector<std::vector<std::string>> Rows; // values as read; COMMON has one row
};

// The sections in document order; a section without fields is listed
// without columns. Without values only the titles are read.
std::vector<SectionTable> ReadSectionTables(const LineSource& doc, const SubentList& list, bool withValues = true);

enum class FindingKind {
    NotANumber,     // a value that is no number
    NumberChanges,  // written back, it reads as another number
    TitleChanges,   // a heading or unit written back differs
    NotInColumns,   // read from a line that does not keep to its fields, it is not what its columns hold
    TooManyColumns, // more than 18 columns or fields: the rest is not read
};

struct ValueFinding {
    FindingKind Kind = FindingKind::NotANumber;
    int Line = 0;
    int Column = 0;
    std::string Text;    // as read; for TooManyColumns the count
    std::string Written; // as it is read back after writing; for NotInColumns its columns, for TooManyColumns the section
};

struct SectionCheck {
    int Values = 0; // fields compared as numbers
    std::vector<ValueFinding> Findings;
};

// Relative agreement to the 11 significant digits the number formatter keeps.
bool SameNumber(double a, double b);

// One pass over the section: each line is read once, and each value is
// compared as a number with what the writer lays out for it, read back (a
// value written as it was read reads back as it was read).
// The values of a line that does not keep to its fields are compared with
// what their columns hold.
SectionCheck CheckSection(const LineSource& doc, const SubentList& list, const SectionTable& section);

} // namespace exfor
