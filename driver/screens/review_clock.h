// The review screen's time: its text, its clock button, its interval and its timed alerts.
#pragma once

#include <string>

#include "engine/common/failure.h"
#include "platform/gui/message.h"

namespace krv {

struct Driver;

// The review's seconds count for the test, and in per-section delivery for the section's review.
class ReviewClock {
 public:
  explicit ReviewClock(Driver& driver) : driver_(driver) {}

  // At WM_INITDIALOG: shows the time, with no interval running until Start.
  void Open(gui::Window dialog);
  // At the first paint.
  void Start();
  // Books the seconds spent here.
  void Stop();
  // For each tick: shows the time and asks the timed alerts. False once the review must end.
  Result<bool> Tick() const;
  void DrawClockButton(const gui::DrawItemEvent& item) const;
  // Past the screen's limit, with the seconds spent here.
  bool IsPastLimit() const;

 private:
  void ShowTime() const;

  Driver& driver_;
  gui::Window dialog_;
  std::string timeFormat_;
};

}  // namespace krv
