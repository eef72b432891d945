/*
 * Tests that build the SQLite dictionary database from transmission text and read it back through
 * TDtMd and its DictTable views. Each DictionaryDb test gets its own temporary folder and database
 * path. It builds from SampleTransmission or from text it is given, may add rows straight into the
 * tables with Sql, and then opens a TDtMd store on the file. The parameterised suites feed
 * malformed or damaged transmissions to BuildDictionaryDatabase and require an error that names
 * the line, with the file already at the path left byte for byte and no other file left in the
 * folder. The RealDictionaries and DamagedRealTransmission tests read the shared real transmission
 * through REQUIRE_SHARED.
 */
#include "exfor/base/textfile.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionaryschema.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/dictionaries/sqlitedb.h"
#include "exfor/dictionaries/transcodes.h"

#include "support/testutil.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

// Records of a transmission file: code and text, with the flag in column 80.
std::string Rec(std::string_view body, char flag = ' ')
{
    // Pads or cuts the body to exactly 79 columns, so the flag always lands in column 80; a body
    // longer than 79 characters loses its tail.
    std::string l(body);
    l.resize(79, ' ');
    return l + flag + "\n";
}

// Holds one dictionary of each layout the tests read: information identifiers, facilities,
// headings, units, particles, nuclides, quantities and the list 950. Every record runs to column
// 80 and ends in a bare LF.
std::string SampleTransmission()
{
    std::string t;
    t += Rec("TRANS             9127     202212");
    t += Rec("DICTION              2     202212 Information identifiers");
    // The columns after the expansion carry the keyword's flags; BuildMapsTheTransmissionLayout
    // reads 'R' back from RequiredFlag.
    t += Rec("AUTHOR     (Author)                             R 2R");
    t += Rec("TITLE      (Title)                              X 1");
    // An 'O' in column 80 is stored as statFlag OBS, as the GEOMETRY lookup in
    // BuildMapsTheTransmissionLayout checks.
    t += Rec("GEOMETRY   (Geometry)                           O17", 'O');
    t += Rec("ENDDICTION           3          0");
    // Facilities with a blank, an X and an O flag give the status filters one code of each kind.
    t += Rec("DICTION             18     202212 Facilities");
    t += Rec("ACCEL      (Accelerator)");
    t += Rec("CYCLO      (Cyclotron)");
    t += Rec("OLDFA      (Old facility)", 'X');
    t += Rec("OBSFA      (Obsolete facility)", 'O');
    t += Rec("ENDDICTION           4          0");
    t += Rec("DICTION             24     202212 Data headings");
    t += Rec("DATA       Value of quantity specified under REACTION");
    t += Rec("DATA-ERR   Error in value of quantity");
    // ERR-T is obsolete, yet ErrAnlTbl still lists it, because that table has no status condition.
    t += Rec("ERR-T      Total uncertainty", 'O');
    t += Rec("EN         Energy of incident projectile, laboratory system      A");
    t += Rec("ENDDICTION           4          0");
    t += Rec("DICTION             25     202212 Data units");
    // MEV and KEV share the unit family letter E; DisplayNamesAndUnitsOfAHeading sets EN's
    // UnitCode to E and expects exactly these two.
    t += Rec("MEV        mega electron volts               E                1.E+06");
    t += Rec("KEV        kilo electron volts               E                1.E+03");
    t += Rec("MB         millibarns                        B                1.E-03");
    t += Rec("ENDDICTION           3          0");
    t += Rec("DICTION             33     202212 Particles");
    // Particles: the subfields a particle may serve stand in columns 63-66.
    auto particle = [](std::string code, std::string name, std::string allowed, char flag = ' ') {
        // Code in 11 columns, the name in parentheses in 51 and the allowed subfields
        // right-aligned in 4, which is columns 63-66. "D237" lets N serve subfield D, while P's
        // leading blank keeps it out of the D selection.
        return Rec(PadRight(code, 11) + PadRight("(" + name + ")", 51) + PadLeft(allowed, ' ', 4), flag);
    };
    t += particle("N", "Neutrons", "D237");
    t += particle("P", "Protons", " 237");
    // XX allows only subfield 2 but is extinct; under subfield D it is still listed until
    // ExtinctUse is turned off.
    t += particle("XX", "Extinct particle", "   2", 'X');
    t += particle("B-", "Decay Beta-", "D   ");
    t += Rec("ENDDICTION           4          0");
    t += Rec("DICTION            227     202212 Nuclides and nat.isot.mixtures");
    // Fixed columns hold the code, symbol, numerical equivalent, half-life with its units and the
    // abundance; BuildMapsTheTransmissionLayout reads each one back by column name.
    t += Rec(" 26-FE-54     54FE   260540   +0.                    5.845");
    t += Rec(" 26-FE-56     56FE   260560   +0.                    91.754");
    t += Rec(" 26-FE-59     59FE   260590   -1.5   44.495      D");
    // A record with a blank code continues the previous code, so this text becomes the Expansion
    // of 26-FE-59, and FE-59 keeps ID 3 although it is followed by a fourth record.
    t += Rec("             An iron isotope");
    t += Rec(" 27-CO-59     59CO   270590   -3.5                   100.");
    t += Rec("ENDDICTION           5          0"); // N1 counts the records, not the codes
    t += Rec("DICTION            236     202212 Quantities (REACTION SF 5-8)");
    // Text before the first code has no code to attach to and makes no row, so RctCdTbl ends up
    // holding only two quantities.
    t += Rec("           Notes before the first code are not a record.");
    t += Rec(",SIG              B   (Cross section)");
    // A continuation line becomes the LongExpansion of ,SIG.
    t += Rec("                      (Cross section, integrated)");
    t += Rec("TRS,POL/DA/DA/DE,*/*/*+*,ANA                                     9");
    // Here the continuation carries the reaction type NO and, in parentheses, the ShortHelp.
    t += Rec("                  NO  (Transverse vector analyzing power)");
    t += Rec("ENDDICTION           5          0");
    // The list names 2 and 24, which have browsing tables, and 9, which has none, so
    // SelectBrowseTable sets BrowseTable to null for it.
    t += Rec("DICTION            950     202212 List of Dictionaries");
    t += Rec("  2        Information identifiers");
    t += Rec(" 24        Data headings");
    t += Rec("  9        Not browsable");
    t += Rec("ENDDICTION           3          0");
    t += Rec("ENDTRANS             0          8");
    return t;
}

// A fixture that gives each test a private folder and database path. Build, Sql, Names and Codes
// are shared helpers; an ASSERT inside a void helper records a fatal failure and returns from the
// helper only.
class DictionaryDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parameterised tests are named "Test/Case": one folder, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Joining the process id and the test name keeps parallel runs and parameterised cases out
        // of each other's folders; remove_all first clears anything left behind by an earlier run
        // with the same name.
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("kestrel-dict-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set here. No database exists until Build or Sql makes one, which
        // OpenStoreRefusesWhatItCannotRead relies on for its first check.
        path = (dir / "d4acc1.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // The default argument builds from SampleTransmission; the tests that need a different file
    // pass it in.
    void Build(const std::string& text = SampleTransmission())
    {
        const DictionaryBuildReport r = BuildDictionaryDatabase(text, path);
        ASSERT_TRUE(r.status.ok) << r.status.message;
    }
    // Statuses a transmission cannot carry are written straight into the table.
    void Sql(const std::string& sql)
    {
        SqliteDb db;
        // Sql may create the file: OpenStoreRefusesWhatItCannotRead removes the database and then
        // calls Sql to make a foreign SQLite file.
        const Status opened = db.open(path, false);
        ASSERT_TRUE(opened.ok) << opened.message;
        // exec runs several statements separated by semicolons, as the INSERT ... SELECT in
        // StatusFiltersFollowTheSettings needs.
        const Status done = db.exec(sql);
        ASSERT_TRUE(done.ok) << done.message;
    }
    std::vector<std::string> Names(TDtMd& store, const std::string& object)
    {
        // The pointer from table() is dereferenced unchecked, so object must name a table the
        // store knows.
        DictTable& t = *store.table(object);
        std::vector<std::string> names;
        // Walks from first() and moves on while next() returns true; an empty view yields an empty
        // vector.
        for (bool more = t.first(); more; more = t.next())
            names.push_back(t.name());
        return names;
    }
    std::vector<std::string> Codes(DictTable& t)
    {
        std::vector<std::string> codes;
        // Walks the table's current view, so after ApplyFilter it lists only the rows the filter
        // kept, in table order.
        for (bool more = t.first(); more; more = t.next())
            codes.push_back(t.text("Code"));
        return codes;
    }
    fs::path dir;
    std::string path;
};

TEST_F(DictionaryDb, BuildMapsTheTransmissionLayout)
{
    Build();
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    ASSERT_TRUE(store.openTable("IstpTbl").ok);
    DictTable& nuclides = *store.table("IstpTbl");
    // locate positions the table on the row with that code, and the text calls that follow read
    // that row.
    ASSERT_TRUE(nuclides.locate("26-FE-59"));
    EXPECT_EQ(nuclides.text("ASymbol"), "59FE");
    EXPECT_EQ(nuclides.text("NumericalEquiv"), "260590");
    EXPECT_EQ(nuclides.text("HalfLife"), "44.495");
    EXPECT_EQ(nuclides.text("HalfLifeUnits"), "D");
    EXPECT_EQ(nuclides.text("Expansion"), "An iron isotope");
    EXPECT_EQ(nuclides.text("statFlag"), "TRA");
    EXPECT_EQ(nuclides.text("DateUp"), "202212");
    // ID is the code's ordinal in the block: FE-54, FE-56 and FE-59 are 1, 2 and 3.
    EXPECT_EQ(nuclides.text("ID"), "3");
    ASSERT_TRUE(nuclides.locate("26-FE-56"));
    EXPECT_EQ(nuclides.value("Expansion"), std::nullopt); // null: its Name is the code alone
    // With a null Expansion, name() is the code alone and not "code - text".
    EXPECT_EQ(nuclides.name(), "26-FE-56");
    // nameElm drops the leading "26-" of the code.
    EXPECT_EQ(nuclides.nameElm(nuclides.currentRow()), "FE-56");
    EXPECT_DOUBLE_EQ(std::stod(nuclides.text("Abundance")), 91.754);

    ASSERT_TRUE(store.openTable("RctCdTbl").ok);
    DictTable& quantities = *store.table("RctCdTbl");
    // Only two codes: the note before ,SIG and both continuation lines made no rows.
    EXPECT_EQ(Codes(quantities), (std::vector<std::string> { ",SIG", "TRS,POL/DA/DA/DE,*/*/*+*,ANA" }));
    ASSERT_TRUE(quantities.locate("TRS,POL/DA/DA/DE,*/*/*+*,ANA"));
    EXPECT_EQ(quantities.text("ReactionType"), "NO");
    EXPECT_EQ(quantities.text("ShortHelp"), "Transverse vector analyzing power");
    ASSERT_TRUE(quantities.locate(",SIG"));
    EXPECT_EQ(quantities.text("LongExpansion"), "(Cross section, integrated)");

    // KeyTbl is read without an openTable call, unlike IstpTbl and RctCdTbl.
    DictTable& keywords = *store.table("KeyTbl");
    ASSERT_TRUE(keywords.locate("AUTHOR"));
    EXPECT_EQ(keywords.text("Expansion"), "Author");
    EXPECT_EQ(keywords.text("RequiredFlag"), "R");
    ASSERT_TRUE(keywords.locate("GEOMETRY"));
    EXPECT_EQ(keywords.text("statFlag"), "OBS");
}

// One malformed transmission: a name for the test, the text, and a fragment that the error message
// must contain.
struct BadCase {
    const char* name;
    std::string text;
    std::string error;
};

// Inherits DictionaryDb, so each case starts in its own empty folder.
class BadTransmissions : public DictionaryDb, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTransmissions, NameTheLineAndLeaveNoFile)
{
    // A file already at the path plays the previous database; a failed build must leave its bytes
    // exactly as they were.
    ASSERT_TRUE(WriteFileAtomic(path, "previous database").ok);
    const DictionaryBuildReport r = BuildDictionaryDatabase(GetParam().text, path);
    EXPECT_FALSE(r.status.ok);
    EXPECT_NE(r.status.message.find(GetParam().error), std::string::npos) << r.status.message;
    std::string kept;
    ASSERT_TRUE(ReadFileBytes(path, kept).ok);
    EXPECT_EQ(kept, "previous database");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1); // no temporary file left
}

// Each case gives the fault and the 1-based line it is reported on. GivenTwice reports the second
// DICTION and also cites the line of the first, and NumberOverflow expects the oversized number to
// appear in full in the message.
INSTANTIATE_TEST_SUITE_P(Cases, BadTransmissions, ::testing::Values(
    BadCase { "UnknownFlag", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)", 'Q') + Rec("ENDDICTION"),
        "line 2: unknown alteration flag 'Q'" },
    BadCase { "UnknownDictionary", Rec("DICTION            999") + Rec("ENDDICTION"), "line 1: dictionary 999 has no known layout" },
    BadCase { "NoNumber", Rec("DICTION") + Rec("ENDDICTION"), "line 1: DICTION record without a dictionary number" },
    BadCase { "Unclosed", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)"),
        "line 2: the last DICTION block has no ENDDICTION" },
    BadCase { "Outside", Rec("SUBENT        12345001"), "line 1: record outside a DICTION block" },
    BadCase { "Empty", "", "not a dictionary transmission file" },
    // The file's own structure and counts: a file cut short, or whose counts
    // do not add up, is damaged.
    BadCase { "CutAfterABlock", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)") + Rec("ENDDICTION           1"),
        "line 3: the file ends without ENDTRANS: it is cut short" },
    BadCase { "RecordCountTooHigh", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)")
        + Rec("ENDDICTION           2") + Rec("ENDTRANS             1"), "line 3: ENDDICTION of dictionary 18 counts 2 records, the block holds 1 records" },
    BadCase { "RecordCountNotANumber", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)")
        + Rec("ENDDICTION          1x") + Rec("ENDTRANS             1"), "line 3: ENDDICTION of dictionary 18 has a count that is not a number" },
    BadCase { "DictionaryCountWrong", Rec("DICTION             18     202212") + Rec("ACCEL      (Accelerator)")
        + Rec("ENDDICTION           1") + Rec("ENDTRANS             2          0"), "line 4: ENDTRANS counts 2 dictionaries, the file holds 1" },
    BadCase { "GivenTwice", Rec("DICTION             18     202212") + Rec("ENDDICTION           0") + Rec("DICTION             18     202212")
        + Rec("ENDDICTION           0") + Rec("ENDTRANS             1"), "line 3: dictionary 18 is given twice (first on line 1)" },
    BadCase { "NumberOverflow", Rec("DICTION     4294967298     202212") + Rec("ENDDICTION"), "line 1: dictionary 4294967298 has no known layout" },
    BadCase { "NoDate", Rec("DICTION             18") + Rec("ENDDICTION"), "line 1: the DICTION record of dictionary 18 has no date" },
    BadCase { "DictionInsideABlock", Rec("DICTION             18     202212") + Rec("DICTION             21     202212"),
        "line 2: DICTION inside the block of dictionary 18: its ENDDICTION is missing" },
    BadCase { "RecordAfterEndTrans", Rec("DICTION             18     202212") + Rec("ENDDICTION           0") + Rec("ENDTRANS             1")
        + Rec("ACCEL      (Accelerator)"), "line 4: record after ENDTRANS (line 3)" }),
    [](const auto& p) { return std::string(p.param.name); });

// The real transmission damaged as a failed download or a bad edit would
// leave it: refused, naming the line, and the previous database kept.
struct DamageCase {
    const char* name;
    // damage edits the real file's lines in place before they are joined again with LF.
    std::function<void(std::vector<std::string>&)> damage;
    std::string error;
};

// Returns the index of the first line that starts with start, or lines.size() when no line does.
std::size_t LineOf(const std::vector<std::string>& lines, std::string_view start)
{
    return static_cast<std::size_t>(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; })
        - lines.begin());
}

class DamagedRealTransmission : public DictionaryDb, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRealTransmission, IsRefusedAndThePreviousDatabaseKept)
{
    // REQUIRE_SHARED guards the tests that need the real transmission file.
    REQUIRE_SHARED(testutil::TransFile());
    const std::string real = testutil::ReadText(testutil::TransFile());
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(real))
        lines.emplace_back(l);
    // The line numbers expected by the cases hold only for a file of exactly this length, so a
    // different file fails here rather than on the messages.
    ASSERT_EQ(lines.size(), 15483u);
    GetParam().damage(lines);
    std::string text;
    // The lines are joined again with LF, whatever line ending the file had.
    for (const std::string& l : lines)
        text += l + "\n";
    ASSERT_TRUE(WriteFileAtomic(path, "previous database").ok);
    const DictionaryBuildReport r = BuildDictionaryDatabase(text, path);
    EXPECT_FALSE(r.status.ok);
    EXPECT_NE(r.status.message.find(GetParam().error), std::string::npos) << r.status.message;
    EXPECT_EQ(testutil::ReadText(path), "previous database");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRealTransmission, ::testing::Values(
    // Cut after the block of dictionary 2 (63 codes), and in the middle of dictionary 3.
    DamageCase { "CutAfterABlock", [](auto& l) { l.resize(LineOf(l, "DICTION              3")); },
        "line 96: the file ends without ENDTRANS: it is cut short" },
    DamageCase { "CutInABlock", [](auto& l) { l.resize(1000); }, "line 1000: the last DICTION block has no ENDDICTION" },
    DamageCase { "NoEndTrans", [](auto& l) { l.pop_back(); }, "line 15482: the file ends without ENDTRANS" },
    DamageCase { "CountChanged", [](auto& l) { l[LineOf(l, "ENDDICTION          47")].replace(11, 11, "         48"); },
        "line 96: ENDDICTION of dictionary 2 counts 48 records, the block holds 47" },
    DamageCase { "DictionaryTwice",
        [](auto& l) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(LineOf(l, "DICTION              3")), l.begin() + 47, l.begin() + 96); },
        "line 97: dictionary 2 is given twice (first on line 48)" },
    DamageCase { "NumberOverflow", [](auto& l) { l[47].replace(11, 11, " 4294967298"); }, "line 48: dictionary 4294967298 has no known layout" },
    DamageCase { "NoDate", [](auto& l) { l[47].replace(22, 11, std::string(11, ' ')); },
        "line 48: the DICTION record of dictionary 2 has no date" }),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RealDictionaries, TheGapsOfThePublicationAreWarnings)
{
    REQUIRE_SHARED(testutil::TransFile());
    // Dictionary 34 lacks record 39 of its numbering, which its count
    // includes; dictionary 213 gives no count. The rest adds up.
    const std::string real = testutil::ReadText(testutil::TransFile());
    std::vector<std::string> warnings;
    // CheckTransmission accepts the real file and fills the vector with the count mismatches it
    // does not refuse.
    const Status r = CheckTransmission(real, &warnings);
    ASSERT_TRUE(r.ok) << r.message;
    const std::string gap34 = "line 8098: ENDDICTION of dictionary 34 counts 147 records, the block holds 146 records: the "
                              "numbering in columns 67-79 skips the missing ones";
    EXPECT_EQ(warnings, (std::vector<std::string> { gap34,
        "line 9077: ENDDICTION of dictionary 213 gives no count, the block holds 129 records" }));

    // A record lost from a numbered block looks the same: built, and said.
    // (In a file without numbering the same loss is refused: RecordCountTooHigh.)
    std::string lost = real;
    const std::size_t record = lost.find("AUTHOR ");
    lost.erase(record, lost.find('\n', record) + 1 - record);
    // The second call replaces the warnings rather than adding to them: warnings[0] is now the
    // dictionary 2 message, followed by two more.
    ASSERT_TRUE(CheckTransmission(lost, &warnings).ok);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "line 95: ENDDICTION of dictionary 2 counts 47 records, the block holds 46 records: the numbering "
                           "in columns 67-79 skips the missing ones");
}

// Tries in turn a missing file, a file that is not SQLite, cut-down copies of a real build and a
// foreign SQLite file; every message names the path.
TEST_F(DictionaryDb, OpenStoreRefusesWhatItCannotRead)
{
    TDtMd store;
    Status r = store.OpenStore(path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(path), std::string::npos);
    // For a missing file, the message names the command that builds one.
    EXPECT_NE(r.message.find("kestrel-cli dict build"), std::string::npos);

    ASSERT_TRUE(WriteFileAtomic(path, "this is not a database at all, but it is long enough to look like one").ok);
    r = store.OpenStore(path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(path + " is damaged or not an SQLite database: file is not a database"), std::string::npos) << r.message;

    // A database cut short is damaged, not something else.
    Build();
    const std::string whole = testutil::ReadText(path);
    // Three cuts: half the file, 4096 bytes and 100 bytes. Each must be reported as damaged and
    // not as some other kind of failure.
    for (std::size_t size : { whole.size() / 2, std::size_t { 4096 }, std::size_t { 100 } }) {
        ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, size)).ok);
        r = store.OpenStore(path);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(path + " is damaged or not an SQLite database"), std::string::npos) << size << ": " << r.message;
    }

    // The file is removed so that Sql makes a fresh SQLite file holding one unrelated table.
    fs::remove(path);
    Sql("CREATE TABLE Something (x TEXT);");
    r = store.OpenStore(path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(path + " is an SQLite database without the dictionary tables: not a Kestrel dictionary database"),
        std::string::npos) << r.message;
    // A refused open leaves the store closed.
    EXPECT_FALSE(store.isOpen());

    // Nothing was written: the foreign file is as it was.
    SqliteDb db;
    ASSERT_TRUE(db.open(path, true).ok);
    // Dictionary002 is absent: the failed OpenStore created no dictionary tables in the foreign
    // file.
    EXPECT_FALSE(db.tableExists("Dictionary002"));
}

TEST_F(DictionaryDb, StatusFiltersFollowTheSettings)
{
    Build();
    // Four more statuses are added to the facilities of Dictionary018, and all eight facility rows
    // are copied into Dictionary022, which DtctTbl reads.
    Sql("INSERT INTO Dictionary018 (statFlag, Code, Expansion) VALUES ('PRE', 'PREFA', 'Preliminary'), "
        "('PRO', 'PROFA', 'Proposed'), ('CIN', 'CINFA', 'Cinda'), ('INT', 'INTFA', 'Internal');"
        "INSERT INTO Dictionary022 (statFlag, Code, Expansion) SELECT statFlag, Code, Expansion FROM Dictionary018;");
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    DictTable& detectors = *store.table("DtctTbl");
    EXPECT_EQ(detectors.recordCount(), 8); // filter off: every record
    // With the default switches, the filter keeps the codes flagged blank, X and O and drops PRE,
    // PRO, CIN and INT.
    store.ApplyFilter(detectors);
    EXPECT_EQ(Codes(detectors), (std::vector<std::string> { "ACCEL", "CYCLO", "OLDFA", "OBSFA" }));
    // With both switches off, only ACCEL and CYCLO remain.
    store.ExtinctUse = store.ObsoleteUse = false;
    store.ApplyFilter(detectors);
    EXPECT_EQ(Codes(detectors), (std::vector<std::string> { "ACCEL", "CYCLO" }));
    store.ObsoleteUse = true;
    store.ApplyFilter(detectors);
    EXPECT_EQ(Codes(detectors), (std::vector<std::string> { "ACCEL", "CYCLO", "OBSFA" }));
    // Bound settings are read at every filter.
    Settings settings;
    settings.ExtinctUse = false;
    settings.ObsoleteUse = false;
    // Once settings are bound, their values decide the filter even though the store's own
    // ObsoleteUse is still true; each later ApplyFilter reads them again.
    store.bindSettings(&settings);
    store.ApplyFilter(detectors);
    EXPECT_EQ(detectors.recordCount(), 2);
    settings.ExtinctUse = true;
    store.ApplyFilter(detectors);
    EXPECT_EQ(detectors.recordCount(), 3);
    store.bindSettings(nullptr);
    // Facilities are filtered by text only: every status stays.
    store.ApplyFilter(*store.table("FacilTbl"));
    EXPECT_EQ(store.table("FacilTbl")->recordCount(), 8);
}

TEST_F(DictionaryDb, FindTextFoldsOnlyAsciiAndWaitsForTheFilter)
{
    Build();
    // FERMI and CYR hold "Fe" or "FE" in their code or text, while OTHER's text ends in the byte
    // \xC9.
    Sql("INSERT INTO Dictionary022 (statFlag, Code, Expansion) VALUES ('TRA', 'FERMI', 'Fermi chopper'), "
        "('TRA', 'CYR', 'Iron (FE) counter'), ('TRA', 'OTHER', 'Caf\xC9');");
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    DictTable& t = *store.table("DtctTbl");
    // FindText matches without regard to ASCII case, so "fe" finds both "Fermi" and "FE".
    store.FindText = "fe";
    store.ApplyFilter(t);
    EXPECT_EQ(Codes(t), (std::vector<std::string> { "FERMI", "CYR" }));
    store.FindText = "ZZZ";
    EXPECT_EQ(t.recordCount(), 2); // unchanged until the filter is applied again
    store.ApplyFilter(t);
    EXPECT_EQ(t.recordCount(), 0);
    store.FindText = "\xE9";
    store.ApplyFilter(t);
    EXPECT_EQ(t.recordCount(), 0); // \xE9 does not match \xC9: only ASCII letters fold
    store.FindText.clear();
    store.ApplyFilter(t);
    // An empty FindText drops the text condition, and all three rows come back.
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(DictionaryDb, ParticlesErrorHeadingsAndBrowsing)
{
    Build();
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    ASSERT_TRUE(store.openTable("IncTbl").ok);
    DictTable& particles = *store.table("IncTbl");
    // SubfieldSel keeps the particles whose AllowedSF holds that letter.
    store.SubfieldSel = "D";
    store.ApplyFilter(particles);
    EXPECT_EQ(Codes(particles), (std::vector<std::string> { "N", "XX", "B-" })); // the extinct one whatever its AllowedSF
    store.ExtinctUse = false;
    store.ApplyFilter(particles);
    EXPECT_EQ(Codes(particles), (std::vector<std::string> { "N", "B-" }));
    store.SubfieldSel.clear();
    store.ApplyFilter(particles);
    // An empty SubfieldSel matches no particle at all, rather than every one.
    EXPECT_EQ(particles.recordCount(), 0);

    int refreshed = 0;
    // processRefresh is called on table movement only while ProcessLinkOn is set: filterOff calls
    // it zero times before the switch, and next() calls it once after.
    store.processRefresh = [&] { ++refreshed; };
    particles.filterOff();
    EXPECT_EQ(refreshed, 0);
    store.ProcessLinkOn = true;
    particles.next();
    EXPECT_EQ(refreshed, 1);

    DictTable& errors = *store.table("ErrAnlTbl");
    store.ApplyFilter(errors);
    EXPECT_EQ(Codes(errors), (std::vector<std::string> { "DATA-ERR", "ERR-T" })); // OBS included: no status condition

    // OpenBrowseTables opens the list Dic950Tbl and the per-dictionary Dic tables.
    ASSERT_TRUE(store.OpenBrowseTables().ok);
    DictTable& list = *store.table("Dic950Tbl");
    ASSERT_TRUE(list.locate("24"));
    // SelectBrowseTable maps the list's current row to the table of that dictionary, padded to
    // three digits: 24 gives Dic024.
    store.SelectBrowseTable();
    ASSERT_NE(store.BrowseTable, nullptr);
    EXPECT_EQ(store.BrowseTable->objectName(), "Dic024");
    ASSERT_TRUE(list.locate("9"));
    store.SelectBrowseTable();
    // Dictionary 9 has no browsing table, so BrowseTable is set to null rather than kept at
    // Dic024.
    EXPECT_EQ(store.BrowseTable, nullptr);
    store.CloseBrowseTables();
    // After CloseBrowseTables the table objects can still be reached through table(), but they are
    // closed.
    EXPECT_FALSE(store.table("Dic024")->isOpen());
}

TEST_F(DictionaryDb, DisplayNamesAndUnitsOfAHeading)
{
    Build();
    // The added rows are a dictionary 1 code with CR LF inside LongExpansion, a conference with
    // both texts and a report code with no expansion. EN gets the unit family E and DATA gets
    // "*E".
    Sql("INSERT INTO Dictionary001 (statFlag, Code, LongExpansion) VALUES ('TRA', 'X', 'one' || char(13,10) || 'two' || char(13,10) || 'three');"
        "INSERT INTO Dictionary007 (statFlag, Code, Expansion, LongExpansion) VALUES ('TRA', '55CONF', 'A conference', 'first' || char(13,10) || 'second');"
        "INSERT INTO Dictionary006 (statFlag, Code, Expansion) VALUES ('TRA', 'ABCDEFGHIJKLMNOPQR', 'A report series');"
        "UPDATE Dictionary024 SET UnitCode = 'E' WHERE Code = 'EN'; UPDATE Dictionary024 SET UnitCode = '*E' WHERE Code = 'DATA';");
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    ASSERT_TRUE(store.OpenBrowseTables().ok);
    DictTable& d1 = *store.table("Dic001");
    ASSERT_TRUE(d1.locate("X"));
    // For dictionary 1, name() joins the lines of LongExpansion with "; ".
    EXPECT_EQ(d1.name(), "X - one; two; three");
    DictTable& d7 = *store.table("Dic007");
    ASSERT_TRUE(d7.locate("55CONF"));
    // For conferences, the long text follows in parentheses, with each CR LF turned into two
    // spaces.
    EXPECT_EQ(d7.name(), "55CONF - A conference  (first  second)");
    DictTable& reports = *store.table("RptTbl");
    ASSERT_TRUE(reports.locate("ABCDEFGHIJKLMNOPQR"));
    // A null expansion here leaves a trailing " -", unlike the nuclide table, whose name is then
    // the bare code.
    EXPECT_EQ(reports.name(), "ABCDEFGHIJKLMNOPQR -");
    DictTable& facilities = *store.table("FacilTbl");
    ASSERT_TRUE(facilities.locate("ACCEL"));
    EXPECT_EQ(facilities.name(), "ACCEL - Accelerator");

    DictTable& headings = *store.table("HdTbl");
    ASSERT_TRUE(headings.locate("EN"));
    ASSERT_TRUE(store.OpenUntQr().ok);
    // OpenUntQr lists the units of the current heading's family: EN with family E gives MEV and
    // KEV.
    EXPECT_EQ(Codes(*store.table("UntQr")), (std::vector<std::string> { "MEV", "KEV" }));
    ASSERT_TRUE(headings.locate("DATA"));
    ASSERT_TRUE(store.OpenUntQr().ok);
    // Both "*E" and a heading with no family at all give all three units.
    EXPECT_EQ(store.table("UntQr")->recordCount(), 3);
    ASSERT_TRUE(headings.locate("DATA-ERR")); // no unit family at all
    ASSERT_TRUE(store.OpenUntQr().ok);
    EXPECT_EQ(store.table("UntQr")->recordCount(), 3);

    // OpenIstpQr(26) lists the three iron nuclides and not 27-CO-59; 2 matches none.
    ASSERT_TRUE(store.OpenIstpQr(26).ok);
    EXPECT_EQ(Codes(*store.table("IstpQr")), (std::vector<std::string> { "26-FE-54", "26-FE-56", "26-FE-59" }));
    ASSERT_TRUE(store.OpenIstpQr(2).ok);
    EXPECT_EQ(store.table("IstpQr")->recordCount(), 0);
}

struct StatusCase {
    const char* flag;
    // form is the kind of input the code is checked for.
    StatusForm form;
    const char* question; // empty: nothing asked
};

class CodeStatus : public DictionaryDb, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CodeStatus, AsksOnlyForDoubtfulCodes)
{
    Build();
    Sql(std::string("INSERT INTO Dictionary021 (statFlag, Code, Expansion) VALUES ('") + GetParam().flag + "', 'M', 'x');");
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(path).ok);
    DictTable& methods = *store.table("MthdTbl");
    ASSERT_TRUE(store.LocateCode(methods, "M"));
    // Each case runs once answering Yes and once No. Where a question is asked, the result follows
    // the answer; otherwise it is true.
    for (Answer a : { Answer::Yes, Answer::No }) {
        testutil::ScriptedMessages m;
        const bool asks = std::string(GetParam().question).size() > 0;
        // Scripted answers are queued only when a question is expected.
        if (asks)
            m.answers = { a };
        EXPECT_EQ(store.CheckCodeStatus(methods, GetParam().form, m), !asks || a == Answer::Yes);
        if (asks) {
            ASSERT_EQ(m.questions.size(), 1u);
            EXPECT_EQ(m.questions[0], GetParam().question);
        }
    }
}

// TRA and PRE pass without a question, and each of the other five statuses asks its own; ZZZ
// checks a flag that matches no known status.
INSTANTIATE_TEST_SUITE_P(Cases, CodeStatus, ::testing::Values(
    StatusCase { "TRA", StatusForm::CodedInput, "" },
    StatusCase { "PRE", StatusForm::Reference, "" },
    StatusCase { "PRO", StatusForm::CodedInput, "Code is not yet approved. Continue to insert?" },
    StatusCase { "EXT", StatusForm::CodedInput, "Code is no longer applied, but valid for older data sets. Continue to insert?" },
    StatusCase { "OBS", StatusForm::Reference, "OBS code not to be used on EXFOR exchange file. Continue to insert?" },
    StatusCase { "CIN", StatusForm::CodedInput, "Code is used only by CINDA. Continue to insert?" },
    StatusCase { "ZZZ", StatusForm::CodedInput, "Code has an unknown status. Continue to insert?" }));

TEST(SampleDictionary, OpensWithEveryStartTableFilled)
{
    TDtMd store;
    const Status r = store.OpenStore(testutil::SampleDb());
    ASSERT_TRUE(r.ok) << r.message;
    for (const std::string& name : TDtMd::StartTables()) {
        const bool empty = name == "BkTbl"; // no book code of the sample is certain enough
        // Every start table except BkTbl must hold rows, and BkTbl must hold none.
        EXPECT_EQ(store.table(name)->rowCount() == 0, empty) << name;
    }
    // Every BIB keyword the program composes is a keyword of the sample.
    DictTable& keywords = *store.table("KeyTbl");
    // kBibKeywords are the BIB keywords the program writes.
    for (std::string_view k : kBibKeywords)
        EXPECT_TRUE(keywords.locate(std::string(k))) << k;
    ASSERT_TRUE(store.OpenBrowseTables().ok);
    ASSERT_TRUE(store.table("Dic950Tbl")->locate("227"));
    store.SelectBrowseTable();
    ASSERT_NE(store.BrowseTable, nullptr);
    // 227 maps to the nuclide browsing table, which the sample fills with more than 20 rows.
    EXPECT_GT(store.BrowseTable->rowCount(), 20);
    ASSERT_TRUE(store.OpenIstpQr(26).ok);
    EXPECT_EQ(store.table("IstpQr")->recordCount(), 5);
}

// The real transmission against its publisher's own conversion.
TEST(RealDictionaries, CodesAndObsoleteFlagsAgreeWithThePublishersConversion)
{
    REQUIRE_SHARED(testutil::TransFile());
    std::string trans;
    ASSERT_TRUE(ReadFileBytes(testutil::TransFile(), trans).ok);
    // Outside any fixture, the database goes to the system temporary folder under a name made from
    // the pid, and it is removed at the end.
    const std::string path = (fs::temp_directory_path() / ("kestrel-real-" + std::to_string(::getpid()) + ".db")).string();
    const DictionaryBuildReport r = BuildDictionaryDatabase(trans, path);
    ASSERT_TRUE(r.status.ok) << r.status.message;
    EXPECT_EQ(r.codes.size(), 41u);

    std::string json;
    ASSERT_TRUE(ReadFileBytes(testutil::TransFile() + ".json", json).ok);
    SqliteDb db;
    ASSERT_TRUE(db.open(path, true).ok);
    // Each code of the conversion, with its active flag, read with a small scan
    // of the JSON text: "CODE": {"description": ..., "active": true|false}.
    int checked = 0, extra = 0;
    // The scan starts at the "dictionaries" key, so that no earlier "codes" string is taken.
    std::size_t dictAt = json.find("\"dictionaries\"");
    ASSERT_NE(dictAt, std::string::npos);
    // Each "codes" key opens one dictionary's block of codes; searching from p + 1 finds the next
    // block.
    for (std::size_t p = json.find("\"codes\"", dictAt); p != std::string::npos; p = json.find("\"codes\"", p + 1)) {
        // The dictionary number is the key before "diction_name" that precedes this block.
        const std::size_t nameAt = json.rfind("\"diction_name\"", p);
        // The dictionary number is the key whose object holds the preceding diction_name: the
        // rfind finds the '": {' before that name and then the quote that opens the key.
        const std::size_t keyEnd = json.rfind("\": {", nameAt);
        const std::size_t keyStart = json.rfind('"', keyEnd - 1);
        const int number = std::stoi(json.substr(keyStart + 1, keyEnd - keyStart - 1));
        // end is the next dictionary's diction_name and bounds this block; on the last block it is
        // npos and sets no bound.
        const std::size_t end = json.find("\"diction_name\"", p);
        std::set<std::string> jsonCodes;
        // q steps past the block's opening brace. Each turn reads one quoted key and its object up
        // to the first closing brace.
        std::size_t q = json.find('{', p) + 1;
        while (true) {
            const std::size_t k1 = json.find('"', q);
            if (k1 == std::string::npos || (end != std::string::npos && k1 > end))
                break;
            const std::size_t k2 = json.find("\": {", k1 + 1);
            std::string code = json.substr(k1 + 1, k2 - k1 - 1);
            // Escaped quotes in a code are unescaped, so the code matches the text stored in the
            // database.
            for (std::size_t b; (b = code.find("\\\"")) != std::string::npos;)
                code.replace(b, 2, "\"");
            const std::size_t close = json.find('}', k2);
            // The active flag is looked for only between the key and the object's closing brace;
            // inactive codes must be OBS in the database, and active ones must not be.
            const bool active = json.substr(k2, close - k2).find("\"active\": true") != std::string::npos;
            q = close + 1;
            jsonCodes.insert(code);
            SqliteStatement st(db, "SELECT statFlag FROM " + DictionaryTableName(number) + " WHERE Code = ?1");
            st.bind(1, code);
            ASSERT_TRUE(st.step()) << "dictionary " << number << " lacks " << code;
            EXPECT_EQ(st.text(0) == "OBS", !active) << "dictionary " << number << " code " << code << " " << st.text(0);
            ++checked;
            // After an object, whitespace is skipped: a '}' ends the codes block, and anything
            // else, such as a comma, leads to the next key.
            while (q < json.size() && (json[q] == ' ' || json[q] == '\n' || json[q] == '\r'))
                ++q;
            if (q >= json.size() || json[q] == '}')
                break;
        }
        SqliteStatement count(db, "SELECT COUNT(*) FROM " + DictionaryTableName(number));
        ASSERT_TRUE(count.step());
        // A table may hold more codes than the conversion; extra adds up the surplus over all
        // dictionaries and is only printed.
        EXPECT_GE(count.integer(0), static_cast<long long>(jsonCodes.size()));
        extra += static_cast<int>(count.integer(0)) - static_cast<int>(jsonCodes.size());
    }
    // The scan must have compared more than 5000 codes, so a scan that finds few codes fails.
    EXPECT_GT(checked, 5000);
    std::printf("%d codes agree with the conversion; the database holds %d codes it leaves out\n", checked, extra);
    fs::remove(path);
}

} // namespace
