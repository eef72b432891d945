#pragma once
// The rules of the decay keyword dialogs: DECAY-DATA and DECAY-MON (a nuclide
// with its half-life and the radiations measured, tagged by a flag or by a
// monitor heading) and HALF-LIFE (the heading that holds a nuclide's
// half-life). The widgets show the lists and hand the fields' texts over;
// the nuclide comes as the code the nuclide field took from its text.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/experiment.h"
#include "exfor/keywords/keywordtext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kTimeCodeDoesNotExist = "Time code does not exist";
inline constexpr const char* kRadiationCodeDoesNotExist = "Reaction Type code does not exist";

inline constexpr int kFirstFlag = 1;
inline constexpr int kLastFlag = 1000;

// The time units of the units dictionary (UnitCode TIME): trimmed names and codes, in table order.
CodeList LoadTimeUnits(TDtMd& store);
// The particles a decay may emit (AllowedSF holds D, status TRA), by code.
CodeList LoadDecayRadiations(TDtMd& store);
// The monitor headings: data type 1, subtype 1, MONIT in the name and no
// uncertainty; a database without data types (one built from a transmission
// file) gives the MONIT headings.
std::vector<std::string> LoadMonitorHeadings(TDtMd& store);

// A value as a record holds it: "5" becomes "5.", "44.5" stays.
std::string PointedNumber(std::string_view value);
// ",SF1,SF2,SF3" with the values pointed and the trailing commas removed;
// removed (when given) counts those commas.
std::string RadiationPiece(std::string_view type, std::string_view energy, std::string_view abundance, int* removed = nullptr);

// What a piecewise "Add" writes: the piece inserted at the caret, or the line
// it starts when the text is empty. A separated piece (a field after the
// nuclide) takes a comma before it at the caret unless it follows "(" or ",".
struct DecayPiece {
    std::string atCaret;
    std::string newLine;
    bool separated = true;
};

// The text a piece puts at the caret, before being the line's text up to the caret.
std::string PieceAtCaret(const DecayPiece& piece, std::string_view before);

// The texts of the frame's fields as typed or chosen.
struct DecayFields {
    std::string nuclide; // the code
    std::string number; // half-life
    std::string unit;
    std::string type, energy, abundance; // SF1, SF2, SF3
    bool useFlag = false;
    bool useHeading = false;
    std::string heading;
};

struct DecayButtons {
    bool NewRecord = false;
    bool AddNuclide = false;
    bool AddHalfLife = false;
    bool AddType = false;
    bool AddEnergy = false;
    bool AddAbundance = false;
    bool AddRadiation = false;
    bool AddFlag = false;
    bool AddHeading = false;
};

enum class DecayKeyword { Data, Monitor };

class DecayRules {
public:
    // Headings are looked up in store's heading table (none: no heading exists).
    DecayRules(DecayKeyword keyword, CodeList units, CodeList radiations, std::vector<std::string> headings,
        TDtMd* store = nullptr);
    // The lists read from the dictionaries, once, as the dialog opens.
    static DecayRules Load(TDtMd& store, DecayKeyword keyword);

    DecayKeyword keyword() const { return keyword_; }
    const CodeList& units() const { return units_; }
    const CodeList& radiations() const { return radiations_; }
    const std::vector<std::string>& headings() const { return headings_; }

    int flag() const { return flag_; }
    void setFlag(int value);

    // Taking codes: nothing for an empty text; a miss says so and gives nothing.
    std::optional<std::string> UnitCode(std::string_view text, Messages& messages) const;
    std::optional<std::string> RadiationCode(std::string_view text, Messages& messages) const;
    // A heading typed bare that is not in the dictionary is named in the
    // error; a listed name that is not found is passed over silently.
    std::optional<std::string> HeadingCode(std::string_view text, Messages& messages) const;

    // "New Record": the record appended as a new last line. True when the
    // heading was written (its box is then emptied).
    bool NewRecord(const DecayFields& fields, KeywordText& memo, Messages& messages);
    // The record New Record writes, without writing it (the flag does not move).
    std::string Record(const DecayFields& fields, Messages& messages, bool* headingUsed = nullptr) const;

    // The piecewise "Add" buttons; nothing when there is nothing to write.
    static std::optional<DecayPiece> NuclidePiece(std::string_view code);
    std::optional<DecayPiece> HalfLifePiece(std::string_view number, std::string_view unit, Messages& messages) const;
    std::optional<DecayPiece> TypePiece(std::string_view text, Messages& messages) const;
    static std::optional<DecayPiece> EnergyPiece(std::string_view text);
    static std::optional<DecayPiece> AbundancePiece(std::string_view text);

    // "Add" in "Flag": the line "((3.)" and the next flag.
    void AddFlag(KeywordText& memo);
    // "Add" in "Heading": the line "((MONIT)" when the heading exists.
    bool AddHeading(std::string_view text, KeywordText& memo, Messages& messages) const;
    // The radiation "Add": one more radiation on the record being built, each
    // further one on a line of its own under the first. True when written.
    bool AddRadiation(std::string_view type, std::string_view energy, std::string_view abundance, KeywordText& memo,
        Messages& messages);

    static DecayButtons Enabled(const DecayFields& fields);

private:
    std::string Open(const DecayFields& fields, Messages& messages, bool& headingUsed) const;

    DecayKeyword keyword_;
    CodeList units_, radiations_;
    std::vector<std::string> headings_;
    TDtMd* store_;
    int flag_ = kFirstFlag;
    // The radiation Add: nothing added yet, the length of the line the first
    // radiation went to, the commas taken off the last radiation.
    bool firstRadiation_ = true;
    int indent_ = 0;
    int removed_ = 0;
};

// ---- HALF-LIFE

struct HalfLifeButtons {
    bool AddNuclide = false;
    bool NewRecord = false;
};

class HalfLifeRules {
public:
    int heading() const { return heading_; }
    void setHeading(int value);

    // "Add" in "Heading Field": the line "(HL1," and the next number.
    void AddHeading(KeywordText& memo);
    // "Add" beside the nuclide: "26-FE-59)" to insert at the caret; nothing without a nuclide.
    static std::optional<std::string> NuclidePiece(std::string_view code);
    // "New HALF-LIFE Record": "(HL1,26-FE-59)" and the next number.
    bool NewRecord(std::string_view code, KeywordText& memo);

    static HalfLifeButtons Enabled(std::string_view nuclide);

private:
    int heading_ = kFirstFlag;
};

// OK of the three dialogs: the trailing empty lines go and the last line is
// closed with ")" when it is not.
std::vector<std::string> ClosedDecayLines(std::vector<std::string> lines);

// The radiation search: the initial text of "Find Text" (the box's text when
// it is no listed radiation code, said first), and the particle table shown
// with its decay filter for as long as the object lives.
std::string RadiationSearchText(const DecayRules& rules, std::string_view text, Messages& messages);

class RadiationSearch {
public:
    RadiationSearch(TDtMd& store, const std::string& findText);
    ~RadiationSearch();
    RadiationSearch(const RadiationSearch&) = delete;
    RadiationSearch& operator=(const RadiationSearch&) = delete;
    // Null when the particle table cannot be opened.
    DictTable* table() const { return table_; }

private:
    TDtMd& store_;
    DictTable* table_ = nullptr;
    bool opened_ = false;
};

} // namespace exfor
