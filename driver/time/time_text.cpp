/*
 * Turns durations and the time of day into text in the user's regional format.
 * ReadTimeFormatSettings fills driver.time.format from the Windows profile and has to run before
 * the other functions for those settings to count. The clock text and the labels both go through
 * TimeText, which gives the time remaining if the run has a limit and the time of day if not.
 */
#include "driver/time/time_text.h"

#include <algorithm>

#include "driver/shell/driver.h"
#include "engine/run/run_clock.h"
#include "platform/system/profile.h"

namespace krv {
namespace {

constexpr std::string_view kInternational = "intl";
constexpr size_t kLongestSetting = 9;
constexpr int kMinutesPerHour = 60;
constexpr int kNoon = 12;

std::string TimeText(const Driver& driver, int32_t extraSeconds, SectionLimit limit, Hours hours) {
  // Without a limit, neither the extra seconds nor the kind of limit plays a part.
  if (!HasTimeLimit(driver.run)) return FormatCurrentTime(driver.time.format);
  return FormatDuration(driver.time.format,
                        GetRemainingTime(driver.run, extraSeconds, limit).seconds, hours);
}

}  // namespace

void ReadTimeFormatSettings(Driver& driver) {
  const sys::Profile profile = sys::Profile::Load(sys::kWinIni);
  const auto text = [&](std::string_view key, std::string_view fallback = {}) {
    // Cuts what the profile holds to nine characters, so that an overlong entry cannot swell the
    // clock text.
    return profile.GetString(kInternational, key, fallback).substr(0, kLongestSetting);
  };
  // Where the profile has no entry, times get a colon, no leading zero and the 24-hour clock.
  driver.time.format = {.separator = text("sTime", ":"),
                        .leadingZero = profile.GetInt(kInternational, "iTLZero", 0) != 0,
                        .twentyFourHours = profile.GetInt(kInternational, "iTime", 1) != 0,
                        .morningSuffix = text("s1159"),
                        .afternoonSuffix = text("s2359")};
}

std::string FormatDuration(const TimeFormat& format, int64_t seconds, Hours hours) {
  // Time that is overrun shows as zero, never as a negative duration.
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t minutes = seconds / kSecondsPerMinute;
  const std::string tail = sys::Format("%s%02d", format.separator, seconds % kSecondsPerMinute);
  // With a colon, 125 seconds give 2:05 here. Longer times, or Hours::Always, take the form below:
  // 3725 seconds are 62 minutes and 5 seconds, so 1:02:05.
  if (minutes < kMinutesPerHour && hours == Hours::WhenAny) {
    return sys::Format("%d%s", minutes, tail);
  }
  return sys::Format("%d%s%02d%s", minutes / kMinutesPerHour, format.separator,
                     minutes % kMinutesPerHour, tail);
}

std::string FormatCurrentTime(const TimeFormat& format) {
  const sys::DateTime now = sys::ToLocalTime(sys::Now());
  // On the 12-hour clock 15 becomes 3, while 12 stays as it is.
  const int hour = !format.twentyFourHours && now.hour > kNoon ? now.hour - kNoon : now.hour;
  const std::string time =
      sys::Format(format.leadingZero ? "%02d%s%02d%s%02d" : "%d%s%02d%s%02d", hour,
                  format.separator, now.minute, format.separator, now.second);
  if (format.twentyFourHours) return time;
  // Noon itself already counts as afternoon.
  return time + ' ' + (now.hour < kNoon ? format.morningSuffix : format.afternoonSuffix);
}

// Chosen each time, since the comment period gives a limit to a test that had none.
std::string ClockTextFormat(const Driver& driver) {
  return sys::LoadString(HasTimeLimit(driver.run) ? Message::TimeRemainingFormat
                                                  : Message::CurrentTimeFormat);
}

std::string FormatClockText(const Driver& driver) {
  // During the introduction the section's limit is left out, and the time is that of the test
  // alone.
  const SectionLimit limit = driver.run.deliveryState == DeliveryState::DELIVERY_INTRO
                                 ? SectionLimit::Ignore
                                 : SectionLimit::Check;
  // Format and value both depend on HasTimeLimit and are chosen in the same call, so the wording
  // fits the time shown.
  return sys::Format(ClockTextFormat(driver),
                     TimeText(driver, IntervalSeconds(driver.run), limit, Hours::Always));
}

void PaintTimeText(const Driver& driver, gui::Window label, std::string_view format,
                   int32_t extraSeconds) {
  // Unlike the clock text, a label leaves out the hours while less than one remains.
  const std::string text =
      sys::Format(format, TimeText(driver, extraSeconds, SectionLimit::Check, Hours::WhenAny));
  // Setting a label repaints it even if nothing changed, so equal text is left alone to avoid
  // flicker.
  if (text != label.Text()) label.SetText(text);
}

}  // namespace krv
