#pragma once
// Where a line stands in the document's structure: which subentry, which
// section, and the status-bar text that says so.
#include "exfor/base/messages.h"
#include "exfor/core/structure.h"

#include <string>

namespace exfor {

struct CursorContextResult {
    bool InSubentry = false;
    bool InBib = false;
    bool InCommon = false;
    bool InData = false;
    bool OnBibRecord = false;
    bool OnEndBibRecord = false;
    bool OnSubentRecord = false;
    bool OnNoCommon = false;
    int Subent = -1; // index of the subentry holding the line, -1 when none
    std::string StatusText;
};

// Evaluates line of the document scanned into list. With warnings given, every
// structural problem of the subentries visited up to the one holding the line
// is shown as an error ("ATTENTION! " and the problem text).
CursorContextResult CursorContext(const SubentList& list, int line, Messages* warnings = nullptr);

} // namespace exfor
