#include "app/reactions/reactiondialogs.h"

#include "app/keywords/keywordlauncher.h"

namespace app {

void RegisterReactionDialogs(KeywordLauncher&) {}

} // namespace app
