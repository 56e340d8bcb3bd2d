// How a surface's pen, brush, mapping and clipping become the toolkit's.
#pragma once

#include <QPainter>

#include "platform/gui/qt_surface.h"

namespace gui {

class Surface::Painter {
 public:
  explicit Painter(const Surface& surface) : surface_(surface) {}

  QPoint ToDevice(Point point) const { return ToQt(surface_.mapping.ToDevice(point)); }
  // With its corners put in order.
  QRect ToDevice(const Rect& rect) const;
  QPolygon ToDevice(std::span<const Point> points) const;
  int PenWidth() const;
  QBrush ToDevice(const Brush& brush) const;

  // Has the target draw, clipped to `bounds` and to the surface's clipping.
  void Draw(const QRect& bounds, RasterOp op, const std::function<void(QPainter&)>& draw) const;
  // The same with the pen and the brush in hand, and whole coordinates at the middle of a pixel.
  void DrawShape(const QRect& bounds, const std::function<void(QPainter&)>& draw) const;
  // Where the middle of the pen runs round a shape that fills a rectangle.
  QRectF Outline(const QRect& bounds) const;

 private:
  const Surface& surface_;
};

}  // namespace gui
