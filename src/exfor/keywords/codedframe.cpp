/*
 * Turns the dictionary box's text into a code located in the keyword's table, then gates each
 * button on that code. ResolveCode stores the code in code_ and locates it. Usable adds the
 * store's status check, and only when both pass do NewCode, AddToString and AddErrorCode write
 * code_ into the keyword text. Which buttons a non-blank text enables depends only on whether the
 * keyword is ERR-ANALYS.
 */
#include "exfor/keywords/codedframe.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/dictionarytree.h"

namespace exfor {

CodedFrameRules::CodedFrameRules(TDtMd& store, DictTable& table, std::string keyword)
    : store_(store), table_(table), keyword_(std::move(keyword))
{
}

std::vector<std::string> CodedFrameRules::names() const
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(table_.rowCount()));
    for (int row = 0; row < table_.rowCount(); ++row)
        out.push_back(table_.name(row));
    return out;
}

bool CodedFrameRules::ResolveCode(std::string_view text, Messages* messages)
{
    // code_ is overwritten even when the lookup fails, so code() holds the last code tried, not
    // the last one found.
    code_ = DictionaryLeafCode(text);
    if (!code_.empty() && table_.locate(code_))
        return true;
    if (messages)
        messages->error(kCodeDoesNotExist);
    return false;
}

bool CodedFrameRules::CheckCodeStatus(Messages& messages)
{
    return store_.CheckCodeStatus(table_, StatusForm::CodedInput, messages);
}

CodedButtons CodedFrameRules::OnTextChanged(std::string_view text) const
{
    const bool any = !Trim(text).empty();
    CodedButtons b;
    if (isErrorAnalysis())
        b.Add = any;
    else
        b.NewCode = b.AddToString = any;
    return b;
}

bool CodedFrameRules::Usable(std::string_view text, Messages& messages)
{
    // Short-circuit: the status is asked only for a code that was located, since locating makes it
    // the table's current record.
    return ResolveCode(text, &messages) && CheckCodeStatus(messages);
}

bool CodedFrameRules::NewCode(std::string_view text, KeywordText& memo, Messages& messages)
{
    if (!Usable(text, messages))
        return false;
    memo.AddCodeRecord(code_, messages);
    return true;
}

bool CodedFrameRules::AddToString(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages)
{
    if (!Usable(text, messages))
        return false;
    memo.AddCodeToString(code_, caret, messages);
    return true;
}

bool CodedFrameRules::AddErrorCode(std::string_view text, KeywordText& memo, Messages& messages)
{
    if (!Usable(text, messages))
        return false;
    // The ERR-ANALYS dialog completes the line.
    memo.AddRecord("(" + code_);
    return true;
}

std::string CodedFrameRules::SearchText(std::string_view text)
{
    // nullptr keeps ResolveCode silent: a box holding a known code gives an empty search text, any
    // other non-blank text its trimmed self.
    if (Trim(text).empty() || ResolveCode(text, nullptr))
        return {};
    return std::string(Trim(text));
}

} // namespace exfor
