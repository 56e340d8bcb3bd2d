#include "render/graphs/graph_style.h"

#include <cstdlib>

#include "engine/common/alert.h"
#include "engine/common/resource_string.h"

namespace krv {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kThinLinesPerInch = 144;
constexpr long kLargestPoints = 1000;

}  // namespace

Result<gui::Font> CreateGraphFont(const TestData& test, const gui::Surface& surface) {
  const std::string face = TRY(RequireString(Message::GraphFontFace));
  const std::string size = TRY(RequireString(Message::GraphFontSize));
  const long points = std::strtol(size.c_str(), nullptr, 10);
  if (points <= 0 || points > kLargestPoints) return FailFatally(Message::InternalError);
  const int em = static_cast<int>(points) * surface.device().pixelsPerInch.height / kPointsPerInch;
  return gui::Font{.face = face,
                   .height = -em,
                   .weight = gui::Font::kBold,
                   .characterSet = test.text.TestCharacterSet};
}

GraphMetrics::GraphMetrics(const gui::Surface& surface) {
  const int resolution = surface.device().pixelsPerInch.width;
  const gui::TextMetrics text = surface.Metrics();
  unit = std::max(1, resolution / kThinLinesPerInch);
  rowHeight = text.height + text.externalLeading;
  characterWidth = text.averageWidth;
  rowPitch = rowHeight + resolution / kPointsPerInch;
}

void SelectGraphTools(gui::Surface& surface, const gui::Font& font) {
  // The mapping stays, since it holds how far the display is scrolled.
  static_cast<gui::DrawingState&>(surface) = {.font = font,
                                              .textColor = gui::system_color::kWindowText,
                                              .opaqueBackground = false,
                                              .mapping = surface.mapping};
}

gui::Pen GraphPen(int width) {
  return {gui::system_color::kWindowFrame, width, gui::PenStyle::InsideFrame};
}

gui::Brush BarBrush(const gui::Surface& surface, gui::Color colour, gui::BrushStyle hatch) {
  return surface.device().isMonochrome ? gui::Brush{gui::kBlack, hatch} : gui::Brush{colour};
}

int BarLength(double score, ScoreRange range, int width) {
  if (range.Width() <= 0 || width <= 0 || !(score > range.low)) return 0;
  if (score >= range.high) return width;
  return static_cast<int>((score - range.low) * width / range.Width());
}

}  // namespace krv
