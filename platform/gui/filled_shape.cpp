#include "platform/gui/filled_shape.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

#include "platform/gui/qt_surface.h"

namespace gui {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t quotient = a / b;
  return a % b != 0 && (a < 0) != (b < 0) ? quotient - 1 : quotient;
}

int64_t CeilDiv(int64_t a, int64_t b) {
  return -FloorDiv(-a, b);
}

}  // namespace

FilledShape FilledShape::Rectangle(const Rect& rect) {
  if (rect.empty()) return {};
  const Point corners[] = {{rect.left, rect.top},
                           {rect.right, rect.top},
                           {rect.right, rect.bottom},
                           {rect.left, rect.bottom}};
  return Polygon(corners);
}

FilledShape FilledShape::Ellipse(const Rect& bounds) {
  if (bounds.empty()) return {};
  QPainterPath path;
  path.addEllipse(ToQt(bounds));
  std::vector<Point> points;
  for (const QPoint point : path.toSubpathPolygons().value(0).toPolygon()) {
    points.push_back(FromQt(point));
  }
  return Polygon(points);
}

FilledShape FilledShape::Polygon(std::span<const Point> points) {
  FilledShape shape;
  if (points.size() < 3) return shape;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto [a, b] = std::minmax(points[i], points[(i + 1) % points.size()],
                                    [](Point p, Point q) { return p.y < q.y; });
    if (a.y != b.y) shape.edges_.push_back({a, b});
  }
  return shape;
}

int64_t FilledShape::Edge::XAt(int row) const {
  return top.x + CeilDiv(int64_t{row - top.y} * (bottom.x - top.x), bottom.y - top.y);
}

// A row's pixel is at or right of the edge when ceil(t * dx / dy) <= x - top.x, for t rows below
// the top, that is when t * dx <= (x - top.x) * dy.
std::pair<int64_t, int64_t> FilledShape::Edge::RowsAtOrLeftOf(int x) const {
  const int64_t dx = bottom.x - top.x;
  const int64_t dy = bottom.y - top.y;
  const int64_t bound = (int64_t{x} - top.x) * dy;
  int64_t first = 0;
  int64_t last = dy;
  if (dx == 0) {
    last = bound >= 0 ? dy : 0;
  } else if (dx > 0) {
    last = std::min(dy, FloorDiv(bound, dx) + 1);
  } else {
    first = std::max<int64_t>(0, CeilDiv(bound, dx));
  }
  return {top.y + first, top.y + last};
}

bool FilledShape::Contains(Point point) const {
  bool inside = false;
  for (const Edge& edge : edges_) {
    if (edge.Meets(point.y) && edge.XAt(point.y) <= point.x) inside = !inside;
  }
  return inside;
}

std::optional<int> FilledShape::FirstRowInColumn(int x, int top, int bottom) const {
  // The column holds the pixels between an odd number of these rows and the top.
  std::vector<int64_t> turns;
  for (const Edge& edge : edges_) {
    const auto [first, end] = edge.RowsAtOrLeftOf(x);
    if (first < end) turns.insert(turns.end(), {first, end});
  }
  std::ranges::sort(turns);
  for (size_t i = 0; i + 1 < turns.size() && turns[i] < bottom; ++i) {
    if (i % 2 != 0) continue;
    const int64_t first = std::max<int64_t>(turns[i], top);
    if (first < std::min<int64_t>(turns[i + 1], bottom)) return static_cast<int>(first);
  }
  return std::nullopt;
}

}  // namespace gui
