#pragma once
// The subfield boxes of the reaction frames and how a code is taken from a
// box's text (ExtractCode): a shown name gives the code before " - ", a typed
// text is the code itself, and with "Element Sort" 1 a nuclide or compound
// shown by name (FE-56) is turned back into its code (26-FE-56).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// SF9 is the first page's Sf9Bx1 of the reaction form (the compact frame's
// Sf9Bx); QntSF9 is the second page's SF9Bx.
enum class RctBox { SF1, SF2, SF3, SF4, SF5, SF6, SF7, SF8, SF9, Qnt, QntSF9 };
inline constexpr std::size_t kRctBoxCount = 11;

// The text of every box, indexed by RctBox.
struct RctBoxes {
    std::array<std::string, kRctBoxCount> text;
    std::string& operator[](RctBox b) { return text[static_cast<std::size_t>(b)]; }
    const std::string& operator[](RctBox b) const { return text[static_cast<std::size_t>(b)]; }
};

// The codes the nuclide and compound lists were filled with, in list order.
struct ReactionCodeLists {
    std::vector<std::string> NuclideCodes;
    std::vector<std::string> CompoundCodes;
};

// The code of a shown or typed text: before the first " - ", trimmed; else
// the whole text upper-cased (ASCII letters) and trimmed.
std::string CodeOfText(std::string_view text);

// ExtractCode. compactFrame: the compact frame also resolves SF7 by name.
std::string ExtractCode(std::string_view text, RctBox box, int elementSort, const ReactionCodeLists& lists, bool compactFrame);

} // namespace exfor
