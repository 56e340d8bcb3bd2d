// Points, sizes, rectangles and colours.
#pragma once

#include <algorithm>
#include <cstdint>

namespace gui {

struct Point {
  int x = 0;
  int y = 0;

  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  constexpr bool operator==(const Size&) const = default;
};

// Holds its left and top edges, not its right and bottom ones.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect At(Point corner, Size size) {
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
  }

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Point topLeft() const { return {left, top}; }
  constexpr bool empty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr bool Meets(const Rect& other) const { return !Intersected(other).empty(); }
  constexpr Rect Moved(Point by) const { return At(topLeft() + by, size()); }
  constexpr Rect Grown(int dx, int dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  constexpr Rect Intersected(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr Rect United(const Rect& other) const {
    if (empty() || other.empty()) return empty() ? other : *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  // As files store a colour: red in the lowest byte.
  static constexpr Color FromPacked(uint32_t bits) {
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16)};
  }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{128, 128, 128};
inline constexpr Color kLightGray{192, 192, 192};
inline constexpr Color kWhite{255, 255, 255};

// The colours of windows and controls.
namespace system_color {
inline constexpr Color kWindow = kWhite;
inline constexpr Color kWindowText = kBlack;
inline constexpr Color kWindowFrame = kBlack;
inline constexpr Color kButtonFace = kLightGray;
inline constexpr Color kButtonText = kBlack;
inline constexpr Color kButtonShadow = kGray;
inline constexpr Color kButtonHighlight = kWhite;
inline constexpr Color kGrayText = kGray;
inline constexpr Color kHighlight{0, 0, 128};
inline constexpr Color kHighlightText = kWhite;
inline constexpr Color kActiveCaption{0, 0, 128};
inline constexpr Color kInactiveCaption = kGray;
inline constexpr Color kCaptionText = kWhite;
}  // namespace system_color

}  // namespace gui
