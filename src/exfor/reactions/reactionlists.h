#pragma once
// The choice lists of the reaction frames, filled from the dictionary store:
// nuclides and compounds, particles allowed in a subfield, processes,
// branches, parameters, modifiers, data types and quantities, with the codes
// ExtractCode looks names up in.
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/reactions/reactioncode.h"

#include <string>
#include <vector>

namespace exfor {

enum class ReactionFrameKind { Form, Compact };

struct ReactionLists {
    std::vector<std::string> Target; // SF1 and SF4
    std::vector<std::string> Incident, Process, Branch, Parameter, Considered, Modifier, DataType;
    std::vector<std::string> Quantity; // the form: of the first reaction type; the compact frame: all
    ReactionCodeLists Codes;
};

// Particle codes allowed in subfield digit ('2', '3', '7'): IncTbl walked
// in ascending Code order with its filter off, AllowedSF holding the digit
// and the status exactly TRA. Gives their display names.
std::vector<std::string> ParticlesAllowedIn(TDtMd& store, char digit);

// Nuclides as the restricted lists offer them: no "Z" in UseFlag, at most
// two "-" in the code. Names (NameElm when elementSort is not 0) and codes.
struct NamedCodes {
    std::vector<std::string> Names;
    std::vector<std::string> Codes;
};
NamedCodes RestrictedNuclides(TDtMd& store, int elementSort);

// Fills every list; tables opened for it are closed again, and the reaction
// type table is left at its first record with its filter on.
ReactionLists FillReactionLists(TDtMd& store, int elementSort, ReactionFrameKind kind);

// The quantities of the reaction type current in TpRctTbl (QntTbl's names).
std::vector<std::string> QuantitiesOfCurrentType(TDtMd& store);

// The second page of the reaction form: the reaction types the "Find" text
// leaves, and the quantities of the one chosen.
class ReactionTypeSearch {
public:
    explicit ReactionTypeSearch(TDtMd& store) : store_(store) {}
    // The start: no search text, the filter on, the first type current.
    void start();
    // "Find": the text becomes the search text, the first type current.
    void find(const std::string& text);
    // A click on a row of the shown types.
    void choose(int shownRow);
    // The types shown: Expansion and statFlag of each.
    struct Type {
        std::string expansion, status;
    };
    std::vector<Type> types() const;
    int current() const { return current_; }
    std::vector<std::string> quantities() const { return QuantitiesOfCurrentType(store_); }

private:
    TDtMd& store_;
    int current_ = 0;
};

} // namespace exfor
