/*
 * Reads hot-area sets from the store and finds the area under a point. Shapes are reduced to a
 * bounding rectangle and a region while loading, so that later hit tests just ask the region.
 */
#include "render/windows/hot_area.h"

#include <algorithm>

#include "engine/store/pcode.h"
#include "render/windows/area_stream.h"

namespace krv {
namespace {

// Needs at least one point. Right and bottom are the largest coordinates themselves: corners
// (50,10) and (20,40) give {20, 10, 50, 40}.
gui::Rect ComputePolygonBounds(std::span<const gui::Point> points) {
  const auto [left, right] = std::ranges::minmax(points, {}, &gui::Point::x);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &gui::Point::y);
  return {left.x, top.y, right.x, bottom.y};
}

gui::FilledShape CreateHotAreaRegion(const HotArea& area) {
  switch (area.shape) {
    case Property::HotPolygon: return gui::FilledShape::Polygon(area.points);
    case Property::HotEllipse: return gui::FilledShape::Ellipse(area.bounds);
    default: return gui::FilledShape::Rectangle(area.bounds);
  }
}

Result<HotArea> ReadHotArea(ObjectHandle& object, Property shape) {
  HotArea area{.shape = shape, .label = static_cast<char>(TRY(ReadPcodeWord(object)))};
  if (shape == Property::HotPolygon) {
    area.points = TRY(ReadPcodeList(object, &ReadPoint));
    if (area.points.size() < 2) return Fail(Internal::AssertData);
    area.bounds = ComputePolygonBounds(area.points);
  } else {
    // Any two opposite corners will do.
    const gui::Point corners[] = {TRY(ReadPoint(object)), TRY(ReadPoint(object))};
    area.bounds = ComputePolygonBounds(corners);
  }
  // Comes last, since the region is built from the points or bounds set above.
  area.region = CreateHotAreaRegion(area);
  return area;
}

}  // namespace

Result<std::unique_ptr<HotAreaSet>> LoadHotAreaSet(DisplayContext& context, gui::Window window,
                                                   std::string_view name) {
  auto set = std::make_unique<HotAreaSet>();
  ObjectHandle object = TRY(OpenAreaObject(context, window, td::kHotArea, name, *set));
  while (const auto code = TRY(ReadPropertyCode(object))) {
    using enum Property;
    // Codes from EndObject upward end the set, so the switch sees just the lower ones.
    if (*code >= EndObject) break;
    switch (*code) {
      case WindowSize: set->size = TRY(ReadAreaSize(object)); break;
      case HotAreaWord: set->defaultLabel = static_cast<char>(TRY(ReadPcodeWord(object))); break;
      case HotEllipse:
      case HotRectangle:
      // Stream order is kept, and it decides which of two overlapping areas FindHotAreaAtPoint
      // returns.
      case HotPolygon: set->areas.push_back(TRY(ReadHotArea(object, *code))); break;
      default: return Fail(Internal::AssertData);
    }
  }
  return set;
}

const HotAreaSet* HotAreaSetOf(const DisplayRecord& display) {
  const DisplayElement* element = display.hotAreaElement;
  // Also null when the element has no area yet, or one of another type.
  return element ? dynamic_cast<const HotAreaSet*>(element->area()) : nullptr;
}

const HotArea* FindHotAreaAtPoint(const HotAreaSet& set, gui::Point point) {
  const auto found = std::ranges::find_if(
      set.areas, [&](const HotArea& area) { return area.region.Contains(point); });
  // Points into set.areas, so it holds until that vector changes or the set goes away.
  return found == set.areas.end() ? nullptr : &*found;
}

}  // namespace krv
