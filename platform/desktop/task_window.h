// The top-level windows of any task, this one included. Programs that have a Session answer for
// their own; all others are reached through the window manager, which knows only shown windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/task.h"
#include "platform/gui/geometry.h"

namespace desktop {

// A window as it was when it was listed. Once it is gone, the routines below do nothing.
struct TaskWindow {
  Task task = Task::None;
  uint32_t id = 0;
  bool foreign = false;  // known through the window manager
  std::string className;
  std::string title;
  gui::Rect bounds;      // on the screen, with the frame
  bool visible = false;  // a minimised window counts as visible
  bool enabled = false;
};

// The task's windows that have no owner, topmost first. A program that was started from here a
// moment ago is given a few seconds to make its first. No messages are dispatched meanwhile.
std::vector<TaskWindow> TopWindowsOf(Task task);
// Among all tasks; the class matches in any case.
std::optional<TaskWindow> FindWindowByClass(std::string_view className);

// Gives the bounds that the window has taken, which its own limits may make differ.
gui::Rect MoveWindow(const TaskWindow& window, const gui::Rect& bounds);
// Shows the window, restores it if it is minimised, and activates its last active popup.
void ActivateWindow(const TaskWindow& window);
// Asks, and does not wait: the program decides.
void CloseWindow(const TaskWindow& window);
// As gui::DeleteMenuItem. False for a foreign window.
bool DeleteMenuItem(const TaskWindow& window, int menu, int item);

}  // namespace desktop
