#pragma once
// Inserting the closing records a document lacks, so that every later scan
// finds whole subentries. Each record goes where the scan will read it as
// closing what it closes, so that a repaired document needs no more repair.
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"

#include <string>
#include <vector>

namespace exfor {

struct RepairAction {
    int Line = 0;       // line of the record in the repaired document
    std::string Record; // the inserted record keyword
    std::string Reason; // what was missing, as a scan reports it
};

struct RepairReport {
    std::vector<RepairAction> Actions; // in line order
    int BlankLinesRemoved = 0;
    bool changed() const { return !Actions.empty() || BlankLinesRemoved > 0; }
};

// What repair would do to a scanned document: the trailing blank lines it
// removes and the records it inserts, each before a line of the document as
// it is (lineCount() + 1: at the end). Empty for a whole document.
struct RepairPlan {
    struct Insertion {
        int Before = 0;
        int Rank = 0; // order of records inserted before the same line
        std::string Record;
        std::string Reason;
    };
    int BlankLinesRemoved = 0;
    std::vector<Insertion> Insertions; // sorted by line, then rank
    bool empty() const { return BlankLinesRemoved == 0 && Insertions.empty(); }
};

RepairPlan PlanRepair(const LineSource& doc, const SubentList& list);

// Removes trailing blank lines (never those of a DATA or COMMON section left
// open at the end), closes every entry with ENDENTRY and inserts the missing
// ENDSUBENT, ENDDATA, ENDCOMMON and ENDBIB records, all in one update. A
// document of one line or none is left alone; withdrawn subentries (bare
// SUBENT records) too.
RepairReport RepairStructure(EditableDocument& doc, const KeywordLookup& isKeyword);

// What opening a file changed in it, said to the user: each record inserted
// with its line and the problem the scan found, the blank lines removed, the
// lines whose tabs became blanks. Empty when nothing changed.
std::string RepairNotice(const std::string& path, const RepairReport& report, int linesWithTabs);

} // namespace exfor
