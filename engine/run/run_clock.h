// The run's time: the intervals in which the candidate is timed, and what the limits leave.
#pragma once

#include <cstdint>

#include "engine/run/run.h"

namespace krv {

inline constexpr int kSecondsPerMinute = 60;

enum class TimeUpReason { None = 0, Session = -1, Section = -2, Test = -3 };
enum class SectionLimit { Ignore, Check };

struct RemainingTime {
  bool IsUp() const { return seconds <= 0; }

  int32_t seconds = 0;  // negative past the limit; always 1 in a test without limits
  TimeUpReason reason = TimeUpReason::None;  // set when it is up
};

// `extraSeconds` are those of the running interval. A session limit takes the place of the test
// limit, and a section's limit counts only beside a session limit.
RemainingTime GetRemainingTime(const Run& run, int32_t extraSeconds, SectionLimit sectionLimit);
bool HasTimeLimit(const Run& run);

// Counts from now, with no time used: for a new run, and again for the comment period.
void ResetRunClock(Run& run);
// Sets the session deadline, after the command line's cap on the test limit and, on a first start
// only, its extra minutes, each 0 for none. Extra minutes never make a limit.
void ApplyTimeOptions(Run& run, int capMinutes, int extraMinutes);
// The test's start plus the session limit, so that the time between restarts counts.
sys::Time SessionDeadline(const Run& run);

// Begins a stay on the current item, or goes on with the one that a restart has brought back.
void StartInterval(Run& run);
// Without booking it.
void StopInterval(Run& run);
// The seconds not yet booked: 0 when no interval runs, and never negative.
int32_t IntervalSeconds(const Run& run);

// Who is charged besides the test. Item and Section mean the current item's; a section is charged
// only in per-section delivery.
enum class TimeAccount { TestOnly, Section, ItemAndSection };
// Books the running interval, which goes on from now. Does nothing when none runs.
void BookInterval(Run& run, TimeAccount account);
// What a section's limit counts of the latest stay: in whole-test delivery, where the limit bounds
// one stay, what has been booked of it while its item is current; else 0.
int32_t StayBooked(const Run& run);

}  // namespace krv
