#pragma once
// The pages of a help folder: their order and titles, their text without
// markup, and a word search over them. Kestrel's own help lists its pages in
// contents.txt; any other folder of HTML pages is listed by file name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

struct HelpEntry {
    std::string file; // relative to the folder
    std::string title;
    int level = 0; // nesting in the contents, 0 for the top
};

struct HelpHit {
    std::string file;
    std::string title;
    std::string snippet; // text around the first occurrence
    int score = 0;
};

// The text of an HTML page: tags, comments and the head, style and script
// elements dropped, the common entities decoded, whitespace collapsed.
std::string HtmlToText(std::string_view html);
// The text of the page's <title>, empty without one.
std::string HtmlTitle(std::string_view html);

class HelpIndex {
public:
    // A folder that cannot be read gives an empty index.
    static HelpIndex Load(const std::string& folder);

    const std::vector<HelpEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::string folder() const { return folder_; }

    // The text of a page of the index (read once, then kept); empty for a
    // file the index does not list or cannot read.
    std::string pageText(const std::string& file) const;

    // Pages holding every word of the query (ASCII, case-insensitive), most
    // occurrences first; a word in the title counts kTitleWeight times.
    std::vector<HelpHit> Search(const std::string& query) const;
    static constexpr int kTitleWeight = 10;

private:
    std::string folder_;
    std::vector<HelpEntry> entries_;
    mutable std::map<std::string, std::string> texts_;
};

} // namespace exfor
