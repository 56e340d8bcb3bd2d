// The review screen's Review Marked and Review Incomplete buttons, and the legends of the symbols.
#pragma once

#include "driver/screens/review_rows.h"

namespace krv {

// Each button and its legend are there only while some listed item is marked, or incomplete.
class ReviewLegends {
 public:
  // With incomplete but no marked items, the incomplete legend takes the marked one's place.
  void ArrangeButtonsAndLegends(gui::Window dialog, bool anyMarked, bool anyIncomplete);
  // Each legend that is shown: its symbol, with its label moved to follow it.
  void Paint(gui::Surface& surface, const ReviewRowPainter& painter) const;

 private:
  void DrawReviewLegend(gui::Surface& surface, const ReviewRowPainter& painter, int legendId,
                        gui::Point at) const;

  gui::Window dialog_;
  gui::Point markedLegend_;
  gui::Point incompleteLegend_;
};

}  // namespace krv
