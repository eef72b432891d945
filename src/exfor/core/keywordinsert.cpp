/*
 * Carries out a keyword insertion command on the main window's document state. InsertKeywordBlock
 * checks the caret context and the first-subentry rule, looks for an existing block of the same
 * keyword and asks whether to replace or add. It then positions the caret inside one
 * EditTransaction, and ComposeKeywordBlock writes the composed records before the caret. Rescan
 * rebuilds subents and context afterwards and calls structureChanged when set. Each cancelling
 * answer returns false before the document is touched.
 */
#include "exfor/core/keywordinsert.h"

#include <algorithm>
#include <optional>

namespace exfor {

namespace {

// The subentry a command works on: the one holding the caret line, or, when
// the caret is outside every subentry, the last one visited by the context.
int CurrentSubent(const DocumentState& s)
{
    if (s.context.Subent >= 0 && s.context.Subent < s.subents.size())
        return s.context.Subent;
    return s.subents.size() - 1;
}

void Rescan(DocumentState& s)
{
    // The whole structure is rebuilt from the document, and the context is re-evaluated at the
    // caret without warnings. Current follows the caret only when the caret is inside a subentry.
    s.subents = ScanStructure(s.doc, s.isKeyword);
    s.context = CursorContext(s.subents, s.doc.caretLine());
    if (s.context.Subent >= 0)
        s.subents.Current = s.context.Subent;
    if (s.structureChanged)
        s.structureChanged();
}

bool ValidBlock(const LineRange& r, const EditableDocument& doc)
{
    // A block is usable only when it is non-empty and lies within the document's lines. Both the
    // settings range and KeywordBlock results are checked with this before any deletion.
    return r.First >= 1 && r.Last >= r.First && r.Last <= doc.lineCount();
}

} // namespace

bool IsFirstSubentryKeyword(std::string_view k)
{
    return k == "TITLE" || k == "AUTHOR" || k == "INSTITUTE" || k == "REFERENCE" || k == "HISTORY";
}

int AskReplaceOrAdd(Messages& messages, const std::string& keyword, bool skip)
{
    if (skip)
        return 0;
    // TITLE gets a yes/no question instead: yes replaces and any other answer cancels, so adding
    // to a TITLE is never offered.
    if (keyword == "TITLE")
        return messages.confirm(kTitleExists) == Answer::Yes ? 0 : -1;
    Messages::Choice c;
    c.caption = "Input Mode";
    c.message = "This SUBENTRY already contains " + keyword;
    c.group = "What to Do:";
    c.options = { "Replace Information", "Add Information" };
    c.selected = 0;
    const int r = messages.choose(c);
    // Any result other than the two options counts as cancel.
    return r == 0 || r == 1 ? r : -1;
}

void DeleteLines(EditableDocument& doc, int from, int to)
{
    // The range is clamped to the document, so only the existing part is deleted, and nothing when
    // the range misses the document.
    from = std::max(from, 1);
    to = std::min(to, doc.lineCount());
    if (from <= to)
        doc.deleteLines(from, to);
}

void ComposeKeywordBlock(DocumentState& state, const KeywordRequest& request, const InsertSettings& settings, bool inUpdate)
{
    ComposeInput in;
    in.keyword = request.keyword;
    in.lines = request.lines;
    in.pointerMode = request.pointerMode;
    in.authorMode = request.authorMode;
    in.noTitle = settings.noTitle;
    in.spaceAfterComma = settings.spaceAfterComma;
    const std::vector<std::string> records = ComposeRecords(in);

    std::optional<EditTransaction> update;
    if (inUpdate)
        update.emplace(state.doc);
    // A caret one past the last line means append. Clamping keeps the insert position within
    // 1..lineCount+1.
    int line = std::clamp(state.doc.caretLine(), 1, state.doc.lineCount() + 1);
    state.doc.insertLines(line, records);
    line += static_cast<int>(records.size());
    state.doc.setCaret(line, 1);
    if (inUpdate) {
        // The update is ended before the rescan, and the caret is placed again afterwards. It
        // therefore ends on the line after the new records whatever Rescan or structureChanged
        // did.
        update.reset();
        Rescan(state);
        state.doc.setCaret(line, 1);
    }
}

bool InsertKeywordBlock(DocumentState& state, Messages& messages, const KeywordRequest& request, const InsertSettings& settings)
{
    EditableDocument& doc = state.doc;
    KeywordRequest req = request;
    const InsertOption option = req.option;
    const int endOfText = doc.lineCount() + 1;

    // A document of fewer than two lines has no structure to check, so the block is appended at
    // its end.
    if (doc.lineCount() < 2) {
        doc.setCaret(endOfText, 1);
        ComposeKeywordBlock(state, req, settings, true);
        return true;
    }

    const CursorContextResult& c = state.context;
    const bool atCursor = option == InsertOption::CursorPosition;
    // Answering yes cancels. Any other answer goes on and inserts at the caret despite the
    // context.
    if (atCursor && (c.InCommon || c.InData || c.OnSubentRecord || c.OnBibRecord || c.OnNoCommon)) {
        if (messages.confirm(kNotAllowedHere) == Answer::Yes)
            return false;
    }

    const int current = CurrentSubent(state);
    const TSubent* cur = current >= 0 ? &state.subents.Items[static_cast<std::size_t>(current)] : nullptr;
    const TSubent* first = state.subents.empty() ? nullptr : &state.subents.Items.front();
    // A caret inside BIB counts as the current subentry, the same as the CurrentSubentry option.
    const bool inThisSubentry = (atCursor && c.InBib) || option == InsertOption::CurrentSubentry;

    // First-subentry keywords raise this question in any subentry whose Ordinal is not 1. Yes
    // cancels.
    if (inThisSubentry && IsFirstSubentryKeyword(req.keyword) && cur && cur->Ordinal != 1) {
        if (messages.confirm(req.keyword + kNotInThisSubentry) == Answer::Yes)
            return false;
    }

    // Decision 2 means no existing block was found, and the caret is then positioned by option
    // alone.
    int decision = 2;
    const TSubent* found = nullptr;
    std::optional<int> index;
    // Only CurrentSubentry (or a caret in BIB) and Subentry001 search for an existing block.
    // EndOfFile, ReplaceBlock and CursorPosition outside BIB always add a new one.
    if (inThisSubentry && cur && (index = FindKeyword(req.keyword, *cur))) {
        found = cur;
    } else if (option == InsertOption::Subentry001 && first && (index = FindKeyword(req.keyword, *first))) {
        found = first;
    }
    if (found) {
        decision = AskReplaceOrAdd(messages, req.keyword, settings.replaceWithoutAsking);
        if (decision < 0)
            return false;
    }

    doc.clearSelection();
    // Positioning happens inside the same update as the records, so that one
    // undo step takes back the whole command.
    EditTransaction update(doc);
    bool placed = true;
    // ReplaceBlock replaces the lines from blockStart to blockEnd. The defaults 0 and -1 fail
    // ValidBlock, so the block then goes to the end of the file.
    if (option == InsertOption::ReplaceBlock) {
        const LineRange block { settings.blockStart, settings.blockEnd };
        if (ValidBlock(block, doc)) {
            DeleteLines(doc, block.First, block.Last);
            doc.setCaret(block.First, 1);
        } else {
            placed = false;
        }
    } else if (decision == 0 || decision == 1) {
        const LineRange block = KeywordBlock(*found, *index);
        if (!ValidBlock(block, doc)) {
            placed = false;
        } else if (decision == 0) {
            DeleteLines(doc, block.First, block.Last);
            doc.setCaret(block.First, 1);
        } else {
            req.keyword.clear(); // added lines are continuation records
            // Adding places the continuation records directly after the existing block.
            doc.setCaret(block.Last + 1, 1);
        }
    } else {
        switch (option) {
        case InsertOption::CursorPosition:
            doc.setCaret(doc.caretLine(), 1);
            break;
        case InsertOption::EndOfFile:
            doc.setCaret(doc.lineCount() + 1, 1);
            break;
        case InsertOption::CurrentSubentry:
            // The caret goes to the ENDBIB record, so the records land just before it, inside the
            // BIB section.
            placed = cur && cur->EndBibLine >= 1 && cur->EndBibLine <= doc.lineCount();
            if (placed)
                doc.setCaret(cur->EndBibLine, 1);
            break;
        case InsertOption::Subentry001:
            placed = first && first->EndBibLine >= 1 && first->EndBibLine <= doc.lineCount();
            if (placed)
                doc.setCaret(first->EndBibLine, 1);
            break;
        case InsertOption::ReplaceBlock:
            break;
        }
    }
    // Any failed positioning falls back to appending at the end rather than cancelling.
    if (!placed)
        doc.setCaret(doc.lineCount() + 1, 1);
    ComposeKeywordBlock(state, req, settings, true);
    return true;
}

} // namespace exfor
