#pragma once
// The REACTION dialog and the nuclide keyword dialogs, registered with the
// keyword launcher.
namespace app {

class KeywordLauncher;

void RegisterReactionDialogs(KeywordLauncher& launcher);

} // namespace app
