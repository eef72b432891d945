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

enum class FindingKind { NotANumber, NumberChanges, TitleChanges };

struct ValueFinding {
    FindingKind Kind = FindingKind::NotANumber;
    int Line = 0;
    int Column = 0;
    std::string Text;    // as the document holds it
    std::string Written; // as it is read back after writing
};

struct SectionCheck {
    int Values = 0; // fields compared as numbers
    std::vector<ValueFinding> Findings;
};

// Relative agreement to the 11 significant digits the number formatter keeps.
bool SameNumber(double a, double b);

// One pass over the section: each line is read once and written as the
// writer lays it out; a line that comes out different is read back and its
// fields compared as numbers (an unchanged line reads back as it was read).
SectionCheck CheckSection(const LineSource& doc, const SubentList& list, const SectionTable& section);

} // namespace exfor
