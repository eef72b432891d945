#pragma once
// The rules of the TITLE, AUTHOR, EXP-YEAR, HISTORY, STATUS and FLAG dialogs:
// what their buttons put into the keyword text, when the buttons are
// enabled, and what OK hands to the composer. Text is Windows-1251 bytes.
#include "exfor/base/date.h"
#include "exfor/base/messages.h"
#include "exfor/core/keywordinsert.h"
#include "exfor/dictionaries/dicttable.h"
#include "exfor/keywords/codedframe.h"
#include "exfor/keywords/keywordtext.h"

#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr const char* kTitleNotDefined = "TITLE information is not defined";
inline constexpr const char* kIncorrectSubentryNumber = "Incorrect Subentry Number";
inline constexpr const char* kDefaultCollaboration = "nTOF Collaboration";

// TITLE, or with NO TITLE the record "No Title" and the text as a COMMENT.
struct TitleInput {
    std::vector<std::string> title;
    std::vector<std::string> comment;
    bool noTitle = false;
};
// Whether OK may go on: NO TITLE needs text in either frame, a plain TITLE
// text of its own (an empty TITLE would replace an existing one by nothing).
bool TitleDefined(const TitleInput& in);
// The blocks OK writes, in order; an empty COMMENT is left out.
std::vector<KeywordRequest> TitleRequests(const TitleInput& in, InsertOption option);

// AUTHOR: the Cyrillic letters of a name in Latin letters, letter by letter
// (capitals capitalised); every other byte, Yo included, is kept.
std::string TransliterateCyrillic(std::string_view line);
void TransliterateLines(KeywordText& memo);
// The collaboration's name added into the author list's parenthesis; a blank
// name adds nothing (false).
bool AddCollaboration(std::string_view name, KeywordText& memo);

// EXP-YEAR: "New Record" takes a text of more than three characters.
bool YearRecordEnabled(std::string_view text);
// The line "(YYYY)" of the first four characters; false when not enabled.
bool AddYearRecord(std::string_view text, KeywordText& memo);

// HISTORY: the date as YYYYMMDD, the year with as many digits as it has.
std::string HistoryDate(const Date& d);

class HistoryRules {
public:
    explicit HistoryRules(DictTable& table) : table_(table) {}
    std::vector<std::string> names() const;
    // A list entry's code ("C - ...") not found adds nothing silently; a
    // typed code is upper-cased and "Code does not exist" when absent.
    bool ResolveCode(std::string_view text, Messages& messages);
    const std::string& code() const { return code_; }
    // "New code": "(YYYYMMDDC)" after the duplicate question; true when the
    // code was resolved (the box is then emptied).
    bool NewCode(std::string_view text, const Date& date, KeywordText& memo, Messages& messages);
    static bool NewCodeEnabled(std::string_view text);

private:
    DictTable& table_;
    std::string code_;
};

// STATUS: the source of the data and the subaccession.
enum class DataSource { Author = 0, Figure = 1, Table = 2 };
inline constexpr int kSourceNumberMin = 1;
inline constexpr int kSourceNumberMax = 200;
bool SourceNumberShown(DataSource source);
std::string SourceInformation(DataSource source, int number);
// "Add Information": the text after the last line, or the first line.
void AddSourceInformation(DataSource source, int number, KeywordText& memo);

inline constexpr std::size_t kSubentryNumberLength = 8;
bool SubaccessionEnabled(std::string_view subentry);
// "Add to String": the upper-cased subentry number of exactly eight
// characters into the parenthesis; else "Incorrect Subentry Number".
bool AddSubaccessionToString(std::string_view subentry, KeywordText& memo, TextCaret caret, Messages& messages);
// "New Record": "(CODE,SUBENTRY)" for the status code of the box.
bool NewSubaccessionRecord(CodedFrameRules& status, std::string_view boxText, std::string_view subentry, KeywordText& memo,
    Messages& messages);

// FLAG: "(N.) comment"; returns the next flag value.
inline constexpr int kFlagMin = 1;
inline constexpr int kFlagMax = 1000;
std::string FlagLine(int value, std::string_view comment);
int AddFlag(int value, std::string_view comment, KeywordText& memo);

} // namespace exfor
