// The review screen's list of items, and the number box that names the one chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/screens/review_rows.h"

namespace krv {

// A row for each item of the range that is not hidden, its data the item's index.
class ReviewList {
 public:
  ReviewList(const Run& run, const ReviewRange& range);

  // Once the dialog exists: the rows, in as many columns as they need, three at the most.
  void FillList(gui::Window dialog, const ReviewRowPainter& painter);

  // Among the listed items that are on the path; kNoItem when there is none.
  int FindFirstItem(const std::function<bool(const ItemEntry&)>& matches) const;
  // The first marked item for Review Marked, the first incomplete one for Review Incomplete. In
  // the comment period nothing counts as incomplete.
  int FindFirstFilteredItem(int command) const;

  // kNoItem when no row is selected.
  int SelectedItem() const;
  // Also writes its number into the box. An item that is not listed gives way to the next that is.
  void Select(int index) const;
  // An unnumbered item empties the box.
  void ShowNumberOf(int index) const;
  std::string NumberText() const;
  // Focuses the box and selects its text.
  void FocusNumber() const;

 private:
  const Run& run_;
  ReviewRange range_;
  gui::Window dialog_;
  std::vector<int> rows_;  // the item of each
};

}  // namespace krv
