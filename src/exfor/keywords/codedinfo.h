#pragma once
// The coded information of BIB keywords as it stands in a file: each coded
// string opens with "(" in column 12 and runs, across the records after it,
// until its parentheses close. The coded keywords' dialogs take their codes
// from dictionaries; CodesOf names which piece comes from which.
#include "exfor/base/document.h"
#include "exfor/core/structure.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

struct CodedString {
    std::string keyword;
    int line = 0;      // the record it opens on
    std::string text;  // from its "(" to the matching ")"
    bool closed = true;
    // Where each record's part of text begins: {offset in text, line}.
    std::vector<std::pair<std::size_t, int>> starts;

    // The record holding the character at offset in text.
    int lineAt(std::size_t offset) const;
};

// The coded strings of one keyword's block.
std::vector<CodedString> CodedStringsOf(const LineSource& doc, std::string_view keyword, LineRange block);
// Every coded string of every BIB section of the scanned document (all
// keywords, also those past the ones a subentry stores).
std::vector<CodedString> BibCodedStrings(const LineSource& doc, const SubentList& list);

// The pieces between the outer parentheses, split at the commas outside
// inner ones: "(A,B(C,D),E)" gives A, B(C,D), E (untrimmed).
std::vector<std::string> CodedPieces(std::string_view coded);

struct DictionaryCode {
    std::string code;
    int dictionary = 0;
    const char* table = ""; // the store's table the dialog looks it up in
    std::size_t offset = 0; // where its piece begins in the coded string
};

// The dictionary codes a coded string of keyword holds, in order: every
// piece for INSTITUTE, METHOD, DETECTOR, ANALYSIS and INC-SOURCE (up to an
// "=", as in "MPH=(...)"); for FACILITY the facilities and then the
// institutes (which begin with their area digit);
// the first piece for STATUS (the rest is a subaccession and a reference).
// Nothing for other keywords.
std::vector<DictionaryCode> CodesOf(std::string_view keyword, std::string_view coded);
// The keywords CodesOf knows, in the order their counts are reported.
const std::vector<std::string>& CodedKeywords();

} // namespace exfor
