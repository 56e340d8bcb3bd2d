/*
 * Keeps the review screen's time by running one interval of the run's clock from Start to Stop.
 * While it runs, the unbooked seconds of that interval are passed to the time text, the alerts and
 * the limit check.
 */
#include "driver/screens/review_clock.h"

#include "driver/shell/driver.h"
#include "driver/time/clock_face.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_text.h"
#include "engine/run/run_clock.h"
#include "resources/driver/review_dialog.h"

namespace krv {

using namespace review_dialog;

void ReviewClock::Open(gui::Window dialog) {
  dialog_ = dialog;
  StopInterval(driver_.run);
  // The dialog's own text serves as the format for a limited test; without a limit the current
  // time is shown.
  timeFormat_ = HasTimeLimit(driver_.run) ? dialog_.Item(kTime).Text()
                                          : sys::LoadString(Message::CurrentTimeFormat);
  ShowTime();
  const gui::Window clock = dialog_.Item(kClock);
  clock.Move(gui::Rect::At(clock.Bounds().topLeft(), ClockButtonSize(driver_)));
}

void ReviewClock::Start() {
  StartInterval(driver_.run);
}

void ReviewClock::Stop() {
  // Booked while the interval is still running, before it is stopped.
  BookInterval(driver_.run, TimeAccount::Section);
  StopInterval(driver_.run);
}

Result<bool> ReviewClock::Tick() const {
  ShowTime();
  return CheckTimedAlerts(driver_, IntervalSeconds(driver_.run));
}

void ReviewClock::DrawClockButton(const gui::DrawItemEvent& item) const {
  // Starts afresh at each call, so no minute drawn earlier is carried over.
  int lastMinute = kNoMinuteDrawn;
  (void)krv::DrawClockButton(driver_, item, lastMinute);
}

bool ReviewClock::IsPastLimit() const {
  const Run& run = driver_.run;
  // Strictly below zero: 0 seconds left is not yet past the limit.
  return GetRemainingTime(run, IntervalSeconds(run), SectionLimit::Check).seconds < 0;
}

void ReviewClock::ShowTime() const {
  PaintTimeText(driver_, dialog_.Item(kTime), timeFormat_, IntervalSeconds(driver_.run));
  dialog_.Item(kClock).Invalidate();
}

}  // namespace krv
