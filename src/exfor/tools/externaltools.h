#pragma once
// The external EXFOR programs (CHEX, ORDER, the JANIS TRANS checker, the X4+
// converter and viewer): where they live in the tool folder, the command
// lines the window starts, and how their result files are read. Starting
// the processes is the window's business; everything here is plain text.
#include "exfor/base/status.h"
#include "exfor/core/structure.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kPathTooLong = "ATTENTION! Length of EXFOR file directory is too long. Please, decrease it.";
inline constexpr const char* kChexNoLaunch = "Program CHEX does not launch";
inline constexpr const char* kChexConfiguration = "Error in configuration of program CHEX";
inline constexpr const char* kOrderConfiguration = "Error in configuration of program ORDER";
inline constexpr const char* kCheckerNoLaunch = "Program CHECKER does not launch";
inline constexpr const char* kNoResultFile = "Result File does not exist";
inline constexpr const char* kXmlError = "Error in XML-file";
inline constexpr const char* kX4PlusNoLaunch = "Program X4PLUS does not launch";
inline constexpr const char* kX4PlusConfiguration = "Error in configuration of program X4PLUS";
inline constexpr const char* kReplaceSourceFile = "Replace Source File?";
inline constexpr const char* kEverythingOk = "EVERYTHING OK!";

// "Check..." where CHEX is not installed: what to install where, and the
// checker that needs no other program.
inline std::string ChexMissingText(const std::string& chexCommand)
{
    return std::string(kChexNoLaunch) + ": CHEX is not installed. \"Check\" hands the file to CHEX, the data centres' "
           "checking program, which does not come with Kestrel. To use it, install CHEX so that "
        + chexCommand + " starts it (a program or a shell script), or choose the folder that holds ZCHEX/rchex.sh under "
                        "Tools > Tool Folder... . Kestrel's own checker needs no other program: \"Check Entry\" on the "
                        "processing bar (Processing > Check).";
}

// CHEX refuses paths longer than this, X4+ longer than the second.
inline constexpr std::size_t kChexMaxPath = 80;
inline constexpr std::size_t kX4PlusMaxPath = 70;
inline bool ChexPathTooLong(std::string_view file) { return file.size() > kChexMaxPath; }
inline bool X4PlusPathTooLong(std::string_view file) { return file.size() > kX4PlusMaxPath; }

// The commands in a tool folder (ending with "/"). The JANIS checker is the
// program itself when present, else a wrapper script of that name.
struct ToolPaths {
    std::string Folder;
    std::string Chex;
    std::string Order;
    std::string TransChecker;
    std::string X4PlusFolder;
    std::string X4PlusConvert;
    std::string X4PlusView;
};
ToolPaths ToolPathsIn(std::string_view folder);

// What the CHEX report keeps once its banner and noise lines are filtered
// out; "EVERYTHING OK!" follows when exactly 7 lines remain.
std::vector<std::string> FilterChexResult(std::vector<std::string> lines);

// A click on a line of the CHEX report.
struct ChexClick {
    enum Outcome { GoToLine, FocusEditor, FirstLine };
    Outcome outcome = FirstLine;
    int subentry = -1; // the last three characters of the token before the line number
    int line = -1;     // the line within that subentry
};
// lines are the memo's lines, clicked the index of the clicked one.
ChexClick ParseChexClick(const std::vector<std::string>& lines, int clicked);
// The document line a CHEX finding names: line of the subentry numbered
// subentry, preferring one of entry (the caret's entry); 0 when no subentry
// has that number.
int ChexTargetLine(const SubentList& list, std::string_view entry, int subentry, int line);

// One row of the JANIS report as the error list shows it.
struct ErrorRow {
    std::string type; // "WARNING", "EXCEPTION" (JANIS); "ERROR", "WARNING" (the built-in checker)
    std::string subentry;
    std::string message;
    std::string details;
    std::string line; // a document line number, or empty
};
struct JanisReport {
    Status status; // kXmlError when the text holds no report
    std::vector<ErrorRow> rows;
    int errors = 0;
    int warnings = 0;
};
JanisReport ReadJanisReport(std::string_view xml);
JanisReport ReadJanisReportFile(const std::string& path);

// The base name B handed to the checker: the file name cut before its first
// "." (the whole name when that leaves nothing).
std::string JanisBaseName(std::string_view file);
// Where the checker's B.xml may be, in the order they are tried: beside the
// file, then in the tool folder.
std::vector<std::string> JanisResultCandidates(std::string_view file, std::string_view toolFolder);
// The first existing file of candidates; empty when none exists.
std::string FirstExisting(const std::vector<std::string>& candidates);

// ORDER's result as the dialog shows it: when the document did not start
// with a TRANS record, a leading and a trailing TRANS line are dropped.
std::vector<std::string> TrimOrderResult(std::vector<std::string> lines, bool documentStartsWithTrans);
// The lines replacing the document on "Save": column 80 kept only for an
// alteration flag, every line 80 columns.
std::vector<std::string> OrderSaveLines(const std::vector<std::string>& lines);

// The page X4+ writes for file.
std::string X4PlusPage(std::string_view file, std::string_view toolFolder);

// The file name of a path, without its folder.
std::string FileNameOnly(std::string_view path);

} // namespace exfor
