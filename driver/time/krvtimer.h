// Telling the candidate that time is running out, or has.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/common/failure.h"
#include "engine/run/run_clock.h"

namespace krv {

struct Driver;

// Whether time is left. If not, an alert says so, unless the time-up notice is set.
bool CheckTimeLeft(Driver& driver);
// The alert that says why no time is left; nothing for a time that is not up.
void ShowTimeUpNotice(Driver& driver, TimeUpReason reason);
// Why a timed screen's time is over, asked before its interval is booked.
TimeUpReason TimeOutReason(const Run& run);
// After the screen has booked its interval and left: the notice, where leaving could not give it
// for that reason.
void SayWhyTimedOut(Driver& driver, TimeUpReason reason);
void SetTimeUpNotice(Driver& driver);
void ClearTimeUpNotice(Driver& driver);

// For each tick of a timed screen, with the seconds of the running interval. Shows the alert that
// is due, if any. False once the screen must end: the last overtime alert has been shown, or the
// time is up and no overtime alert is left to come. In the comment period, once its time is up.
// Books the running interval into the log when it is due, also while an alert is open.
Result<bool> CheckTimedAlerts(Driver& driver, int32_t extraSeconds);
// At start-up: drops the alerts whose moment has passed.
void DropPastAlerts(Driver& driver);

// While it lives, its dialog ends by `end` when the time of the screen below runs out.
class TimeBound {
 public:
  TimeBound(Driver& driver, std::function<void()> end);
  TimeBound(const TimeBound&) = delete;
  TimeBound& operator=(const TimeBound&) = delete;
  ~TimeBound();

 private:
  Driver& driver_;
  size_t index_;
};

// For a timed screen whose time has run out: nothing that was opened over it outlives it. The
// bound dialogs end as they were told, an open question is answered as Cancel, and help closes.
// The time-up notice stays.
void EndTimeBoundDialogs(Driver& driver);

}  // namespace krv
