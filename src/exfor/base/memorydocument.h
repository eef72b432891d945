#pragma once
// In-memory documents for the command-line tool and the tests.
#include "exfor/base/document.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// Lines of a text held elsewhere (a file read whole); read-only and without a
// copy per line, for fast scans of large files.
class BufferLines : public LineSource {
public:
    BufferLines() = default;
    explicit BufferLines(std::string_view text);
    // Points at another text, reusing the line table.
    void reset(std::string_view text);
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view line(int n) const override;

private:
    std::vector<std::string_view> lines_;
};

class MemoryDocument : public EditorDocument {
public:
    MemoryDocument() = default;
    explicit MemoryDocument(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    static MemoryDocument FromText(std::string_view text);

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view line(int n) const override;
    void insertLine(int before, std::string_view text) override;
    void deleteLine(int n) override;
    void replaceLine(int n, std::string_view text) override;
    void insertLines(int before, const std::vector<std::string>& lines) override;
    void beginUpdate() override { ++depth_; }
    void endUpdate() override;
    int caretLine() const override { return caretLine_; }
    int caretColumn() const override { return caretColumn_; }
    void setCaret(int line, int column) override;
    bool hasSelection() const override { return selectionLength_ > 0; }
    void clearSelection() override { selectionLength_ = 0; }
    void select(int line, int column, int length) override
    {
        setCaret(line, column + length);
        selectionLength_ = length;
    }
    // A selection of length characters from the caret, for tests.
    void select(int length) { selectionLength_ = length; }

    void load(const std::vector<std::string>& lines) override;
    bool isModified() const override { return version_ != savedVersion_; }
    void setSavePoint() override { savedVersion_ = version_; }

    const std::vector<std::string>& lines() const { return lines_; }
    // Number of outermost updates completed, so tests can see one command = one update.
    int updateCount() const { return updates_; }
    int updateDepth() const { return depth_; }
    // Number of line changes made outside any update (should stay 0).
    int editsOutsideUpdate() const { return looseEdits_; }

private:
    void noteEdit();
    std::vector<std::string> lines_;
    int caretLine_ = 1;
    int caretColumn_ = 1;
    int selectionLength_ = 0;
    long version_ = 0;
    long savedVersion_ = 0;
    int depth_ = 0;
    int updates_ = 0;
    int looseEdits_ = 0;
};

} // namespace exfor
