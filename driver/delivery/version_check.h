// Finds the files of which a test needs a particular version.
#pragma once

#include "driver/shell/driver.h"

namespace krv {

// Checks the files that any test of the resource file names, and stores their directories in the
// variables that it asks for. Dispatches messages while it searches. Fails fatally.
Status CheckTestRequirements(Driver& driver);

}  // namespace krv
