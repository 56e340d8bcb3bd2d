// What belongs to no one form: running handlers safely, timers, and watching the user's input.
// A gui::Application must exist while anything of this library is used.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/gui/geometry.h"
#include "platform/gui/message.h"

namespace forms {

using Event = std::function<void()>;

// Runs the action as a handler: an exception shows its message and the program goes on. Every event
// and every overridden operation of a control is already called this way.
void Guarded(const Event& action);

// Calls a copy of the handler, if there is one, so that it may replace itself or free its control.
template <class... Parameters, class... Arguments>
void Fire(std::function<void(Parameters...)> handler, Arguments&&... arguments) {
  if (handler) handler(std::forward<Arguments>(arguments)...);
}

// Runs the action from the message loop, once no handler is running.
void WhenIdle(Event action);
// Handles the messages that are waiting.
void ProcessMessages();
// Handles messages until gui::PostQuitMessage.
void Run();

// Calls the action once after the delay, unless it is destroyed first.
class Timer {
 public:
  Timer(std::chrono::milliseconds delay, Event action);
  ~Timer();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Sees the input of all forms before their controls do, for as long as it exists.
class InputHook {
 public:
  InputHook();
  InputHook(const InputHook&) = delete;
  InputHook& operator=(const InputHook&) = delete;
  ~InputHook();

  std::function<bool(const gui::KeyEvent&)> onKeyDown;  // true discards the key
  std::function<void(gui::Point screen)> onMouseDown;
  Event onDeactivate;  // the user has turned to another program
};

// While a button is held, the mouse belongs to the control on which it went down. This gives the
// rest of the gesture to whichever drawn control is under the pointer.
void CancelCapture();

}  // namespace forms
