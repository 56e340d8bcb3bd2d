// Where a TWin95Form's caption, its buttons and its sizing edges are, and which one a point is on.
#include "simulation/controls/w95frm.h"

#include "simulation/controls/w95frm_metrics.h"

namespace halvorn {

using forms::BorderStyle;
using forms::WindowState;
using namespace w95frm;
using Part = TWin95Form::Part;

gui::Rect TWin95Form::PartRect(Part part) const {
  if (CaptionHeight() == 0) return {};
  const int frame = FrameWidth();
  const gui::Rect bar{frame, frame, size().width - frame, frame + kCaptionHeight};
  const auto button = [&](int slot, int gaps) {
    return gui::Rect::At({bar.right - slot * kButtonSize.width - gaps, bar.top + 2}, kButtonSize);
  };
  const auto ifHas = [&](BorderIcon icon, gui::Rect rect) {
    return icons_.Has(icon) ? rect : gui::Rect{};
  };
  switch (part) {
    case Part::Caption: return bar;
    case Part::SystemBox:
      return ifHas(BorderIcon::SystemMenu,
                   gui::Rect::At(bar.topLeft(), {kCaptionHeight - 1, kCaptionHeight - 1}));
    case Part::Minimize:
      return ifHas(BorderIcon::Minimize, button(icons_.Has(BorderIcon::Maximize) ? 3 : 2, 4));
    case Part::Maximize: return ifHas(BorderIcon::Maximize, button(2, 4));
    case Part::Close: return button(1, 2);
    default: return {};
  }
}

Part TWin95Form::HitTest(gui::Point at) const {
  for (Part part : {Part::SystemBox, Part::Minimize, Part::Maximize, Part::Close, Part::Caption}) {
    if (PartRect(part).Contains(at)) return part;
  }
  return Part::None;
}

TWin95Form::Edges TWin95Form::EdgesAt(gui::Point at) const {
  const gui::Rect all = gui::Rect::At({}, size());
  const bool onFrame = all.Contains(at) && !all.Grown(-FrameWidth(), -FrameWidth()).Contains(at);
  if (!onFrame || borderStyle() != BorderStyle::Sizeable || windowState() != WindowState::Normal)
    return {};
  const bool left = at.x < kCornerReach;
  const bool bottom = at.y >= all.bottom - kCornerReach;
  return {left, !bottom && at.y < kCornerReach, !left && at.x >= all.right - kCornerReach, bottom};
}

}  // namespace halvorn
