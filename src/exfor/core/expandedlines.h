#pragma once
// A document read as opening shows it: the lines holding tabs expanded to
// the 11-column stops, the others read in place. Valid while the document is
// not changed.
#include "exfor/base/document.h"
#include "exfor/core/recordlines.h"

#include <map>
#include <string>
#include <string_view>

namespace exfor {

class TabExpandedLines : public LineSource {
public:
    explicit TabExpandedLines(const LineSource& doc) : doc_(doc)
    {
        for (int n = 1; n <= doc.lineCount(); ++n)
            if (doc.line(n).find('\t') != std::string_view::npos)
                expanded_.emplace(n, ExpandTabs(doc.line(n)));
    }
    int lineCount() const override { return doc_.lineCount(); }
    std::string_view line(int n) const override
    {
        const auto it = expanded_.find(n);
        return it != expanded_.end() ? std::string_view(it->second) : doc_.line(n);
    }

private:
    const LineSource& doc_;
    std::map<int, std::string> expanded_;
};

} // namespace exfor
