#include "simulation/controls/w95split.h"

namespace halvorn {
namespace {

using forms::Align;
using namespace gui::system_color;

constexpr int kThickness = 3;
constexpr int kGripThickness = 11;
constexpr int kSeparatorWidth = 3;

bool IsVertical(Align align) {
  return align == Align::Left || align == Align::Right;
}

bool IsHorizontal(Align align) {
  return align == Align::Top || align == Align::Bottom;
}

// A strip at each of two opposite edges: left and right, or top and bottom.
void DrawBevelEdges(gui::Surface& surface, const gui::Rect& r, bool vertical, int width,
                    bool raised) {
  gui::Rect near = r;
  gui::Rect far = r;
  vertical ? near.right = r.left + width : near.bottom = r.top + width;
  vertical ? far.left = r.right - width : far.top = r.bottom - width;
  surface.Fill(near, raised ? gui::kWhite : gui::kGray);
  surface.Fill(far, raised ? gui::kGray : gui::kWhite);
}

void DrawDip(gui::Surface& surface, const gui::Rect& rect, bool vertical) {
  const gui::Rect frame = vertical ? rect.Grown(-1, 2) : rect.Grown(2, -1);
  surface.Frame(frame.Moved({1, 1}), kButtonHighlight);
  surface.Frame(frame.Moved({-1, -1}), kButtonShadow);
}

// Is drawn over what its parent has already painted, and so inverts it.
class DragLine : public forms::PaintBox {
 protected:
  void Paint(gui::Surface& surface) override {
    surface.Fill(gui::Rect::At({}, size()), gui::Brush{gui::kWhite}, gui::RasterOp::Xor);
  }
};

}  // namespace

struct TVeskSplitter::Sizing {
  forms::Ref<forms::Control> control;
  gui::Point down;
  int maxSize = 0;
  int newSize = 0;
  int split = 0;
  DragLine line;
  forms::InputHook keys;
};

TVeskSplitter::TVeskSplitter() {
  SetPreferredSize({kThickness, kThickness});
  SetCursor(forms::Cursor::SplitAcross);
}

TVeskSplitter::~TVeskSplitter() = default;

bool TVeskSplitter::vertical() const {
  return IsVertical(align());
}

int TVeskSplitter::Extent(const forms::Control& control) const {
  return vertical() ? control.size().width : control.size().height;
}

void TVeskSplitter::SetBevelWidth(int width) {
  bevelWidth_ = std::min(width, Extent(*this) / 2);
  Invalidate();
}

forms::Control* TVeskSplitter::FindSizedControl() const {
  const gui::Rect own = bounds();
  gui::Point probe = own.topLeft();
  switch (align()) {
    case Align::Left: --probe.x; break;
    case Align::Right: probe.x = own.right; break;
    case Align::Top: --probe.y; break;
    case Align::Bottom: probe.y = own.bottom; break;
    default: return nullptr;
  }
  for (forms::Control* sibling : parent()->controls()) {
    if (sibling->visible() && sibling->bounds().Contains(probe)) return sibling;
  }
  return nullptr;
}

void TVeskSplitter::MouseDown(const forms::MouseEvent& event) {
  const auto* holder = dynamic_cast<forms::Container*>(parent());
  forms::Control* sized = holder ? FindSizedControl() : nullptr;
  if (event.button != forms::MouseButton::Left || !sized) return;

  int room = (vertical() ? holder->clientSize().width : holder->clientSize().height) - MinSize;
  for (const forms::Control* sibling : holder->controls()) {
    const bool inLine = vertical() ? IsVertical(sibling->align()) : IsHorizontal(sibling->align());
    if (inLine && sibling != sized && sibling->visible()) room -= Extent(*sibling);
  }
  sizing_ = std::make_unique<Sizing>();
  sizing_->control = sized;
  sizing_->down = event.at;
  sizing_->maxSize = room;
  sizing_->keys.onKeyDown = [this](const gui::KeyEvent& key) {
    if (key.key == gui::Key::Escape) StopSizing();
    return false;
  };
  MouseMove(event);
}

void TVeskSplitter::CalcSplitSize(gui::Point at) {
  const gui::Point moved = at - sizing_->down;
  const int sign = align() == Align::Left || align() == Align::Top ? 1 : -1;
  const int present = Extent(*sizing_->control);
  const int wanted = present + sign * (vertical() ? moved.x : moved.y);
  sizing_->newSize = std::max(MinSize, std::min(wanted, sizing_->maxSize));
  sizing_->split = sign * (sizing_->newSize - present);
}

void TVeskSplitter::DrawLine() {
  const gui::Point by = vertical() ? gui::Point{sizing_->split, 0} : gui::Point{0, sizing_->split};
  sizing_->line.PlaceIn(*parent(), bounds().Moved(by));
}

void TVeskSplitter::MouseMove(const forms::MouseEvent& event) {
  if (!sizing_ || !sizing_->control) return;
  CalcSplitSize(event.at);
  DrawLine();
}

void TVeskSplitter::MouseUp(const forms::MouseEvent&) {
  if (!sizing_) return;
  if (forms::Control* sized = sizing_->control) {
    vertical() ? sized->SetWidth(sizing_->newSize) : sized->SetHeight(sizing_->newSize);
  }
  StopSizing();
}

void TVeskSplitter::StopSizing() {
  sizing_.reset();
  forms::Fire(OnMoved);
}

void TVeskSplitter::Paint(gui::Surface& surface) {
  const gui::Rect all = gui::Rect::At({}, size());
  surface.Fill(all, *Color);
  if (*Bevel == sbvDiped) DrawDip(surface, all, vertical());
  if (*Bevel == sbvLowered || *Bevel == sbvRaised) {
    DrawBevelEdges(surface, all, vertical(), bevelWidth_, *Bevel == sbvRaised);
  }
}

TCoolSplitter::TCoolSplitter() {
  SetPreferredSize({kGripThickness, kGripThickness});
}

void TCoolSplitter::Paint(gui::Surface& surface) {
  gui::Rect separator = gui::Rect::At({}, size());
  surface.Fill(separator, *Color);
  gui::Rect grip = separator.Grown(-HandleSpacing, -HandleSpacing);
  // `from` is the edge at the aligned side, and `sign` the direction away from it.
  const auto narrow = [&](int gui::Rect::*from, int gui::Rect::*to, int sign) {
    separator.*to = separator.*from + sign * kSeparatorWidth;
    grip.*from += sign * kSeparatorWidth;
    grip.*to = grip.*from + sign * std::min(HandleSize, sign * (grip.*to - grip.*from));
  };
  if (align() == Align::Left) narrow(&gui::Rect::left, &gui::Rect::right, 1);
  if (align() == Align::Right) narrow(&gui::Rect::right, &gui::Rect::left, -1);
  if (align() == Align::Top) narrow(&gui::Rect::top, &gui::Rect::bottom, 1);
  if (align() == Align::Bottom) narrow(&gui::Rect::bottom, &gui::Rect::top, -1);

  const auto* panel = dynamic_cast<forms::Panel*>(parent());
  if ((vertical() ? bounds().left : bounds().top) > (panel ? panel->frameWidth() : 0)) {
    DrawBevelEdges(surface, separator, vertical(), 1, false);
  }
  if (*Bevel == sbvDiped) DrawDip(surface, grip, vertical());
  if (*Bevel == sbvLowered || *Bevel == sbvRaised) {
    DrawBevelEdges(surface, grip, vertical(), BevelWidth(), *Bevel == sbvRaised);
  }
  if (*Bevel == sbvRaised) DrawBevelEdges(surface, grip, !vertical(), BevelWidth(), true);
}

}  // namespace halvorn
