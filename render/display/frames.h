// The three-dimensional frames around scroll boxes and answer areas.
#pragma once

#include "render/display/display_element.h"

namespace krv {

// Sunken, inside the rectangle of a scroll box.
void DrawButtonFrame(gui::Surface& surface, const DisplayElement& element, bool focused);
// Raised, inside the rectangle of a hot-area set or a free-form area.
void DrawAreaFrame(gui::Surface& surface, const DisplayElement& element);

}  // namespace krv
