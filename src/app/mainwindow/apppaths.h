#pragma once
#include <QString>

namespace app {

// The folder of Kestrel's data (dictionary database, code lists, help): the
// installed share/kestrel beside the executable's bin, or share/kestrel of
// the build tree when started from there.
QString DataFolder();

} // namespace app
