/*
 * Returns the paths the build bakes into the tests through compile-time macros.
 */
#include "support/testutil.h"

namespace testutil {

std::string SourceDir() { return KESTREL_SOURCE_DIR; }
std::string SharedDir() { return KESTREL_SHARED_DIR; }
std::string SampleDb() { return KESTREL_SAMPLE_DB; }

} // namespace testutil
