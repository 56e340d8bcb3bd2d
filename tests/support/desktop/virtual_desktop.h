// A desktop of the test's own, and a user's hands and eyes on it:
//
//   test::VirtualDesktop desktop;
//   test::Program krv({test::BinFile("krv"), "-fsample.res"});
//   ASSERT_TRUE(desktop.WaitUntilActive("Introduction"));
//   desktop.Keys("alt+n");
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/geometry.h"
#include "tests/support/desktop/program.h"

namespace test {

using WindowId = uint32_t;

// Those that test centres run, each as Debian installs it.
enum class WindowManager { Openbox, Metacity, IceWm, Fluxbox, Xfwm };

// An X server, a window manager and a session bus, which end with it or with the test's process.
// While it exists the environment names them, so programs and a gui::Application made after it
// appear there. It needs a Sandbox, which every test has. Titles and texts are UTF-8.
class VirtualDesktop {
 public:
  // Throws when the desktop does not come up.
  explicit VirtualDesktop(gui::Size screen = {800, 600},
                          WindowManager manager = WindowManager::Openbox);
  explicit VirtualDesktop(WindowManager manager) : VirtualDesktop({800, 600}, manager) {}
  ~VirtualDesktop();

  // Shown windows, by their whole title; a '*' in it stands for any text.
  std::optional<WindowId> FindWindow(std::string_view title) const;
  std::optional<WindowId> WaitForWindow(std::string_view title) const;
  // Until it has the keyboard, so that keys sent next reach it.
  std::optional<WindowId> WaitUntilActive(std::string_view title) const;
  bool WaitUntilGone(std::string_view title) const;
  std::optional<WindowId> ActiveWindow() const;
  std::string Title(WindowId window) const;
  // Of all shown windows, topmost first; for the message of a failed expectation.
  std::vector<std::string> Titles() const;
  // On the screen, without any frame of the window manager's.
  gui::Rect Bounds(WindowId window) const;
  // What the window manager's panels leave free of the screen; the screen itself without panels.
  gui::Rect WorkArea() const;
  // What the window manager offers the user for it: "MOVE", "CLOSE", "MINIMIZE", ...
  std::vector<std::string> AllowedActions(WindowId window) const;

  // As the user would, through the window manager.
  void Activate(WindowId window) const;
  void Minimize(WindowId window) const;
  void Close(WindowId window) const;
  // Of the window manager's desktops, counted from 0. Turning waits until the desktop shows.
  void SendToDesktop(WindowId window, int desktop) const;
  void TurnToDesktop(int desktop) const;
  // To its title bar, as the window menu's "roll up" does.
  void RollUp(WindowId window) const;
  bool IsRolledUp(WindowId window) const;
  // Over the whole screen, as the window menu's "full screen" does.
  void FillScreen(WindowId window) const;
  // The height of the window manager's title bar above the window; 0 without one.
  int TitleBarHeight(WindowId window) const;

  // To the window that has the keyboard. Keys go by xdotool's names: "alt+n Tab Return".
  void Keys(std::string_view keys) const;
  void Type(std::string_view text) const;
  // Points are on the screen or, with a window, from the corner of its Bounds.
  enum class Button { Left = 1, Right = 3, WheelUp = 4, WheelDown = 5 };
  void MoveMouse(gui::Point at) const;
  void Click(gui::Point at, Button button = Button::Left) const;
  void Click(WindowId window, gui::Point at, Button button = Button::Left) const;
  void DoubleClick(gui::Point at) const;
  void Drag(gui::Point from, gui::Point to) const;

  // The whole screen, as a PNG file with this host name.
  void Screenshot(const std::string& file) const;
  gui::Color Pixel(gui::Point at) const;

  // `gdbus call` on this desktop's bus. The method comes with its interface; the arguments are in
  // gdbus's own notation.
  Outcome Gdbus(std::string_view name, std::string_view object, std::string_view method,
                const std::vector<std::string>& arguments = {}) const;
  // DDE as an outside client. No text, or false, for a call that fails or is not processed.
  bool WaitForDdeService(std::string_view service, std::string_view topic) const;
  std::optional<std::string> DdeRequest(std::string_view service, std::string_view topic,
                                        std::string_view item) const;
  bool DdePoke(std::string_view service, std::string_view topic, std::string_view item,
               std::string_view data) const;
  bool DdeExecute(std::string_view service, std::string_view topic,
                  std::string_view commands) const;
  // A registered message, to the window with that handle.
  bool Post(uint16_t window, std::string_view message, uint32_t wParam, int32_t lParam) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// An outside program's window that notes the registered messages posted or broadcast to it.
class MessageListener {
 public:
  // Listens by the time it is made.
  MessageListener();

  uint16_t handle() const { return handle_; }
  // Gives the lParam of the next such message that has not been waited for yet.
  std::optional<int32_t> WaitFor(std::string_view message, uint32_t wParam);
  // How many such messages have come so far, waited for or not.
  size_t CountOf(std::string_view message, uint32_t wParam) const;

 private:
  // Gives the number that follows.
  std::optional<int32_t> WaitForLine(const std::string& start);

  Program program_;
  uint16_t handle_ = 0;
  std::vector<size_t> taken_;  // lines of the program's output
};

}  // namespace test
