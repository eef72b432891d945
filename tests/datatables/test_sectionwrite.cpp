// Putting COMMON and DATA sections into a document: every placement, the
// Replace/Add questions, one update per write and a rescan after it.
#include "exfor/base/text.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/records.h"
#include "exfor/datatables/sectionwrite.h"

#include "support/testutil.h"

#include <algorithm>

using namespace exfor;

namespace {

// Three subentries: 001 holds NOCOMMON and NODATA, 002 holds a 7-field COMMON and a 2-by-2 DATA
// section, and 003 holds only NODATA. The trailing numbers are the 1-based line numbers that the
// cases below refer to.
std::vector<std::string> Entry()
{
    return {
        "ENTRY            12345",           // 1
        "SUBENT        12345001",           // 2
        "BIB                  1          1", // 3
        "TITLE      Test",                  // 4
        "ENDBIB               1",           // 5
        "NOCOMMON",                         // 6
        "NODATA",                           // 7
        "ENDSUBENT",                        // 8
        "SUBENT        12345002",           // 9
        "BIB                  1          1", // 10
        "REACTION   (26-FE-56(N,G)26-FE-57,,SIG)", // 11
        "ENDBIB               1",           // 12
        "COMMON               7          3", // 13
        "A1         A2         A3         A4         A5         A6", // 14
        "A7",                               // 15
        "U1         U2         U3         U4         U5         U6", // 16
        "U7",                               // 17
        "         1.         2.         3.         4.         5.         6.", // 18
        "         7.",                      // 19
        "ENDCOMMON",                        // 20
        "DATA                 2          2", // 21
        "EN         DATA",                  // 22
        "MEV        MB",                    // 23
        "        1.0        2.0",           // 24
        "        3.0        4.0",           // 25
        "ENDDATA              2",           // 26
        "ENDSUBENT",                        // 27
        "SUBENT        12345003",           // 28
        "BIB                  1          1", // 29
        "REACTION   (26-FE-56(N,P)25-MN-56,,SIG)", // 30
        "ENDBIB               1",           // 31
        "NODATA",                           // 32
        "ENDSUBENT",                        // 33
        "ENDENTRY             3",           // 34
    };
}

// A document, its scan and the caret's context, as the main window keeps them.
struct Fixture {
    // The caret is set, the text scanned and the caret's context found once, before any write.
    // Later checks read subents from here after a write, which shows the write's rescan reaching
    // these members through the state.
    explicit Fixture(std::vector<std::string> lines, int caret) : doc(std::move(lines))
    {
        doc.setCaret(caret, 1);
        subents = ScanStructure(doc, BuiltinKeywordLookup());
        context = CursorContext(subents, caret);
    }
    DocumentState state() { return DocumentState { doc, subents, context, BuiltinKeywordLookup(), {} }; }
    std::string line(int n) const { return std::string(doc.line(n)); }
    MemoryDocument doc;
    SubentList subents;
    CursorContextResult context;
};

struct CommonCase {
    const char* name;
    int caret;
    InsertOption option;
    bool editInPlace;
    // The index of the option picked in the dialog; -1 stands for cancelling it. It is empty when
    // no question is expected.
    std::vector<int> choices; // the answer to "COMMON Input Mode", when asked
    bool written;
    CommonMode mode;
    int line;     // where COMMON now stands
    int fields;   // N1 of that COMMON record
    int lineCount;
};

class CommonSectionWrites : public ::testing::TestWithParam<CommonCase> {};

// Each case writes the same single field HL/SEC/5. and checks where the COMMON record lands, its
// N1, and the document's new line count.
TEST_P(CommonSectionWrites, PlaceTheSectionInOneUpdate)
{
    const CommonCase& c = GetParam();
    Fixture f(Entry(), c.caret);
    testutil::ScriptedMessages messages;
    messages.choices.assign(c.choices.begin(), c.choices.end());
    DocumentState state = f.state();
    const CommonWritten w = WriteCommonSection(state, messages, CommonWrite { { { "HL", "SEC", "5." } }, c.option, c.editInPlace });
    ASSERT_EQ(w.written, c.written) << c.name;
    EXPECT_EQ(f.doc.lineCount(), c.lineCount) << c.name;
    if (!c.written) {
        EXPECT_EQ(f.doc.lines(), Entry());
        // A cancelled write must leave the text identical and open no update at all.
        EXPECT_EQ(f.doc.updateCount(), 0);
        return;
    }
    EXPECT_EQ(w.mode, c.mode) << c.name;
    // One update and no edits outside it: the whole write, including any removal of old lines,
    // happens as one change.
    EXPECT_EQ(f.doc.updateCount(), 1);
    EXPECT_EQ(f.doc.editsOutsideUpdate(), 0);
    EXPECT_EQ(f.line(c.line), CommonRecord(c.fields)) << c.name;
    if (c.mode == CommonMode::AtPosition) {
        // At the end of the file the section is appended after ENDENTRY, so its ENDCOMMON is the
        // last line, and no subentry scan check applies.
        EXPECT_EQ(f.line(f.doc.lineCount()), "ENDCOMMON  ");
        return;
    }
    if (!c.choices.empty()) {
        EXPECT_EQ(messages.choicesShown.at(0).message, kCommonExists);
    }
    // The scan follows the text: the section is where it was written, closed.
    const auto at = std::find_if(f.subents.Items.begin(), f.subents.Items.end(), [&](const TSubent& t) { return t.CommonLine == c.line; });
    ASSERT_NE(at, f.subents.Items.end()) << c.name;
    EXPECT_TRUE(at->HasCommon);
    EXPECT_EQ(at->CommonFields, c.fields);
    // Headings, units and values each take LinesPerRow(fields) lines. For 1 field: 13 + 1 + 3 =
    // 17, the ENDCOMMON line that the empty-section case checks explicitly.
    EXPECT_EQ(at->EndCommonLine, c.line + 1 + 3 * LinesPerRow(c.fields));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonSectionWrites, ::testing::Values(
    // Seven fields take six lines between COMMON and ENDCOMMON; all eight go.
    CommonCase { "replace", 11, InsertOption::CurrentSubentry, false, { 0 }, true, CommonMode::Replace, 13, 1, 31 },
    CommonCase { "add columns", 11, InsertOption::CurrentSubentry, false, { 1 }, true, CommonMode::AddColumns, 13, 8, 34 },
    CommonCase { "cancel", 11, InsertOption::CurrentSubentry, false, { -1 }, false, CommonMode::Replace, 0, 0, 34 },
    CommonCase { "edit in place", 14, InsertOption::CurrentSubentry, true, {}, true, CommonMode::Replace, 13, 1, 31 },
    CommonCase { "NOCOMMON gives way", 4, InsertOption::CurrentSubentry, false, {}, true, CommonMode::ReplaceNoCommon, 6, 1, 38 },
    CommonCase { "SUBENTRY-001 from elsewhere", 30, InsertOption::Subentry001, false, {}, true, CommonMode::ReplaceNoCommon, 6, 1, 38 },
    CommonCase { "after ENDBIB", 30, InsertOption::CurrentSubentry, false, {}, true, CommonMode::AfterEndBib, 32, 1, 39 },
    CommonCase { "end of file", 11, InsertOption::EndOfFile, false, {}, true, CommonMode::AtPosition, 35, 1, 39 }));

TEST(CommonWrite, EmptySectionReplacedByItsTwoLines)
{
    std::vector<std::string> lines = Entry();
    lines.erase(lines.begin() + 13, lines.begin() + 19); // COMMON directly followed by ENDCOMMON
    lines[12] = CommonRecord(0);
    Fixture f(lines, 11);
    ASSERT_TRUE(f.subents.Items[1].HasCommon);
    testutil::ScriptedMessages messages;
    messages.choices = { 0 };
    DocumentState state = f.state();
    ASSERT_TRUE(WriteCommonSection(state, messages, CommonWrite { { { "HL", "SEC", "5." } }, InsertOption::CurrentSubentry, false }).written);
    EXPECT_EQ(f.doc.lineCount(), static_cast<int>(lines.size()) - 2 + 5);
    EXPECT_EQ(f.line(13), CommonRecord(1));
    EXPECT_EQ(f.line(17), "ENDCOMMON  ");
    EXPECT_EQ(f.line(18), "DATA                 2          2");
}

struct DataCase {
    const char* name;
    int caret;
    DataTarget target;
    int subentry;
    std::vector<int> choices;
    bool written;
    DataMode mode;
    int line;        // the first line written
    std::string at;  // the text of that line
    int lineCount;
};

// Three rows of two columns. "5" shows that written cells are normalized to "5.", and "1.E1" shows
// that an exponent form is kept as typed.
DataTable Table()
{
    DataTable t;
    t.Headings = { "EN", "DATA" };
    t.Units = { "MEV", "MB" };
    t.Rows = { { "5", "6" }, { "7", "8" }, { "9", "1.E1" } };
    t.IsEmpty = false;
    return t;
}

class DataSectionWrites : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataSectionWrites, PlaceTheSectionInOneUpdate)
{
    const DataCase& c = GetParam();
    Fixture f(Entry(), c.caret);
    testutil::ScriptedMessages messages;
    messages.choices.assign(c.choices.begin(), c.choices.end());
    DocumentState state = f.state();
    // The subentry number is only used with SelectedSubentry; -1 fills it otherwise. The last flag
    // is edit-in-place, off here.
    const DataWritten w = WriteDataSection(state, messages, Table(), DataWrite { c.target, c.subentry, false });
    ASSERT_EQ(w.written, c.written) << c.name;
    EXPECT_EQ(f.doc.lineCount(), c.lineCount) << c.name;
    if (!c.written) {
        EXPECT_EQ(f.doc.lines(), Entry());
        EXPECT_EQ(f.doc.updateCount(), 0);
        return;
    }
    EXPECT_EQ(w.mode, c.mode) << c.name;
    EXPECT_EQ(w.line, c.line) << c.name;
    EXPECT_EQ(f.line(c.line), c.at) << c.name;
    EXPECT_EQ(f.doc.updateCount(), 1);
    // Whatever the mode, every DATA record counts the rows that follow it.
    for (const TSubent& s : f.subents.Items) {
        if (!s.HasData)
            continue;
        long long n2 = -1;
        // N2 is the third 11-column field of the DATA record, characters 23 to 33.
        ASSERT_TRUE(ParseInt(Trim(f.line(s.DataLine).substr(22, 11)), n2)) << c.name;
        EXPECT_EQ(n2, s.DataRows) << c.name << " at line " << s.DataLine;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataSectionWrites, ::testing::Values(
    DataCase { "replace", 22, DataTarget::CurrentSubentry, -1, { 0 }, true, DataMode::Replace, 21, DataRecord(2, 3), 35 },
    DataCase { "add with titles", 22, DataTarget::CurrentSubentry, -1, { 1 }, true, DataMode::AddWithTitles, 27, DataRecord(2, 3), 41 },
    DataCase { "add without titles", 22, DataTarget::CurrentSubentry, -1, { 2 }, true, DataMode::AddWithoutTitles, 26, "         5.         6.", 37 },
    DataCase { "cancel", 22, DataTarget::CurrentSubentry, -1, { -1 }, false, DataMode::New, 0, "", 34 },
    DataCase { "selected subentry with DATA", 4, DataTarget::SelectedSubentry, 1, { 0 }, true, DataMode::Replace, 21, DataRecord(2, 3), 35 },
    // A subentry holds NODATA or a DATA section, never both.
    DataCase { "NODATA gives way", 30, DataTarget::CurrentSubentry, -1, {}, true, DataMode::Replace, 32, DataRecord(2, 3), 40 },
    // "End of File" writes into the last subentry: its NODATA gives way as well.
    DataCase { "end of file", 4, DataTarget::EndOfFile, -1, {}, true, DataMode::Replace, 32, DataRecord(2, 3), 40 }));

struct EndOfFileCase {
    std::vector<int> choices;
    bool written;
    DataMode mode;
    int line;
    int lineCount;
};

class EndOfFileIntoData : public ::testing::TestWithParam<EndOfFileCase> {};

// A file whose last subentry holds a DATA section: "End of File" asks as a
// chosen subentry does, and never leaves two DATA sections in it unasked.
TEST_P(EndOfFileIntoData, AsksAboutTheSectionThere)
{
    std::vector<std::string> lines = Entry();
    lines.erase(lines.begin() + 27, lines.begin() + 33); // subentry 3 goes; 2 holds DATA and is last
    ASSERT_EQ(lines.back(), "ENDENTRY             3");
    Fixture f(lines, 4);
    testutil::ScriptedMessages messages;
    messages.choices.assign(GetParam().choices.begin(), GetParam().choices.end());
    DocumentState state = f.state();
    const DataWritten w = WriteDataSection(state, messages, Table(), DataWrite { DataTarget::EndOfFile, -1, false });
    // Exactly one question is shown, the DATA-exists one, even when it is cancelled.
    ASSERT_EQ(messages.choicesShown.size(), 1u);
    EXPECT_EQ(messages.choicesShown[0].message, kDataExists);
    ASSERT_EQ(w.written, GetParam().written);
    EXPECT_EQ(f.doc.lineCount(), GetParam().lineCount);
    if (!w.written) {
        EXPECT_EQ(f.doc.lines(), lines);
        return;
    }
    EXPECT_EQ(w.mode, GetParam().mode);
    EXPECT_EQ(w.line, GetParam().line);
    // After the write the rescanned subentry 002 still ends just before ENDENTRY, the last line,
    // so nothing was placed past ENDSUBENT.
    EXPECT_EQ(f.subents.Items[1].EndSubentLine, f.doc.lineCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndOfFileIntoData, ::testing::Values(
    EndOfFileCase { { -1 }, false, DataMode::New, 0, 28 },
    EndOfFileCase { { 0 }, true, DataMode::Replace, 21, 29 },
    EndOfFileCase { { 1 }, true, DataMode::AddWithTitles, 27, 35 },
    EndOfFileCase { { 2 }, true, DataMode::AddWithoutTitles, 26, 31 }));

// The table gains a third column while the existing section has two. Adding rows without titles is
// refused with kColumnsDiffer, and the text is left unchanged.
TEST(DataWrite, RowsOfAnotherWidthAreNotAdded)
{
    Fixture f(Entry(), 22);
    testutil::ScriptedMessages messages;
    messages.choices = { 2 };
    DataTable t = Table();
    t.Headings.push_back("ERR-T");
    t.Units.push_back("MB");
    for (auto& r : t.Rows)
        r.push_back("1.");
    DocumentState state = f.state();
    EXPECT_FALSE(WriteDataSection(state, messages, t, DataWrite { DataTarget::CurrentSubentry, -1, false }).written);
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kColumnsDiffer }));
    EXPECT_EQ(f.doc.lines(), Entry());
}

TEST(DataWrite, EditInPlaceReplacesWithoutAsking)
{
    Fixture f(Entry(), 24);
    testutil::ScriptedMessages messages;
    DocumentState state = f.state();
    const DataWritten w = WriteDataSection(state, messages, Table(), DataWrite { DataTarget::CurrentSubentry, -1, true });
    ASSERT_TRUE(w.written);
    EXPECT_EQ(w.mode, DataMode::Replace);
    EXPECT_EQ(f.subents.Items[1].DataRows, 3);
    // The third row sits two lines after the first data line. "1.E1" is written right-justified in
    // its field as typed.
    EXPECT_EQ(f.line(f.subents.Items[1].FirstDataLine + 2), "         9.       1.E1");
}

struct EndCase {
    std::vector<std::string> tail;
    int before; // counted from the first line of the tail
};

class EndOfFileData : public ::testing::TestWithParam<EndCase> {};

// The three fixed lines are 1..3, so the expected result is 3 plus the 1-based position within the
// tail.
TEST_P(EndOfFileData, GoesBeforeTheClosingRecords)
{
    std::vector<std::string> lines = { "SUBENT        12345002", "BIB", "ENDBIB" };
    lines.insert(lines.end(), GetParam().tail.begin(), GetParam().tail.end());
    const MemoryDocument doc(lines);
    EXPECT_EQ(EndOfFileDataLine(doc), 3 + GetParam().before);
}

// The results are: before ENDSUBENT (4) when that follows ENDBIB, after NODATA (5) when NODATA is
// there, and trailing blank lines do not move the result. For "NODATA" alone, 5 is one past the
// last line.
INSTANTIATE_TEST_SUITE_P(Cases, EndOfFileData, ::testing::Values(
    EndCase { { "ENDSUBENT", "ENDENTRY" }, 1 },
    EndCase { { "ENDSUBENT", "ENDENTRY", "", "  " }, 1 },
    EndCase { { "NODATA", "ENDENTRY" }, 2 },
    EndCase { { "ENDSUBENT" }, 1 },
    EndCase { { "NODATA" }, 2 }));

} // namespace
