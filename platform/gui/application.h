// The program's connection to the display, and what belongs to no one window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/geometry.h"

namespace gui {

// One must exist while anything else of this layer is used. Without a display, or with one that has
// no screen, making it prints one line that says so and ends the process with a non-zero status.
class Application {
 public:
  explicit Application(std::string_view name);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  static bool Exists();
  // For a library: whether there is a display, and its host is not using the toolkit already.
  static bool CanStart();

  // Called in place of the rest of a message's handling when that runs out of memory.
  void OnOutOfMemory(std::function<void()> handler);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// What the desktop's panels leave free of the primary screen, from its top left corner, so that a
// window placed in it is covered by no panel; without panels, the whole screen. While no screen is
// attached, 640 by 480 in 16 colours.
Size ScreenSize();
// The whole of the primary screen, panels included.
Size WholeScreenSize();
int ScreenBitsPerPixel();

// Shows the hourglass in all of the program's windows while it exists.
class WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};

// Whether edits take text through the desktop's input method. Gives the earlier setting.
bool EnableInputMethod(bool enabled);

}  // namespace gui
