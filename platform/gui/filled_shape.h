// Rectangles, ellipses and polygons filled as regions of them are, tested without rasterising.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/gui/geometry.h"

namespace gui {

// The pixels that a region made of the shape holds, found from its edges alone, so that a test
// costs the number of edges whatever the shape's size. A row meets an edge at the first pixel at
// or right of it, and holds the pixels that have an odd number of such meetings at or left of
// them: a shape holds its left and top edges and not its right and bottom ones.
class FilledShape {
 public:
  FilledShape() = default;
  static FilledShape Rectangle(const Rect& rect);
  // By the same polygon as a region of the ellipse.
  static FilledShape Ellipse(const Rect& bounds);
  // The last point is joined to the first.
  static FilledShape Polygon(std::span<const Point> points);

  bool Contains(Point point) const;
  // The first row from `top` to before `bottom` at which the column holds `x`.
  std::optional<int> FirstRowInColumn(int x, int top, int bottom) const;

 private:
  // Not horizontal; the rows from top.y to before bottom.y meet it.
  struct Edge {
    Point top;
    Point bottom;

    bool Meets(int row) const { return row >= top.y && row < bottom.y; }
    // The first pixel at or right of the edge in a row that meets it.
    int64_t XAt(int row) const;
    // The rows [first, second) that meet the edge at or left of `x`; none when first >= second.
    std::pair<int64_t, int64_t> RowsAtOrLeftOf(int x) const;
  };

  std::vector<Edge> edges_;
};

}  // namespace gui
