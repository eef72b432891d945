/*
 * Implements the document interfaces over vectors of lines. BufferLines keeps views into a text
 * owned by the caller, which must outlive it and stay unchanged. MemoryDocument owns its lines and
 * keeps three kinds of state: an edit version compared with a saved version for isModified, a
 * nesting depth for updates, and a caret that inserts and deletes shift the way an editor would.
 */
#include "exfor/base/memorydocument.h"

#include "exfor/base/textfile.h"

#include <algorithm>
#include <cassert>

namespace exfor {

BufferLines::BufferLines(std::string_view text) { reset(text); }

// The vector of views is refilled in place, keeping its capacity.
void BufferLines::reset(std::string_view text) { SplitLines(text, lines_); }

std::string_view BufferLines::line(int n) const
{
    if (n < 1 || n > lineCount())
        return {};
    return lines_[static_cast<std::size_t>(n - 1)];
}

MemoryDocument MemoryDocument::FromText(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(text))
        lines.emplace_back(l);
    return MemoryDocument(std::move(lines));
}

std::string_view MemoryDocument::line(int n) const
{
    if (n < 1 || n > lineCount())
        return {};
    return lines_[static_cast<std::size_t>(n - 1)];
}

// load advances the version but sets the save point to it, so the document reads as unmodified and
// any view from before is dropped with the old lines.
void MemoryDocument::load(const std::vector<std::string>& lines)
{
    lines_ = lines;
    caretLine_ = caretColumn_ = 1;
    selectionLength_ = 0;
    ++version_;
    savedVersion_ = version_;
}

// Every line change advances the version; a change made with no update open is also counted in
// looseEdits_ for the tests.
void MemoryDocument::noteEdit()
{
    ++version_;
    if (depth_ == 0)
        ++looseEdits_;
}

void MemoryDocument::insertLine(int before, std::string_view text)
{
    if (before < 1)
        before = 1;
    if (before > lineCount() + 1)
        before = lineCount() + 1;
    lines_.insert(lines_.begin() + (before - 1), std::string(text));
    // Inserting at or above the caret's line moves the caret down with its line.
    if (before <= caretLine_)
        ++caretLine_;
    noteEdit();
}

void MemoryDocument::insertLines(int before, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    before = std::clamp(before, 1, lineCount() + 1);
    lines_.insert(lines_.begin() + (before - 1), lines.begin(), lines.end());
    if (before <= caretLine_)
        caretLine_ += static_cast<int>(lines.size());
    noteEdit();
}

void MemoryDocument::deleteLine(int n)
{
    if (n < 1 || n > lineCount())
        return;
    lines_.erase(lines_.begin() + (n - 1));
    // When the caret's own line is deleted it keeps its line number with column 1; the clamp then
    // keeps it within lineCount() + 1.
    if (n < caretLine_)
        --caretLine_;
    else if (n == caretLine_)
        caretColumn_ = 1;
    caretLine_ = std::min(caretLine_, lineCount() + 1);
    noteEdit();
}

void MemoryDocument::replaceLine(int n, std::string_view text)
{
    // A replacement out of range is ignored and not counted as an edit.
    if (n < 1 || n > lineCount())
        return;
    lines_[static_cast<std::size_t>(n - 1)] = std::string(text);
    noteEdit();
}

void MemoryDocument::setCaret(int line, int column)
{
    caretLine_ = std::clamp(line, 1, lineCount() + 1);
    caretColumn_ = std::max(column, 1);
}

void MemoryDocument::endUpdate()
{
    assert(depth_ > 0 && "unbalanced edit transaction");
    // Only the endUpdate that closes the outermost update counts as a completed update.
    if (depth_ > 0 && --depth_ == 0)
        ++updates_;
}

} // namespace exfor
