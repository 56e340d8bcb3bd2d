// The buttons inside a display, and the order in which the keyboard reaches them.
#pragma once

#include <optional>
#include <vector>

#include "platform/gui/dialog.h"
#include "render/display/display_record.h"

namespace krv {

// The procedure of the window of a sound, application, exhibit or command element. During the
// comment period those that start a program or a command are disabled.
gui::WindowProcedure ITEMBUTTONWINDOWPROC(DisplayActions& actions, DisplayElement& element,
                                          bool inCommentPeriod);
// The push button that fills such a window.
gui::Window GetItemButtonChild(gui::Window window);

// The enabled item buttons and clock buttons of a display and its scroll boxes, in element order.
std::vector<gui::Window> TabControls(const DisplayRecord& display);
// The one next to `after`, or the first in that direction for an empty `after`. An empty window
// when there is no further one; nothing when `after` is not among them.
std::optional<gui::Window> FindTabControl(const DisplayRecord& display, gui::Window after,
                                          gui::Direction direction);

}  // namespace krv
