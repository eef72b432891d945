#pragma once
// The rules of the detection and level keyword dialogs: RAD-DET (decay
// radiations detected, per nuclide, with a flag and a pointer), PART-DET
// (particles detected, as coded lists) and LEVEL-PROP (spin and parity of
// excited levels). Each works on the dialog's KeywordText; the widgets show
// the lists and hand the fields' texts over.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/keywordtext.h"
#include "exfor/reactions/reactionlists.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kReactionTypeCodeDoesNotExist = "Reaction Type code does not exist";

// The particles of decay radiation: Dictionary033 records allowed in "D"
// with the status TRA, in code order; display names and trimmed codes.
NamedCodes DecayRadiations(TDtMd& store);

// A flag number of a dialog: 1 to 1000, counted on after each use.
struct FlagCounter {
    int value = 1;
    void next() { value = value < 1000 ? value + 1 : 1000; }
    // "(1.)"
    std::string text() const { return "(" + std::to_string(value) + ".)"; }
};

// OK of LEVEL-PROP and MONITOR: ")" added to a last line that does not end
// with one, when the text leaves a parenthesis open. Free text after a
// closed record ("(...,,SIG) Flux normalization") is left as it is.
void CloseOpenRecord(KeywordText& memo);

// A pointer box's value counted on when it is an integer ("2" -> "3", "A" stays).
std::string NextPointer(std::string_view value);

// ---- RAD-DET

// [pointer] "(" [flag] nuclide ["," radiation] ")"
std::string RadDetRecord(std::string_view pointer, std::string_view flag, std::string_view nuclide, std::string_view radiation);

class RadDetRules {
public:
    // pointerInUse: the main window's flag, the pointer flag's start.
    RadDetRules(NamedCodes radiations, bool pointerInUse) : radiations_(std::move(radiations)), pointerFlag_(pointerInUse) {}

    const NamedCodes& radiations() const { return radiations_; }
    FlagCounter flag;
    std::string pointer = "1";
    // What the composer is told: set by a pointer used, and by "Use Pointer".
    bool pointerFlag() const { return pointerFlag_; }
    void setPointerFlag(bool on) { pointerFlag_ = on; }

    // The radiation code of the box's text; a code no decay radiation has
    // says "Reaction Type code does not exist".
    std::optional<std::string> RadiationCode(std::string_view text, Messages& messages) const;

    // "New RAD-DET Record": false (nothing written) for a refused radiation.
    bool NewRecord(std::string_view nuclide, std::string_view radiationText, bool usePointer, bool useFlag, KeywordText& memo,
        Messages& messages);
    // Pointer "Add": the line "2(", the pointer counted on.
    void AddPointer(KeywordText& memo);
    // Flag "Add": the line "((1.),", the flag counted on.
    void AddFlag(KeywordText& memo);
    // Nuclide "Add": a first line "(26-FE-59", else the code at the caret.
    TextCaret AddNuclide(std::string_view nuclide, KeywordText& memo, TextCaret caret) const;
    // Radiation "Add": a first line "DG,", else the code at the caret; false when refused.
    bool AddRadiation(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages) const;

private:
    NamedCodes radiations_;
    bool pointerFlag_;
};

// ---- PART-DET

// The PART-DET box: the decay radiations, then the restricted nuclides; the
// codes are those of every nuclide the status filter passes, isomers too.
struct PartDetLists {
    std::vector<std::string> Names;
    std::vector<std::string> RadiationCodes;
    std::vector<std::string> NuclideCodes;
};
PartDetLists LoadPartDetLists(TDtMd& store, int elementSort);

class PartDetRules {
public:
    PartDetRules(PartDetLists lists, int elementSort) : lists_(std::move(lists)), elementSort_(elementSort) {}
    const PartDetLists& lists() const { return lists_; }
    // The code of the box's text; with "Element Sort" 1 a nuclide name
    // (FE-56) becomes its code. A decay particle stays itself, even one
    // holding "-" (B- is no part of 5-B-10).
    std::string Code(std::string_view text) const;
    // "New code" and "Add to string": true when something was added.
    bool NewCode(std::string_view text, KeywordText& memo, Messages& messages) const;
    bool AddToString(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages) const;

private:
    PartDetLists lists_;
    int elementSort_;
};

// ---- LEVEL-PROP

inline constexpr const char* kParityItems[] = { "+1.", "-1." };

// e and s: a "." added when there is none (2 -> 2.).
std::string WithPoint(std::string_view value);
// n, m and p: cut after the decimal point, keeping it (3 -> 3., 3.5 -> 3.).
std::string CutAfterPoint(std::string_view value);

struct LevelFields {
    std::string energy, number, iasNumber; // identification
    std::string spin, parity;              // properties
    bool hasIdentification() const;
    bool hasProperties() const;
    // "E-LVL=0.847,LVL-NUMB=3." and "SPIN=2.,PARITY=+1.": the items given.
    std::string Identification() const;
    std::string Properties() const;
};

struct LevelPropButtons {
    bool NewRecord = false;
    bool AddIdentification = false;
    bool AddProperties = false;
};

class LevelPropRules {
public:
    FlagCounter flag;

    static LevelPropButtons Enabled(std::string_view nuclide, bool useFlag, const LevelFields& fields);
    // "(" [flag] nuclide ["," identification] ["," properties] ")"
    static std::string Record(std::string_view flag, std::string_view nuclide, const LevelFields& fields);

    // "New Record", the flag counted on when used.
    void NewRecord(std::string_view nuclide, bool useFlag, const LevelFields& fields, KeywordText& memo);
    // Flag "Add": the line "((1.)".
    void AddFlag(KeywordText& memo);
    // Nuclide "Add": a first line "(26-FE-56,", else "26-FE-56," at the caret.
    static TextCaret AddNuclide(std::string_view nuclide, KeywordText& memo, TextCaret caret);
    static TextCaret AddIdentification(const LevelFields& fields, KeywordText& memo, TextCaret caret);
    static TextCaret AddProperties(const LevelFields& fields, KeywordText& memo, TextCaret caret);
    // OK: an open record closed with ")".
    static void Close(KeywordText& memo);
};

} // namespace exfor
