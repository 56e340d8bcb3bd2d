#include "render/display/flow.h"

#include <algorithm>

namespace krv {
namespace {

// A side that would cross the opposite one stays where it is.
gui::Rect Inset(gui::Rect rect, int margin) {
  if (rect.left + margin < rect.right) rect.left += margin;
  if (rect.right - margin > rect.left) rect.right -= margin;
  if (rect.top + margin < rect.bottom) rect.top += margin;
  if (rect.bottom - margin > rect.top) rect.bottom -= margin;
  return rect;
}

}  // namespace

Flow::Flow(DisplayRecord& display, const gui::Rect& layout)
    : display_(display), inner_(Inset(layout, display.margin)) {
  y = inner_.top;
}

Status Flow::PlaceElement(DisplayElement& element, gui::Size size, Shrink shrink) {
  switch (element.position.placement) {
    case Placement::Explicit: element.rect = gui::Rect::At(element.position.at, size); break;
    case Placement::FloatLeft:
    case Placement::FloatRight: element.rect = TRY(PlaceFloat(element, size)); break;
    default: element.rect = PlaceInFlow(element.position, size, shrink);
  }
  element.placed = true;
  return {};
}

void Flow::SkipPastFloats() {
  for (const TextFloat& other : display_.floats) y = std::max(y, other.keepFree.bottom + 1);
}

gui::Rect Flow::PlaceInFlow(const ElementPosition& position, gui::Size size, Shrink shrink) {
  const bool centred = position.placement == Placement::Centred;
  const int indent = position.placement == Placement::Indented ? position.inset : 0;
  auto [x, end] = FindFlowSpace(size, {centred ? inner_.left : left + indent, inner_.right});
  if (centred) {
    const int room = std::max(0, end - x);
    if (shrink == Shrink::Yes) size.width = std::min(size.width, room);
    x += std::max(0, room - size.width) / 2;
  }
  const gui::Rect rect = gui::Rect::At({x, y}, size);
  y = rect.bottom;
  return rect;
}

// Moves down past the floats that leave too little of the band.
Flow::Band Flow::FindFlowSpace(gui::Size size, Band band) {
  for (;;) {
    Band free = band;
    const gui::Rect* lastInTheWay = nullptr;
    for (const auto& [side, placed, keepFree] : display_.floats) {
      if (keepFree.top >= y + size.height || keepFree.bottom <= y) continue;
      if (side == FloatSide::Left) free.start = std::max(free.start, keepFree.right);
      if (side == FloatSide::Right) free.end = std::min(free.end, keepFree.left);
      lastInTheWay = &keepFree;
    }
    if (!lastInTheWay || size.width < free.end - free.start) return free;
    y = lastInTheWay->bottom + 1;
  }
}

Result<gui::Rect> Flow::PlaceFloat(const DisplayElement& element, gui::Size size) {
  std::vector<TextFloat>& floats = display_.floats;
  if (floats.size() >= display_.floatCount) return Fail(Message::InternalError);

  const bool atLeft = element.position.placement == Placement::FloatLeft;
  const int inset = element.position.inset;
  const int margin = element.floatMargin;
  const int x =
      atLeft ? inner_.left + inset : std::max(inner_.left, inner_.right - inset - size.width);
  gui::Rect rect = gui::Rect::At({x, y + margin}, size);
  for (const TextFloat& other : floats) {
    if (rect.Meets(other.placed)) rect = gui::Rect::At({x, other.placed.bottom + 1}, size);
  }
  const auto lower = std::ranges::find_if(
      floats, [&](const TextFloat& other) { return other.placed.bottom > rect.bottom; });
  floats.insert(lower,
                {atLeft ? FloatSide::Left : FloatSide::Right, rect, rect.Grown(margin, margin)});
  return rect;
}

}  // namespace krv
