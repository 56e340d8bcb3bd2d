/*
 * Wraps the toolkit's region in shared constant data and converts points and rectangles on the way
 * in and out.
 */
#include "platform/gui/region.h"

#include "platform/gui/qt_surface.h"

namespace gui {

Region ToRegion(QRegion region) {
  return Region(std::make_shared<const Region::Data>(Region::Data{std::move(region)}));
}

Region::Region(const Rect& rect) : Region(ToRegion(rect.empty() ? QRegion() : ToQt(rect))) {}

Rect Region::bounds() const {
  return FromQt(data_->region.boundingRect());
}

bool Region::Contains(Point point) const {
  return data_->region.contains(ToQt(point));
}

bool Region::Meets(const Rect& rect) const {
  // An empty rectangle meets nothing, and is answered before it is converted.
  return !rect.empty() && data_->region.intersects(ToQt(rect));
}

}  // namespace gui
