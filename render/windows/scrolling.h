// What the two kinds of scrolling window do alike.
#pragma once

#include <optional>

#include "platform/gui/message.h"

namespace krv {

constexpr int Along(gui::Axis axis, gui::Size size) {
  return axis == gui::Axis::Horizontal ? size.width : size.height;
}
constexpr int Along(gui::Axis axis, gui::Point point) {
  return axis == gui::Axis::Horizontal ? point.x : point.y;
}

constexpr gui::Size WithoutScrollBars(gui::Size size) {
  return {size.width - gui::metric::kScrollBar, size.height - gui::metric::kScrollBar};
}
constexpr bool Overflows(const gui::Rect& extent, gui::Size view) {
  return extent.right > view.width || extent.bottom > view.height;
}

struct KeyScroll {
  gui::Axis axis;
  gui::ScrollAction action;
};
// For the paging and arrow keys. Left and Right go by lines.
std::optional<KeyScroll> ScrollForKey(const gui::KeyEvent& key);

// Moves the bar within its range, in steps of `step` pixels, and the window's picture with it. The
// caller updates the window.
void ScrollWindow(gui::Window window, gui::Axis axis, gui::ScrollEvent event, int step,
                  int pageSteps);
// The content's pixel at the window's top left, going by the bars.
gui::Point ScrollOrigin(gui::Window window, gui::Size step);

}  // namespace krv
