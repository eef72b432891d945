/*
 * Holds the fixed table of dictionary layouts and derives from it the column lists, table names
 * and CREATE TABLE script the builder uses. Build() turns each Row into a DictionaryDef once, on
 * the first call to Dictionaries(). FindDictionary searches that cached vector, and SchemaSql
 * emits one table per definition plus REACSTR and Transmission. StatusOfFlag maps the column-80
 * alteration flag to the stored status text, an empty result meaning the flag is unknown.
 */
#include "exfor/dictionaries/dictionaryschema.h"

#include "exfor/core/numberformat.h"

#include <algorithm>

namespace exfor {

namespace {

using K = FieldMap::Kind;

// One readable table: the number, the code columns, the fields of the first
// record line, the memo column of continuation lines, and the further
// columns the store reads (null unless a field fills them).
std::vector<DictionaryDef> Build()
{
    struct Row {
        int number;
        int codeFrom, codeTo;
        std::vector<FieldMap> fields;
        const char* continuation;
        std::vector<ColumnDef> extra;
    };
    const ColumnType I = ColumnType::Integer, R = ColumnType::Real;
    // Order here is the order of Dictionaries(), of FindDictionary's search and of the CREATE
    // TABLE statements; dictionary 950 reads iNumber from its code columns 1-3, the value the
    // browser later reads.
    const std::vector<Row> rows = {
        { 1, 1, 10, { { "LongExpansion", 12, 66 } }, "LongExpansion", { { "NumericalEquiv" } } },
        { 2, 1, 10, { { "Expansion", 12, 47, K::Parenthesised }, { "RequiredFlag", 49, 49 }, { "NumericalEquiv", 50, 51 },
                        { "CodeFlag", 52, 52 }, { "CodeDict", 54, 56 } }, "LongNotes", {} },
        { 3, 1, 7, { { "Expansion", 12, 66, K::Parenthesised }, { "Area", 1, 1 }, { "CountryCode", 2, 4 }, { "Inst", 5, 7 } },
            "LongExpansion", { { "CINDACountry" } } },
        { 4, 1, 1, { { "Expansion", 12, 17, K::Parenthesised }, { "LongExpansion", 19, 54 }, { "DictNum", 61, 63 } }, "LongNotes", {} },
        { 5, 1, 6, { { "Expansion", 12, 62, K::Parenthesised }, { "LongExpansion", 12, 62, K::Parenthesised }, { "AreaCountry", 63, 66 } },
            "LongNotes", { { "CINDACode" }, { "AreaCountry2" } } },
        { 6, 1, 11, { { "Expansion", 12, 59 }, { "Institute", 60, 66 } }, "LongNotes", { { "CINDAFlag" } } },
        { 7, 1, 10, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "Area" }, { "Area2" }, { "CINDAShort" } } },
        { 8, 1, 6, { { "ElementName", 12, 66, K::Parenthesised } }, "LongNotes", { { "Symbol" } } },
        { 15, 1, 1, { { "Expansion", 12, 29, K::Parenthesised }, { "LongExpansion", 30, 66 } }, "LongNotes", {} },
        { 16, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "NumericalEquiv" }, { "SANFlag" } } },
        { 17, 1, 1, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", {} },
        { 18, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "UseFlag" } } },
        { 19, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "UseFlag" }, { "AddCode" } } },
        { 20, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", {} },
        { 21, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "UseFlag" } } },
        { 22, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "UseFlag" } } },
        { 23, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "UseFlag" } } },
        { 24, 1, 10, { { "Expansion", 12, 65 }, { "FamilyCode", 66, 66 } }, "LongNotes",
            { { "DataType" }, { "DataSubtype" }, { "PlottingFlags" }, { "UnitCode" }, { "UseFlag" } } },
        { 25, 1, 10, { { "Expansion", 12, 44 }, { "UnitCode", 45, 48 }, { "Factor", 56, 66 } }, "LongNotes", { { "SortCode" } } },
        { 27, 1, 10, {}, "LongNotes", { { "CINDACode" }, { "aTx" }, { "NumericalEquiv" }, { "UseFlags" }, { "Spin" },
                                        { "AbundWeight" }, { "Expansion" }, { "CompoundFlag" } } },
        { 30, 1, 3, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "NumericalEquiv" }, { "UseFlag" } } },
        { 31, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "NumericalEquiv" }, { "UseFlag" } } },
        { 32, 1, 3, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "NumericalEquiv" }, { "UseFlag" } } },
        { 33, 1, 4, { { "Expansion", 12, 58, K::Parenthesised }, { "NumericalEquiv23", 59, 62 }, { "AllowedSF", 63, 66 } },
            "LongNotes", { { "NumericalEquiv7" } } },
        { 34, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "NumericalEquiv" }, { "GenQFlag" }, { "UseFlag" } } },
        { 35, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", { { "NumericalEquiv" } } },
        { 36, 1, 30, {}, "LongExpansion", { { "NumericalEquiv5" }, { "NumericalEquiv6" }, { "NumericalEquiv7" }, { "NumericalEquiv8" },
                                           { "ReactionType" }, { "ReactionMod" }, { "UnitCode" }, { "ResonanceFlag" }, { "Expansion" } } },
        { 37, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", {} },
        { 38, 1, 5, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes", {} },
        { 43, 1, 2, { { "Expansion", 12, 66 } }, "LongNotes", {} },
        { 45, 1, 3, { { "WebQuantity", 12, 17 }, { "Expansion", 19, 66 } }, "LongNotes", {} },
        { 47, 1, 3, { { "Reaction", 12, 21 }, { "CINDAQuantity", 22, 25 }, { "SponFlag", 27, 27 } }, "LongNotes", {} },
        { 48, 1, 4, { { "BookExpansion", 12, 21 }, { "Expansion", 22, 66 } }, "LongNotes", {} },
        { 52, 1, 2, { { "Expansion", 12, 66 } }, "LongNotes", { { "Country" } } },
        { 113, 1, 3, { { "ShortHelp", 12, 66 } }, "LongNotes", {} },
        { 144, 1, 11, { { "Expansion", 12, 66 } }, "LongNotes", { { "AreaCountry" }, { "AreaCountry2" } } },
        { 207, 1, 10, { { "Expansion", 12, 66, K::Parenthesised } }, "LongExpansion", { { "Area" }, { "Area2" }, { "CINDAShort" } } },
        { 209, 1, 10, { { "Expansion", 12, 66, K::Parenthesised } }, "LongNotes",
            { { "CINDACode" }, { "NumericalEquiv", I }, { "UseFlags" } } },
        { 213, 1, 3, { { "CindaQuantity", 12, 16 }, { "WebQuantity", 17, 19 }, { "Expansion", 21, 66 } }, "LongNotes",
            { { "IndependFamilyCode" } } },
        { 227, 1, 13, { { "ASymbol", 15, 19 }, { "NumericalEquiv", 22, 27, K::Integer }, { "SpinParity", 29, 35 },
                          { "HalfLife", 37, 49 }, { "HalfLifeUnits", 50, 52 }, { "Abundance", 53, 66, K::Real } },
            "Expansion", { { "ID", I }, { "UseFlag" }, { "HalfLifeFlag" }, { "AtomicWeight", R } } },
        { 235, 1, 1, { { "BookExpansion", 12, 16 }, { "Expansion", 18, 66 } }, "LongNotes", {} },
        { 236, 1, 18, { { "ReactionType", 19, 22 }, { "ShortHelp", 23, 66, K::Parenthesised } }, "LongExpansion",
            { { "ReactionMod" }, { "UnitFamilyCode" }, { "ResonanceFlag" } } },
        { 950, 1, 3, { { "iNumber", 1, 3, K::Integer }, { "Expansion", 12, 66 } }, "LongNotes", {} },
    };
    std::vector<DictionaryDef> defs;
    for (const Row& r : rows) {
        DictionaryDef d;
        d.number = r.number;
        d.codeFrom = r.codeFrom;
        d.codeTo = r.codeTo;
        d.fields = r.fields;
        d.continuation = r.continuation;
        // add keeps the first occurrence of a name, so its type and position win: in dictionary 1
        // the field LongExpansion and the continuation LongExpansion share one column, while in 5
        // Expansion and LongExpansion are two columns filled from the same columns 12-62.
        auto add = [&d](const std::string& name, ColumnType t) {
            if (std::none_of(d.columns.begin(), d.columns.end(), [&](const ColumnDef& c) { return c.name == name; }))
                d.columns.push_back({ name, t });
        };
        // Columns run statFlag, DateUp, Code, fields, extras, continuation, and Writer binds its
        // positional placeholders in this same order; dictionary 8 thus has six: statFlag, DateUp,
        // Code, ElementName, Symbol, LongNotes.
        add("statFlag", ColumnType::Text);
        add("DateUp", ColumnType::Text);
        add("Code", ColumnType::Text);
        // Field kinds Integer and Real give INTEGER and REAL columns, as for NumericalEquiv and
        // Abundance of 227; every other kind, Parenthesised included, gives TEXT.
        for (const FieldMap& f : r.fields)
            add(f.column, f.kind == K::Integer ? I : f.kind == K::Real ? R : ColumnType::Text);
        for (const ColumnDef& c : r.extra)
            add(c.name, c.type);
        add(r.continuation, ColumnType::Text);
        defs.push_back(std::move(d));
    }
    return defs;
}

// The switch has no default, so compilers can warn when a ColumnType is added; Text and any
// unlisted value end in TEXT.
const char* SqlType(ColumnType t)
{
    switch (t) {
    case ColumnType::Integer: return "INTEGER";
    case ColumnType::Real: return "REAL";
    case ColumnType::Text: break;
    }
    return "TEXT";
}

} // namespace

const std::vector<DictionaryDef>& Dictionaries()
{
    // Built on first use and kept for the program's life; C++ runs this initialisation once even
    // across threads.
    static const std::vector<DictionaryDef> defs = Build();
    return defs;
}

const DictionaryDef* FindDictionary(int number)
{
    // The returned pointers stay valid because the vector is never changed after Build().
    for (const DictionaryDef& d : Dictionaries())
        if (d.number == number)
            return &d;
    return nullptr;
}

// Numbers are padded to three digits: 8 gives Dictionary008, 950 gives Dictionary950.
std::string DictionaryTableName(int number) { return "Dictionary" + PadLeft(std::to_string(number), '0', 3); }

std::string SchemaSql()
{
    std::string sql;
    for (const DictionaryDef& d : Dictionaries()) {
        // Each definition becomes one statement such as "CREATE TABLE Dictionary008 (statFlag
        // TEXT, DateUp TEXT, Code TEXT, ...);".
        sql += "CREATE TABLE " + DictionaryTableName(d.number) + " (";
        for (std::size_t i = 0; i < d.columns.size(); ++i)
            sql += (i ? ", " : "") + d.columns[i].name + " " + SqlType(d.columns[i].type);
        sql += ");\n";
    }
    // REACSTR and Transmission are fixed tables, filled by AddReactionExamples and by the
    // builder's finish().
    sql += "CREATE TABLE REACSTR (Code TEXT, SF1 TEXT, SF2 TEXT, SF3 TEXT, SF4 TEXT, SF58 TEXT);\n";
    sql += "CREATE TABLE Transmission (Number TEXT, Date TEXT);\n";
    return sql;
}

std::string StatusOfFlag(char flag)
{
    switch (flag) {
    case ' ':
    case '\0':
    case 'I':
    case 'C':
        return "TRA";
    case 'X':
        return "EXT";
    case 'O':
        return "OBS";
    // Any other flag gives an empty string, which the builder rejects as an unknown alteration
    // flag.
    default:
        return {};
    }
}

} // namespace exfor
