/*
 * Lists, finds and steers the top-level windows of any process by one of three routes: direct
 * calls for this program, a RemoteTask for another program that answers for itself, and the window
 * manager for the rest. Listing tries the program first and the window manager only if no answer
 * comes. A listed window carries its route along: its foreign flag and its task decide who later
 * moves, activates or closes it.
 */
#include "platform/desktop/task_window.h"

#include <unistd.h>

#include <thread>

#include "platform/desktop/posix_processes.h"
#include "platform/desktop/posix_window_manager.h"
#include "platform/desktop/qt_own_windows.h"
#include "platform/desktop/qt_task_protocol.h"
#include "platform/system/ascii.h"

namespace desktop {
namespace {

using Windows = std::vector<TaskWindow>;

constexpr std::chrono::seconds kStartingTime{5};
constexpr std::chrono::milliseconds kPollInterval{10};

// Nothing for a program that does not answer for its windows.
std::optional<Windows> AskProgram(pid_t pid) {
  return pid == getpid() ? own::TopWindows() : RemoteTask(pid).TopWindows();
}

// A program that is started through a script shows its windows from a child process.
Windows AskWindowManager(pid_t pid) {
  WindowManager manager;
  Windows windows;
  for (const xcb_window_t window : manager.TopWindows()) {
    const pid_t owner = manager.PidOf(window);
    if (owner == pid || DescendsFrom(owner, pid)) windows.push_back(manager.Describe(window));
  }
  return windows;
}

// An answer from the program is final, even an empty list. The window manager's list is final once
// it holds a window or the task's first 5 seconds are over; until then both are asked again after
// 10 ms. A pid of 0 ends the wait with no windows.
Windows WaitForWindows(Task task) {
  for (; const pid_t pid = PidOf(task); std::this_thread::sleep_for(kPollInterval)) {
    if (std::optional<Windows> windows = AskProgram(pid)) return *windows;
    Windows windows = AskWindowManager(pid);
    if (!windows.empty() || !WasStartedWithin(task, kStartingTime)) return windows;
  }
  return {};
}

}  // namespace

Windows TopWindowsOf(Task task) {
  Windows windows = WaitForWindows(task);
  // A window of a child process gets the task that was asked for, not the child's own.
  for (TaskWindow& window : windows) window.task = task;
  return windows;
}

std::optional<TaskWindow> FindWindowByClass(std::string_view className) {
  const auto found = [](TaskWindow window, pid_t pid) {
    window.task = TaskOf(pid);
    return window;
  };
  // This program counts even without a Session.
  std::vector<pid_t> programs = RemoteTask::All();
  // Erasing first puts this process at the front exactly once, whether or not All() lists it.
  std::erase(programs, getpid());
  programs.insert(programs.begin(), getpid());
  for (const pid_t pid : programs) {
    for (const TaskWindow& window : AskProgram(pid).value_or(Windows())) {
      if (sys::EqualsNoCase(window.className, className)) return found(window, pid);
    }
  }
  WindowManager manager;
  for (const xcb_window_t id : manager.TopWindows()) {
    const TaskWindow window = manager.Describe(id);
    if (sys::EqualsNoCase(window.className, className)) return found(window, manager.PidOf(id));
  }
  return std::nullopt;
}

gui::Rect MoveWindow(const TaskWindow& window, const gui::Rect& bounds) {
  // Tested before the task, here and in the routines below, because such an id means something
  // only to the window manager.
  if (window.foreign) return WindowManager().Move(window.id, bounds);
  if (window.task == CurrentTask()) return own::MoveWindow(window.id, bounds);
  // Without an answer, the bounds from the listing are returned.
  return RemoteTask(PidOf(window.task)).MoveWindow(window.id, bounds).value_or(window.bounds);
}

void ActivateWindow(const TaskWindow& window) {
  if (window.foreign) {
    WindowManager manager;
    manager.Activate(manager.LastActivePopup(window.id));
  } else if (window.task == CurrentTask()) {
    own::ActivateWindow(window.id);
  } else {
    RemoteTask(PidOf(window.task)).ActivateWindow(window.id);
  }
}

void CloseWindow(const TaskWindow& window) {
  if (window.foreign) {
    WindowManager().Close(window.id);
  } else if (window.task == CurrentTask()) {
    own::CloseWindow(window.id);
  } else {
    RemoteTask(PidOf(window.task)).CloseWindow(window.id);
  }
}

bool DeleteMenuItem(const TaskWindow& window, int menu, int item) {
  if (window.foreign) return false;
  if (window.task == CurrentTask()) return own::DeleteMenuItem(window.id, menu, item);
  return RemoteTask(PidOf(window.task)).DeleteMenuItem(window.id, menu, item);
}

}  // namespace desktop
