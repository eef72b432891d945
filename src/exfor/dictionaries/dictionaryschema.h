#pragma once
// The tables of the dictionary database and how each dictionary's records
// are laid out in a dictionary transmission file.
#include <string>
#include <vector>

namespace exfor {

enum class ColumnType { Text, Integer, Real };

struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Text;
};

// A field of a transmission record, columns from..to (1-based, inclusive).
struct FieldMap {
    const char* column;
    int from;
    int to;
    enum Kind { Text, Parenthesised, Integer, Real } kind = Text;
};

struct DictionaryDef {
    int number = 0;
    int codeFrom = 1, codeTo = 10;  // the code field; a record starts where it is not blank
    std::vector<FieldMap> fields;
    const char* continuation = nullptr; // the memo column continuation lines go to
    std::vector<ColumnDef> columns;      // every column of the table, in order
};

// Every dictionary the database holds, in number order.
const std::vector<DictionaryDef>& Dictionaries();
const DictionaryDef* FindDictionary(int number);
// "Dictionary" + the number on three digits.
std::string DictionaryTableName(int number);
// CREATE TABLE statements of the whole database, REACSTR and the table of
// the transmission's number and date (Transmission) included.
std::string SchemaSql();

// "TRA", "EXT" or "OBS" for the alteration flag in column 80; empty for a
// flag that is none of blank, I, C, X, O.
std::string StatusOfFlag(char flag);

} // namespace exfor
