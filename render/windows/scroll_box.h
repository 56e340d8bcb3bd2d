// Scroll boxes: windows that show a display and scroll it by cells.
#pragma once

#include "render/display/display_record.h"

namespace krv {

// The procedure of one new box. WM_SETDISPLAY tells it what to show; send it an empty SetDisplay
// before the display ends, unless the box ends first.
gui::WindowProcedure SCROLLDISPPROC();
// For dialog templates that name kScrollBoxClass.
void RegisterScrollBoxClass();

// Hands the box Escape or a paging or arrow key that is going down, and tells whether it was one.
// False without a box.
bool ForwardScrollKey(gui::Window box, const gui::Msg& message);

}  // namespace krv
