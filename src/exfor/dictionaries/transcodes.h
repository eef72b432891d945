#pragma once
// Dictionary transmission files (DICTION ... ENDDICTION blocks of 80-column
// records): the codes of one dictionary read straight from the text, and the
// check of the file's own structure and counts.
#include "exfor/base/status.h"
#include "exfor/core/keywordlookup.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// The codes (columns 1 up to codeWidth, trimmed) of every record of dictionary
// number `dictionary` whose first column is not blank.
std::vector<std::string> ReadTransmissionCodes(std::string_view text, int dictionary, int codeWidth);

// The keyword lookup over the codes of dictionary 2 of a transmission text.
KeywordLookup TransmissionKeywordLookup(std::string_view text);

// The structure a transmission file carries, checked record by record: every
// DICTION record gives its dictionary's number (once in the file) and date;
// its ENDDICTION counts the records between them in N1; ENDTRANS ends the
// file counting the dictionaries in N1 (or N2). A count of 0 gives no count,
// and an ENDDICTION count that agrees with the numbering of the records in
// columns 67-79 while the block lacks records of that numbering is a gap of
// the publication: both are warnings. Anything else that does not add up
// means a damaged file.
class TransmissionStructure {
public:
    // Takes record `line` of the text (1-based); false, with status() saying
    // why and where, when the structure breaks there.
    bool feed(int line, std::string_view text);
    // After the last record; false when the file ends short.
    bool finish(int lastLine);

    const Status& status() const { return status_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool insideBlock() const { return block_ >= 0; }

private:
    bool fail(int line, const std::string& what);
    bool open(int line, std::string_view text);
    bool close(int line, std::string_view text);
    bool end(int line, std::string_view text);

    Status status_;
    std::vector<std::string> warnings_;
    std::map<long long, int> seen_; // dictionary -> line of its DICTION record
    long long block_ = -1;          // the dictionary whose block is open
    int records_ = 0;
    long long firstNumber_ = -1, lastNumber_ = -1;
    int endLine_ = 0;
};

// The whole text through TransmissionStructure.
Status CheckTransmission(std::string_view text, std::vector<std::string>* warnings = nullptr);

} // namespace exfor
