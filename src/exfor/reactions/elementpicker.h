#pragma once
// The rules of the element and isotope picker TElmFrm: what each of its four
// modes shows, the periodic table's buttons, and the isotopes and compounds
// listed for an element.
#include "exfor/dictionaries/dictionarystore.h"

#include <string>
#include <vector>

namespace exfor {

// -1 nuclide fields, 0 reaction target, 1 reaction product, 2 inside the
// subfield dialogs.
enum class PickerMode { NuclideField = -1, Target = 0, Product = 1, Subfield = 2 };

struct PickerLayout {
    bool Hydrogen = true;
    bool Particles = false;  // the Z = 0 button
    bool ElemMass = false;   // "ELEM/MASS"
    bool Compounds = false;  // "Chemical Compounds" and its "Select"
    bool MassElemNpart = false; // "MASS", "ELEM", "NPART"
};
PickerLayout PickerLayoutOf(PickerMode mode);

inline constexpr int kLastElement = 107;
// The element symbol of Z (1 to 105), in the case the buttons show; empty
// for 106, 107 and outside the table.
std::string ElementSymbol(int z);
// The button's caption: symbol, two blanks and Z ("Ku  104"); Z alone for
// 106 and 107; "Particles               0" for Z = 0.
std::string ElementCaption(int z);
// Row (0 to 8: seven periods, then the lanthanides and the actinides) and
// column (0 to 17) of Z's button.
struct TableCell {
    int row = -1, column = -1;
};
TableCell PeriodicCell(int z);

struct ElementContent {
    std::vector<std::string> Isotopes;  // nuclide codes
    std::vector<std::string> Compounds; // display names (modes 0 and 1)
    bool CompoundSelect = false;
};
// The transmitted nuclides of element z in table order (in the subfield
// dialogs, helium only from mass 5 on: He-3 and He-4 are particles there),
// and in modes 0 and 1 its compounds.
ElementContent ShowElement(TDtMd& store, PickerMode mode, int z);

} // namespace exfor
