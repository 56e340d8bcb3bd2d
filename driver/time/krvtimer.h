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
// is due, if any. False once the last overtime alert has been shown: the screen must then end.
Result<bool> CheckTimedAlerts(Driver& driver, int32_t extraSeconds);
// At start-up: drops the alerts whose moment has passed.
void DropPastAlerts(Driver& driver);

}  // namespace krv
