#include "platform/gui/filled_shape.h"

#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <functional>
#include <random>
#include <string>

namespace gui {
namespace {

// A shape made both ways: as a region, which holds each row's pixels, and from its edges.
struct Made {
  std::string name;
  QRegion region;
  FilledShape shape;
};

Made Rectangle(const Rect& rect) {
  return {"rectangle",
          rect.empty() ? QRegion() : QRegion(rect.left, rect.top, rect.width(), rect.height()),
          FilledShape::Rectangle(rect)};
}

Made Ellipse(const Rect& r) {
  return {"ellipse", QRegion(QRect(r.left, r.top, r.width(), r.height()), QRegion::Ellipse),
          FilledShape::Ellipse(r)};
}

Made Polygon(std::vector<Point> points) {
  QPolygon polygon;
  for (const Point point : points) polygon << QPoint(point.x, point.y);
  return {"polygon", QRegion(polygon, Qt::OddEvenFill), FilledShape::Polygon(points)};
}

std::string Describe(const Made& made, Point at) {
  return made.name + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
}

// Stops at the first pixel that differs, so that a fault reads as one line.
void ExpectTheSamePixels(const Made& made, const Rect& grid) {
  for (int y = grid.top; y < grid.bottom; ++y) {
    for (int x = grid.left; x < grid.right; ++x) {
      const bool held = made.region.contains(QPoint(x, y));
      ASSERT_EQ(made.shape.Contains({x, y}), held) << Describe(made, {x, y});
    }
  }
}

std::vector<Made> ShapesOfEachKind() {
  std::vector<Made> shapes = {
      Rectangle({10, 10, 50, 30}),
      Rectangle({0, 0, 1, 1}),
      Rectangle({-5, 20, -5, 40}),
      Ellipse({10, 10, 110, 70}),
      Ellipse({3, 3, 4, 4}),
      Ellipse({0, 0, 2, 90}),
      Ellipse({-40, 5, 37, 18}),
      Polygon({{200, 20}, {280, 120}, {180, 120}}),
      Polygon({{10, 10}, {90, 10}, {90, 60}, {10, 60}}),            // a rectangle
      Polygon({{10, 60}, {10, 10}, {90, 10}, {90, 60}, {10, 60}}),  // closed by its first point
      Polygon({{50, 0},
               {62, 35},
               {100, 35},
               {70, 57},
               {81, 95},  // a star: the middle is out
               {50, 72},
               {19, 95},
               {30, 57},
               {0, 35},
               {38, 35}}),
      Polygon({{0, 0}, {60, 60}, {60, 0}, {0, 60}}),                    // crossed
      Polygon({{5, 5}, {5, 5}, {70, 8}, {70, 8}, {20, 90}, {20, 40}}),  // repeated and concave
      Polygon({{1, 1}, {80, 3}, {2, 89}}),                              // slopes of every kind
      Polygon({{10, 10}, {50, 50}}),
      // Far out sideways, with few rows: a region of them is quick to make.
      Polygon({{-32768, 0}, {32767, 40}, {-32768, 100}}),
      Polygon({{32767, 3}, {-32768, 70}, {90, 99}}),
      Ellipse({-32768, 10, 32767, 140}),
  };
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<Point> points(3 + random() % 6);
    for (Point& point : points) point = {int(random() % 120) - 10, int(random() % 120) - 10};
    shapes.push_back(Polygon(points));
  }
  return shapes;
}

TEST(FilledShape, HoldsThePixelsThatARegionOfItHolds) {
  for (const Made& made : ShapesOfEachKind()) ExpectTheSamePixels(made, {-20, -20, 300, 150});
}

TEST(FilledShape, FindsTheFirstRowOfAColumnThatItHolds) {
  const auto firstRow = [](const FilledShape& shape, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      if (shape.Contains({x, y})) return std::optional<int>(y);
    }
    return std::optional<int>();
  };
  for (const Made& made : ShapesOfEachKind()) {
    for (int x = -20; x < 300; ++x) {
      for (const auto& [top, bottom] : {std::pair{-20, 150}, {30, 70}, {55, 56}, {60, 40}}) {
        ASSERT_EQ(made.shape.FirstRowInColumn(x, top, bottom), firstRow(made.shape, x, top, bottom))
            << Describe(made, {x, top}) << " to " << bottom;
      }
    }
  }
}

// As tall as the coordinates allow: each row of the window is worked out here by hand.
TEST(FilledShape, AShapeFarOutIsExactInsideAnyWindow) {
  // The long edge steps one pixel right for each row down: the triangle holds x < y.
  const FilledShape triangle =
      FilledShape::Polygon({{{-32768, -32768}, {32767, 32767}, {-32768, 32767}}});
  const FilledShape all = FilledShape::Rectangle({-32768, -32768, 32767, 32767});
  for (int y = -50; y < 150; ++y) {
    for (int x = -50; x < 300; ++x) {
      ASSERT_EQ(triangle.Contains({x, y}), x < y) << x << ',' << y;
      ASSERT_TRUE(all.Contains({x, y})) << x << ',' << y;
    }
  }
  EXPECT_EQ(triangle.FirstRowInColumn(100, -32768, 32767), 101);
  EXPECT_EQ(triangle.FirstRowInColumn(100, -32768, 101), std::nullopt);
  EXPECT_FALSE(triangle.Contains({-32768, 32767}));
  EXPECT_TRUE(triangle.Contains({-32768, -32767}));
  // As large as the coordinates allow: its top, its side and a corner.
  const FilledShape circle = FilledShape::Ellipse({-32768, -32768, 32767, 32767});
  EXPECT_TRUE(circle.Contains({0, -32760}));
  EXPECT_FALSE(circle.Contains({0, -32769}));
  EXPECT_TRUE(circle.Contains({32760, 0}));
  EXPECT_FALSE(circle.Contains({-32768, -32768}));
}

}  // namespace
}  // namespace gui
