#pragma once
// Putting a COMMON or DATA section into a document: where it goes, what it
// replaces, the questions asked when the subentry already has one. Each
// write is one editor update followed by a rescan.
#include "exfor/base/messages.h"
#include "exfor/core/keywordinsert.h"
#include "exfor/datatables/datatable.h"

#include <string>
#include <vector>

namespace exfor {

inline constexpr const char* kCommonExists = "This SUBENTRY already contains COMMON section! ";
inline constexpr const char* kDataExists = "This SUBENTRY already contains DATA section! ";

enum class CommonMode { AfterEndBib, ReplaceNoCommon, AtPosition, Replace, AddColumns };

struct CommonWrite {
    std::vector<TCmnRec> grid;                              // the editor's fields, in order
    InsertOption option = InsertOption::CurrentSubentry;    // EndOfFile, CurrentSubentry or Subentry001
    bool editInPlace = false;                               // the edit command: replace without asking
};

// What was written: nothing after Cancel; else the mode, the table written
// and the line its COMMON record went to.
struct CommonWritten {
    bool written = false;
    CommonMode mode = CommonMode::AfterEndBib;
    CommonTable table;
    int line = 0;
};

CommonWritten WriteCommonSection(DocumentState& state, Messages& messages, const CommonWrite& request);

enum class DataTarget { CurrentSubentry = 0, SelectedSubentry = 1, EndOfFile = 2 };
enum class DataMode { Replace = 0, AddWithTitles = 1, AddWithoutTitles = 2, New = 3 };

struct DataWrite {
    DataTarget target = DataTarget::CurrentSubentry;
    int subentry = -1;         // for SelectedSubentry: the index into the SubentList
    bool editInPlace = false;  // the edit command: replace the section without asking
};

struct DataWritten {
    bool written = false;
    DataMode mode = DataMode::New;
    int line = 0; // the first line written
};

// The rows of an added table must fit the section they join.
inline constexpr const char* kColumnsDiffer = "The DATA section of this SUBENTRY has another number of columns than the table.";

// "End of File" writes into the subentry that ends the document, so it asks
// about a DATA section there (and replaces its NODATA) as the other targets do.
DataWritten WriteDataSection(DocumentState& state, Messages& messages, const DataTable& table, const DataWrite& request);

// Where "End of File" puts a DATA section: before the last ENDSUBENT of the
// document when it closes it (with or without ENDENTRY after it), before a
// closing ENDENTRY, else at the end.
int EndOfFileDataLine(const LineSource& doc);

} // namespace exfor
