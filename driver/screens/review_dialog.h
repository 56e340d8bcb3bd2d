// The dialog of the review screen.
#pragma once

#include "driver/screens/end_questions.h"
#include "driver/screens/review_clock.h"
#include "driver/screens/review_legends.h"
#include "driver/screens/review_list.h"
#include "resources/driver/review_dialog.h"

namespace krv {

struct Driver;

// Ends with the id of the button by which the candidate leaves, and with the item that the review
// points at made current. The list, the legends, the clock and the end questions are its parts;
// the dialog takes the commands and leaves.
class ReviewDialog {
 public:
  ReviewDialog(Driver& driver, const ReviewRange& range, ReviewRowPainter painter);
  ReviewDialog(const ReviewDialog&) = delete;
  ReviewDialog& operator=(const ReviewDialog&) = delete;

  gui::Reply REVIEWDIALOG(gui::Msg& message);

 private:
  // A tick may end the review while a question or an alert is open. Once Left, no command or tick
  // acts any more, and the review's time does not start.
  enum class Phase {
    Opened,  // not yet painted: its time has not started
    Timing,
    Left,  // by Leave, or after a failure
  };

  Status InitReviewDialog();
  Status SetCaption() const;
  void Paint(gui::Surface& surface);
  void DrawItem(const gui::DrawItemEvent& item) const;
  Status OnTick();

  Status OnCommand(const gui::Command& command);
  void ShowHelp() const;
  Status ReviewNumberedItem();
  Status ReviewItem(int index);
  Status ReviewFiltered(int command);
  Status End();
  Status Leave(int command);

  Driver& driver_;
  Run& run_;
  ReviewRange range_;
  ReviewRowPainter painter_;
  gui::Window dialog_;
  ReviewList list_;
  ReviewLegends legends_;
  ReviewClock clock_;
  EndQuestions questions_;
  Phase phase_ = Phase::Opened;
};

}  // namespace krv
