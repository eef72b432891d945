#pragma once
// The rules of NuclideField, the nuclide box of the nuclide keyword dialogs
// (HALF-LIFE, DECAY-DATA, DECAY-MON, RAD-DET, PART-DET, LEVEL-PROP, EN-SEC,
// MOM-SEC, SAMPLE): the nuclides it lists and the code taken from its text.
#include "exfor/dictionaries/dictionarystore.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exfor {

class NuclideFieldRules {
public:
    // Fill: the nuclides the status filter passes, in table order, without
    // those flagged "Z" and the isomeric states (more than two "-"), shown
    // by NameElm when elementSort is not 0, else by Name.
    NuclideFieldRules(TDtMd& store, int elementSort);
    // Lists already filled (a dialog that keeps them for its own rules too).
    NuclideFieldRules(std::vector<std::string> names, std::vector<std::string> codes, int elementSort)
        : elementSort_(elementSort), names_(std::move(names)), codes_(std::move(codes))
    {
    }

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& codes() const { return codes_; }
    // Take code: the text before " - " (or the whole text upper-cased); with
    // "Element Sort" 1 a name such as FE-56 becomes the first listed code
    // holding it (26-FE-56). A text found nowhere is taken as it is.
    std::string TakeCode(std::string_view text) const;

private:
    int elementSort_;
    std::vector<std::string> names_, codes_;
};

} // namespace exfor
