// The one-second timer, and the windows that get its ticks as WM_TIMER.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/window.h"

namespace krv {

struct Driver;

// Once the test's limits are known. Fails fatally.
Status StartClock(Driver& driver);
void StopClock(Driver& driver);

void AddTickWindow(Driver& driver, gui::Window window);
void RemoveTickWindow(Driver& driver, gui::Window window);

}  // namespace krv
