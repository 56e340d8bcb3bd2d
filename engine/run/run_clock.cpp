/*
 * Measures the candidate's time as one running interval plus booked totals. StartInterval stamps
 * the start, BookInterval moves the seconds since then into the totals and stamps again, and
 * GetRemainingTime takes the totals and the caller's unbooked seconds off the limits. The session
 * limit works differently: it is compared with the wall clock, so sessionDeadline must be set
 * before time is asked for.
 */
#include "engine/run/run_clock.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace krv {
namespace {

// A clock that is set wrongly, or a damaged log, may give any number.
int32_t Saturated(int64_t seconds) {
  using Limits = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, Limits::min(), Limits::max()));
}

int64_t Seconds(int minutes) {
  // Widened before multiplying, so a very large number of minutes does not overflow.
  return int64_t{minutes} * kSecondsPerMinute;
}

RemainingTime Left(int64_t seconds, TimeUpReason reason) {
  // The reason is judged on the full value, before it is narrowed; exactly 0 seconds left is
  // already up.
  return {Saturated(seconds), seconds <= 0 ? reason : TimeUpReason::None};
}

void Charge(int32_t& timeUsed, int64_t seconds) {
  timeUsed = Saturated(timeUsed + seconds);
}

}  // namespace

RemainingTime GetRemainingTime(const Run& run, int32_t extraSeconds, SectionLimit sectionLimit) {
  const TestSettings& settings = run.test.settings;
  const RemainingTime test =
      Left(Seconds(settings.timeLimit) - extraSeconds - run.clock.testTimeUsed, TimeUpReason::Test);
  if (settings.sessionTimeLimit == 0) return settings.timeLimit != 0 ? test : RemainingTime{1};

  const RemainingTime session = Left(run.clock.sessionDeadline - sys::Now(), TimeUpReason::Session);
  if (session.IsUp()) return session;
  RemainingTime inner = session;
  const SectionEntry* section =
      run.CurrentItem() ? run.test.SectionOf(*run.CurrentItem()) : nullptr;
  if (run.inCommentPeriod) {
    inner = test;
  } else if (sectionLimit == SectionLimit::Check && run.test.sectionsTimed && section &&
             section->timeLimit != 0) {
    // Seconds are not counted twice: BookInterval charges the section's timeUsed only in
    // per-section mode, where StayBooked is 0. A limit of 5 minutes with 200 used, 40 booked and
    // 10 extra leaves 50.
    inner = Left(Seconds(section->timeLimit) - section->timeUsed - StayBooked(run) - extraSeconds,
                 TimeUpReason::Section);
  }
  // The tighter limit is reported, with its own reason; a tie goes to the session.
  return inner.seconds < session.seconds ? inner : session;
}

bool HasTimeLimit(const Run& run) {
  return run.test.settings.timeLimit != 0 || run.test.settings.sessionTimeLimit != 0;
}

void ResetRunClock(Run& run) {
  run.clock.testStartTime = run.clock.clockBase = sys::Now();
  run.clock.elapsedTime = run.clock.testTimeUsed = 0;
}

void ApplyTimeOptions(Run& run, int capMinutes, int extraMinutes) {
  TestSettings& settings = run.test.settings;
  // In the comment period the test's limit holds the comment period's.
  const bool capped = capMinutes > 0 && !run.inCommentPeriod;
  // A cap of 30 lowers 60 to 30, leaves 20 alone and gives an unlimited test a limit of 30.
  if (capped && (settings.timeLimit == 0 || settings.timeLimit > capMinutes)) {
    settings.timeLimit = capMinutes;
  }
  // The log has the limits as they stood, with any minutes that were granted since.
  if (!run.restarted) {
    for (int* limit : {&settings.timeLimit, &settings.sessionTimeLimit}) {
      // Charge serves here as a saturating add, on minutes. It follows the cap, so a cap of 30
      // with 10 extra minutes gives 40.
      if (*limit != 0) Charge(*limit, extraMinutes);
    }
  }
  run.clock.sessionDeadline = SessionDeadline(run);
}

sys::Time SessionDeadline(const Run& run) {
  return run.clock.testStartTime + Seconds(run.test.settings.sessionTimeLimit);
}

void StartInterval(Run& run) {
  RunClock& clock = run.clock;
  clock.intervalStart = sys::Now();
  // The flag is cleared even when the item differs, so a restart can resume a stay only once. The
  // comparison must come before stayItem is overwritten below.
  const bool resumes = std::exchange(clock.stayResumes, false) && clock.stayItem == run.currentItem;
  if (!resumes) clock.stayBooked = 0;
  clock.stayItem = run.currentItem;
}

void StopInterval(Run& run) {
  run.clock.intervalStart = 0;
}

int32_t IntervalSeconds(const Run& run) {
  if (run.clock.intervalStart == 0) return 0;
  return std::max(Saturated(sys::Now() - run.clock.intervalStart), 0);
}

int32_t StayBooked(const Run& run) {
  const RunClock& clock = run.clock;
  const bool counts = !run.test.settings.perSectionMode && clock.stayItem == run.currentItem;
  return counts ? clock.stayBooked : 0;
}

void BookInterval(Run& run, TimeAccount account) {
  RunClock& clock = run.clock;
  if (clock.intervalStart == 0) return;
  const sys::Time now = sys::Now();
  // A clock that was set back counts as no time, not as negative time.
  const int64_t seconds = std::max<int64_t>(now - clock.intervalStart, 0);
  // The same reading ends this interval and begins the next, so no second is lost or booked twice.
  clock.intervalStart = now;
  Charge(clock.testTimeUsed, seconds);
  if (!run.test.settings.perSectionMode) Charge(clock.stayBooked, seconds);

  ItemEntry* item = run.CurrentItem();
  if (!item || account == TimeAccount::TestOnly) return;
  if (account == TimeAccount::ItemAndSection) Charge(item->timeUsed, seconds);
  SectionEntry* section = run.test.SectionOf(*item);
  if (section && run.test.settings.perSectionMode) Charge(section->timeUsed, seconds);
}

}  // namespace krv
