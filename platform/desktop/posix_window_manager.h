// The windows of other programs, as the window manager presents them (EWMH).
#pragma once

#include <sys/types.h>
#include <xcb/xcb_ewmh.h>

#include <string>
#include <vector>

#include "platform/desktop/task_window.h"

namespace desktop {

// Without a display it knows no windows and does nothing. Rectangles are in the GUI layer's pixels.
class WindowManager {
 public:
  WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager();

  // Those without an owner, topmost first.
  std::vector<xcb_window_t> TopWindows();
  pid_t PidOf(xcb_window_t window);
  // All but the task.
  TaskWindow Describe(xcb_window_t window);
  xcb_window_t LastActivePopup(xcb_window_t window);

  gui::Rect Move(xcb_window_t window, const gui::Rect& bounds);
  // With the authority of the user, which no guard against stealing the focus overrules.
  void Activate(xcb_window_t window);
  void Close(xcb_window_t window);

 private:
  std::string Property(xcb_window_t window, xcb_atom_t name);
  std::vector<uint32_t> Numbers(xcb_window_t window, xcb_atom_t name);
  std::vector<xcb_window_t> ManagedWindows();
  xcb_window_t OwnerOf(xcb_window_t window);
  gui::Rect FrameWidths(xcb_window_t window);
  gui::Rect Bounds(xcb_window_t window);
  void WaitUntilCaughtUp();

  int screen_ = 0;
  xcb_connection_t* connection_;
  xcb_ewmh_connection_t ewmh_{};
  xcb_window_t root_ = XCB_NONE;  // none without a display
};

}  // namespace desktop
