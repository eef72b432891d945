#pragma once
// The rules of the experiment keyword dialogs: FACILITY (a facility code and
// the institutes where it stands), SAMPLE (a nuclide with its natural or
// enriched abundance), ERR-ANALYS (an uncertainty heading with its minimum,
// maximum and correlation) and MISC-COL (headings of miscellaneous columns).
// Each works on the dialog's KeywordText; the widgets only show the lists and
// hand the fields' texts over.
#include "exfor/base/document.h"
#include "exfor/base/messages.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/keywords/keywordtext.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kInstituteCodeDoesNotExist = "Institute code does not exist";
inline constexpr const char* kAbundanceNotNormalized = "Abundance should be normalized to 1";
inline constexpr const char* kIncorrectAbundance = "Incorrect abundance value";
inline constexpr const char* kCorrelationNotGiven = "Correlation Property Field is not given";

// A list a dialog's box shows, with the code each entry stands for.
struct CodeList {
    std::vector<std::string> Names;
    std::vector<std::string> Codes;
};

// ---- FACILITY

// The codes of an INSTITUTE block's parenthesis, its lines as written: the
// pieces between the first "(" and the first ")" (which may be on a later
// line), trimmed; the lines after the one closing it are not read.
std::vector<std::string> InstituteCodes(const std::vector<std::string>& blockLines);

// The INSTITUTE codes of the first subentry of the entry that holds
// subentry `current` (an index into list; with none, the file's first entry).
std::vector<std::string> EntryInstituteCodes(const LineSource& doc, const SubentList& list, int current);

class FacilityRules {
public:
    FacilityRules(TDtMd& store, std::vector<std::string> entryInstitutes);

    // The institute box: the entry's own institutes when it names several,
    // else every institute of the dictionary.
    const std::vector<std::string>& institutes() const { return institutes_; }
    bool listsEntryInstitutes() const { return fromEntry_; }
    DictTable& table() { return table_; }

    // "Add to string": the institute into the parenthesis of the facility
    // code ("(CYCLO,1USAORL)"); true when the box is to be emptied.
    bool AddInstitute(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages);
    // The initial text of "Find Text": the box's text when it is no institute code.
    std::string SearchText(std::string_view text);

private:
    // The institute code of the box's text, located in the table.
    std::optional<std::string> Resolve(std::string_view text);
    TDtMd& store_;
    DictTable& table_;
    std::vector<std::string> institutes_;
    bool fromEntry_ = false;
};

// ---- SAMPLE

inline constexpr std::array<const char*, 2> kAbundanceModifiers = { "NAT=", "ENR=" };

// Every nuclide the nuclide table's filter passes, in table order, shown by
// "Element Sort" (0: the code first, else the element name first), trimmed:
// the SAMPLE box, which unlike other nuclide fields offers the isomeric
// states too (a sample may be 73-TA-180-M). The list is not cut at a fixed
// length: a cut would only refuse codes the box shows.
CodeList LoadNuclides(TDtMd& store, int elementSort);

struct SampleButtons {
    bool AddNuclide = false;
    bool AddAbundance = false;
    bool NewRecord = false;
};

class SampleRules {
public:
    SampleRules(CodeList nuclides, int elementSort) : nuclides_(std::move(nuclides)), elementSort_(elementSort) {}

    const CodeList& nuclides() const { return nuclides_; }
    // The nuclide code of the box's text; with "Element Sort" 1 a name such
    // as FE-56 becomes the first listed code holding it (26-FE-56).
    std::string NuclideCode(std::string_view text) const;
    // "NAT=0.95)" from the modifier and the value as typed; nothing, with its
    // error, when the value is no number or not below 1.
    std::optional<std::string> AbundancePiece(std::string_view modifier, std::string_view value, Messages& messages) const;

    // Each returns true when it changed the text (the fields are then emptied).
    bool AddNuclide(std::string_view nuclide, KeywordText& memo) const;
    bool AddAbundance(std::string_view modifier, std::string_view value, KeywordText& memo, Messages& messages) const;
    bool NewRecord(std::string_view nuclide, std::string_view modifier, std::string_view value, KeywordText& memo,
        Messages& messages) const;

    static SampleButtons Enabled(std::string_view nuclide, std::string_view value);
    // The initial text of the nuclide search: the box's text when it is no listed code.
    std::string SearchText(std::string_view text) const;

private:
    CodeList nuclides_;
    int elementSort_;
};

// ---- ERR-ANALYS

inline constexpr std::array<const char*, 5> kCorrelationItems = { "", "U-Uncorrelated", "F-Fully correlated",
    "P-Partially correlated", "C-Correlated " };

// A percentage as written: "5" gives "5.", "2.5" stays; more than 100 or no
// number gives nothing and says so.
std::optional<std::string> Percentage(std::string_view value, Messages& messages);
// The letter of a correlation item ("U" for "U-Uncorrelated"); empty for the empty item.
std::string CorrelationLetter(std::string_view item);
// "(ERR-S,1.,3.,U)" and its shorter forms; the values already validated.
std::string ErrorAnalysisRecord(std::string_view code, std::string_view minimum, std::string_view maximum,
    std::string_view letter);

// Keeps the uncertainty headings filtered from construction until release()
// or destruction, whichever comes first.
class ErrorAnalysisRules {
public:
    explicit ErrorAnalysisRules(TDtMd& store);
    ~ErrorAnalysisRules() { release(); }
    ErrorAnalysisRules(const ErrorAnalysisRules&) = delete;
    ErrorAnalysisRules& operator=(const ErrorAnalysisRules&) = delete;

    void release();
    bool filterOn() const { return on_; }
    DictTable& table() { return table_; }
    // The headings the filter shows, in table order.
    std::vector<std::string> names() const;

    // Minimum and maximum "Add": the text to insert at the caret (",5."),
    // nothing for an empty or refused value.
    std::optional<std::string> PercentageText(std::string_view value, Messages& messages) const;
    // Correlation "Add": ",U)", or nothing with "Correlation Property Field is not given".
    std::optional<std::string> CorrelationText(std::string_view item, Messages& messages) const;
    // "New Record": the whole record from the code box and the three fields.
    bool NewRecord(std::string_view codeText, std::string_view minimum, std::string_view maximum, std::string_view item,
        KeywordText& memo, Messages& messages);

private:
    TDtMd& store_;
    DictTable& table_;
    CodedFrameRules coded_;
    bool on_ = false;
};

// ---- MISC-COL

// The headings named as miscellaneous ("MISC" in their name, none of the
// uncertainties), in table order, as the status filter passes them; all of
// them, however many a dictionary holds, since Add refuses what is not listed.
CodeList LoadMiscHeadings(TDtMd& store);

class MiscColRules {
public:
    explicit MiscColRules(CodeList headings) : headings_(std::move(headings)) {}
    const CodeList& headings() const { return headings_; }
    // "Add": the line "(CODE)" for a listed heading; "Code does not exist" for any other.
    bool Add(std::string_view text, KeywordText& memo, Messages& messages) const;

private:
    CodeList headings_;
};

} // namespace exfor
