// The look that the time strip and the clock popup share.
#pragma once

#include <string_view>

#include "platform/gui/window.h"

namespace krv {

// From the edge of the client area to the text.
inline constexpr int kPanelInset = 4;

gui::Size MeasurePanelText(gui::Window panel, std::string_view text);
void DrawPanelFrame(gui::Window panel, gui::Surface& surface);
// In place of whatever the rectangle held.
void DrawPanelText(gui::Surface& surface, const gui::Rect& rect, std::string_view text,
                   gui::TextFormats alignment = {});

}  // namespace krv
