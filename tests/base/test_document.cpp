// Lines rewritten in place: the texts given land on their lines, in any
// order given; the lines between stay; the document sees one edit.
#include "exfor/base/document.h"
#include "exfor/base/memorydocument.h"

#include <gtest/gtest.h>

namespace {

using exfor::LineEdit;
using exfor::MemoryDocument;

// Counts the edits an editor receives.
class CountingDocument : public MemoryDocument {
public:
    using MemoryDocument::MemoryDocument;
    void replaceLine(int n, std::string_view text) override
    {
        ++edits;
        MemoryDocument::replaceLine(n, text);
    }
    void replaceLines(int from, const std::vector<std::string>& lines) override
    {
        ++edits;
        spans.push_back({ from, static_cast<int>(lines.size()) });
        for (const std::string& l : lines)
            MemoryDocument::replaceLine(from++, l);
    }
    int edits = 0;
    std::vector<std::pair<int, int>> spans;
};

TEST(RewriteLines, TheTextsLandOnTheirLinesInOneEdit)
{
    CountingDocument doc({ "1", "2", "3", "4", "5", "6" });
    exfor::RewriteLines(doc, { { 5, "five" }, { 2, "two" }, { 5, "FIVE" }, { 3, "three" } });
    EXPECT_EQ(doc.lines(), (std::vector<std::string> { "1", "two", "three", "4", "FIVE", "6" }));
    EXPECT_EQ(doc.edits, 1);
    EXPECT_EQ(doc.spans, (std::vector<std::pair<int, int>> { { 2, 4 } }));

    CountingDocument one({ "1", "2" });
    exfor::RewriteLines(one, { { 2, "two" } });
    exfor::RewriteLines(one, {});
    EXPECT_EQ(one.lines(), (std::vector<std::string> { "1", "two" }));
    EXPECT_EQ(one.edits, 1);
    EXPECT_TRUE(one.spans.empty());
}

} // namespace
