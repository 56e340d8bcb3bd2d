/*
 * Shows the two filter buttons and the two symbol legends only when the list has items for them.
 * ArrangeButtonsAndLegends must run before Paint, because it stores the dialog and the points from
 * which the legends are drawn. Paint works from those stored points, not from where the labels now
 * stand, so painting again gives the same picture.
 */
#include "driver/screens/review_legends.h"

#include "engine/dialogs/button_row.h"
#include "resources/common/common_resources.h"
#include "resources/driver/review_dialog.h"

namespace krv {

using namespace review_dialog;

void ReviewLegends::ArrangeButtonsAndLegends(gui::Window dialog, bool anyMarked,
                                             bool anyIncomplete) {
  dialog_ = dialog;
  auto buttons =
      ButtonRow::MeasureButtonRow(dialog_, {kReviewMarked, kReviewIncomplete, kEnd, kHelpButton});
  buttons.Show(kReviewMarked, anyMarked);
  buttons.Show(kReviewIncomplete, anyIncomplete);
  buttons.LayoutButtonRow();

  // The label's own corner becomes the place of the symbol; the label itself shifts right when
  // painted.
  markedLegend_ = dialog_.Item(kMarkedLegend).Bounds().topLeft();
  incompleteLegend_ =
      anyMarked ? dialog_.Item(kIncompleteLegend).Bounds().topLeft() : markedLegend_;
  dialog_.Item(kMarkedLegend).Show(anyMarked);
  dialog_.Item(kIncompleteLegend).Show(anyIncomplete);
}

void ReviewLegends::Paint(gui::Surface& surface, const ReviewRowPainter& painter) const {
  DrawReviewLegend(surface, painter, kMarkedLegend, markedLegend_);
  DrawReviewLegend(surface, painter, kIncompleteLegend, incompleteLegend_);
}

// The label makes room for the symbol.
void ReviewLegends::DrawReviewLegend(gui::Surface& surface, const ReviewRowPainter& painter,
                                     int legendId, gui::Point at) const {
  const gui::Window label = dialog_.Item(legendId);
  if (!label.IsVisible()) return;
  // The point is a copy, so the stored one stays put. A legend at x 20 whose symbol is 12 wide
  // gets its label at 32.
  at.x += legendId == kMarkedLegend ? painter.DrawMarkedSymbol(surface, at)
                                    : painter.DrawIncompleteSymbol(surface, at);
  // The first paint moves the label. Later ones find it in place, so painting does not keep moving
  // a child window.
  if (label.Bounds().topLeft() != at) label.Move(gui::Rect::At(at, label.Bounds().size()));
}

}  // namespace krv
