// Times of day and durations as the candidate reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "driver/shell/time_state.h"

namespace krv {

struct Driver;

// From WIN.INI: at start-up and on WM_WININICHANGE.
void ReadTimeFormatSettings(Driver& driver);

enum class Hours { WhenAny, Always };
// A negative duration shows as none.
std::string FormatDuration(const TimeFormat& format, int64_t seconds, Hours hours);
std::string FormatCurrentTime(const TimeFormat& format);

// "Time Remaining: %s", or "Current Time: %s" in a test without limits.
std::string ClockTextFormat(const Driver& driver);
// The time remaining with its label; in a test without limits, the time of day with its label.
std::string FormatClockText(const Driver& driver);

// Shows `format` filled with the same time, right-aligned in a label and in its font.
void PaintTimeText(const Driver& driver, gui::Window label, std::string_view format,
                   int32_t extraSeconds);

}  // namespace krv
