#pragma once
// Building the dictionary database from a dictionary transmission file.
#include "exfor/base/status.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

struct DictionaryBuildReport {
    Status status;                     // a failure of the text names its line
    std::map<int, int> codes;          // records written per dictionary
    std::vector<std::string> warnings; // counts the file leaves out, each naming its line
    bool outputFault = false;          // the failure is the output's, and its message names it
    std::string transmission, date;    // N1 and N2 of the TRANS record
};

// Parses the transmission text and writes a new database at outPath. The
// database is written to a temporary file beside outPath and renamed over it
// only when complete. The text is refused when its structure does not hold:
// every DICTION block once, with its number and date and closed by an
// ENDDICTION whose count matches its records, and ENDTRANS at the end
// counting the dictionaries.
// The database also holds the TRANS record's number and date (table Transmission).
DictionaryBuildReport BuildDictionaryDatabase(std::string_view transmission, const std::string& outPath);

// The same a few records at a time, so that a window can show how far it got
// and stop between steps: a builder destroyed before finish() leaves nothing
// behind. The text must outlive the builder.
class DictionaryBuilder {
public:
    DictionaryBuilder(std::string_view transmission, const std::string& outPath);
    ~DictionaryBuilder();
    DictionaryBuilder(const DictionaryBuilder&) = delete;
    DictionaryBuilder& operator=(const DictionaryBuilder&) = delete;

    // Reads up to `records` more records; false once the text is read or has failed.
    bool step(std::size_t records);
    std::size_t done() const;  // records read
    std::size_t total() const; // records of the text
    // Reads what is left; on success the database is in place.
    DictionaryBuildReport finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

struct ReactionExamplesReport {
    Status status;
    int added = 0;   // new distinct reactions
    int present = 0; // reactions the table already held
};

// Adds the distinct simple reactions of the given REACTION texts to the
// REACSTR table of the database at dbPath, in one transaction.
ReactionExamplesReport AddReactionExamples(const std::string& dbPath, const std::vector<std::string>& reactionTexts);

} // namespace exfor
