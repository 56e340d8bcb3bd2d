// Messages that programs agree on by name and post to each other's windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace desktop {

// Unique on the desktop; 0 is no window.
using WindowHandle = uint16_t;

struct RegisteredMessage {
  std::string name;
  uint32_t wParam = 0;
  int32_t lParam = 0;
};

// The address under which other programs know a window of this one.
class MessagePort {
 public:
  using Receiver = std::function<void(const RegisteredMessage&)>;

  // The receiver gets what is posted to the handle and what other ports broadcast, under any name.
  // It runs inside whichever message loop is waiting.
  explicit MessagePort(Receiver receiver);
  ~MessagePort();

  // 0 when there is no bus to be had; nothing is then sent or received.
  WindowHandle handle() const;

  // Neither waits for a receiver, nor minds if there is none. The message is on its way when they
  // return, even if the program then ends at once.
  void Post(WindowHandle to, const RegisteredMessage& message) const;
  void Broadcast(const RegisteredMessage& message) const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
