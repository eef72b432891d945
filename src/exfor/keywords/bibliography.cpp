/*
 * Builds bibliography keyword text into a KeywordText memo: title and comment requests,
 * collaboration and year records, dated history codes, data-source lines, subaccession codes and
 * numbered flags. TransliterateCyrillic turns Windows-1251 Cyrillic into Latin letters byte by
 * byte. YearRecordEnabled, SubaccessionEnabled and NewCodeEnabled test the input their actions
 * take. The actions check the input again: they report errors through Messages, return false and
 * leave memo untouched.
 */
#include "exfor/keywords/bibliography.h"

#include "exfor/base/text.h"
#include "exfor/base/textcase.h"

#include <algorithm>
#include <array>

namespace exfor {

bool TitleDefined(const TitleInput& in)
{
    // With noTitle set, a comment alone is enough to define the block, because the comment is
    // written as a separate COMMENT request.
    if (in.noTitle)
        return !in.title.empty() || !in.comment.empty();
    return !in.title.empty();
}

std::vector<KeywordRequest> TitleRequests(const TitleInput& in, InsertOption option)
{
    KeywordRequest title;
    title.keyword = "TITLE";
    title.option = option;
    if (!in.noTitle) {
        title.lines = in.title;
        return { title };
    }
    // The composer writes "No Title" for this block whatever its lines.
    std::vector<KeywordRequest> out { title };
    if (!in.comment.empty()) {
        KeywordRequest comment;
        comment.keyword = "COMMENT";
        comment.lines = in.comment;
        comment.option = option;
        out.push_back(comment);
    }
    return out;
}

namespace {

// The Latin text of the Windows-1251 capitals 0xC0 (А) to 0xDF (Я), in code
// page order. The hard and soft signs are the byte 0x91 in capitals and an
// apostrophe in small letters.
constexpr std::array<const char*, 32> kCyrillicCapitals = { "A", "B", "V", "G", "D", "E", "Zh", "Z", "I", "Y", "K",
    "L", "M", "N", "O", "P", "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "\x91", "Y", "\x91", "E", "Yu",
    "Ya" };
constexpr unsigned char kFirstCapital = 0xC0;
constexpr unsigned char kFirstSmall = 0xE0;
constexpr unsigned char kHardSign = 0xDA - kFirstCapital;
constexpr unsigned char kSoftSign = 0xDC - kFirstCapital;

} // namespace

std::string TransliterateCyrillic(std::string_view line)
{
    std::string out;
    out.reserve(line.size() * 2);
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes 0xC0 to 0xDF index the table directly: 0xC1 gives index 1, "B". Bytes below 0xC0
        // are copied unchanged.
        if (c >= kFirstCapital && c < kFirstSmall) {
            out += kCyrillicCapitals[c - kFirstCapital];
        } else if (c >= kFirstSmall) {
            // Small letters 0xE0 to 0xFF use the same 32 entries, offset by kFirstSmall. For
            // example, 0xE1 gives index 1, and "B" is lowered by ToLower1251.
            const unsigned index = c - kFirstSmall;
            // For the small hard and soft signs (indices 26 and 28), an apostrophe replaces the
            // table entry.
            if (index == kHardSign || index == kSoftSign)
                out += '\'';
            else
                out += ToLower1251(kCyrillicCapitals[index]);
        } else {
            out += ch;
        }
    }
    return out;
}

void TransliterateLines(KeywordText& memo)
{
    for (std::string& line : memo.Lines)
        line = TransliterateCyrillic(line);
}

bool AddCollaboration(std::string_view name, KeywordText& memo)
{
    // A name that is blank after trimming is refused, and memo is left unchanged.
    if (Trim(name).empty())
        return false;
    memo.AppendToLastRecord(name, true, true);
    return true;
}

bool YearRecordEnabled(std::string_view text) { return Trim(text).size() > 3; }

bool AddYearRecord(std::string_view text, KeywordText& memo)
{
    if (!YearRecordEnabled(text))
        return false;
    // At least four characters are needed after trimming, because only the first four are kept: "
    // 19981 " gives "(1998)".
    memo.AddRecord("(" + std::string(Trim(text).substr(0, 4)) + ")");
    return true;
}

std::string HistoryDate(const Date& d)
{
    // Month and day are zero-padded to two digits each, so the year is followed by exactly four
    // digits.
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(d.year) + two(d.month) + two(d.day);
}

std::vector<std::string> HistoryRules::names() const
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(table_.rowCount()));
    for (int row = 0; row < table_.rowCount(); ++row)
        out.push_back(table_.name(row));
    return out;
}

bool HistoryRules::ResolveCode(std::string_view text, Messages& messages)
{
    // Text containing " - " is taken as a list entry, and the part before it is used as written.
    // Typed text is trimmed and uppercased instead.
    const bool listed = text.find(" - ") != std::string_view::npos;
    code_ = listed ? std::string(Trim(text.substr(0, text.find(" - ")))) : ToUpper1251(Trim(text));
    // code_ keeps the resolved code for NewCode, which writes it after the date.
    if (!code_.empty() && table_.locate(code_))
        return true;
    // An entry of the list that is not found is passed over without a word.
    if (!listed)
        messages.error(kCodeDoesNotExist);
    return false;
}

bool HistoryRules::NewCodeEnabled(std::string_view text) { return !text.empty(); }

bool HistoryRules::NewCode(std::string_view text, const Date& date, KeywordText& memo, Messages& messages)
{
    if (!ResolveCode(text, messages))
        return false;
    // The record is HistoryDate's digits directly followed by code_, with no separator.
    memo.AddCodeRecord(HistoryDate(date) + code_, messages);
    return true;
}

bool SourceNumberShown(DataSource source) { return source != DataSource::Author; }

std::string SourceInformation(DataSource source, int number)
{
    std::string text = "Data were obtained from ";
    // Author returns at once, without a number. Figure and Table go on to append the number
    // clamped to kSourceNumberMin..kSourceNumberMax, so Table with 3 gives "Data were obtained
    // from TABLE 3".
    switch (source) {
    case DataSource::Author:
        return text + "AUTHOR";
    case DataSource::Figure:
        text += "Fig.";
        break;
    case DataSource::Table:
        text += "TABLE";
        break;
    }
    return text + " " + std::to_string(std::clamp(number, kSourceNumberMin, kSourceNumberMax));
}

void AddSourceInformation(DataSource source, int number, KeywordText& memo)
{
    memo.AppendToLastRecord(SourceInformation(source, number), false, false);
}

namespace {

// The subentry field as the buttons take it: blanks around it do not count.
std::string SubentryNumber(std::string_view subentry) { return ToUpper1251(Trim(subentry)); }

} // namespace

// Enabling needs at least kSubentryNumberLength characters, but adding needs exactly that many. A
// longer field therefore enables the action, and AddSubaccessionToString then reports
// kIncorrectSubentryNumber.
bool SubaccessionEnabled(std::string_view subentry) { return Trim(subentry).size() >= kSubentryNumberLength; }

bool AddSubaccessionToString(std::string_view subentry, KeywordText& memo, TextCaret caret, Messages& messages)
{
    const std::string number = SubentryNumber(subentry);
    if (number.size() != kSubentryNumberLength) {
        messages.error(kIncorrectSubentryNumber);
        return false;
    }
    memo.AddCodeToString(number, caret, messages);
    return true;
}

bool NewSubaccessionRecord(CodedFrameRules& status, std::string_view boxText, std::string_view subentry, KeywordText& memo,
    Messages& messages)
{
    // ResolveCode and CheckCodeStatus report their own errors. The record "(code,subentry)" is
    // written only when both pass.
    if (!status.ResolveCode(boxText, &messages) || !status.CheckCodeStatus(messages))
        return false;
    memo.AddRecord("(" + status.code() + "," + SubentryNumber(subentry) + ")");
    return true;
}

std::string FlagLine(int value, std::string_view comment) { return "(" + std::to_string(value) + ".) " + std::string(comment); }

int AddFlag(int value, std::string_view comment, KeywordText& memo)
{
    memo.AddRecord(FlagLine(value, comment));
    // The return value is the next flag to offer, capped at kFlagMax; for example, value 2 writes
    // "(2.) comment" and returns 3 unless kFlagMax is lower.
    return std::min(value + 1, kFlagMax);
}

} // namespace exfor
