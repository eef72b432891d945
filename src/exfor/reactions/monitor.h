#pragma once
// The rules of the keyword dialogs that tie a reaction or a particle to a
// data heading: MONITOR (a standard reaction, optionally under a monitor
// heading and a pointer), ASSUMED (an assumed value's heading and its
// reaction) and EN-SEC / MOM-SEC (which heading gives the energy or the
// momentum of which secondary particle or nucleus). The reactions come from
// the compact reaction frame's boxes; the lines go into the dialog's KeywordText.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/keywordtext.h"
#include "exfor/reactions/reactionform.h"
#include "exfor/reactions/reactionlists.h"

#include <optional>
#include <string>
#include <string_view>

namespace exfor {

inline constexpr const char* kReactionFieldsNotDetermined = "Reaction fields are not determined";

// The compact frame's reaction without its empty tail: a final ",," or,
// failing that, a final "," removed (26-FE-56(N,P)25-MN-56,, -> 26-FE-56(N,P)25-MN-56).
std::string TrimmedReaction(std::string_view composed);
// SF1, SF2 and SF3 all given.
bool ReactionFieldsGiven(const CompactReaction& reaction);

// The data-heading code of a box's text: a shown name is looked up
// silently, a typed code says "Code X does not exist" when missing.
std::optional<std::string> HeadingCode(TDtMd& store, std::string_view text, Messages& messages);

// ---- MONITOR

// The monitor headings: DataType 1, DataSubtype 1, no uncertainty; every status.
NamedCodes MonitorHeadings(TDtMd& store);

class MonitorRules {
public:
    MonitorRules(TDtMd& store, bool pointerInUse);
    const NamedCodes& headings() const { return headings_; }

    std::string pointer = "1";
    bool pointerFlag() const { return pointerFlag_; }
    void setPointerFlag(bool on) { pointerFlag_ = on; }

    // Pointer "Add": the line "1(", the pointer counted on.
    void AddPointer(KeywordText& memo);
    // Heading "Add": the line "((MONIT)"; true when the box is to be emptied.
    bool AddHeading(std::string_view text, KeywordText& memo, Messages& messages);
    // "New Record": [pointer] "(" ["(" heading ")"] reaction ")". headingTaken
    // tells whether the heading went in (its box is then emptied).
    bool NewRecord(const CompactReaction& reaction, bool usePointer, bool useHeading, std::string_view headingText,
        KeywordText& memo, Messages& messages, bool* headingTaken = nullptr);
    // OK: an open record closed with ")", unless the text is free.
    static void Close(KeywordText& memo, bool onlyFreeText);

private:
    TDtMd& store_;
    NamedCodes headings_;
    bool pointerFlag_;
};

// ---- ASSUMED

// The headings named as assumed ("ASSUM" in their name, no uncertainty)
// that the status filter passes, sorted by name; the search text is left
// empty and the heading table filtered by status only.
NamedCodes AssumedHeadings(TDtMd& store);

class AssumedRules {
public:
    explicit AssumedRules(NamedCodes headings) : headings_(std::move(headings)) {}
    const NamedCodes& headings() const { return headings_; }

    // The listed code of the box's text, else "Code does not exist".
    std::optional<std::string> Code(std::string_view text, Messages& messages) const;
    // Heading "Add": the line "(ASSUM1,".
    bool AddHeading(std::string_view text, KeywordText& memo, Messages& messages) const;
    // The reaction frame's target "Add": "6-C-12(" after the heading.
    static void AddTarget(std::string_view target, KeywordText& memo);
    // "New Record": (ASSUM1,6-C-12(N,EL)6-C-12,,SIG).
    bool NewRecord(std::string_view headingText, const CompactReaction& reaction, KeywordText& memo, Messages& messages) const;

private:
    NamedCodes headings_;
};

// ---- EN-SEC and MOM-SEC

enum class SecondaryMode { Energy, Momentum };

NamedCodes SecondaryHeadings(TDtMd& store, SecondaryMode mode);

// Every nuclide (no restriction), then every compound, by "Element Sort".
struct NucleusList {
    std::vector<std::string> Names;
    ReactionCodeLists Codes;
};
NucleusList LoadNuclei(TDtMd& store, int elementSort);

// "(E2,P+3-LI-7)": the particle and the nucleus each optional.
std::string SecondaryRecord(std::string_view heading, std::string_view particle, std::string_view nucleus);

class SecondaryRules {
public:
    SecondaryRules(TDtMd& store, SecondaryMode mode, int elementSort);
    SecondaryMode mode() const { return mode_; }
    const NamedCodes& headings() const { return headings_; }
    const NamedCodes& particles() const { return particles_; }
    const NucleusList& nuclei() const { return nuclei_; }

    std::string ParticleCode(std::string_view text) const;
    std::string NucleusCode(std::string_view text) const;

    // Heading "Add": the line "(E1"; true when the box is to be emptied.
    bool AddHeading(std::string_view text, KeywordText& memo, Messages& messages);
    // Particle and nucleus "Add": the code into the last record, after a comma.
    void AddParticle(std::string_view text, KeywordText& memo) const;
    void AddNucleus(std::string_view text, KeywordText& memo) const;
    static bool NewRecordEnabled(std::string_view heading, std::string_view particle, std::string_view nucleus);
    bool NewRecord(std::string_view headingText, std::string_view particleText, std::string_view nucleusText, KeywordText& memo,
        Messages& messages);

private:
    TDtMd& store_;
    SecondaryMode mode_;
    int elementSort_;
    NamedCodes headings_;
    NamedCodes particles_;
    NucleusList nuclei_;
};

} // namespace exfor
