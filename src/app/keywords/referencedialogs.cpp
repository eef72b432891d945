// The reference keyword dialogs, registered with the launcher.
#include "app/keywords/keywordlauncher.h"

namespace app {

void RegisterReferenceDialogs(KeywordLauncher& launcher)
{
    (void)launcher;
}

} // namespace app
