// The screen with a score for each section: a table with bars, or the test's own display.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/window.h"

namespace krv {

struct Driver;

Status ShowSectionScores(Driver& driver, gui::Window owner);

}  // namespace krv
