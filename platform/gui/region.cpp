#include "platform/gui/region.h"

#include <QPolygon>

#include "platform/gui/qt_surface.h"

namespace gui {

Region ToRegion(QRegion region) {
  return Region(std::make_shared<const Region::Data>(Region::Data{std::move(region)}));
}

Region::Region(const Rect& rect) : Region(ToRegion(rect.empty() ? QRegion() : ToQt(rect))) {}

Region Region::Ellipse(const Rect& bounds) {
  return bounds.empty() ? Region() : ToRegion(QRegion(ToQt(bounds), QRegion::Ellipse));
}

Region Region::Polygon(std::span<const Point> points, FillRule rule) {
  QPolygon polygon;
  for (const Point point : points) polygon.append(ToQt(point));
  return ToRegion(QRegion(polygon, rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill));
}

Rect Region::bounds() const {
  return FromQt(data_->region.boundingRect());
}

bool Region::Contains(Point point) const {
  return data_->region.contains(ToQt(point));
}

bool Region::Meets(const Rect& rect) const {
  return !rect.empty() && data_->region.intersects(ToQt(rect));
}

}  // namespace gui
