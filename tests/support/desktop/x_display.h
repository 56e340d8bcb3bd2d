// What an X server shows, asked of the server itself.
#pragma once

#include <xcb/xcb_ewmh.h>

#include <string>
#include <vector>

#include "platform/gui/geometry.h"

namespace test {

class XDisplay {
 public:
  // Throws when the server does not answer.
  explicit XDisplay(const std::string& name);
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  // Asks it a question, and says whether it has answered this or an earlier one.
  bool PingWindowManager();
  // Whether a window manager has said that it runs, which not all answer a question.
  bool HasWindowManager();
  // Topmost first, with the titled ones that bypass the window manager.
  std::vector<xcb_window_t> ShownWindows();
  xcb_window_t FocusWindow();
  std::string Title(xcb_window_t window);
  gui::Rect Bounds(xcb_window_t window);
  // What the window manager lets the user do to it, without the "_NET_WM_ACTION_": "MOVE", ...
  std::vector<std::string> AllowedActions(xcb_window_t window);
  gui::Color Pixel(gui::Point at);
  void AskToClose(xcb_window_t window);
  // Gives the symbol a key of its own, for good, unless a key has it already. A key that is bound
  // only while it is pressed may be read back after it has been taken away again.
  void BindKeysym(xcb_keysym_t symbol);
  // The window manager's desktops, counted from 0, as a pager asks for them.
  void SendToDesktop(xcb_window_t window, uint32_t desktop);
  void TurnToDesktop(uint32_t desktop);
  uint32_t CurrentDesktop();
  // Of the current desktop: what its panels leave free. Empty when the window manager says none.
  gui::Rect WorkArea();
  // To its title bar, as the window menu's "roll up" does.
  void RollUp(xcb_window_t window);
  bool IsRolledUp(xcb_window_t window);
  // Over the whole screen, as the window menu's "full screen" does.
  void FillScreen(xcb_window_t window);
  // The height of the window manager's frame above the window, its title bar.
  int FrameTop(xcb_window_t window);

 private:
  std::string Property(xcb_window_t window, xcb_atom_t name);
  bool IsViewable(xcb_window_t window);

  xcb_connection_t* connection_;
  xcb_ewmh_connection_t ewmh_{};
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t probe_ = XCB_NONE;  // never shown
};

}  // namespace test
