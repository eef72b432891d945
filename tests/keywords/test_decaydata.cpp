// The decay keywords' rules on the real dictionary: the time units, decay
// radiations and monitor headings offered, the DECAY-DATA and DECAY-MON
// records with their flags, headings, half-lives and radiations, the
// radiation Add that continues a record line by line, HALF-LIFE's records
// and the closing of the last line at OK.
#include "exfor/keywords/decaydata.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/sqlitedb.h"

#include "reactions/fullstore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

using namespace exfor;

namespace {

using Lines = std::vector<std::string>;

// Replaces each character that is not a letter or digit with '_', so a case name such as "flag
// three" becomes "flag_three", a name gtest accepts. The cast to unsigned char keeps std::isalnum
// defined for bytes above 127.
std::string TestName(std::string n)
{
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

// The codes of dictionary 25 whose dimension (columns 45-48) is TIME, read
// from the transmission file itself.
std::vector<std::string> TimeCodesOfTheTransmission()
{
    std::vector<std::string> codes;
    // True only while the lines read belong to the section of dictionary 25. Each "DICTION " line
    // sets it again, so a later dictionary's codes are never taken.
    bool inside = false;
    const std::string text = testutil::ReadText(testutil::TransFile());
    // Walks the text one line at a time through a string_view, without copying. On a last line
    // with no newline, find gives npos, std::min clamps end to text.size(), and at = end + 1 ends
    // the loop.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (StartsWith(line, "DICTION ")) {
            // Offset 11, width 11, trimmed, holds the dictionary number. Any other number turns
            // inside off.
            inside = Trim(SubstrSafe(line, 11, 11)) == "25";
            continue;
        }
        // Lines starting with a blank continue the previous code and are skipped. Offset 44, width
        // 4, are the columns 45-48 named above, and the code is the first 10 columns, trimmed.
        if (inside && !line.empty() && line[0] != ' ' && Trim(SubstrSafe(line, 44, 4)) == "TIME")
            codes.emplace_back(Trim(SubstrSafe(line, 0, 10)));
    }
    return codes;
}

TEST(DecayLists, TimeUnitsRadiationsAndMonitorHeadingsOfTheRealDictionary)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    // The loader's codes must match the file's own TIME codes in the same order, and there must be
    // ten of them.
    const CodeList units = LoadTimeUnits(*store);
    EXPECT_EQ(units.Codes, TimeCodesOfTheTransmission());
    EXPECT_EQ(units.Codes.size(), 10u);
    EXPECT_EQ(units.Names.size(), units.Codes.size());
    // Each shown name begins with its code and a blank, for example "D ...". This lets a name
    // picked from the list be turned back into its code.
    for (std::size_t i = 0; i < units.Codes.size(); ++i)
        EXPECT_TRUE(StartsWith(units.Names[i], units.Codes[i] + " ")) << units.Names[i];
    // Loading the units must leave UntTbl closed.
    EXPECT_FALSE(store->table("UntTbl")->isOpen());

    const CodeList radiations = LoadDecayRadiations(*store);
    for (const char* code : { "A", "B+", "B-", "DG", "E", "XR" })
        EXPECT_NE(std::find(radiations.Codes.begin(), radiations.Codes.end(), code), radiations.Codes.end()) << code;
    // Reaction-only particles and the "no particle" code are not decay radiations.
    for (const char* code : { "0", "B12", "BE10", "C14" })
        EXPECT_EQ(std::find(radiations.Codes.begin(), radiations.Codes.end(), code), radiations.Codes.end()) << code;
    // The radiation codes come back sorted, whatever order the table holds them in.
    EXPECT_TRUE(std::is_sorted(radiations.Codes.begin(), radiations.Codes.end()));
    // Loading the radiations must close IncTbl and also clear its filter, so later users of the
    // table see every row.
    EXPECT_FALSE(store->table("IncTbl")->isOpen());
    EXPECT_FALSE(store->table("IncTbl")->filtered());

    // Every heading's first word contains MONIT, none contains ERR, and the list starts with the
    // plain "MONIT" entry.
    const std::vector<std::string> headings = LoadMonitorHeadings(*store);
    ASSERT_FALSE(headings.empty());
    EXPECT_TRUE(StartsWith(headings.front(), "MONIT "));
    for (const std::string& h : headings) {
        EXPECT_NE(h.substr(0, h.find(' ')).find("MONIT"), std::string::npos) << h;
        EXPECT_EQ(h.find("ERR"), std::string::npos) << h;
    }
}

// With data types the heading must be a monitor value (type 1, subtype 1).
TEST(DecayLists, TypedHeadingsNeedTypeAndSubtypeOne)
{
    // Works on a copy of the sample database, so the UPDATEs below never touch the shared file.
    testutil::TempDir temp("kestrel-decay");
    const std::string db = (temp.path() / "typed.db").string();
    std::filesystem::copy_file(testutil::SampleDb(), db);
    {
        SqliteDb write;
        ASSERT_TRUE(write.open(db, false).ok);
        ASSERT_TRUE(write.exec("UPDATE Dictionary024 SET DataType = '1', DataSubtype = '1' "
                               "WHERE Code IN ('MONIT', 'MONIT-ERR', 'ANG');").ok);
        ASSERT_TRUE(write.exec("UPDATE Dictionary024 SET DataType = '1' WHERE Code = 'DATA';").ok);
        // The writer is closed before TDtMd opens the same file.
        write.close();
    }
    TDtMd store;
    ASSERT_TRUE(store.OpenStore(db).ok);
    const std::vector<std::string> headings = LoadMonitorHeadings(store);
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_TRUE(StartsWith(headings[0], "MONIT "));
}

// One NewRecord call: flag is the counter set before the call and flagAfter the counter after it.
// record is the one line expected to be appended, errors are the messages, and headingUsed is
// NewRecord's return value.
struct RecordCase {
    const char* name;
    DecayKeyword keyword;
    DecayFields fields;
    int flag; // before
    const char* record;
    Lines errors;
    int flagAfter;
    bool headingUsed;
};

class DecayRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DecayRecord, NewRecordComposesTheLine)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    const RecordCase& c = GetParam();
    // The rules are loaded per keyword; Data and Monitor accept different parts (see the last two
    // cases).
    DecayRules rules = DecayRules::Load(*store, c.keyword);
    DecayFields fields = c.fields;
    // "chosen:D" stands for the unit as the list shows it.
    if (StartsWith(fields.unit, "chosen:")) {
        const std::string code = fields.unit.substr(7);
        const auto at = std::find(rules.units().Codes.begin(), rules.units().Codes.end(), code);
        ASSERT_NE(at, rules.units().Codes.end()) << code;
        fields.unit = rules.units().Names[static_cast<std::size_t>(at - rules.units().Codes.begin())];
    }
    // The flag counter is set before the call, so each case starts from its own number.
    rules.setFlag(c.flag);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    // An earlier record is already in the text, to check that NewRecord appends a line and leaves
    // what is there.
    memo.AddRecord("(26-FE-56,2.6HR)");
    EXPECT_EQ(rules.NewRecord(fields, memo, messages), c.headingUsed);
    EXPECT_EQ(memo.Lines, (Lines { "(26-FE-56,2.6HR)", c.record }));
    EXPECT_EQ(messages.errors, c.errors);
    EXPECT_EQ(rules.flag(), c.flagAfter);
}

// Builds the fields with every optional part empty unless given; useFlag and useHeading keep their
// defaults.
DecayFields Fields(const char* nuclide, const char* number, const char* unit, const char* type = "", const char* energy = "",
    const char* abundance = "")
{
    DecayFields f;
    f.nuclide = nuclide;
    f.number = number;
    f.unit = unit;
    f.type = type;
    f.energy = energy;
    f.abundance = abundance;
    return f;
}

// Turns on "use flag" so NewRecord writes the flag counter.
DecayFields Flagged(DecayFields f)
{
    f.useFlag = true;
    return f;
}

// Turns on "use heading" and sets the heading text, both of which a heading needs to be written.
DecayFields Headed(DecayFields f, const char* heading)
{
    f.useHeading = true;
    f.heading = heading;
    return f;
}

// A heading typed while "Use Heading" is off.
DecayFields Unused(DecayFields f, const char* heading)
{
    f.heading = heading;
    return f;
}

// Short names for the two keywords, used in the case tables below.
const DecayKeyword Data = DecayKeyword::Data, Monitor = DecayKeyword::Monitor;

// Some traced cases. "flag" writes counter 1 as "(1.)" and moves it to 2, while "last flag stays"
// writes 1000 and leaves it at 1000. "whole number gets a point" turns "5" and "yr" into "5.YR".
// "number without unit" drops the half-life completely. "unknown unit" drops it with
// kTimeCodeDoesNotExist but keeps the radiation. "monit1" is written as "MONIT1". A heading that
// is missing or unused returns false and writes no "(...)" prefix.
INSTANTIATE_TEST_SUITE_P(Cases, DecayRecord, ::testing::Values(
    RecordCase { "everything", Data, Fields("26-FE-59", "44.5", "D", "DG", "1099.2", "0.565"), 1,
        "(26-FE-59,44.5D,DG,1099.2,0.565)", {}, 1, false },
    RecordCase { "radiation without half-life", Data, Fields("26-FE-59", "", "", "DG", "1099.2"), 1, "(26-FE-59,,DG,1099.2)", {}, 1,
        false },
    RecordCase { "flag", Data, Flagged(Fields("27-CO-60", "5.27", "YR", "DG", "1173.2", "1")), 1,
        "((1.)27-CO-60,5.27YR,DG,1173.2,1.)", {}, 2, false },
    RecordCase { "flag three", Data, Flagged(Fields("27-CO-60", "5.27", "YR")), 3, "((3.)27-CO-60,5.27YR)", {}, 4, false },
    RecordCase { "last flag stays", Data, Flagged(Fields("27-CO-60", "", "")), 1000, "((1000.)27-CO-60)", {}, 1000, false },
    RecordCase { "unit chosen from the list", Data, Fields("26-FE-59", "44.5", "chosen:D"), 1, "(26-FE-59,44.5D)", {}, 1, false },
    RecordCase { "whole number gets a point", Data, Fields("26-FE-59", "5", "yr"), 1, "(26-FE-59,5.YR)", {}, 1, false },
    RecordCase { "type alone has no trailing commas", Data, Fields("26-FE-59", "", "", "DG"), 1, "(26-FE-59,,DG)", {}, 1, false },
    RecordCase { "energy without type", Data, Fields("26-FE-59", "44.5", "D", "", "1099.2"), 1, "(26-FE-59,44.5D,,1099.2)", {}, 1,
        false },
    RecordCase { "number without unit", Data, Fields("26-FE-59", "44.5", ""), 1, "(26-FE-59)", {}, 1, false },
    RecordCase { "unknown unit", Data, Fields("26-FE-59", "44.5", "EV", "DG"), 1, "(26-FE-59,,DG)", { kTimeCodeDoesNotExist }, 1,
        false },
    RecordCase { "unknown radiation", Data, Fields("26-FE-59", "", "", "G-RAYS", "1099.2"), 1, "(26-FE-59,,,1099.2)",
        { kRadiationCodeDoesNotExist }, 1, false },
    RecordCase { "monitor heading", Monitor, Headed(Fields("24-CR-51", "27.7", "D"), "MONIT"), 1, "((MONIT)24-CR-51,27.7D)", {}, 1,
        true },
    RecordCase { "monitor heading typed small", Monitor, Headed(Fields("24-CR-51", "27.7", "D"), "monit1"), 1,
        "((MONIT1)24-CR-51,27.7D)", {}, 1, true },
    RecordCase { "monitor heading missing", Monitor, Headed(Fields("24-CR-51", "27.7", "D"), "MONIT9"), 1, "(24-CR-51,27.7D)",
        { "Code MONIT9 does not exist" }, 1, false },
    RecordCase { "monitor heading without its use", Monitor, Fields("24-CR-51", "27.7", "D"), 1, "(24-CR-51,27.7D)", {}, 1, false },
    RecordCase { "monitor takes no flag", Monitor, Flagged(Fields("24-CR-51", "27.7", "D")), 1, "(24-CR-51,27.7D)", {}, 1, false },
    RecordCase { "data takes no heading", Data, Headed(Fields("24-CR-51", "27.7", "D"), "MONIT"), 1, "(24-CR-51,27.7D)", {}, 1,
        false }),
    [](const auto& test) { return TestName(test.param.name); });

// One AddRadiation call: type, energy and abundance, in that order.
struct Radiation {
    const char* type;
    const char* energy;
    const char* abundance;
};

// The text lines before, the radiations added one after the other, and the lines expected after.
struct RadiationCase {
    const char* name;
    Lines before;
    std::vector<Radiation> added;
    Lines after;
};

class DecayRadiationAdd : public ::testing::TestWithParam<RadiationCase> {};

TEST_P(DecayRadiationAdd, ContinuesTheRecordUnderItsFirstRadiation)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    const RadiationCase& c = GetParam();
    DecayRules rules = DecayRules::Load(*store, Data);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    memo.Lines = c.before;
    // Every call in these cases must succeed, and none may report an error.
    for (const Radiation& r : c.added)
        EXPECT_TRUE(rules.AddRadiation(r.type, r.energy, r.abundance, memo, messages));
    EXPECT_EQ(memo.Lines, c.after);
    EXPECT_TRUE(messages.errors.empty());
}

// Traced: the first radiation continues the record's last line. "(26-FE-59" and "(26-FE-59," both
// become "(26-FE-59,,DG,1099.2", so the comma is not doubled. Later radiations go on new lines
// starting with fifteen blanks and a comma, such as "               ,DG,1291.6,". A closed line
// loses its ") " before the radiation is appended, and "dg" with "1099" is written as "DG,1099.".
INSTANTIATE_TEST_SUITE_P(Cases, DecayRadiationAdd, ::testing::Values(
    RadiationCase { "after the half-life", { "(26-FE-59,44.5D" },
        { { "DG", "1099.2", "0.565" }, { "DG", "1291.6", "" }, { "DG", "192.3", "0.0308" } },
        { "(26-FE-59,44.5D,DG,1099.2,0.565", "               ,DG,1291.6,", "               ,DG,192.3,0.0308" } },
    RadiationCase { "after the nuclide", { "(26-FE-59" }, { { "DG", "1099.2", "" } }, { "(26-FE-59,,DG,1099.2" } },
    RadiationCase { "after an empty half-life", { "(26-FE-59," }, { { "DG", "1099.2", "" } }, { "(26-FE-59,,DG,1099.2" } },
    RadiationCase { "after a flag", { "(24-CR-51,27.7D)", "((2.)26-FE-59" }, { { "dg", "1099", "" } },
        { "(24-CR-51,27.7D)", "((2.)26-FE-59,,DG,1099." } },
    // A closed record (New Record's, or a block being edited) is opened again.
    RadiationCase { "after a closed record", { "(26-FE-59,44.5D,DG,1099.2,0.565) " }, { { "DG", "1291.6", "0.432" } },
        { "(26-FE-59,44.5D,DG,1099.2,0.565,DG,1291.6,0.432" } },
    // A flag line alone stays open: the nuclide and half-life fields are left empty.
    RadiationCase { "after a flag alone", { "((3.)" }, { { "DG", "1291.6", "" } }, { "((3.),,DG,1291.6" } },
    RadiationCase { "into an empty text", {}, { { "DG", "", "" }, { "XR", "6.4", "" } }, { ",DG,,", ",XR,6.4" } }),
    [](const auto& test) { return TestName(test.param.name); });

TEST(DecayRadiationAdd, AnUnknownTypeAloneWritesNothing)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    DecayRules rules = DecayRules::Load(*store, Data);
    testutil::ScriptedMessages messages;
    KeywordText memo;
    memo.AddRecord("(26-FE-59");
    // An unknown type returns false, leaves the text as it was and reports one error.
    EXPECT_FALSE(rules.AddRadiation("GAMMA", "", "", memo, messages));
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-59" });
    EXPECT_EQ(messages.errors, Lines { kRadiationCodeDoesNotExist });
    // The next one is still the first radiation of the record.
    EXPECT_TRUE(rules.AddRadiation("DG", "", "", memo, messages));
    EXPECT_EQ(memo.Lines, Lines { "(26-FE-59,,DG" });
}

TEST(DecayPieces, TheAddButtonsOfEachField)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    DecayRules rules = DecayRules::Load(*store, Monitor);
    testutil::ScriptedMessages messages;
    // A piece is shown as {atCaret, newLine}, and an empty optional as no lines. This keeps the
    // checks below to one line each.
    auto piece = [](const std::optional<DecayPiece>& p) {
        return p ? Lines { p->atCaret, p->newLine } : Lines {};
    };
    // A nuclide starts a record with "(" on a new line. A blank nuclide gives no piece.
    EXPECT_EQ(piece(DecayRules::NuclidePiece("26-FE-59")), (Lines { "26-FE-59", "(26-FE-59" }));
    EXPECT_EQ(piece(DecayRules::NuclidePiece(" ")), Lines {});
    // The half-life unit is upper-cased and a whole number gets a point. The new-line form starts
    // with a comma, while type and energy end with one and the abundance, the last field, has
    // none.
    EXPECT_EQ(piece(rules.HalfLifePiece("44.5", "d", messages)), (Lines { "44.5D", ",44.5D" }));
    EXPECT_EQ(piece(rules.HalfLifePiece("5", "YR", messages)), (Lines { "5.YR", ",5.YR" }));
    EXPECT_EQ(piece(rules.TypePiece("DG", messages)), (Lines { "DG", "DG," }));
    EXPECT_EQ(piece(DecayRules::EnergyPiece("1099")), (Lines { "1099.", "1099.," }));
    EXPECT_EQ(piece(DecayRules::AbundancePiece("0.565")), (Lines { "0.565", "0.565" }));
    EXPECT_TRUE(messages.errors.empty());
    // An unknown unit or radiation gives no piece. Each adds its own error, in call order.
    EXPECT_EQ(piece(rules.HalfLifePiece("44.5", "MEV", messages)), Lines {});
    EXPECT_EQ(piece(rules.TypePiece("GAMMA", messages)), Lines {});
    EXPECT_EQ(messages.errors, (Lines { kTimeCodeDoesNotExist, kRadiationCodeDoesNotExist }));

    KeywordText memo;
    // A known heading writes "((MONIT)" as a line of its own. An unknown code fails with the "Code
    // ... does not exist" message.
    EXPECT_TRUE(rules.AddHeading("MONIT", memo, messages));
    EXPECT_FALSE(rules.AddHeading("MONITX", memo, messages));
    EXPECT_EQ(messages.errors.back(), "Code MONITX does not exist");
    // A listed name that cannot be found is passed over without a word.
    const std::size_t said = messages.errors.size();
    // Text in the "code - name" list form whose code cannot be found fails without adding a
    // message.
    EXPECT_FALSE(rules.AddHeading("MONITX - Retired", memo, messages));
    EXPECT_EQ(messages.errors.size(), said);
    // AddFlag writes the counter as "((7.)" on its own line and counts on to 8, even on Monitor
    // rules, whose NewRecord writes no flag.
    rules.setFlag(7);
    rules.AddFlag(memo);
    EXPECT_EQ(memo.Lines, (Lines { "((MONIT)", "((7.)" }));
    EXPECT_EQ(rules.flag(), 8);
}

// before is the text left of the caret. inserted is what PieceAtCaret returns for the piece there.
struct CaretCase {
    const char* name;
    DecayPiece piece;
    const char* before;
    const char* inserted;
};

class DecayPieceAtCaret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(DecayPieceAtCaret, TakesTheCommaThatSeparatesIt)
{
    EXPECT_EQ(PieceAtCaret(GetParam().piece, GetParam().before), GetParam().inserted);
}

// Traced: after "(" or ",", or at the start of a line, the bare piece is used. After other text a
// piece whose third field is true takes its leading comma, as in "(26-FE-59" giving ",44.5D".
// Trailing blanks are ignored, so "DG  " still needs ",1099.2". The nuclide piece, whose third
// field is false, goes after "((1.)" without a comma.
INSTANTIATE_TEST_SUITE_P(Cases, DecayPieceAtCaret, ::testing::Values(
    CaretCase { "nuclide after a flag", { "26-FE-59", "(26-FE-59", false }, "((1.)", "26-FE-59" },
    CaretCase { "half-life after the nuclide", { "44.5D", ",44.5D", true }, "(26-FE-59", ",44.5D" },
    CaretCase { "after a comma", { "DG", "DG,", true }, "(26-FE-59,", "DG" },
    CaretCase { "after an open parenthesis", { "DG", "DG,", true }, "(", "DG" },
    CaretCase { "blanks before the caret", { "1099.2", "1099.2,", true }, "(26-FE-59,,DG  ", ",1099.2" },
    CaretCase { "start of a line", { "0.565", "0.565", true }, "", "0.565" }),
    [](const auto& test) { return TestName(test.param.name); });

struct ButtonCase {
    const char* name;
    DecayFields fields;
    std::vector<bool> enabled; // New Record, nuclide, half-life, SF1, SF2, SF3, radiation, flag, heading
};

class DecayButtonsEnabled : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(DecayButtonsEnabled, FollowTheFields)
{
    // Enabled reads only the fields, so no store is needed here.
    const DecayButtons b = DecayRules::Enabled(GetParam().fields);
    EXPECT_EQ((std::vector<bool> { b.NewRecord, b.AddNuclide, b.AddHalfLife, b.AddType, b.AddEnergy, b.AddAbundance, b.AddRadiation,
                  b.AddFlag, b.AddHeading }),
        GetParam().enabled);
}

// Traced: a number alone enables nothing, and the half-life needs both number and unit. A type or
// an abundance also enables the radiation Add, so any one radiation field is enough. A heading
// enables its button only when used and not blank.
INSTANTIATE_TEST_SUITE_P(Cases, DecayButtonsEnabled, ::testing::Values(
    ButtonCase { "nothing", Fields("", "", ""), { false, false, false, false, false, false, false, false, false } },
    ButtonCase { "nuclide", Fields("26-FE-59", "", ""), { true, true, false, false, false, false, false, false, false } },
    ButtonCase { "number alone", Fields("", "44.5", ""), { false, false, false, false, false, false, false, false, false } },
    ButtonCase { "half-life", Fields("", "44.5", "D"), { false, false, true, false, false, false, false, false, false } },
    ButtonCase { "abundance", Fields("", "", "", "", "", "1"), { false, false, false, false, false, true, true, false, false } },
    ButtonCase { "type", Fields("", "", "", "DG"), { false, false, false, true, false, false, true, false, false } },
    ButtonCase { "flag", Flagged(Fields("", "", "")), { false, false, false, false, false, false, false, true, false } },
    ButtonCase { "heading unused", Unused(Fields("", "", ""), "MONIT"), { false, false, false, false, false, false, false, false, false } },
    ButtonCase { "heading empty", Headed(Fields("", "", ""), " "), { false, false, false, false, false, false, false, false, false } },
    ButtonCase { "heading", Headed(Fields("", "", ""), "MONIT"), { false, false, false, false, false, false, false, false, true } }),
    [](const auto& test) { return TestName(test.param.name); });

TEST(HalfLife, RecordsHeadingsAndNuclides)
{
    // HalfLifeRules needs no store; its heading counter starts at 1.
    HalfLifeRules rules;
    KeywordText memo;
    // NewRecord writes "(HL1,26-FE-59)" and counts the heading on to 2.
    EXPECT_TRUE(rules.NewRecord("26-FE-59", memo));
    EXPECT_EQ(memo.Lines, Lines { "(HL1,26-FE-59)" });
    EXPECT_EQ(rules.heading(), 2);
    // AddHeading writes the open "(HL2," and also counts on: after it, the failed blank NewRecord
    // below leaves the counter at 3.
    rules.AddHeading(memo);
    EXPECT_EQ(memo.Lines.back(), "(HL2,");
    // The nuclide piece carries the closing parenthesis. An empty nuclide gives nullopt.
    EXPECT_EQ(HalfLifeRules::NuclidePiece("27-CO-60"), "27-CO-60)");
    EXPECT_EQ(HalfLifeRules::NuclidePiece(""), std::nullopt);
    EXPECT_FALSE(rules.NewRecord("  ", memo));
    EXPECT_EQ(rules.heading(), 3);
    // At 1000 the counter is written but no longer counted on. Setting 0 gives 1, so the counter
    // stays between 1 and 1000 in these checks.
    rules.setHeading(1000);
    EXPECT_TRUE(rules.NewRecord("24-CR-51", memo));
    EXPECT_EQ(memo.Lines, (Lines { "(HL1,26-FE-59)", "(HL2,", "(HL1000,24-CR-51)" }));
    EXPECT_EQ(rules.heading(), 1000);
    rules.setHeading(0);
    EXPECT_EQ(rules.heading(), 1);
    EXPECT_FALSE(HalfLifeRules::Enabled("").NewRecord);
    EXPECT_TRUE(HalfLifeRules::Enabled("26-FE-59").AddNuclide);
}

struct ClosingCase {
    const char* name;
    Lines before;
    Lines after;
};

class DecayClosing : public ::testing::TestWithParam<ClosingCase> {};

// ClosedDecayLines drops trailing empty or blank lines, trims blanks at the end of the new last
// line and adds ")" only if it is missing. Only the last line is closed, and an empty list stays
// empty.
TEST_P(DecayClosing, TheLastLineEndsWithAParenthesis) { EXPECT_EQ(ClosedDecayLines(GetParam().before), GetParam().after); }

INSTANTIATE_TEST_SUITE_P(Cases, DecayClosing, ::testing::Values(
    ClosingCase { "open", { "(HL1,26-FE-59" }, { "(HL1,26-FE-59)" } },
    ClosingCase { "closed", { "(HL1,26-FE-59)" }, { "(HL1,26-FE-59)" } },
    ClosingCase { "only the last", { "(26-FE-59,44.5D,DG,1099.2,0.565", "               ,DG,1291.6" },
        { "(26-FE-59,44.5D,DG,1099.2,0.565", "               ,DG,1291.6)" } },
    ClosingCase { "blanks after", { "(26-FE-59,44.5D  " }, { "(26-FE-59,44.5D)" } },
    ClosingCase { "empty lines after", { "(26-FE-59,44.5D)", "", "  " }, { "(26-FE-59,44.5D)" } },
    ClosingCase { "nothing", {}, {} }),
    [](const auto& test) { return TestName(test.param.name); });

TEST(DecaySearch, FiltersTheDecayRadiationsWhileOpen)
{
    REQUIRE_SHARED(testutil::TransFile());
    REQUIRE_FULL_STORE(store);
    DecayRules rules = DecayRules::Load(*store, Data);
    testutil::ScriptedMessages messages;
    // A known code or an empty text gives no search text. An unknown one comes back trimmed ("
    // gamma " gives "gamma") with kRadiationCodeDoesNotExist.
    EXPECT_EQ(RadiationSearchText(rules, "DG", messages), "");
    EXPECT_EQ(RadiationSearchText(rules, "", messages), "");
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(RadiationSearchText(rules, " gamma ", messages), "gamma");
    EXPECT_EQ(messages.errors, Lines { kRadiationCodeDoesNotExist });
    {
        // While the search object lives, its table is filtered and SubfieldSel is "D".
        RadiationSearch search(*store, "");
        ASSERT_NE(search.table(), nullptr);
        EXPECT_TRUE(search.table()->filtered());
        EXPECT_EQ(store->SubfieldSel, "D");
        std::vector<std::string> shown;
        for (bool more = search.table()->first(); more; more = search.table()->next())
            shown.emplace_back(Trim(search.table()->text("Code")));
        // Both lists are sorted because std::includes needs sorted ranges.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> listed = rules.radiations().Codes;
        std::sort(listed.begin(), listed.end());
        // With "Extinct Use" and "Obsolete Use" the retired decay codes are shown too.
        EXPECT_TRUE(std::includes(shown.begin(), shown.end(), listed.begin(), listed.end()));
    }
    // When the search ends, IncTbl is closed, its filter cleared and FindText emptied.
    EXPECT_FALSE(store->table("IncTbl")->isOpen());
    EXPECT_FALSE(store->table("IncTbl")->filtered());
    EXPECT_EQ(store->FindText, "");
}

} // namespace
