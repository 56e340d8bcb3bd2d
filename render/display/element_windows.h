// Makes the child windows of a display's elements, and compiles the displays nested in them.
#pragma once

#include "render/display/display_compiler.h"

namespace krv {

// Each takes an element that has been read, and fails fatally when there is no parent.
Status CreateScrollBox(DisplayRecord& display, gui::Window parent, DisplayElement& element,
                       Expand expand);
Status CreateItemButton(DisplayRecord& display, gui::Window parent, DisplayElement& element);
Status CreateApplicationButton(DisplayRecord& display, gui::Window parent, DisplayElement& element);
Status CreateTimeWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element);
// An area that cannot be read is left to the caller to show.
Status CreateHotAreaWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element);
Status CreateFreeFormWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element);

}  // namespace krv
