// What the driver's clocks remember; driver/time works on it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window.h"

namespace krv {

// How this machine writes times.
struct TimeFormat {
  std::string separator = ":";
  bool leadingZero = false;
  bool twentyFourHours = true;
  std::string morningSuffix;
  std::string afternoonSuffix;
};

// The timed alert that is on the screen.
struct ShownAlert {
  bool overtime = false;
  bool ofSection = false;
  int32_t remainingAtShowing = 0;  // of the section or the test, whichever it belongs to
};

struct TimeState {
  TimeFormat format;
  // How each dialog open over a timed screen ends when the screen's time runs out; newest last.
  std::vector<std::function<void()>> timeBoundDialogs;
  gui::Bitmap clockFace;
  gui::OwnedWindow timer;                // never shown
  std::vector<gui::Window> tickWindows;  // newest first
  std::optional<ShownAlert> shownAlert;
  bool timeUpNoticeOpen = false;  // it says that the time is up, and stays until read
};

}  // namespace krv
