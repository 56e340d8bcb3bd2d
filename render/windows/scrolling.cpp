/*
 * Holds the scrolling shared by the item window and the scroll boxes: a key becomes an action, an
 * action a new bar position, and a position an offset into the content. Nothing is stored but the
 * window's own bar positions, so the ranges must be set beforehand.
 */
#include "render/windows/scrolling.h"

#include <algorithm>

namespace krv {

using gui::Axis;
using gui::ScrollAction;

std::optional<KeyScroll> ScrollForKey(const gui::KeyEvent& key) {
  // Control turns only the paging keys sideways.
  const Axis paged = key.modifiers.Has(gui::Modifier::Control) ? Axis::Horizontal : Axis::Vertical;
  switch (key.key) {
    case gui::Key::PageUp: return KeyScroll{paged, ScrollAction::PageBack};
    case gui::Key::PageDown: return KeyScroll{paged, ScrollAction::PageForward};
    case gui::Key::Home: return KeyScroll{Axis::Vertical, ScrollAction::Start};
    case gui::Key::End: return KeyScroll{Axis::Vertical, ScrollAction::End};
    case gui::Key::Up: return KeyScroll{Axis::Vertical, ScrollAction::LineBack};
    case gui::Key::Down: return KeyScroll{Axis::Vertical, ScrollAction::LineForward};
    case gui::Key::Left: return KeyScroll{Axis::Horizontal, ScrollAction::LineBack};
    case gui::Key::Right: return KeyScroll{Axis::Horizontal, ScrollAction::LineForward};
    default: return std::nullopt;
  }
}

void ScrollWindow(gui::Window window, Axis axis, gui::ScrollEvent event, int step, int pageSteps) {
  const auto [first, last] = window.ScrollRange(axis);
  const int before = window.ScrollPosition(axis);
  // A very small window can give 0 or less; it still pages by one step.
  const int page = std::max(1, pageSteps);
  int position = before;
  switch (event.action) {
    case ScrollAction::LineBack: --position; break;
    case ScrollAction::LineForward: ++position; break;
    case ScrollAction::PageBack: position -= page; break;
    case ScrollAction::PageForward: position += page; break;
    case ScrollAction::ThumbPosition: position = event.thumb; break;
    case ScrollAction::Start: position = first; break;
    case ScrollAction::End: position = last; break;
  }
  position = std::clamp(position, first, last);
  if (position == before) return;

  // The content moves against the position: from 2 to 5 with a step of 16 gives -48, up or to the
  // left.
  const int by = (before - position) * step;
  window.SetScrollPosition(axis, position);
  window.Scroll(axis == Axis::Horizontal ? gui::Point{by, 0} : gui::Point{0, by});
}

gui::Point ScrollOrigin(gui::Window window, gui::Size step) {
  const auto along = [&](Axis axis) {
    // Counting from the start of the range lets ranges begin at 0 or 1: position 3 of the one and
    // 4 of the other are both 48 with a step of 16.
    return (window.ScrollPosition(axis) - window.ScrollRange(axis).first) * Along(axis, step);
  };
  return {along(Axis::Horizontal), along(Axis::Vertical)};
}

}  // namespace krv
