// The experiment keyword dialogs, registered with the launcher.
#include "app/keywords/keywordlauncher.h"

namespace app {

void RegisterExperimentDialogs(KeywordLauncher& launcher)
{
    (void)launcher;
}

} // namespace app
