// The standard words of the results screen, for a test that has no results display.
#pragma once

#include <string>

#include "engine/run/run.h"
#include "platform/gui/surface.h"

namespace krv {

struct ResultsText {
  std::string verdict;
  std::string congratulations;  // only for a pass
};

// Fails fatally.
Result<ResultsText> BuildResultsText(Run& run);
// In a raised frame, at the centre of the area.
void PaintResultsText(gui::Surface& surface, const gui::Rect& area, const ResultsText& text);

}  // namespace krv
