// The time of day and a steady millisecond count.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace sys {

// Seconds since the start of 1970, UTC.
using Time = int64_t;

struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 is Sunday; ToTime ignores it
};

Time Now();
DateTime ToLocalTime(Time time);
Time ToTime(const DateTime& local);
// As the C library has it, with the weekday, the day of the year and the zone worked out.
std::tm ToCalendar(const DateTime& local);

// Never goes back; only differences mean anything.
std::chrono::milliseconds TickCount();

// While one exists, Now and TickCount stand still but for Advance. For tests.
class FakeClock {
 public:
  explicit FakeClock(Time start);
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  ~FakeClock();

  void Advance(std::chrono::milliseconds amount) { elapsed_ += amount; }

 private:
  friend Time Now();
  friend std::chrono::milliseconds TickCount();

  Time start_;
  std::chrono::milliseconds firstTick_;
  std::chrono::milliseconds elapsed_{0};
  FakeClock* outer_;
};

}  // namespace sys
