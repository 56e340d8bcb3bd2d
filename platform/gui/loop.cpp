/*
 * Merges posted messages, toolkit input, repaint needs and timers into one stream of messages,
 * with the state kept in the one session that TheSession gives. WaitMessage is the centre: it
 * takes queued work first, then polls the toolkit, then offers paints and due timers, and sleeps
 * when it finds none of these. GetMessage and DispatchUntil are built on it, and DispatchMessage
 * passes a message on to its window. Program code that runs under the toolkit must go through
 * CallProgramFromToolkit, which parks an exception in the session until the next step of a loop
 * rethrows it.
 */
#include "platform/gui/loop.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <new>

#include "platform/gui/qt_canvas.h"
#include "platform/gui/qt_input.h"
#include "platform/gui/qt_session.h"
#include "platform/gui/qt_window.h"
#include "platform/system/clock.h"
#include "platform/system/scope_exit.h"

namespace gui {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// Its payload is the action. The queue runs it, so no loop can drop it.
constexpr MessageId kPostedCall{-1};
// Windows are painted before the toolkit shows them, unless that would hold up input for longer.
constexpr milliseconds kLongestPainting = 50ms;

struct HookEntry {
  const Hook* owner;
  Hook::Kind kind;
  std::function<bool(const Msg&)> procedure;
};

std::vector<std::shared_ptr<HookEntry>>& Hooks() {
  // Never destroyed: a library's hook may be a static object that ends later.
  static auto* hooks = new std::vector<std::shared_ptr<HookEntry>>;
  return *hooks;
}

bool RunHooks(Hook::Kind kind, const Msg& message) {
  // The copy lets a procedure make or destroy hooks during the walk: the shared pointers keep the
  // entries alive, and a hook destroyed meanwhile has a null owner and is skipped.
  const auto hooks = Hooks();
  return std::any_of(hooks.rbegin(), hooks.rend(), [&](const auto& hook) {
    return hook->owner && hook->kind == kind && hook->procedure(message);
  });
}

template <class T>
T TakeFirst(std::deque<T>& queue) {
  // The item leaves the queue before the caller uses it, so code that it runs may add to the same
  // queue. The queue must not be empty.
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}

// A parent comes before its children, being older.
Window WindowToPaint() {
  for (const auto& [id, peer] : TheSession().peers) {
    const auto* canvas = dynamic_cast<const CanvasPeer*>(peer.get());
    if (canvas && canvas->NeedsPainting()) return canvas->self;
  }
  return {};
}

std::optional<Msg> TakeDueTimer() {
  std::vector<Timer>& timers = TheSession().timers;
  const auto first = std::ranges::min_element(timers, {}, &Timer::due);
  const milliseconds now = sys::TickCount();
  // With no timers min_element gives end, so that test must come before `first` is read.
  if (first == timers.end() || first->due > now) return std::nullopt;
  // Moves to the next due time after now on the timer's own grid, so missed ticks merge into one
  // message. Due at 100 with interval 30, taken at 175: 75 / 30 + 1 = 3 intervals, next due at
  // 190.
  first->due += ((now - first->due) / first->interval + 1) * first->interval;
  return Msg{first->window, WM_TIMER, first->id};
}

bool HasQueuedWork() {
  const Session& session = TheSession();
  return session.escaped || !session.notices.empty() || !session.posted.empty() ||
         session.exitCode || !session.input.empty();
}

// Takes one step with what is queued. Gives the message, unless the step was a delivery.
std::optional<Msg> TakeQueuedWork() {
  Session& session = TheSession();
  // The exchange clears the session's pointer before the throw, so the exception comes out once.
  if (session.escaped) std::rethrow_exception(std::exchange(session.escaped, nullptr));
  if (!session.notices.empty()) {
    DeliverNotices();
  } else if (!session.posted.empty()) {
    Msg message = TakeFirst(session.posted);
    if (message.id == kPostedCall) CallProgram(message.As<std::function<void()>>());
    // A posted call has no window, so after running it the step gives no message.
    if (message.window) return message;
  } else if (session.exitCode) {
    // Taking the code clears it: WM_QUIT comes once unless it is posted again.
    return Msg{{}, WM_QUIT, *std::exchange(session.exitCode, {})};
  } else {
    auto input = TakeFirst(session.input);
    if (auto* key = std::get_if<Msg>(&input)) return AddressKey(std::move(*key));
    DeliverMouse(std::get<MouseInput>(input));
  }
  return std::nullopt;
}

void PollToolkit() {
  Session& session = TheSession();
  // The member is already empty when the old contents are destroyed, at the end of this statement.
  std::exchange(session.retired, {});
  // Only the toolkit's own loop does this unasked. In a nested loop the object may still be in use.
  if (session.loopDepth == 1) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void Sleep(std::optional<milliseconds> limit) {
  // Runs a copy, so the handler may replace itself through SetIdleHandler. True skips the wait,
  // and the caller looks for work again.
  if (const auto handler = TheSession().idleHandler; handler && handler()) return;
  if (const auto timer = TimeToNextTimer()) limit = std::min(*timer, limit.value_or(*timer));
  // Nothing is connected to the alarm: its timeout is merely an event that ends the wait below.
  // Without a limit or a timer, only other events end it.
  QTimer alarm;
  alarm.setTimerType(Qt::PreciseTimer);
  if (limit) alarm.start(*limit);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs out by the program's clock or, should that stand still, by the real one.
class Deadline {
 public:
  explicit Deadline(std::optional<milliseconds> limit) : limit_(limit) {}

  std::optional<milliseconds> Remaining() const {
    if (!limit_) return std::nullopt;
    const auto real = std::chrono::floor<milliseconds>(SteadyClock::now() - realStart_);
    // The clock that has advanced further counts. With a limit of 100, 30 ms of real time and 0 on
    // the program's clock leave 70. The result stops at 0, which WaitMessage takes as time up.
    return std::max(0ms, *limit_ - std::max(real, sys::TickCount() - start_));
  }

 private:
  std::optional<milliseconds> limit_;
  milliseconds start_ = sys::TickCount();
  SteadyClock::time_point realStart_ = SteadyClock::now();
};

}  // namespace

Session& TheSession() {
  // Never destroyed: a handle may be used by a static object that ends later.
  static auto* session = new Session;
  return *session;
}

void Notify(std::function<void()> notice) {
  TheSession().notices.push_back(std::move(notice));
}

void DeliverNotices() {
  // Each notice is off the queue before it runs, so those that it adds are delivered in this same
  // pass.
  auto& notices = TheSession().notices;
  while (!notices.empty()) TakeFirst(notices)();
}

void CallProgram(const std::function<void()>& code) {
  try {
    code();
  } catch (const std::bad_alloc&) {
    if (!TheSession().onOutOfMemory) throw;
    TheSession().onOutOfMemory();
  }
}

void CallProgramFromToolkit(const std::function<void()>& code) {
  try {
    CallProgram(code);
  } catch (...) {
    // An exception must not unwind through Qt's own frames. HasQueuedWork counts this one as work,
    // so a waiting loop wakes to throw it.
    TheSession().escaped = std::current_exception();
  }
}

Msg GetMessage() {
  // With no limit and a condition that never holds, WaitMessage returns only with a message or by
  // throwing, so there is a value to take.
  return *WaitMessage([] { return false; });
}

std::optional<Msg> WaitMessage(const std::function<bool()>& done,
                               std::optional<milliseconds> limit) {
  static SteadyClock::time_point lastPoll;
  const Deadline deadline(limit);
  ++TheSession().loopDepth;
  // Also runs when an exception leaves the loop; PollToolkit relies on the depth being right.
  const sys::ScopeExit leave([] { --TheSession().loopDepth; });

  // True once the toolkit has been polled since the last delivery or sleep. Timers and sleep come
  // only after such a poll.
  bool polled = false;
  while (!done()) {
    if (HasQueuedWork()) {
      if (auto message = TakeQueuedWork()) return message;
      polled = false;
      continue;
    }
    const Window unpainted = WindowToPaint();
    // With a window to paint and the last poll 20 ms ago, the paint goes first; at 60 ms the
    // toolkit is polled before it.
    if (!polled && (!unpainted || SteadyClock::now() - lastPoll > kLongestPainting)) {
      PollToolkit();
      lastPoll = SteadyClock::now();
      polled = true;
      continue;
    }
    // Made from the canvas's state and not queued, so a caller that leaves it unpainted can get it
    // again.
    if (unpainted) return Msg{unpainted, WM_PAINT};
    if (auto timer = TakeDueTimer()) return timer;
    const std::optional<milliseconds> remaining = deadline.Remaining();
    // An absent limit does not equal 0, so it never ends the wait.
    if (remaining == 0ms) break;
    Sleep(remaining);
    polled = false;
  }
  return std::nullopt;
}

bool IsQueued(Window window, MessageId id) {
  const Session& session = TheSession();
  // The exit code is kept apart from the posted messages, so the window plays no part here.
  if (id == WM_QUIT) return session.exitCode.has_value();
  return std::ranges::any_of(session.posted, [&](const Msg& message) {
    return message.window == window && message.id == id;
  });
}

void DispatchMessage(Msg& message) {
  if (const auto canvas = Find<CanvasPeer>(message.window); canvas && message.id == WM_PAINT) {
    return canvas->Paint();
  }
  if (message.id == WM_KEYDOWN && !message.As<KeyEvent>().text.empty() &&
      !message.As<KeyEvent>().modifiers.Has(Modifier::Alt)) {
    // Posted before WM_KEYDOWN is sent, so the character comes ahead of anything that the key's
    // handler posts.
    message.window.Post(WM_CHAR, message.payload);
  }
  message.window.Send(message);
}

void PostQuitMessage(int exitCode) {
  TheSession().exitCode = exitCode;
}

bool DispatchUntil(const std::function<bool()>& done, std::optional<milliseconds> limit) {
  const Deadline deadline(limit);
  // One deadline covers the whole call: each wait gets only what is left of it.
  while (std::optional<Msg> message = WaitMessage(done, deadline.Remaining())) {
    if (message->id == WM_QUIT) {
      PostQuitMessage(message->As<int>());
      return false;
    }
    DispatchMessage(*message);
  }
  // No message means that `done` held or time ran out; asking again tells which.
  return done();
}

void PostCall(std::function<void()> action) {
  TheSession().posted.push_back({{}, kPostedCall, std::move(action)});
}

void Window::Post(MessageId id, std::any payload) const {
  if (*this) TheSession().posted.push_back({*this, id, std::move(payload)});
}

void Window::SetTimer(int id, milliseconds interval) const {
  KillTimer(id);
  // TakeDueTimer divides by the interval, so 0 becomes 1 ms.
  interval = std::max(1ms, interval);
  if (*this) TheSession().timers.push_back({*this, id, interval, sys::TickCount() + interval});
}

void Window::KillTimer(int id) const {
  std::erase_if(TheSession().timers,
                [&](const Timer& timer) { return timer.window == *this && timer.id == id; });
}

std::optional<milliseconds> TimeToNextTimer() {
  const std::vector<Timer>& timers = TheSession().timers;
  if (timers.empty()) return std::nullopt;
  return std::max(0ms, std::ranges::min(timers, {}, &Timer::due).due - sys::TickCount());
}

void SetIdleHandler(std::function<bool()> handler) {
  TheSession().idleHandler = std::move(handler);
}

Hook::Hook(Kind kind, std::function<bool(const Msg&)> procedure) {
  // The hook's address identifies its entry, which is one reason that a hook cannot be copied.
  Hooks().push_back(std::make_shared<HookEntry>(HookEntry{this, kind, std::move(procedure)}));
}

Hook::~Hook() {
  // Clearing the owner matters even though the entry is erased next: a walk in RunHooks may still
  // hold it in its copy.
  const auto entry = std::ranges::find(Hooks(), this, &HookEntry::owner);
  (*entry)->owner = nullptr;
  Hooks().erase(entry);
}

bool RunKeyboardHooks(const Msg& message) {
  return RunHooks(Hook::Kind::Keyboard, message);
}

bool RunMessageFilters(const Msg& message) {
  return RunHooks(Hook::Kind::MessageFilter, message);
}

}  // namespace gui
