// The small analogue clock, and the button that bears it.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/message.h"

namespace krv {

struct Driver;

inline constexpr int kClockButton = 2049;
// As a last minute: the clock is drawn whatever the time.
inline constexpr int kNoMinuteDrawn = -1;

// Draws only when the minute of the day is not `lastMinute`, which it then becomes. Both fail,
// showing nothing, before StartClock.
Status DrawClock(const Driver& driver, gui::Surface& surface, gui::Point at, int& lastMinute);
// For WM_DRAWITEM. Invalidate the button to move its hands.
Status DrawClockButton(const Driver& driver, const gui::DrawItemEvent& item, int& lastMinute);

// The face and the room for the focus rectangle around it.
gui::Size ClockButtonSize(const Driver& driver);

inline gui::Window GetClockButton(gui::Window window) {
  return window.Item(kClockButton);
}

}  // namespace krv
