// The candidate's score beside the required one, on the test's reporting range.
#pragma once

#include "render/graphs/graph_style.h"

namespace krv {

// The graph takes any width.
int TestScoreGraphHeight(gui::Surface& surface, const gui::Font& font);
// Fails fatally.
Status DrawTestScoreGraph(const TestData& test, gui::Surface& surface, const gui::Font& font,
                          const gui::Rect& rect);

// Into how many parts the ticks divide the range: an even number, so that one marks the middle.
int TickIntervals(ScoreRange range);

}  // namespace krv
