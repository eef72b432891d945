/*
 * Reads dictionary transmission text in two ways. ReadTransmissionCodes scans the lines, switching
 * collection on at a DICTION record with the wanted number and off at ENDDICTION, and keeps the
 * leading code of each record in between; TransmissionKeywordLookup builds a lookup from the codes
 * of dictionary 2. TransmissionStructure is a state machine fed one record at a time: feed passes
 * DICTION, ENDDICTION and ENDTRANS records to open, close and end, fail stores the error, and
 * finish must be called after the last record. CheckTransmission drives it over a whole text and
 * stops at the first failure.
 */
#include "exfor/dictionaries/transcodes.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace exfor {

std::vector<std::string> ReadTransmissionCodes(std::string_view text, int dictionary, int codeWidth)
{
    std::vector<std::string> codes;
    bool inside = false;
    for (std::string_view line : SplitLines(text)) {
        const std::string_view key = RecordKeywordOf(line);
        if (key == "DICTION") {
            // Each DICTION record decides afresh whether the records after it are collected, so
            // the block of another dictionary switches collection off.
            inside = IntField(line, 12, 23) == dictionary;
            continue;
        }
        if (key == "ENDDICTION") {
            inside = false;
            continue;
        }
        // Records with a blank first column give no code. With codeWidth 10, the record "COMMENT
        // Text" yields "COMMENT".
        if (inside && !line.empty() && !IsBlankChar(line[0]))
            codes.emplace_back(Trim(SubstrSafe(line, 0, static_cast<std::size_t>(codeWidth))));
    }
    return codes;
}

KeywordLookup TransmissionKeywordLookup(std::string_view text)
{
    const auto codes = ReadTransmissionCodes(text, 2, 10);
    // The set is held by shared_ptr, so every copy of the returned lookup shares one set, and the
    // set lives as long as any copy does.
    auto set = std::make_shared<std::unordered_set<std::string>>(codes.begin(), codes.end());
    return [set](std::string_view name) { return set->count(std::string(name)) > 0; };
}

namespace {

// The record number in columns 75-79 of a record numbered in columns 67-79, or -1.
long long RecordNumber(std::string_view line)
{
    const std::string_view field = SubstrSafe(line, 66, 13);
    // All 13 columns must be digits. A record without full numbering gives -1 rather than a
    // partial number.
    if (field.size() != 13 || field.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return IntField(line, 75, 80);
}

std::string Count(long long n, const char* what) { return std::to_string(n) + " " + what; }

} // namespace

bool TransmissionStructure::fail(int line, const std::string& what)
{
    status_ = Status::Fail("line " + std::to_string(line) + ": " + what);
    return false;
}

bool TransmissionStructure::feed(int line, std::string_view text)
{
    const std::string_view key = RecordKeywordOf(text);
    // Once ENDTRANS has been seen, only blank lines may follow; the error quotes the line of
    // ENDTRANS.
    if (endLine_ > 0)
        return IsBlankLine(text) || fail(line, "record after ENDTRANS (line " + std::to_string(endLine_) + ")");
    if (key == "DICTION")
        return open(line, text);
    if (key == "ENDDICTION")
        return close(line, text);
    // TRANS and ENDTRANS are recognised only here, so inside a block they are counted like any
    // other record.
    if (block_ < 0) {
        // Inside a block these are codes of dictionary 1.
        if (key == "ENDTRANS")
            return end(line, text);
        return key == "TRANS" || IsBlankLine(text) || fail(line, "record outside a DICTION block");
    }
    // Every record inside the block counts towards the ENDDICTION total. The last numbered one is
    // remembered for the gap check in close().
    ++records_;
    if (const long long n = RecordNumber(text); n >= 0)
        lastNumber_ = n;
    return true;
}

bool TransmissionStructure::open(int line, std::string_view text)
{
    if (block_ >= 0)
        return fail(line, "DICTION inside the block of dictionary " + std::to_string(block_) + ": its ENDDICTION is missing");
    const long long n = IntField(text, 12, 23);
    if (n < 0)
        return fail(line, "DICTION record without a dictionary number");
    // seen_ keeps the line of each dictionary's DICTION record, so a repeated number can point
    // back to its first appearance.
    if (const auto [it, added] = seen_.emplace(n, line); !added)
        return fail(line, "dictionary " + std::to_string(n) + " is given twice (first on line " + std::to_string(it->second) + ")");
    const std::string_view date = Field(text, 23, 34);
    if (date.empty() || date.find_first_not_of("0123456789") != std::string_view::npos)
        return fail(line, "the DICTION record of dictionary " + std::to_string(n) + " has no date in columns 23-33");
    block_ = n;
    records_ = 0;
    // The DICTION record's own number starts the numbering span, while records_ counts only the
    // records after it.
    firstNumber_ = RecordNumber(text);
    lastNumber_ = -1;
    return true;
}

bool TransmissionStructure::close(int line, std::string_view text)
{
    if (block_ < 0)
        return fail(line, "ENDDICTION without DICTION");
    const std::string what = "ENDDICTION of dictionary " + std::to_string(block_);
    // block_ is cleared before any check, so the block ends even when its count fails.
    block_ = -1;
    const std::string_view field = Field(text, 12, 23);
    // A blank count field reads as 0, the same as a written 0: no count given.
    const long long count = field.empty() ? 0 : IntField(text, 12, 23);
    if (count < 0)
        return fail(line, what + " has a count that is not a number: " + std::string(field));
    if (count == records_)
        return true;
    const std::string holds = ", the block holds " + Count(records_, "records");
    if (count == 0) {
        warnings_.push_back("line " + std::to_string(line) + ": " + what + " gives no count" + holds);
        return true;
    }
    // Example: DICTION numbered 100, last record numbered 150, ENDDICTION counting 50 and 47
    // records present. The count equals the span and exceeds the records, so this is a gap in the
    // numbering and only a warning.
    if (firstNumber_ >= 0 && lastNumber_ > firstNumber_ && count == lastNumber_ - firstNumber_ && count > records_) {
        warnings_.push_back("line " + std::to_string(line) + ": " + what + " counts " + Count(count, "records") + holds
            + ": the numbering in columns 67-79 skips the missing ones");
        return true;
    }
    return fail(line, what + " counts " + Count(count, "records") + holds + ": the file is damaged");
}

bool TransmissionStructure::end(int line, std::string_view text)
{
    endLine_ = line;
    // The dictionary count may be in N1 or N2, and either one matching the number of distinct
    // DICTION blocks is accepted.
    const long long n1 = IntField(text, 12, 23), n2 = IntField(text, 23, 34);
    const long long blocks = static_cast<long long>(seen_.size());
    if (n1 == blocks || n2 == blocks)
        return true;
    if (n1 <= 0 && n2 <= 0) {
        warnings_.push_back("line " + std::to_string(line) + ": ENDTRANS gives no count of the " + Count(blocks, "dictionaries"));
        return true;
    }
    // The message quotes N1 when it is positive, and otherwise N2.
    return fail(line, "ENDTRANS counts " + Count(n1 > 0 ? n1 : n2, "dictionaries") + ", the file holds " + std::to_string(blocks)
        + ": the file is damaged");
}

bool TransmissionStructure::finish(int lastLine)
{
    // The order matters: an open block is reported before a missing ENDTRANS, since ENDTRANS is
    // not recognised inside a block.
    if (block_ >= 0)
        return fail(lastLine, "the last DICTION block has no ENDDICTION");
    if (seen_.empty()) {
        // This failure concerns the whole file, so it carries no line.
        status_ = Status::Fail("no DICTION block found: not a dictionary transmission file");
        return false;
    }
    if (endLine_ == 0)
        return fail(lastLine, "the file ends without ENDTRANS: it is cut short");
    return true;
}

Status CheckTransmission(std::string_view text, std::vector<std::string>* warnings)
{
    TransmissionStructure structure;
    const auto lines = SplitLines(text);
    bool ok = true;
    // The loop stops at the first failing record, so status() holds only the first error. finish
    // runs only when every record has passed.
    for (std::size_t k = 0; k < lines.size() && ok; ++k)
        ok = structure.feed(static_cast<int>(k) + 1, lines[k]);
    if (ok)
        structure.finish(static_cast<int>(lines.size()));
    // Warnings are returned even when the check fails.
    if (warnings)
        *warnings = structure.warnings();
    return structure.status();
}

} // namespace exfor
