/*
 * Decides which places a keyword dialog enables for its text and which one is preselected, from
 * the caret's context and whether the caret's subentry is number 001, that is, its SubentN1 ends
 * in "001".
 */
#include "exfor/keywords/placement.h"

namespace exfor {

namespace {

bool IsAnyOf(std::string_view k, std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        if (k == n)
            return true;
    return false;
}

} // namespace

InsertOptions PlacementFor(std::string_view keyword, const CursorContextResult& c, const SubentList& list)
{
    // S: inside a subentry; C: where keyword text may go; F: in subentry 001.
    const bool s = c.InSubentry;
    const bool notOnRecords = !c.InCommon && !c.OnSubentRecord && !c.OnBibRecord && !c.OnNoCommon;
    const bool cursor = s && notOnRecords && !c.InData;
    // An out-of-range subentry index leaves current null, so f is false.
    const TSubent* current = c.Subent >= 0 && c.Subent < list.size() ? &list.Items[static_cast<std::size_t>(c.Subent)] : nullptr;
    const bool f = current && current->SubentN1.size() >= 3 && current->SubentN1.substr(current->SubentN1.size() - 3) == "001";

    InsertOptions o;
    InsertOption fallback = InsertOption::Subentry001;
    // These keywords always offer subentry 001; the caret position and the current subentry only
    // when the caret is in subentry 001.
    if (IsAnyOf(keyword, { "TITLE", "INSTITUTE", "REFERENCE", "HISTORY", "AUTHOR" })) {
        // The author list may also be typed with the caret in a DATA section.
        o.CursorPosition = (keyword == "AUTHOR" ? s && notOnRecords : cursor) && f;
        o.CurrentSubentry = s && f;
        o.Subentry001 = true;
        fallback = o.CurrentSubentry ? InsertOption::CurrentSubentry : InsertOption::Subentry001;
    } else if (IsAnyOf(keyword, { "RESULT", "FLAG" })) {
        o.CursorPosition = cursor && !f;
        o.CurrentSubentry = s && !f;
        fallback = o.CurrentSubentry ? InsertOption::CurrentSubentry : InsertOption::Subentry001;
    } else if (keyword == "MISC-COL") {
        o.CursorPosition = cursor;
        o.CurrentSubentry = s;
        // Outside any subentry MISC-COL falls back to the end of the file, which the struct's
        // default keeps enabled for every keyword.
        fallback = s ? InsertOption::CurrentSubentry : InsertOption::EndOfFile;
    } else {
        o.CursorPosition = cursor;
        o.CurrentSubentry = s;
        o.Subentry001 = true;
        fallback = s ? InsertOption::CurrentSubentry : InsertOption::Subentry001;
    }
    o.Option = o.CursorPosition ? InsertOption::CursorPosition : fallback;
    return o;
}

} // namespace exfor
