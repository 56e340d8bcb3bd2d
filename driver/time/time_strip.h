// The display element that shows the clock text beside a clock button.
#pragma once

#include "platform/gui/window.h"

namespace krv {

struct DisplayElement;
struct Driver;

// The procedure of the element's window, for DisplayActions::TimeRemainingProcedure.
gui::WindowProcedure MakeTimeStripProcedure(Driver& driver, DisplayElement& element);

}  // namespace krv
