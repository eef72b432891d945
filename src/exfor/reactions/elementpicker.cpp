/*
 * Maps a proton number Z to its symbol, button caption and periodic-table cell, and sets which
 * extra controls each picker mode shows. ShowElement fills an element's lists from the store: it
 * opens the IstpQr query for Z, walks it for nuclide codes and closes it again. In Target and
 * Product modes it does the same with CmpndQr for compound names. MassNumber lets the subfield
 * mode drop the lighter helium codes.
 */
#include "exfor/reactions/elementpicker.h"

#include "exfor/base/text.h"

#include <array>
#include <cctype>

namespace exfor {

namespace {

// Indexed by Z, so entry 0 is empty and the last valid index is 105.
constexpr std::array<const char*, 106> kSymbols = { "", "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg",
    "Al", "Si", "P", "S", "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
    "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
    "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",
    "Lu", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Ku", "Ns" };

// The mass number after the code's last "-"; -1 when it does not start with a digit.
long long MassNumber(std::string_view code)
{
    // rfind takes the last dash, so "2-HE-3" leaves the rest "3". A code with no dash leaves the
    // rest empty, and the result is -1.
    const std::size_t dash = code.rfind('-');
    std::string_view rest = dash == std::string_view::npos ? std::string_view() : code.substr(dash + 1);
    long long mass = -1;
    for (const char c : rest) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // -1 means no digit has been read yet, so the first digit starts from 0. For "2-HE-10" the
        // value goes 1, then 10.
        mass = (mass < 0 ? 0 : mass * 10) + (c - '0');
        // Stops the value from growing without bound. A longer digit run returns the partial
        // number just above 100000.
        if (mass > 100000)
            break;
    }
    return mass;
}

} // namespace

PickerLayout PickerLayoutOf(PickerMode mode)
{
    // NuclideField keeps the defaults: hydrogen shown and no extra controls.
    PickerLayout l;
    switch (mode) {
    case PickerMode::NuclideField:
        break;
    case PickerMode::Target:
        l.Particles = l.ElemMass = l.Compounds = true;
        break;
    case PickerMode::Product:
        l.Particles = l.ElemMass = l.Compounds = l.MassElemNpart = true;
        break;
    case PickerMode::Subfield:
        l.Hydrogen = false;
        l.Particles = true;
        break;
    }
    return l;
}

std::string ElementSymbol(int z)
{
    // Z = 0 is refused here as well, so ElementCaption handles it before calling this.
    if (z < 1 || z >= static_cast<int>(kSymbols.size()))
        return {};
    return kSymbols[static_cast<std::size_t>(z)];
}

std::string ElementCaption(int z)
{
    if (z == 0)
        return "Particles               0";
    const std::string s = ElementSymbol(z);
    // Z = 26 gives "Fe  26". Z = 106 and 107 have no symbol and give "106" or "107".
    return s.empty() ? std::to_string(z) : s + "  " + std::to_string(z);
}

TableCell PeriodicCell(int z)
{
    if (z == 1)
        return { 0, 0 };
    if (z == 2)
        return { 0, 17 };
    // Periods 2 and 3 fill columns 0–1 and then 12–17. Z = 5 gives k = 2 and column 12. Z = 10
    // gives k = 7 and column 17.
    if (z >= 3 && z <= 18) {
        const int row = z <= 10 ? 1 : 2;
        const int k = z - (row == 1 ? 3 : 11); // 0..7
        return { row, k < 2 ? k : k + 10 };
    }
    if (z >= 19 && z <= 54)
        return { z <= 36 ? 3 : 4, (z - 19) % 18 };
    // Must come before the 55–86 and 87+ ranges, which also contain these Z. The two f-series rows
    // start at column 3: Z = 58 and Z = 90 both land in column 3.
    if ((z >= 58 && z <= 71) || (z >= 90 && z <= 103))
        return { z <= 71 ? 7 : 8, 3 + (z - (z <= 71 ? 58 : 90)) };
    if (z >= 55 && z <= 86) {
        if (z <= 57)
            return { 5, z - 55 };
        // Z = 72 lands in column 3, right after Cs, Ba and La, and Z = 86 lands in column 17.
        return { 5, z - 72 + 3 };
    }
    if (z >= 87 && z <= kLastElement) {
        if (z <= 89)
            return { 6, z - 87 };
        // Z = 104 lands in column 3 and kLastElement (107) in column 6.
        return { 6, z - 104 + 3 };
    }
    // Z = 0, Z = 56 to 57 handled above, and anything out of range fall through to the default
    // cell {-1, -1}.
    return {};
}

ElementContent ShowElement(TDtMd& store, PickerMode mode, int z)
{
    ElementContent c;
    // The flag is false only in Subfield mode.
    if (store.OpenIstpQr(z, mode != PickerMode::Subfield).ok) {
        DictTable& q = *store.table("IstpQr");
        for (bool more = q.first(); more; more = q.next()) {
            const std::string code(Trim(q.text("Code")));
            // In the subfield dialogs He-3 and He-4 are the particles HE3 and
            // A; helium is offered from mass 5 on (He-10 too).
            if (mode == PickerMode::Subfield && z == 2 && MassNumber(code) <= 4)
                continue;
            c.Isotopes.push_back(code);
        }
        q.close();
    }
    if ((mode == PickerMode::Target || mode == PickerMode::Product) && store.OpenCmpndQr(z).ok) {
        DictTable& q = *store.table("CmpndQr");
        for (bool more = q.first(); more; more = q.next())
            c.Compounds.push_back(q.name());
        q.close();
        // Select is enabled only when the element has at least one compound.
        c.CompoundSelect = !c.Compounds.empty();
    }
    return c;
}

} // namespace exfor
