#pragma once
// Where a keyword dialog offers to put its text ("Keyword Input Option"):
// which of the four places are enabled and which is chosen first, from the
// context of the caret line.
#include "exfor/core/cursorcontext.h"
#include "exfor/core/keywordinsert.h"
#include "exfor/core/structure.h"

#include <string_view>

namespace exfor {

struct InsertOptions {
    InsertOption Option = InsertOption::CursorPosition;
    bool CursorPosition = false;
    bool EndOfFile = true;
    bool CurrentSubentry = false;
    bool Subentry001 = false;
};

InsertOptions PlacementFor(std::string_view keyword, const CursorContextResult& context, const SubentList& list);

} // namespace exfor
