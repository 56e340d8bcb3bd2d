// A surface whose text has metrics that can be worked out by hand, and that notes what is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/surface.h"

namespace gui {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

}  // namespace gui

namespace test {

// A byte is half an em wide, and a line is an em of ascent and 4 pixels of descent: at 12 points,
// 8 by 20. A cell font keeps its cell. Shapes are drawn as usual.
class FixedSurface : public gui::Surface {
 public:
  static constexpr int kDescent = 4;

  explicit FixedSurface(gui::Size size = {400, 300}) : Surface(InMemory(size)) {}

  gui::TextMetrics Metrics() const override {
    const int height = font.height > 0 ? font.height : kDescent - font.height;
    const int width = font.width > 0 ? font.width : -font.height / 2;
    return {
        .height = height, .ascent = height - kDescent, .descent = kDescent, .averageWidth = width};
  }
  int TextWidth(std::string_view text) const override {
    return Metrics().averageWidth * static_cast<int>(text.size());
  }
  void TextOut(gui::Point at, std::string_view text, int extraSpace) override {
    std::string note = std::to_string(at.x) + "," + std::to_string(at.y) + ":" + std::string(text);
    if (extraSpace != 0) note += "+" + std::to_string(extraSpace);
    written.push_back(note);
    tools.push_back(*this);
  }

  gui::Color Pixel(gui::Point at) const { return Copy(gui::Rect::At(at, {1, 1})).Pixel({}); }

  std::vector<std::string> written;  // "x,y:text", and "+n" for the space that justifies it
  std::vector<gui::DrawingState> tools;
};

}  // namespace test
