// A screen in memory, with a user at it who works the program's real windows.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/message.h"
#include "platform/gui/surface.h"
#include "platform/system/clock.h"

namespace test {

// Holds the gui::Application and a sys::FakeClock. The program runs on a stack of its own, and each
// action returns once the program waits for the user again, however deep in modal loops that is.
// So a test reads from top to bottom:
//
//   Screen screen;
//   screen.Start([&] { answer = AskWhetherToEnd(); });
//   EXPECT_EQ(screen.Title(), "Warning");
//   screen.Click("Yes");
//   EXPECT_EQ(answer, Answer::Yes);
//
// Whatever may run a loop is called through Start; all else can be called directly. While no loop
// of the program's runs, one of the screen's does, and gives dialogs their keyboard handling.
class Screen {
 public:
  static constexpr gui::Size kDefaultSize{640, 480};

  // Given a clock, it makes none of its own.
  explicit Screen(gui::Size size = kDefaultSize, sys::FakeClock* clock = nullptr);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  gui::Application& application();
  sys::FakeClock& clock();

  // Calls the program, and returns when that call has or when the program waits.
  void Start(std::function<void()> program);
  // Whether a call made by Start has yet to return.
  bool IsRunning() const;
  // Ends the open loops with WM_QUIT. The destructor does so too, which is too late for loops that
  // use something that is destroyed before the screen.
  void Finish();

  // Lets the program deal with all that is queued.
  void Settle();
  // Moves the clock on, with each timer firing at its time.
  void Pass(std::chrono::milliseconds time);
  // For what takes real time, such as another process. False after a generous limit.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

  // The keyboard. In a typed text, '\t' is Tab and '\n' is Enter.
  void Press(gui::Key key, gui::Modifiers modifiers = {});
  void PressAlt(char capitalOrDigit) { Press(gui::KeyOf(capitalOrDigit), gui::Modifier::Alt); }
  void Type(std::string_view text);

  // The mouse. A target that is missing or hidden fails the test; a disabled one ignores the click.
  // A caption, written without its '&', is that of a button, check box, radio button, tab or list
  // row in the front window, or the name of a form's control.
  void Click(std::string_view caption);
  void Click(int controlId) { Click(Item(controlId)); }
  void Click(gui::Window window);
  void Click(gui::Window window, gui::Point inClient);
  void DoubleClick(std::string_view caption);
  void DoubleClick(gui::Window window, gui::Point inClient);
  // In screen coordinates, on the topmost window there.
  enum class Button { Left, Right };
  void ClickAt(gui::Point at, Button button = Button::Left, gui::Modifiers modifiers = {});
  void DoubleClickAt(gui::Point at);
  void MouseDown(gui::Point at);
  void MouseMove(gui::Point to);
  void MouseUp(gui::Point at);
  void Drag(gui::Point from, gui::Point to);
  // Above 0 towards the user.
  void TurnWheel(gui::Point at, int notches);
  void ChooseMenuItem(std::string_view menu, std::string_view item);
  // Asks the front window to close, as the window manager would.
  void Close();

  // The front window is the one that has the keyboard. Front() is empty when that is a form.
  gui::Window Front() const;
  gui::Window Item(int controlId) const { return Front().Item(controlId); }
  std::string Text(int controlId) const { return Item(controlId).Text(); }
  // These two also read forms. Empty when no window is shown.
  std::string Title() const;
  // Of the shown labels, buttons, groups and edits that have one, without the '&' of a mnemonic.
  std::vector<std::string> Texts() const;

  // Of the whole screen, or of one window with its frame.
  gui::Bitmap Picture();
  gui::Bitmap Picture(gui::Window window);
  // Writes the whole screen to a PNG file, by its host name.
  void SavePicture(const std::string& file);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// What Surface::InMemory draws on, white, for a surface of a test's own; as a monochrome device has
// it when asked.
std::shared_ptr<gui::Surface::Target> MemoryTarget(gui::Size size, bool isMonochrome = false,
                                                   int pixelsPerInch = 96);

}  // namespace test
