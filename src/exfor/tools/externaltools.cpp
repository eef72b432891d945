// The external tools' command files and result files.
#include "exfor/tools/externaltools.h"

#include "exfor/base/textfile.h"
#include "exfor/core/records.h"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>

namespace exfor {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s)
{
    // Every byte up to the space counts as blank, control characters included; the cast keeps
    // bytes above 127 from reading as negative and being stripped.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

bool Contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// A whole token as an integer; -1 when it is none (or does not fit).
int ReadInt(std::string_view token)
{
    // from_chars does not accept a leading plus, so it is dropped first: "+12" reads 12.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    int value = -1;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // Empty tokens, overflow and trailing characters all give -1, so "12a" and "99999999999" both
    // fail.
    if (token.empty() || ec != std::errc() || end != token.data() + token.size())
        return -1;
    return value;
}

// The last blank-separated token of s, and what stands before it.
std::string_view LastToken(std::string_view s, std::string_view* rest)
{
    s = Trim(s);
    // Only the last space counts: "SUB 12345002 17" gives "17" with rest "SUB 12345002", and a
    // token with no blank comes back whole with an empty rest.
    const std::size_t blank = s.find_last_of(' ');
    if (blank == std::string_view::npos) {
        *rest = {};
        return s;
    }
    *rest = Trim(s.substr(0, blank));
    return s.substr(blank + 1);
}

void EraseAt(std::vector<std::string>& lines, std::size_t i, std::size_t count)
{
    if (i >= lines.size())
        return;
    // Clamped, so a count past the end erases only the lines that are there.
    const std::size_t n = std::min(count, lines.size() - i);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(i + n));
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing, and such a path
    // yields false.
    return fs::is_regular_file(path, ec);
}

} // namespace

ToolPaths ToolPathsIn(std::string_view folder)
{
    ToolPaths t;
    t.Folder = std::string(folder);
    // A slash is added so the names below can be appended directly; an empty folder becomes "/".
    if (t.Folder.empty() || t.Folder.back() != '/')
        t.Folder += '/';
    t.Chex = t.Folder + "ZCHEX/rchex.sh";
    t.Order = t.Folder + "ORDER/order.sh";
    t.TransChecker = t.Folder + "Trans_Checker/janis-trans-checker";
    // Falls back to the script path without checking that the script exists.
    if (!FileExists(t.TransChecker))
        t.TransChecker += ".sh";
    t.X4PlusFolder = t.Folder + "x4plus/";
    t.X4PlusConvert = t.X4PlusFolder + "x4tox4plus.sh";
    t.X4PlusView = t.X4PlusFolder + "x4plusView.sh";
    return t;
}

std::vector<std::string> FilterChexResult(std::vector<std::string> lines)
{
    std::size_t i = 0;
    while (i < lines.size()) {
        // The banner: the second and third lines go whenever the scan stands at the second.
        if (i == 1)
            EraseAt(lines, 1, 2);
        // Needed because the banner erase can leave the index past the end, as with a two-line
        // report.
        if (i >= lines.size())
            break;
        const std::string_view t = Trim(lines[i]);
        // Blank lines and end-of-file notices go one at a time, and a label complaint takes its
        // next two lines with it.
        if (t.empty() || Contains(t, "End-of-file found while looking"))
            EraseAt(lines, i, 1);
        else if (Contains(t, "Label invalid or missing"))
            EraseAt(lines, i, 3);
        else
            ++i;
    }
    if (lines.size() == 7)
        lines.emplace_back(kEverythingOk);
    return lines;
}

ChexClick ParseChexClick(const std::vector<std::string>& lines, int clicked)
{
    ChexClick c;
    // An index outside the list sends focus back to the editor without parsing anything.
    if (clicked < 0 || clicked >= static_cast<int>(lines.size())) {
        c.outcome = ChexClick::FocusEditor;
        return c;
    }
    std::size_t k = static_cast<std::size_t>(clicked);
    // A line holding "**" is a heading, so the numbers are read from the line after it when there
    // is one.
    if (Contains(lines[k], "**") && k + 1 < lines.size())
        ++k;
    std::string_view rest;
    c.line = ReadInt(LastToken(lines[k], &rest));
    if (!rest.empty()) {
        std::string_view ignored;
        std::string_view token = LastToken(rest, &ignored);
        // Only the last three characters of the token before the line number form the subentry:
        // "12345002" gives 2.
        c.subentry = ReadInt(token.size() > 3 ? token.substr(token.size() - 3) : token);
    }
    if (c.subentry > 0 && c.line > 0)
        c.outcome = ChexClick::GoToLine;
    else if (c.line <= 0 && c.subentry != 0)
        c.outcome = ChexClick::FocusEditor;
    else
        c.outcome = ChexClick::FirstLine;
    return c;
}

int ChexTargetLine(const SubentList& list, std::string_view entry, int subentry, int line)
{
    const TSubent* found = nullptr;
    for (const TSubent& s : list.Items) {
        const std::string_view n1 = Trim(s.SubentN1);
        // Subentries match by the value of the last three characters of N1, so N1 "12345002"
        // matches subentry 2.
        if (n1.size() < 3 || ReadInt(n1.substr(n1.size() - 3)) != subentry)
            continue;
        if (!entry.empty() && n1.substr(0, std::min(n1.size(), entry.size())) == entry)
            return s.SubentLine + line - 1;
        if (!found)
            found = &s;
    }
    return found ? found->SubentLine + line - 1 : 0;
}

JanisReport ReadJanisReport(std::string_view xml)
{
    JanisReport r;
    pugi::xml_document doc;
    // Declarations, processing instructions, comments and doctype are kept as nodes, so the
    // sibling steps below count them.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi | pugi::parse_comments | pugi::parse_doctype;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), options);
    // A parse failure and a document with no element both give kXmlError.
    if (!parsed || !doc.document_element()) {
        r.status = Status::Fail(kXmlError);
        return r;
    }
    // The report is the third node of the document (after the declaration and a processing instruction).
    pugi::xml_node report = doc.first_child();
    // Steps two siblings past the first child, and a layout of any other shape fails the element
    // test below.
    for (int k = 0; k < 2 && report; ++k)
        report = report.next_sibling();
    if (!report || report.type() != pugi::node_element) {
        r.status = Status::Fail(kXmlError);
        return r;
    }
    for (pugi::xml_node e = report.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        const std::string_view name = e.name();
        ErrorRow row;
        if (name == "warning") {
            row.type = "WARNING";
            ++r.warnings;
        } else if (name == "exception") {
            row.type = "EXCEPTION";
            ++r.errors;
        } else {
            // Elements of other names are neither counted nor listed.
            continue;
        }
        row.message = e.attribute("msg1").value();
        row.details = e.attribute("msg2").value();
        // A literal "null" detail reads as no detail.
        if (row.details == "null")
            row.details.clear();
        for (pugi::xml_node ref = e.child("exforrefs"); ref; ref = ref.next_sibling("exforrefs")) {
            std::string sub = ref.attribute("subaccession_number").value();
            // The subaccession number is padded to three digits, so accession 12345 with
            // subaccession 2 gives "12345002"; when there are several exforrefs, the last one
            // wins.
            if (sub.size() < 3)
                sub.insert(0, 3 - sub.size(), '0');
            row.subentry = std::string(ref.attribute("accession_number").value()) + sub;
        }
        // As with the references, the line of the last position is kept.
        for (pugi::xml_node pos = e.child("position"); pos; pos = pos.next_sibling("position"))
            row.line = pos.attribute("line").value();
        r.rows.push_back(std::move(row));
    }
    return r;
}

JanisReport ReadJanisReportFile(const std::string& path)
{
    std::string bytes;
    // A file that cannot be read reports the same kXmlError as bad XML.
    if (!ReadFileBytes(path, bytes).ok) {
        JanisReport r;
        r.status = Status::Fail(kXmlError);
        return r;
    }
    return ReadJanisReport(bytes);
}

std::string FileNameOnly(std::string_view path)
{
    // Only "/" separates folders, and a path with no slash comes back whole.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JanisBaseName(std::string_view file)
{
    const std::string name = FileNameOnly(file);
    // The cut is at the first dot, so "a.b.x4" gives "a".
    const std::size_t dot = name.find('.');
    // A name starting with "." would leave nothing to name the result by.
    return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<std::string> JanisResultCandidates(std::string_view file, std::string_view toolFolder)
{
    const std::string base = JanisBaseName(file);
    const std::size_t slash = file.find_last_of('/');
    // A file with no folder in its path is looked for beside itself through "./".
    const std::string folder = slash == std::string_view::npos ? std::string("./") : std::string(file.substr(0, slash + 1));
    std::string tools(toolFolder);
    if (tools.empty() || tools.back() != '/')
        tools += '/';
    return { folder + base + ".xml", tools + base + ".xml" };
}

std::string FirstExisting(const std::vector<std::string>& candidates)
{
    for (const std::string& c : candidates)
        if (FileExists(c))
            return c;
    return {};
}

std::vector<std::string> TrimOrderResult(std::vector<std::string> lines, bool documentStartsWithTrans)
{
    if (documentStartsWithTrans)
        return lines;
    // Each end loses at most one line, and only when that line contains TRANS.
    if (!lines.empty() && Contains(lines.front(), "TRANS"))
        lines.erase(lines.begin());
    if (!lines.empty() && Contains(lines.back(), "TRANS"))
        lines.pop_back();
    return lines;
}

std::vector<std::string> OrderSaveLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& l : lines)
        out.push_back(ApplyColumn80Rule(l));
    return out;
}

std::string X4PlusPage(std::string_view file, std::string_view toolFolder)
{
    // The folder goes through ToolPathsIn, so it gives the same page path with or without a
    // trailing slash.
    return ToolPathsIn(toolFolder).X4PlusFolder + FileNameOnly(file) + ".htm";
}

} // namespace exfor
