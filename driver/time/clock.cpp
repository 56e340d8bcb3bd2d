/*
 * Runs a one-second timer on a window of its own and passes each tick on, as WM_TIMER, to the
 * windows in driver.time.tickWindows. StartClock loads the face bitmap before it starts the timer;
 * a window joins the list when it is created and must leave it when it is destroyed. All the state
 * lies in driver.time, so StopClock has only to clear it.
 */
#include "driver/time/clock.h"

#include <algorithm>

#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "engine/run/run_clock.h"
#include "resources/driver/time_resources.h"

namespace krv {
namespace {

constexpr int kTickTimer = 1;
constexpr std::chrono::milliseconds kTickInterval{1000};

gui::Reply TIMEEVPROC(const TimeState& time, const gui::Msg& message) {
  if (message.id != gui::WM_TIMER) return gui::Reply::Default;
  // A copy: a tick may open and close windows.
  const std::vector<gui::Window> windows = time.tickWindows;
  for (const gui::Window window : windows) {
    // Asks the live list again, since a window ticked earlier in this round may have taken this
    // one out.
    if (std::ranges::count(time.tickWindows, window) > 0) window.Send(gui::WM_TIMER, kTickTimer);
  }
  return gui::Reply::Handled;
}

}  // namespace

Status StartClock(Driver& driver) {
  TimeState& time = driver.time;
  time.clockFace = gui::Bitmap::Load(kClockPicture);
  if (!time.clockFace) return FailFatally(Message::InternalError);
  TRY(RequireString(HasTimeLimit(driver.run) ? Message::TimeRemainingFormat
                                             : Message::CurrentTimeFormat));
  // The procedure holds a reference to the time state, which must therefore outlive the timer
  // window.
  time.timer = gui::Window::Create(
      {.procedure = [&time](gui::Msg& message) { return TIMEEVPROC(time, message); }});
  if (!time.timer) return FailFatally(Message::InternalError);
  time.timer.SetTimer(kTickTimer, kTickInterval);
  return {};
}

void StopClock(Driver& driver) {
  driver.time.clockFace = {};
  driver.time.timer = {};
  driver.time.tickWindows.clear();
}

void AddTickWindow(Driver& driver, gui::Window window) {
  std::vector<gui::Window>& windows = driver.time.tickWindows;
  // The newest window goes first and so gets its tick first.
  windows.insert(windows.begin(), window);
}

void RemoveTickWindow(Driver& driver, gui::Window window) {
  std::vector<gui::Window>& windows = driver.time.tickWindows;
  // A window that is not in the list is passed over without complaint.
  if (const auto found = std::ranges::find(windows, window); found != windows.end()) {
    windows.erase(found);
  }
}

}  // namespace krv
