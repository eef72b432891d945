/*
 * Works out what the editor opens for the caret's position and reads the keyword block it edits.
 * PlanCurrentEdit checks the cursor context and picks the keyword whose block holds the caret. It
 * looks that keyword up in kEditable for a caption and reads the block through ReadBlock. Anything
 * not offered becomes a notice instead. All reads go through TabExpandedLines, so column positions
 * are counted after tabs are expanded. Any structural problem the subentry has rides along as a
 * question on every result.
 */
#include "exfor/keywords/keywordedit.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"
#include "exfor/core/expandedlines.h"

#include <algorithm>

namespace exfor {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The record identification: columns 67-79 of a record that ends there, when
// the 2nd to 5th, 8th and 13th of them are digits. Text that merely ends in
// such digits (a DOI, a page number) is the compiler's; a flag in column 80
// keeps the identification as text too.
bool HasIdentification(std::string_view record)
{
    // The trimmed record must end exactly in column 79; anything in column 80 makes it longer and
    // fails here.
    if (TrimRight(record).size() != 79)
        return false;
    // Offset 66 is column 67, and the 13 characters run to column 79. The checked indices 1-4, 7
    // and 12 are its 2nd-5th, 8th and 13th characters.
    const std::string_view id = record.substr(66, 13);
    for (std::size_t k : { 1, 2, 3, 4, 7, 12 })
        if (!IsDigit(id[k]))
            return false;
    return true;
}

struct EditRow {
    const char* keyword;
    const char* caption; // "": the input caption; "~ edit" / "~ Edit": sentence case + suffix
};

// A keyword missing from this table gets no caption and so is not edited. "~" is replaced by the
// keyword in sentence case, so COMMENT gives "Comment Edit" and INSTITUTE gives "Institute edit".
constexpr EditRow kEditable[] = {
    { "TITLE", "Title Edit" },
    { "AUTHOR", "Author List Edit" },
    { "INSTITUTE", "~ edit" },
    { "DETECTOR", "~ edit" },
    { "METHOD", "~ edit" },
    { "ANALYSIS", "~ edit" },
    { "INC-SOURCE", "~ edit" },
    { "ADD-RES", "~ edit" },
    { "RESULT", "~ edit" },
    { "COMMENT", "~ Edit" },
    { "CORRECTION", "~ Edit" },
    { "CRITIQUE", "~ Edit" },
    { "INC-SPECT", "~ Edit" },
    { "REFERENCE", "RREFERENCE Edit" },
    { "FACILITY", "Facility Description" },
    { "REACTION", "REACTION Edit" },
    { "HISTORY", "" },
    { "STATUS", "" },
    { "FLAG", "" },
    { "EXP-YEAR", "" },
    { "REL-REF", "" },
    { "MONIT-REF", "" },
    { "SAMPLE", "" },
    { "ERR-ANALYS", "" },
    { "MISC-COL", "" },
    { "DECAY-DATA", "" },
    { "DECAY-MON", "" },
    { "HALF-LIFE", "" },
    { "MONITOR", "" },
    { "PART-DET", "" },
    { "RAD-DET", "" },
    { "EN-SEC", "" },
    { "MOM-SEC", "" },
    { "ASSUMED", "" },
    { "LEVEL-PROP", "" },
};

EditTarget Notice(const char* message, int subent)
{
    EditTarget t;
    t.kind = EditTarget::Kind::Notice;
    t.message = message;
    t.subent = subent;
    return t;
}

} // namespace

std::vector<std::string> ReadBlock(const LineSource& text, int first, int last)
{
    const TabExpandedLines doc(text);
    std::vector<std::string> lines;
    last = std::min(last, doc.lineCount());
    for (int n = std::max(first, 1); n <= last; ++n) {
        const std::string_view record = doc.line(n);
        std::string line;
        // The block's first record is read from column 12 on. A non-blank character in column 11,
        // the pointer, is put in front of that text.
        if (n == first) {
            line = std::string(TrimRight(SubstrSafe(record, 11, std::string::npos)));
            if (record.size() > 10 && record[10] != ' ')
                line.insert(line.begin(), record[10]);
        } else {
            line = std::string(Trim(record));
        }
        // The identification occupies the last 13 characters of the trimmed line as well, so
        // cutting 13 removes just it.
        if (HasIdentification(record))
            line.resize(line.size() - 13);
        lines.push_back(std::move(line));
    }
    // A single blank line counts as no lines, which lets the caller tell an empty block.
    if (lines.size() == 1 && Trim(lines.front()).empty())
        lines.clear();
    return lines;
}

bool HasPointer(std::string_view firstRecord) { return firstRecord.size() > 10 && firstRecord[10] != ' ' && firstRecord[10] != '('; }

// Keeps the pointer only when the record had one and the edited first line still starts with
// something other than a blank or "(".
bool KeepsPointer(bool pointerFlag, const std::vector<std::string>& lines)
{
    return pointerFlag && !lines.empty() && !lines.front().empty() && lines.front()[0] != ' ' && lines.front()[0] != '(';
}

void StripAuthorParentheses(std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    std::string& head = lines.front();
    // Every leading "(" is removed from the first line. Every trailing ")" is removed from the
    // right-trimmed last line. So "(X.Y," ... "Z.W)" becomes "X.Y," ... "Z.W".
    head.erase(0, head.find_first_not_of('('));
    std::string& tail = lines.back();
    tail = std::string(TrimRight(tail));
    while (!tail.empty() && tail.back() == ')')
        tail.pop_back();
}

std::string SentenceCase(std::string_view keyword)
{
    // Lower-cased in code page 1251 and then the first character raised, so "INC-SOURCE" gives
    // "Inc-source".
    std::string s = ToLower1251(keyword);
    if (!s.empty())
        s[0] = UpperCp1251(s[0]);
    return s;
}

std::optional<std::string> EditCaption(std::string_view keyword)
{
    for (const EditRow& r : kEditable) {
        if (keyword != r.keyword)
            continue;
        const std::string_view caption(r.caption);
        // An empty caption is returned as the empty string, not as a miss; only an unlisted
        // keyword gives nullopt.
        if (!caption.empty() && caption[0] == '~')
            return SentenceCase(keyword) + std::string(caption.substr(1));
        return std::string(caption);
    }
    return std::nullopt;
}

EditTarget PlanCurrentEdit(const LineSource& text, const SubentList& list, const CursorContextResult& context, int caretLine)
{
    const TabExpandedLines doc(text);
    if (!context.InSubentry || context.Subent < 0 || context.Subent >= list.size())
        return Notice(kSelectPositionForEditing, -1);
    const TSubent& s = list.Items[static_cast<std::size_t>(context.Subent)];
    EditTarget target;
    target.subent = context.Subent;
    // The problem text is kept as a question and copied into every result built below, notices
    // included.
    if (const SubentProblem problem = CheckSubentry(s); problem.Number != 0)
        target.question = problem.Text + "\n" + kContinueEditQuestion;
    if (context.OnSubentRecord) {
        EditTarget t = Notice(kEditNotProvided, context.Subent);
        t.question = target.question;
        return t;
    }
    if (!context.InBib) {
        // Outside BIB the kind becomes COMMON or DATA from the context. Otherwise the target is
        // returned with its default kind.
        if (context.InCommon || context.OnNoCommon)
            target.kind = EditTarget::Kind::Common;
        else if (context.InData)
            target.kind = EditTarget::Kind::Data;
        return target;
    }
    if (context.OnBibRecord || context.OnEndBibRecord || s.Keywords.empty()) {
        EditTarget t = Notice(kEditNotProvided, context.Subent);
        t.question = target.question;
        return t;
    }
    // The keyword whose block holds the caret: the last one starting at or before it.
    int index = static_cast<int>(s.Keywords.size());
    for (std::size_t i = 0; i + 1 < s.Keywords.size(); ++i)
        if (s.Keywords[i].Line <= caretLine && s.Keywords[i + 1].Line > caretLine) {
            index = static_cast<int>(i) + 1;
            break;
        }
    const TKeyword& keyword = s.Keywords[static_cast<std::size_t>(index - 1)];
    const std::optional<std::string> caption = EditCaption(keyword.Name);
    if (!caption) {
        EditTarget t = Notice(kEditNotProvided, context.Subent);
        t.question = target.question;
        return t;
    }
    // KeywordBlock takes the same 1-based index.
    const LineRange block = KeywordBlock(s, index);
    if (block.Last < block.First) {
        EditTarget t = Notice(kBlockWithoutEndBib, context.Subent);
        t.question = target.question;
        return t;
    }
    target.kind = EditTarget::Kind::Keyword;
    target.keyword = keyword.Name;
    target.caption = *caption;
    target.blockStart = block.First;
    target.blockEnd = block.Last;
    target.lines = ReadBlock(doc, block.First, block.Last);
    // An empty block is a one-record block whose read gave no lines.
    target.emptyBlock = block.First == block.Last && target.lines.empty();
    target.pointerFlag = HasPointer(doc.line(block.First));
    if (keyword.Name == "AUTHOR")
        StripAuthorParentheses(target.lines);
    return target;
}

} // namespace exfor
