// What the windows of the program share: who they are, who has the keyboard, and what waits.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gui/message.h"

namespace gui {

class Peer;

// A mouse event as it reached a top-level window. Which control it is for is settled in its turn.
struct MouseInput {
  Window window;
  QEvent::Type type = QEvent::None;
  QPoint at;
  QPoint onScreen;
  Qt::MouseButton button = Qt::NoButton;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  QPoint wheel;
  quint64 timestamp = 0;
};

// A window being moved or sized with the mouse. Moving it takes all four edges along.
struct WindowDrag {
  Window window;
  Qt::Edges edges;
  QPoint grip;
  Rect start;
};

struct Timer {
  Window window;
  int id = 0;
  std::chrono::milliseconds interval;
  std::chrono::milliseconds due;
};

struct Session {
  std::map<uint32_t, std::shared_ptr<Peer>> peers;
  // Destroyed windows, whose widgets the loop deletes when the toolkit is not using them.
  std::vector<std::shared_ptr<Peer>> retired;

  std::vector<Window> stacking;     // the top-level windows, topmost first
  std::vector<Window> activations;  // those that have been active, the latest first
  Window active;
  Window focus;
  bool programIsActive = false;
  // The window manager has yet to confirm the active window.
  bool awaitingActivation = false;

  Window capture;
  QPointer<QWidget> pressedWidget;
  QPoint pointer;
  Modifiers modifiers;  // of the last input that left the queue
  std::optional<WindowDrag> drag;

  // What widgets have to report. It is delivered once the toolkit has returned, so that no window
  // procedure runs, throws or destroys anything beneath a widget's own code.
  std::deque<std::function<void()>> notices;
  std::deque<Msg> posted;
  std::optional<int> exitCode;
  // Keys and the mouse share one queue, so that what is typed before a click arrives before it.
  std::deque<std::variant<Msg, MouseInput>> input;
  std::vector<Timer> timers;
  int loopDepth = 0;
  std::function<bool()> idleHandler;

  std::exception_ptr escaped;
  std::function<void()> onOutOfMemory;
  bool inputMethodEnabled = true;
};

Session& TheSession();

void Notify(std::function<void()> notice);
void DeliverNotices();

// Runs the program's code, and the out-of-memory handler if it comes to that.
void CallProgram(const std::function<void()>& code);
// The same from inside the toolkit. An exception is kept, and thrown again by the loop.
void CallProgramFromToolkit(const std::function<void()>& code);

// Whether a hook discards the message.
bool RunKeyboardHooks(const Msg& message);
bool RunMessageFilters(const Msg& message);

// Null when the class is not registered.
const WindowClass* FindClass(std::string_view name);

}  // namespace gui
