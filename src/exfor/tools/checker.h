#pragma once
// The built-in checker: what an entry must satisfy before it leaves the
// compiler's desk, found without any external program. Each finding names
// its line, its subentry and the rule it comes from.
#include "exfor/base/document.h"
#include "exfor/core/structure.h"
#include "exfor/reactions/reactionparse.h"
#include "exfor/tools/codeindex.h"

#include <string>
#include <vector>

namespace exfor {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    int line = 0;         // 1-based; 0 for the document as a whole
    std::string subentry; // N1 of the subentry it is in, empty outside one
    std::string rule;
    std::string text;
};

const char* SeverityName(Severity s); // "error", "warning"

// The rules, as the findings name them.
namespace rules {
inline constexpr const char* kStructure = "structure";     // the scanner's and repair's problems
inline constexpr const char* kWithdrawn = "withdrawn";     // a bare SUBENT record (warning)
inline constexpr const char* kOrder = "order";             // records outside their place
inline constexpr const char* kEntry = "entry";             // ENTRY/ENDENTRY pairing
inline constexpr const char* kSubentNumber = "subent-number";
inline constexpr const char* kCount = "count";             // N1/N2 against the text
inline constexpr const char* kCountBlank = "count-blank";  // a count not filled in yet (a warning in a file
                                                           // without counts, an error where the others are)
inline constexpr const char* kEntryCount = "entry-count";  // ENDENTRY N1 of an entry published in part (warning)
inline constexpr const char* kCode = "code";               // a code its dictionary does not hold
inline constexpr const char* kCodeStatus = "code-status";  // an obsolete or expired code (warning)
inline constexpr const char* kReaction = "reaction";
inline constexpr const char* kHeading = "heading";
inline constexpr const char* kUnit = "unit";
inline constexpr const char* kNumber = "number";
inline constexpr const char* kDate = "date";
inline constexpr const char* kRecordLength = "record-length"; // a record past column 80
inline constexpr const char* kEmptyKeyword = "empty-keyword"; // an obligatory BIB keyword without text
inline constexpr const char* kReference = "reference";         // a REFERENCE its composer cannot read
} // namespace rules

struct CheckOptions {
    // The dictionaries; without them (empty) the code rules are skipped.
    const CodeIndex* codes = nullptr;
    // The codes REACTION subfields are looked up in (ReactionCodesOf the
    // index, made once for many documents); without them only the syntax.
    const DictionaryCodes* reactionCodes = nullptr;
};

DictionaryCodes ReactionCodesOf(const CodeIndex& codes);

// Every finding of a scanned document, in line order.
std::vector<Finding> CheckDocument(const LineSource& doc, const SubentList& list, const CheckOptions& options);

// Whether a table field reads as a number: "12", "-1.5", ".5E-3", "1.5-3"
// (the exponent's sign alone, as the tables write it to save columns).
bool IsExforNumber(std::string_view v);

// Whether text is a date yyyymmdd (or the older yymmdd when shortAllowed).
bool IsValidDate(std::string_view text, bool shortAllowed = false);

} // namespace exfor
