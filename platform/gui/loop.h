// The message queue, from which a program builds its own loops, and the hooks on it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/gui/message.h"

namespace gui {

// Waits for the next message: posted ones, then keys, then paints, then timers. Mouse messages and
// calls from other programs are delivered while it waits, never while the program is busy, and
// never ahead of a message that was posted before them.
Msg GetMessage();
// The same, but gives nothing once `done` holds, which it asks before each wait and after each
// delivery, or once the time is up. A limit of 0 takes only what is already there.
std::optional<Msg> WaitMessage(const std::function<bool()>& done,
                               std::optional<std::chrono::milliseconds> limit = std::nullopt);
// Whether such a message waits for the window. Delivers nothing.
bool IsQueued(Window window, MessageId id);

// Hands a message to its window.
void DispatchMessage(Msg& message);
// WM_QUIT follows the posted messages. A nested loop that takes it posts it again and ends.
void PostQuitMessage(int exitCode);
// Dispatches until `done` holds, which gives true, or until the time is up or WM_QUIT comes.
bool DispatchUntil(const std::function<bool()>& done,
                   std::optional<std::chrono::milliseconds> limit = std::nullopt);
// Has the action run from the queue, in turn with posted messages.
void PostCall(std::function<void()> action);

// Sees messages for as long as it exists, the newest hook first. Returning true discards one.
class Hook {
 public:
  enum class Kind {
    Keyboard,       // each key going down or up, in any window of the program, before it is queued
    MessageFilter,  // each message that a modal dialog's loop takes
  };

  Hook(Kind kind, std::function<bool(const Msg&)> procedure);
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;
  ~Hook();
};

}  // namespace gui
