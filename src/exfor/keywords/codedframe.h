#pragma once
// The coded frame's rules (TCodFrm): the code the dictionary box's text
// stands for, its status, and what "New Code", "Add to String" and, for
// ERR-ANALYS, "Add" put into the keyword text.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/keywords/keywordtext.h"

#include <string>
#include <string_view>

namespace exfor {

inline constexpr const char* kCodeDoesNotExist = "Code does not exist";

// Which of the frame's code buttons are enabled.
struct CodedButtons {
    bool NewCode = false;
    bool AddToString = false;
    bool Add = false; // ERR-ANALYS only
};

class CodedFrameRules {
public:
    CodedFrameRules(TDtMd& store, DictTable& table, std::string keyword);

    const std::string& keyword() const { return keyword_; }
    bool isErrorAnalysis() const { return keyword_ == "ERR-ANALYS"; }
    DictTable& table() { return table_; }

    // The names the box offers: every record of the table, in table order.
    std::vector<std::string> names() const;
    // The code of the box's text located in the table (it becomes the
    // table's current record); "Code does not exist" when wanted and absent.
    bool ResolveCode(std::string_view text, Messages* messages);
    const std::string& code() const { return code_; }
    // Whether the located code may be used: asks for a status other than PRE and TRA.
    bool CheckCodeStatus(Messages& messages);

    // The buttons after the box's text changed, after Fill, after a Search.
    CodedButtons OnTextChanged(std::string_view text) const;
    CodedButtons AfterFill() const { return {}; }

    // "New Code", "Add to String", "Add": true when something was added
    // (then the box is cleared and its buttons disabled).
    bool NewCode(std::string_view text, KeywordText& memo, Messages& messages);
    bool AddToString(std::string_view text, KeywordText& memo, TextCaret caret, Messages& messages);
    bool AddErrorCode(std::string_view text, KeywordText& memo, Messages& messages);

    // The initial text of "Find Text": the box's text when it is no code.
    std::string SearchText(std::string_view text);

private:
    bool Usable(std::string_view text, Messages& messages);
    TDtMd& store_;
    DictTable& table_;
    std::string keyword_;
    std::string code_;
};

} // namespace exfor
