/*
 * Turns the toolkit's key and mouse events into entries of the session's input queue, in the order
 * of their arrival. InputFilter sees the events first, runs the keyboard hooks and withholds from
 * the toolkit what the layer will handle itself. A key gets its final window only in AddressKey,
 * when its turn comes, so it follows any change of focus caused by the input before it. The filter
 * also watches the toolkit's focus and the showing of other widgets, to keep the active window in
 * step with them.
 */
#include "platform/gui/qt_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/gui/qt_focus.h"
#include "platform/gui/qt_top_level.h"
#include "platform/gui/qt_window.h"

namespace gui {
namespace {

using namespace std::chrono_literals;

// The keyboard passes through other windows, or none, on its way from one window to the next.
constexpr auto kFocusSettlingTime = 60ms;
// The longer wait, used while an activation is still awaited.
constexpr auto kActivationPatience = 1000ms;

// The handle must not be null: it would match a window whose widget has no native handle yet.
Window WindowOfHandle(const QObject* handle) {
  for (const Window window : TheSession().stacking) {
    if (WidgetOf(window)->windowHandle() == handle) return window;
  }
  return {};
}

// The type is the one wanted of the earlier event; the later event's type is for the caller to
// check.
bool IsSame(const MouseInput& a, const MouseInput& b, QEvent::Type type) {
  return a.type == type && a.window == b.window && a.buttons == b.buttons;
}

void QueueMouse(Window window, const QSinglePointEvent& event) {
  MouseInput mouse{.window = window,
                   .type = event.type(),
                   .at = event.position().toPoint(),
                   .onScreen = event.globalPosition().toPoint(),
                   .button = event.button(),
                   .buttons = event.buttons(),
                   .modifiers = event.modifiers(),
                   .timestamp = event.timestamp()};
  if (mouse.type == QEvent::Wheel)
    mouse.wheel = static_cast<const QWheelEvent&>(event).angleDelta();

  // Only the latest move matters, and a double click stands for the press that comes with it.
  auto& input = TheSession().input;
  // Only the end of the queue is looked at, so a key between two moves keeps both moves and its
  // place. A change of buttons also keeps them apart.
  const MouseInput* last = input.empty() ? nullptr : std::get_if<MouseInput>(&input.back());
  if (last && ((mouse.type == QEvent::MouseMove && IsSame(*last, mouse, QEvent::MouseMove)) ||
               (mouse.type == QEvent::MouseButtonDblClick &&
                IsSame(*last, mouse, QEvent::MouseButtonPress)))) {
    input.pop_back();
  }
  input.emplace_back(mouse);
}

// What an input method or a dead key has composed takes its turn like any key.
void QueueComposedText(QInputMethodEvent& event) {
  // One key for each UTF-16 unit: a character outside the basic plane arrives as two.
  for (const QChar character : event.commitString()) {
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, {}, character);
    TheSession().input.emplace_back(Msg{{}, WM_KEYDOWN, FromQt(key)});
  }
  // The event still goes on to the widget, which would otherwise insert the text a second time.
  // The replacement range is kept.
  event.setCommitString({}, event.replacementStart(), event.replacementLength());
}

bool TakesActivation(const QWidget& widget) {
  return (widget.windowType() == Qt::Window || widget.windowType() == Qt::Dialog) &&
         !widget.testAttribute(Qt::WA_ShowWithoutActivating);
}

}  // namespace

// The application object must exist by now, since the filter is installed on it. Off a real
// display nothing starts the timer, so FollowKeyboardFocus is not called from here.
InputFilter::InputFilter() {
  qApp->installEventFilter(this);
  focusSettling_.setSingleShot(true);
  focusSettling_.callOnTimeout([] { Notify(FollowKeyboardFocus); });
  if (IsOnRealDisplay()) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &InputFilter::WaitForFocusToSettle);
  }
}

void InputFilter::WaitForFocusToSettle() {
  Session& session = TheSession();
  const QWindow* handle = QGuiApplication::focusWindow();
  if (handle && WindowOfHandle(handle) == session.active) session.awaitingActivation = false;
  // Each change starts the wait again, so only the window that still has the focus after a quiet
  // spell counts. Going from one window to none and on to another within 20 ms leads to one call,
  // 60 ms after the last step.
  focusSettling_.start(session.awaitingActivation ? kActivationPatience : kFocusSettlingTime);
}

bool InputFilter::eventFilter(QObject* receiver, QEvent* event) {
  // Native input reaches the window's handle before any widget, so it is queued here, once.
  if (receiver->isWindowType()) return FilterWindowEvent(WindowOfHandle(receiver), *event);
  if (!receiver->isWidgetType()) return false;
  const auto* widget = static_cast<QWidget*>(receiver);
  if (event->type() == QEvent::InputMethod && WindowOf(widget)) {
    QueueComposedText(static_cast<QInputMethodEvent&>(*event));
  } else if (event->type() == QEvent::Show && TakesActivation(*widget) && ActiveWindow()) {
    Notify([active = ActiveWindow()] {
      // Another window may have become active before this runs, and then the shown widget no
      // longer matters.
      if (ActiveWindow() == active) YieldToOtherWidget();
    });
  }
  return false;
}

bool InputFilter::FilterWindowEvent(Window window, QEvent& event) {
  // While a popup is open, the keys and the mouse belong to it, and the toolkit delivers them.
  const bool ours = window && !QApplication::activePopupWidget();
  switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return FilterKey(ours, static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
      if (!ours) return false;
      const auto& mouse = static_cast<QSinglePointEvent&>(event);
      QueueMouse(window, mouse);
      // The toolkit chooses the cursor as the mouse hovers.
      return event.type() != QEvent::MouseMove || mouse.buttons() != Qt::NoButton;
    }
    case QEvent::ContextMenu: return ours;
    default: {
      const auto top = Find<TopLevelPeer>(window);
      return top && top->FilterEvent(event);
    }
  }
}

bool InputFilter::FilterKey(bool forOurWindow, QKeyEvent& event) {
  const Msg key{FocusWindow(), event.type() == QEvent::KeyRelease ? WM_KEYUP : WM_KEYDOWN,
                FromQt(event)};
  // A press that follows its own ShortcutOverride reuses the verdict stored then. Taking the
  // verdict out leaves none for the next press, so a repeat that comes without an override is
  // judged anew.
  const auto judged = std::exchange(judgedKey_, {});
  bool discarded = false;
  if (event.type() == QEvent::KeyPress && judged && judged->first == event.key()) {
    discarded = judged->second;
  } else {
    CallProgramFromToolkit([&] { discarded = RunKeyboardHooks(key); });
  }
  if (event.type() == QEvent::ShortcutOverride) judgedKey_ = {event.key(), discarded};
  if (!discarded && !forOurWindow) return false;

  if (!discarded && event.type() != QEvent::ShortcutOverride) TheSession().input.emplace_back(key);
  // Accepting a ShortcutOverride keeps the toolkit from running a shortcut, and the key then comes
  // as a KeyPress, which is the one queued. A discarded key is accepted too, and so goes no
  // further.
  event.accept();
  return true;
}

// AddressKey sets these when a key's turn comes, so they match the input being handled and may lag
// behind the keyboard.
Modifiers HeldModifiers() {
  return TheSession().modifiers;
}

std::optional<Msg> AddressKey(Msg key) {
  TheSession().modifiers = key.As<KeyEvent>().modifiers;
  // The popup may have opened after the key was queued, so this is asked again here.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    SendKeyToWidget(popup->focusWidget() ? *popup->focusWidget() : *popup, key);
    return std::nullopt;
  }
  key.window = KeyboardTarget();
  if (!key.window) return std::nullopt;
  return key;
}

void SendKeyToWidget(QWidget& widget, const Msg& key) {
  const KeyEvent& event = key.As<KeyEvent>();
  // A key without a native part is translated from the layer's own fields. A native part of any
  // other type makes any_cast throw.
  const NativeKey native =
      event.native.has_value()
          ? std::any_cast<NativeKey>(event.native)
          : NativeKey{ToQt(event.key), ToQt(event.modifiers), ToQt(event.text)};
  QKeyEvent forwarded(key.id == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, native.key,
                      native.modifiers, native.text);
  // This passes through InputFilter again, but with a widget as the receiver, so the key is not
  // queued twice.
  QCoreApplication::sendEvent(&widget, &forwarded);
}

}  // namespace gui
