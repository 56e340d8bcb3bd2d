// The dialog of the review screen.
#pragma once

#include <functional>
#include <vector>

#include "driver/screens/review_rows.h"
#include "resources/driver/review_dialog.h"

namespace krv {

struct Driver;

// Ends with the id of the button by which the candidate leaves, and with the item that the review
// points at made current.
class ReviewDialog {
 public:
  ReviewDialog(Driver& driver, const ReviewRange& range, ReviewRowPainter painter);

  gui::Reply REVIEWDIALOG(gui::Msg& message);

 private:
  Status InitReviewDialog();
  void FillList();
  Status SetCaption() const;
  void ArrangeButtonsAndLegends();
  void Paint(gui::Surface& surface);
  void DrawReviewLegend(gui::Surface& surface, int legendId, gui::Point at) const;
  void DrawItem(const gui::DrawItemEvent& item) const;
  void ShowTime() const;
  Status OnTick();

  Status OnCommand(const gui::Command& command);
  void ShowHelp() const;
  Status ReviewNumberedItem();
  Status ReviewItem(int index);
  Status ReviewFiltered(int command);
  Status End();
  bool AllowsIncompleteItems();
  bool ConfirmsEnd() const;
  Status Leave(int command);

  // Among the listed items that are on the path; kNoItem when there is none.
  int FindFirstItem(const std::function<bool(const ItemEntry&)>& matches) const;
  int FindFirstFilteredItem(int command) const;
  int SelectedItem() const;
  void Select(int index) const;
  void ShowNumberOf(int index) const;
  void FocusNumber() const;

  Driver& driver_;
  Run& run_;
  ReviewRange range_;
  ReviewRowPainter painter_;
  gui::Window dialog_;
  std::vector<int> rows_;  // the item of each
  std::string timeFormat_;
  gui::Point markedLegend_;
  gui::Point incompleteLegend_;
  bool timing_ = false;
  bool left_ = false;  // which a tick may bring about while a question is open
};

}  // namespace krv
