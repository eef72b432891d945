#pragma once
// The keyword and section commands of the Keywords menu, the editor's INSERT
// submenu and the keyword tool bars: one row per command, grouped as the
// menus show them.
#include <array>

namespace app {

enum class KeywordGroup { Bibliography, Experiment, Reaction, Sections };

struct KeywordCommand {
    const char* Name;    // the action's object name
    const char* Caption; // menu caption
    const char* Keyword; // the BIB keyword composed; nullptr for section commands
    KeywordGroup Group;
};

inline constexpr int kKeywordCommandCount = 41;
extern const std::array<KeywordCommand, kKeywordCommandCount> kKeywordCommands;

const char* GroupCaption(KeywordGroup group);
// The row of the command with that action name, or nullptr.
const KeywordCommand* FindKeywordCommand(const char* name);

} // namespace app
