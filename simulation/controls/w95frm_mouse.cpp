// What the mouse does on a TWin95Form's frame: pressing the caption's buttons, and moving and
// sizing.
#include "simulation/controls/w95frm.h"

#include "simulation/controls/w95frm_metrics.h"

namespace halvorn {

using forms::WindowState;
using namespace w95frm;
using Part = TWin95Form::Part;

void TWin95Form::MouseDown(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  const Part part = HitTest(event.at);
  if (event.doubleClick && (part == Part::Caption || part == Part::SystemBox))
    return DoubleClick(part);
  if (part == Part::SystemBox) {
    // The menu that a second click has just closed is not opened again.
    sysMenuShown_ = !sysMenuShown_ && ShowSysMenu();
  } else if (part == Part::Caption) {
    if (windowState() == WindowState::Normal)
      drag_ = {{true, true, true, true}, event.screen, bounds()};
  } else if (part != Part::None) {
    tracked_ = part;
    trackedInside_ = true;
    Invalidate();
  } else if (EdgesAt(event.at).any()) {
    drag_ = {EdgesAt(event.at), event.screen, bounds()};
  }
}

void TWin95Form::MouseMove(const forms::MouseEvent& event) {
  if (drag_) return DragTo(event.screen);
  if (tracked_ != Part::None) {
    trackedInside_ = PartRect(tracked_).Contains(event.at);
    return Invalidate();
  }
  if (HitTest(event.at) != Part::SystemBox) sysMenuShown_ = false;

  using enum forms::Cursor;
  const Edges edges = EdgesAt(event.at);
  const bool across = edges.left || edges.right;
  const bool upDown = edges.top || edges.bottom;
  const forms::Cursor corner = edges.left == edges.top ? SizeFalling : SizeRising;
  SetCursor(across && upDown ? corner : across ? SizeAcross : upDown ? SizeUpDown : Arrow);
}

// A button acts when it is let go of over itself.
void TWin95Form::MouseUp(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  drag_.reset();
  const Part part = std::exchange(tracked_, Part::None);
  Invalidate();
  if (!PartRect(part).Contains(event.at)) return;
  if (part == Part::Close) SysCloseClick();
  if (part == Part::Maximize) ToggleMaximized();
  if (part == Part::Minimize) {
    windowState() == WindowState::Minimized ? SysRestoreClick() : SysMinimizeClick();
  }
}

void TWin95Form::MouseLeave() {
  sysMenuShown_ = false;
}

void TWin95Form::DragTo(gui::Point screen) {
  // A child's caption must stay where it can be taken hold of again.
  if (mdiClient()) {
    const gui::Rect room = mdiClient()->screenBounds().Grown(-kFrameWidth, -kFrameWidth);
    screen = {std::max(room.left, std::min(screen.x, room.right)),
              std::max(room.top, std::min(screen.y, room.bottom))};
  }
  const gui::Point by = screen - drag_->start;
  const Edges edges = drag_->edges;
  gui::Rect r = drag_->bounds;
  if (edges.left && edges.right) return SetBounds(r.Moved(by));

  const gui::Size least{std::max(kLeastSize.width, leastSize().width),
                        std::max(kLeastSize.height, leastSize().height)};
  if (edges.left) r.left = std::min(r.left + by.x, r.right - least.width);
  if (edges.right) r.right = std::max(r.right + by.x, r.left + least.width);
  if (edges.top) r.top = std::min(r.top + by.y, r.bottom - least.height);
  if (edges.bottom) r.bottom = std::max(r.bottom + by.y, r.top + least.height);
  SetBounds(r);
}

void TWin95Form::DoubleClick(Part part) {
  if (part == Part::SystemBox) return SysCloseClick();
  if (windowState() != WindowState::Normal) return SysRestoreClick();
  if (icons_.Has(BorderIcon::Maximize)) SysMaximizeClick();
}

void TWin95Form::ToggleMaximized() {
  windowState() == WindowState::Maximized ? SysRestoreClick() : SysMaximizeClick();
}

}  // namespace halvorn
