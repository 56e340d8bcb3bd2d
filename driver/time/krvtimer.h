// Telling the candidate that time is running out, or has.
#pragma once

#include <cstdint>

#include "engine/common/failure.h"

namespace krv {

struct Driver;

// Whether time is left. If not, an alert says so, unless the time-up notice is set.
bool CheckTimeLeft(Driver& driver);
void SetTimeUpNotice(Driver& driver);
void ClearTimeUpNotice(Driver& driver);

// For each tick of a timed screen, with the seconds of the running interval. Shows the alert that
// is due, if any. False once the screen must end: the last overtime alert has been shown, or the
// time is up and no overtime alert is left to come. In the comment period, once its time is up.
Result<bool> CheckTimedAlerts(Driver& driver, int32_t extraSeconds);
// At start-up: drops the alerts whose moment has passed.
void DropPastAlerts(Driver& driver);

}  // namespace krv
