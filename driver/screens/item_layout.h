// The size of the item dialog, and the places of its controls at that size.
#pragma once

#include <vector>

#include "engine/dialogs/button_row.h"

namespace krv {

class ItemLayout {
 public:
  ItemLayout() = default;
  // Measures a dialog that still is as its template made it. Without the answer-key line, the
  // display takes its room.
  ItemLayout(gui::Window dialog, gui::Size clockSize, bool withAnswerKey);

  gui::Size minimumSize() const { return minimumSize_; }
  // Where the dialog goes when a command wants it there; all of the screen for an empty rectangle.
  gui::Rect Placement(const gui::Rect& wanted) const;
  // For WM_SIZE.
  void LayoutItemDialog() const;

  ButtonRow buttonRow;

 private:
  gui::Window dialog_;
  gui::Size clientSize_;
  gui::Size minimumSize_;
  std::vector<gui::Rect> places_;  // in that client area, of the controls that follow its edges
};

}  // namespace krv
