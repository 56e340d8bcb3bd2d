/*
 * Tells the time and the tick count from the system, or from the FakeClock created last while one
 * exists. Fake clocks form a chain through one global pointer, so they must be destroyed in the
 * reverse order of their creation.
 */
#include "platform/system/clock.h"

#include <time.h>

#include <utility>

namespace sys {
namespace {

using std::chrono::duration_cast;

constexpr int kTmBaseYear = 1900;

FakeClock* fakeClock = nullptr;

}  // namespace

Time Now() {
  if (!fakeClock) return time(nullptr);
  // Whole seconds only: after an advance of 1500 ms, Now has moved by 1 and TickCount by 1500.
  return fakeClock->start_ + duration_cast<std::chrono::seconds>(fakeClock->elapsed_).count();
}

DateTime ToLocalTime(Time time) {
  const time_t seconds = time;
  tm local{};
  // A time that the C library cannot break down gives the default date, 1 January 1970.
  if (!localtime_r(&seconds, &local)) return {};
  return {.year = local.tm_year + kTmBaseYear,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .weekday = local.tm_wday};
}

Time ToTime(const DateTime& local) {
  tm fields = ToCalendar(local);
  return mktime(&fields);
}

tm ToCalendar(const DateTime& local) {
  tm fields{.tm_sec = local.second,
            .tm_min = local.minute,
            .tm_hour = local.hour,
            .tm_mday = local.day,
            .tm_mon = local.month - 1,
            .tm_year = local.year - kTmBaseYear,
            .tm_isdst = -1};
  // Also carries fields that are out of range: 31 April becomes 1 May. The -1 above lets it find
  // out whether summer time applies.
  mktime(&fields);
  return fields;
}

std::chrono::milliseconds TickCount() {
  if (fakeClock) return fakeClock->firstTick_ + fakeClock->elapsed_;
  return duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// The tick is read before this clock is installed, so the count goes on from the clock in force
// until then.
FakeClock::FakeClock(Time start)
    : start_(start), firstTick_(TickCount()), outer_(std::exchange(fakeClock, this)) {}

FakeClock::~FakeClock() {
  fakeClock = outer_;
}

}  // namespace sys
