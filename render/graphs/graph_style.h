// What the score graphs have in common: their font, texts, line widths and bar lengths.
#pragma once

#include <string>
#include <string_view>

#include "engine/model/test_data.h"
#include "platform/gui/surface.h"

namespace krv {

// Bold, in the face and size of the string table. Fails fatally.
Result<gui::Font> CreateGraphFont(const TestData& test, const gui::Surface& surface);

// In the surface's font.
struct GraphMetrics {
  explicit GraphMetrics(const gui::Surface& surface);

  int unit = 1;  // the width of a thin line
  int rowHeight = 0;
  int characterWidth = 0;
  int rowPitch = 0;
};

// Takes the font, and the tools with which every graph starts.
void SelectGraphTools(gui::Surface& surface, const gui::Font& font);
gui::Pen GraphPen(int width);
// Solid in the colour, or hatched in black on a monochrome device.
gui::Brush BarBrush(const gui::Surface& surface, gui::Color colour, gui::BrushStyle hatch);

// From 0 to `width`, whatever the score and the range.
int BarLength(double score, ScoreRange range, int width);

}  // namespace krv
