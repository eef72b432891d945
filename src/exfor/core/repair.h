#pragma once
// Inserting the closing records a document lacks, so that every later scan
// finds whole subentries.
#include "exfor/base/document.h"
#include "exfor/core/keywordlookup.h"

#include <string>
#include <vector>

namespace exfor {

struct RepairAction {
    int Line = 0;       // line of the record in the repaired document; for deletions, where they were
    std::string Record; // the inserted record keyword, or a description
    bool Inserted = true;
};

struct RepairReport {
    std::vector<RepairAction> Actions;
    int BlankLinesRemoved = 0;
    bool changed() const { return !Actions.empty() || BlankLinesRemoved > 0; }
};

// Removes trailing blank lines, closes the file with ENDENTRY and inserts the
// missing ENDSUBENT, ENDDATA and ENDBIB records, all in one update. A document
// of one line or none is left alone.
RepairReport RepairStructure(EditableDocument& doc, const KeywordLookup& isKeyword);

} // namespace exfor
