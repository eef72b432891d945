// The bibliography keyword dialogs, registered with the launcher.
#include "app/keywords/keywordlauncher.h"

namespace app {

void RegisterBibliographyDialogs(KeywordLauncher& launcher)
{
    (void)launcher;
}

} // namespace app
