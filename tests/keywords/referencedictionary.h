/*
 * Builds a dictionary transmission in memory and gives tests a database made from it. Columns
 * places texts at fixed columns. ReferenceTransmission uses Columns and TransRecord to write each
 * dictionary between its DICTION and ENDDICTION records. Before each test, the ReferenceDictionary
 * fixture turns that text into a database file in a temporary directory and opens it in its store.
 */
#pragma once
// A small dictionary database for the reference rules: reference types
// (dictionary 4, laid out as the transmission file has them), journals,
// reports, conferences and books with an obsolete code each, relation codes,
// monitor headings and data libraries.
#include "dictionaries/smalldictionary.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace testutil {

// A record with texts placed at their columns (counted from 1).
inline std::string Columns(std::initializer_list<std::pair<int, const char*>> fields)
{
    // Each field pads the line with blanks up to its column and then appends its text; for
    // example, { 1, "0" }, { 12, "(DATA)" } gives "0" plus ten blanks, so "(DATA)" starts at
    // column 12. Columns must be given in rising order and must leave room for the text before
    // them, because resize also cuts a longer line short.
    std::string l;
    for (const auto& [column, text] : fields) {
        l.resize(static_cast<std::size_t>(column - 1), ' ');
        l += text;
    }
    return l;
}

inline std::string ReferenceTransmission()
{
    std::string t;
    // Every record goes through TransRecord with a blank flag unless one is given; the 'O' flag
    // marks the obsolete codes named in the header comment.
    auto r = [&t](std::string_view body, char flag = ' ') { t += TransRecord(body, flag); };
    // A reference-type record holds its code in column 1, its kind in column 12, its text in
    // column 19 and the dictionary it refers to in column 56.
    auto type = [&](const char* code, const char* kind, const char* text, const char* dict) {
        r(Columns({ { 1, code }, { 12, kind }, { 19, text }, { 56, dict } }));
    };
    r("TRANS             9127     202212");
    r("DICTION              4     202212 Reference types");
    type("0", "(DATA)", "Experimental data library", "");
    // This record has no code in columns 1 to 11 and follows type "0".
    r("           Preliminary or not yet compiled data");
    type("3", "(DATA)", "Evaluated data library", "");
    type("4", "(DATA)", "Experimental data library", "");
    type("B", "(BOOK)", "Book", "DICT 7");
    type("C", "(CONF)", "Conference", "DICT 7");
    type("J", "(JOUR)", "Journal", "DICT 5");
    type("R", "(REPT)", "Report other than progress report", "DICT 6");
    type("T", "(THES)", "Thesis or dissertation", "");
    // The type refers to dictionary 9, which this transmission does not hold.
    type("Q", "(ODD)", "A type of no known dictionary", "DICT 9");
    // The count of 10 covers the nine type records and the untyped record after type "0".
    r("ENDDICTION          10          0");
    r("DICTION              5     202212 Journals");
    r("XJ/A       (Test Journal A)                                   1USA");
    r("XOLD       (Old test journal)                                 1USA", 'O');
    r("ENDDICTION           2          0");
    r("DICTION              6     202212 Reports");
    r("XREP-      Test laboratory reports                        1USAXXX");
    r("XREP-L-    Test laboratory long series                    1USAXXX");
    r("ENDDICTION           2          0");
    r("DICTION              7     202212 Conferences");
    r("94XCONF    (Test conference, 1994)");
    r("ENDDICTION           1          0");
    r("DICTION             17     202212 Related reference types");
    r("A          (Reference with which data agree)");
    r("R          (Reference from which data were used)");
    r("ENDDICTION           2          0");
    r("DICTION             24     202212 Data headings");
    r("EN-NRM     Incident projectile energy used for normalization");
    r("MONIT      Normalization value for reaction given under MONITOR");
    r("MONIT-ERR  Error in normalization value");
    r("MONIT1     1st normalization value, see MONITOR");
    r("ENDDICTION           4          0");
    r("DICTION            144     202212 Data libraries");
    r("XLIB-      Test evaluated library");
    r("XOLDLIB-   Obsolete test library", 'O');
    r("ENDDICTION           2          0");
    r("DICTION            207     202212 Books");
    r("XBOOK      (Test book)");
    r("ENDDICTION           1          0");
    // The 8 counts the dictionaries above: 4, 5, 6, 7, 17, 24, 144 and 207.
    r("ENDTRANS             0          8");
    return t;
}

class ReferenceDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is built before the store opens it, and a failed ASSERT here stops the test
        // before its body runs.
        const exfor::DictionaryBuildReport built = exfor::BuildDictionaryDatabase(ReferenceTransmission(), path);
        ASSERT_TRUE(built.status.ok) << built.status.message;
        const exfor::Status opened = store.OpenStore(path);
        ASSERT_TRUE(opened.ok) << opened.message;
    }
    // temp must be declared before path, because members are initialised in declaration order and
    // path reads temp.path().
    TempDir temp { "kestrel-reference-dictionary" };
    std::string path = (temp.path() / "d4acc1.db").string();
    exfor::TDtMd store;
};

} // namespace testutil
