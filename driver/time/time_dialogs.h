// The dialogs that a clock button opens.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/window.h"

namespace krv {

struct Driver;

// Runs the one that fits the test's limits. The caller shows a failure.
Status ShowTimeDialog(Driver& driver, gui::Window owner);

}  // namespace krv
