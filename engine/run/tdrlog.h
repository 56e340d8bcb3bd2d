// Writes the response log, from which an interrupted run goes on. Each call is one batch, closed
// by the standing booking of a stay, if any, the time counters and the restart point, and on the
// disk when it returns. All fail fatally.
#pragma once

#include <string>
#include <string_view>

#include "engine/run/run.h"

namespace krv {

// At the end of the start-up: for a new run, and for a restarted one.
Status CreateResponseLog(Run& run);
Status LogTiming(Run& run);

// An index that is no item's is left out. A restart resumes at the last visible item logged.
Status LogItems(Run& run, int first, int second);
Status LogTimeInSection(Run& run, int section);
Status LogSectionIntro(Run& run, int section, int page);
// Takes the finished text, of which it keeps 255 bytes.
Status LogTestStatus(Run& run, std::string_view text);
Status LogTestComplete(Run& run);

// A crash loses at most this much of the candidate's time.
inline constexpr int kBookingSeconds = 5;

// For each tick of the clock: books and logs a running interval, with the current item, when the
// log is kBookingSeconds old. Such a booking stands at the log's end until the next batch that logs
// items, so a stay makes the log grow only by the record that it adds for good every five minutes.
Status AddElapsedTime(Run& run);
// Whether the next AddElapsedTime books, so that the answer on the screen can be taken first.
bool IsBookingDue(const Run& run);

// Local time; the year is written less 1900.
struct DateTimeText {
  std::string date;
  std::string time;
};
DateTimeText FormatDateTime(sys::Time time);

}  // namespace krv
