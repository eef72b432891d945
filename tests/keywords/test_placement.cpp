/*
 * Checks which insertion places a keyword dialog offers from a cursor line, and which one it picks
 * by default, on a small entry with two subentries. ScanStructure turns the in-memory document
 * into its subentry list. CursorContext locates the cursor line in that list. PlacementFor then
 * returns the default option together with the enabled flags for the cursor position, the current
 * subentry, subentry 001 and end of file.
 */
#include "exfor/keywords/placement.h"

#include "support/testutil.h"

using namespace exfor;
using testutil::Doc;

namespace {

std::vector<std::string> Entry()
{
    return { "ENTRY            12345", "SUBENT        12345001", "BIB", "TITLE      T", "ENDBIB", "NOCOMMON", "ENDSUBENT",
        "SUBENT        12345002", "BIB", "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)", "ENDBIB", "NOCOMMON",
        "DATA                 1          1", "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT", "ENDENTRY" };
}

struct PlaceCase {
    const char* keyword;
    int line;
    InsertOption option;
    bool cursor, current, first;
};

class KeywordPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeywordPlacement, EnabledPlacesAndDefault)
{
    const MemoryDocument doc = Doc(Entry());
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    const PlaceCase& c = GetParam();
    // Each case checks the default option and the three enabled flags for one keyword at one
    // cursor line.
    const InsertOptions o = PlacementFor(c.keyword, CursorContext(list, c.line), list);
    EXPECT_EQ(o.Option, c.option) << c.keyword << " at " << c.line;
    EXPECT_EQ(o.CursorPosition, c.cursor) << c.keyword << " at " << c.line;
    EXPECT_EQ(o.CurrentSubentry, c.current) << c.keyword << " at " << c.line;
    EXPECT_EQ(o.Subentry001, c.first) << c.keyword << " at " << c.line;
    // End of file is offered in every case of the table.
    EXPECT_TRUE(o.EndOfFile);
}

using IO = InsertOption;
// Each row gives the keyword, the cursor line, the default option, then the expected cursor,
// current-subentry and subentry-001 flags.
INSTANTIATE_TEST_SUITE_P(Cases, KeywordPlacement, ::testing::Values(
    PlaceCase { "TITLE", 4, IO::CursorPosition, true, true, true },     // in 001's BIB
    PlaceCase { "TITLE", 10, IO::Subentry001, false, false, true },     // not in 001
    PlaceCase { "TITLE", 3, IO::CurrentSubentry, false, true, true },   // on the BIB record
    PlaceCase { "TITLE", 1, IO::Subentry001, false, false, true },      // outside every subentry
    PlaceCase { "AUTHOR", 14, IO::Subentry001, false, false, true },    // DATA of 002: not 001
    PlaceCase { "RESULT", 10, IO::CursorPosition, true, true, false },
    PlaceCase { "RESULT", 4, IO::Subentry001, false, false, false },    // a default whose button is off stays
    PlaceCase { "FLAG", 14, IO::CurrentSubentry, false, true, false },  // in DATA
    PlaceCase { "MISC-COL", 1, IO::EndOfFile, false, false, false },
    PlaceCase { "MISC-COL", 10, IO::CursorPosition, true, true, false },
    PlaceCase { "METHOD", 13, IO::CurrentSubentry, false, true, true }, // on the DATA record
    PlaceCase { "METHOD", 12, IO::CurrentSubentry, false, true, true }, // on NOCOMMON
    PlaceCase { "COMMENT", 19, IO::Subentry001, false, false, true }));

TEST(KeywordPlacement, AuthorMayBeTypedInADataSectionOfSubentry001)
{
    const MemoryDocument doc = Doc({ "SUBENT        12345001", "BIB", "ENDBIB", "NOCOMMON", "DATA                 1          1",
        "EN", "MEV", "1.", "ENDDATA", "ENDSUBENT" });
    const SubentList list = ScanStructure(doc, BuiltinKeywordLookup());
    EXPECT_TRUE(PlacementFor("AUTHOR", CursorContext(list, 8), list).CursorPosition);
    EXPECT_FALSE(PlacementFor("TITLE", CursorContext(list, 8), list).CursorPosition);
}

} // namespace
