/*
 * Answers the heading and unit boxes from the dictionary store. FillLists loads both name lists,
 * and the Validate methods turn a box's text into a code found in HdTbl or UntTbl.
 * LoadUnitsForHeading replaces the unit list with the UntQr query's names for a newly chosen
 * heading. UntTbl is opened and closed around each use, while HdTbl is used as the store holds it;
 * lastHeading_ links each LoadUnitsForHeading call to the one before.
 */
#include "exfor/datatables/headingframe.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/dictionarytree.h"

namespace exfor {

namespace {

// Text containing " - " is a shown name picked from a list, not a typed code, so it fails
// validation without a message.
bool HasName(const std::string& text) { return text.find(" - ") != std::string::npos; }

std::string CodeOf(const std::string& text) { return FoldCase(DictionaryLeafCode(text)); }

// Walks the table from its first record, stopping at its end or after max names; -1 cast to size_t
// sets no limit.
std::vector<std::string> Names(DictTable& t, std::size_t max)
{
    std::vector<std::string> names;
    for (bool more = t.first(); more && names.size() < max; more = t.next())
        names.push_back(t.name());
    return names;
}

} // namespace

std::string CodeMissingMessage(const std::string& code) { return "Code " + code + " does not exist"; }

void HeadingFrameRules::FillLists()
{
    store_.FindText.clear();
    headings_.clear();
    units_.clear();
    if (DictTable* h = headingTable()) {
        h->filterOff();
        headings_ = Names(*h, static_cast<std::size_t>(-1));
    }
    if (store_.openTable("UntTbl").ok) {
        DictTable* u = store_.table("UntTbl");
        u->filterOff();
        units_ = Names(*u, static_cast<std::size_t>(-1));
        store_.closeTable("UntTbl");
    }
    // With the last heading forgotten, the next LoadUnitsForHeading reloads the units even for the
    // same heading.
    lastHeading_.clear();
}

bool HeadingFrameRules::HeadingExists(const std::string& code)
{
    DictTable* h = headingTable();
    if (!h || code.empty())
        return false;
    // Every heading counts, whatever a search left filtered.
    h->filterOff();
    return h->locate(code);
}

std::optional<std::string> HeadingFrameRules::ValidateHeading(const std::string& text, Messages* messages)
{
    const std::string code = CodeOf(text);
    if (HeadingExists(code))
        return code;
    if (!HasName(text) && messages)
        messages->error(CodeMissingMessage(code));
    return std::nullopt;
}

std::optional<std::string> HeadingFrameRules::ValidateUnit(const std::string& text, Messages& messages)
{
    // A blank box is no unit and no error. If UntTbl fails to open, found stays false and the code
    // is reported missing unless the text is a shown name.
    if (Trim(text).empty())
        return std::nullopt;
    const std::string code = CodeOf(text);
    bool found = false;
    if (store_.openTable("UntTbl").ok) {
        DictTable* u = store_.table("UntTbl");
        u->filterOff();
        found = !code.empty() && u->locate(code);
        store_.closeTable("UntTbl");
    }
    if (found)
        return code;
    if (!HasName(text))
        messages.error(CodeMissingMessage(code));
    return std::nullopt;
}

std::optional<std::vector<std::string>> HeadingFrameRules::LoadUnitsForHeading(const std::string& text)
{
    const std::optional<std::string> code = ValidateHeading(text, nullptr);
    // None means keep the current list: the text is no heading code, or it is the same heading as
    // last time. lastHeading_ is set before the query, so when the query does not open, units_
    // becomes empty and that heading is not queried again.
    if (!code || *code == lastHeading_)
        return std::nullopt;
    lastHeading_ = *code;
    std::vector<std::string> units;
    // The query reads the unit family of the heading just located.
    if (store_.OpenUntQr().ok) {
        units = Names(*store_.table("UntQr"), kMaxUnits);
        store_.closeTable("UntQr");
    }
    units_ = units;
    return units;
}

std::string HeadingFrameRules::SearchText(const std::string& text)
{
    return ValidateHeading(text, nullptr) ? std::string() : text;
}

} // namespace exfor
