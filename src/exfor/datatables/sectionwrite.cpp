/*
 * Decides where a COMMON or DATA section goes in the edited document and writes it there.
 * WriteCommonSection and WriteDataSection pick a target subentry from the request and the caret's
 * context. They choose a mode, asking through Messages when the subentry already has a section
 * unless the edit is in place, and turn it into a range of lines to remove and a line to insert
 * before. Write applies these, and Rescan then rebuilds the subentry list and context from the
 * text, so line numbers from the old scan are stale after it.
 */
#include "exfor/datatables/sectionwrite.h"

#include "exfor/base/text.h"
#include "exfor/core/numberformat.h"
#include "exfor/core/records.h"

#include <algorithm>

namespace exfor {

namespace {

// After a write the scan, the caret's context and the tree follow the text.
void Rescan(DocumentState& s)
{
    s.subents = ScanStructure(s.doc, s.isKeyword);
    s.context = CursorContext(s.subents, s.doc.caretLine());
    if (s.context.Subent >= 0)
        s.subents.Current = s.context.Subent;
    if (s.structureChanged)
        s.structureChanged();
}

// A checked lookup: an index below 0 or past the end gives nullptr, which the writers treat as
// having no target.
const TSubent* At(const SubentList& list, int index)
{
    return index >= 0 && index < list.size() ? &list.Items[static_cast<std::size_t>(index)] : nullptr;
}

// The subentry whose ENDSUBENT stands on `line`: "End of File" writes into
// it, so it is asked about like a chosen one.
const TSubent* ClosedAt(const SubentList& list, int line)
{
    // The line > 0 test keeps a line of 0 from matching a subentry whose EndSubentLine is 0. A
    // line past the end of the document matches none, so the DATA writer gets no target and
    // appends.
    for (const TSubent& s : list.Items)
        if (s.EndSubentLine == line && line > 0)
            return &s;
    return nullptr;
}

// A positive line is used as it is; otherwise the caret line is used, kept within
// 1..lineCount()+1, where lineCount()+1 means after the last line.
int CaretOr(const EditableDocument& doc, int line)
{
    return line > 0 ? line : std::clamp(doc.caretLine(), 1, doc.lineCount() + 1);
}

// The last line of the COMMON section that starts at s.CommonLine.
int CommonSectionEnd(const LineSource& doc, const TSubent& s)
{
    // The ends are tried in order: a scanned ENDCOMMON, an ENDCOMMON right after the record (a
    // section with no fields), the line before the record that closed the section, and last a
    // length computed from the field count.
    if (s.EndCommonLine > s.CommonLine)
        return s.EndCommonLine;
    if (RecordKeywordOf(doc.line(s.CommonLine + 1)) == "ENDCOMMON")
        return s.CommonLine + 1;
    if (s.CommonClosedBy > s.CommonLine)
        return s.CommonClosedBy - 1; // no ENDCOMMON: up to the record that ended it
    // The record, three blocks of LinesPerRow lines, and one line after them: with LinesPerRow 2
    // the section ends at CommonLine + 7.
    return s.CommonLine + 1 + 3 * LinesPerRow(s.CommonFields);
}

// The last line of the DATA section (or the NODATA record) at s.DataLine.
int DataSectionEnd(const TSubent& s)
{
    // The >= test lets a NODATA record, which ends where it starts, count as a one-line section.
    if (s.EndDataLine >= s.DataLine)
        return s.EndDataLine;
    if (s.EndSubentLine > s.DataLine)
        return s.EndSubentLine - 1; // no ENDDATA: the rest of the subentry
    return s.DataLine;
}

// The DATA record with another row count in N2, the rest of it kept.
std::string WithRowCount(std::string_view record, int rows)
{
    // Columns 1-22 are kept, padded if the record is shorter. Columns 23-33 get the count
    // right-aligned in 11 characters, and the rest from column 34 is kept: 17 rows give nine
    // spaces and "17".
    std::string head = PadRight(SubstrSafe(record, 0, 22), 22);
    std::string rest(SubstrSafe(record, 33, record.size()));
    return head + PadLeft(std::to_string(rows), ' ', 11) + rest;
}

// Replaces lines removeFrom..removeTo (none when removeTo < removeFrom) by
// lines inserted before `before`. A section rewritten where it stood has its
// lines replaced one by one and only the difference inserted or removed, so
// that a long table costs one pass over its lines.
void Write(EditableDocument& doc, int removeFrom, int removeTo, int before, const std::vector<std::string>& lines)
{
    EditTransaction update(doc);
    // A computed end past the last line is cut back to the document.
    removeTo = std::min(removeTo, doc.lineCount());
    // Lines can be overwritten in place only when the insert point is the start of the removed
    // range. With 5 old lines and 7 new, 5 are compared and replaced where they differ and 2 are
    // inserted after them; with 7 old and 5 new, the last 2 are deleted.
    if (removeFrom > 0 && removeTo >= removeFrom && before == removeFrom) {
        const int old = removeTo - removeFrom + 1;
        const int same = std::min(old, static_cast<int>(lines.size()));
        for (int i = 0; i < same; ++i)
            if (doc.line(removeFrom + i) != lines[static_cast<std::size_t>(i)])
                doc.replaceLine(removeFrom + i, lines[static_cast<std::size_t>(i)]);
        if (old > same)
            DeleteLines(doc, removeFrom + same, removeTo);
        else if (static_cast<int>(lines.size()) > same)
            doc.insertLines(removeFrom + same, std::vector<std::string>(lines.begin() + same, lines.end()));
        doc.clearSelection();
        doc.setCaret(removeFrom, 1);
        return;
    }
    if (removeFrom > 0 && removeTo >= removeFrom)
        DeleteLines(doc, removeFrom, removeTo);
    // Clamped after the deletion because lineCount() has shrunk; a removeFrom of 0 skips deletion
    // and makes this a plain insert.
    before = std::clamp(before, 1, doc.lineCount() + 1);
    doc.insertLines(before, lines);
    doc.clearSelection();
    doc.setCaret(before, 1);
}

} // namespace

CommonWritten WriteCommonSection(DocumentState& state, Messages& messages, const CommonWrite& request)
{
    CommonWritten result;
    int index = -1;
    // Subentry001 takes the first subentry, and CurrentSubentry or any in-place edit takes the
    // caret's. EndOfFile without editInPlace leaves index -1 and so no target.
    if (request.option == InsertOption::Subentry001)
        index = state.subents.empty() ? -1 : 0;
    else if (request.option == InsertOption::CurrentSubentry || request.editInPlace)
        index = state.context.Subent;
    const TSubent* target = At(state.subents, index);
    const bool atEnd = request.option == InsertOption::EndOfFile && !request.editInPlace;

    CommonMode mode = CommonMode::AfterEndBib;
    // A subentry with a COMMON record line but no COMMON section has that one line replaced;
    // writing at the end overrides every other mode.
    if (target && !target->HasCommon && target->CommonLine > 0)
        mode = CommonMode::ReplaceNoCommon;
    if (atEnd)
        mode = CommonMode::AtPosition;
    // The existing section is read first so AddColumns can keep its columns. editInPlace skips the
    // question and means Replace (choice 0); an answer other than 0 or 1 returns with written
    // false.
    if (target && target->HasCommon && !atEnd) {
        result.table = ReadCommonSection(state.doc, *target);
        int choice = 0;
        if (!request.editInPlace) {
            Messages::Choice c;
            c.caption = "COMMON Input Mode";
            c.message = kCommonExists;
            c.group = "What to Do:";
            c.options = { "Replace COMMON Section", "Add columns to COMMON Section" };
            choice = messages.choose(c);
        }
        if (choice != 0 && choice != 1)
            return result;
        mode = choice == 0 ? CommonMode::Replace : CommonMode::AddColumns;
    }
    // The third argument is false only for AddColumns, where the grid's fields join the columns
    // read above.
    AppendCommonColumns(result.table, request.grid, mode != CommonMode::AddColumns);

    int from = 0, to = -1, before = state.doc.lineCount() + 1;
    // Replace and AddColumns rewrite the old section where it stood, taking Write's in-place path.
    // AfterEndBib inserts after ENDBIB when the target has one and otherwise, like AtPosition, at
    // the end of the document.
    switch (mode) {
    case CommonMode::Replace:
    case CommonMode::AddColumns:
        from = target->CommonLine;
        to = CommonSectionEnd(state.doc, *target);
        before = target->CommonLine;
        break;
    case CommonMode::ReplaceNoCommon:
        from = to = before = target->CommonLine;
        break;
    case CommonMode::AfterEndBib:
        if (target && target->EndBibLine > 0)
            before = target->EndBibLine + 1;
        break;
    case CommonMode::AtPosition:
        break;
    }
    Write(state.doc, from, to, before, FormatCommonSection(result.table));
    result.written = true;
    result.mode = mode;
    result.line = std::clamp(before, 1, state.doc.lineCount());
    Rescan(state);
    return result;
}

int EndOfFileDataLine(const LineSource& doc)
{
    int last = doc.lineCount();
    while (last > 0 && IsBlankLine(doc.line(last)))
        --last;
    if (last == 0)
        return doc.lineCount() + 1;
    const std::string_view key = RecordKeywordOf(doc.line(last));
    if (key == "ENDENTRY")
        return RecordKeywordOf(doc.line(last - 1)) == "ENDSUBENT" ? last - 1 : last;
    if (key == "ENDSUBENT")
        return last;
    return doc.lineCount() + 1;
}

DataWritten WriteDataSection(DocumentState& state, Messages& messages, const DataTable& table, const DataWrite& request)
{
    DataWritten result;
    EditableDocument& doc = state.doc;
    const TSubent* target = nullptr;
    // EndOfFile looks for the subentry whose ENDSUBENT is the end-of-file insert line, so a DATA
    // section or NODATA there is handled as for the other targets.
    if (request.target == DataTarget::CurrentSubentry)
        target = At(state.subents, state.context.Subent);
    else if (request.target == DataTarget::SelectedSubentry)
        target = At(state.subents, request.subentry);
    else
        target = ClosedAt(state.subents, EndOfFileDataLine(doc));

    // Every mode but New is chosen only when target is set, so the switch below dereferences
    // target only in those modes.
    DataMode mode = DataMode::New;
    const bool noData = target && !target->HasData && target->DataLine > 0;
    if (target && (target->HasData || noData) && request.editInPlace) {
        mode = DataMode::Replace;
    } else if (target && target->HasData) {
        Messages::Choice c;
        c.caption = "DATA Input Mode";
        c.message = kDataExists;
        c.group = "What to Do:";
        c.options = { "Replace DATA Section", "Add Data Table with Column Titles", "Add Data Table without Column Titles" };
        const int choice = messages.choose(c);
        if (choice < 0 || choice > 2)
            return result;
        // The answer's index becomes the mode directly, since the options are listed in the order
        // of DataMode values 0 to 2; any other answer cancels with written false.
        mode = static_cast<DataMode>(choice);
    } else if (noData) {
        // A NODATA record gives way to the section: a subentry holds one or the other.
        mode = DataMode::Replace;
    }

    // The second argument is false only for AddWithoutTitles, the option that adds rows without
    // column titles.
    std::vector<std::string> lines = FormatDataSection(table, mode != DataMode::AddWithoutTitles);
    int from = 0, to = -1, before = doc.lineCount() + 1;
    switch (mode) {
    case DataMode::Replace:
        from = before = target->DataLine;
        to = DataSectionEnd(*target);
        break;
    case DataMode::AddWithTitles:
        before = CaretOr(doc, target->EndSubentLine);
        break;
    case DataMode::AddWithoutTitles: {
        // Rows joining a section must have as many fields as it has columns; otherwise an error is
        // shown and nothing is written.
        if (target->DataFields != table.ColumnCount()) {
            messages.error(kColumnsDiffer);
            return result;
        }
        before = target->EndDataLine > 0 ? target->EndDataLine : CaretOr(doc, target->EndSubentLine - 1);
        {
            // The DATA record counts the rows it now holds.
            EditTransaction update(doc);
            // The record is replaced before the insert, and a replaced line shifts no other line,
            // so before stays valid. 12 rows plus 5 new ones give an N2 of 17. The outer
            // transaction makes both edits one update.
            if (target->DataLine > 0 && target->FirstDataLine > 0)
                doc.replaceLine(target->DataLine, WithRowCount(doc.line(target->DataLine), target->DataRows + table.RowCount()));
            Write(doc, 0, -1, before, lines);
        }
        result = { true, mode, std::clamp(before, 1, doc.lineCount()) };
        Rescan(state);
        return result;
    }
    case DataMode::New:
        // With no target the end-of-file position is used.
        before = target ? CaretOr(doc, target->EndSubentLine) : EndOfFileDataLine(doc);
        break;
    }
    Write(doc, from, to, before, lines);
    result = { true, mode, std::clamp(before, 1, doc.lineCount()) };
    Rescan(state);
    return result;
}

} // namespace exfor
