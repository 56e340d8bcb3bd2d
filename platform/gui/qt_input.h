// The keyboard and the mouse, from the toolkit to the queue and from there to the windows.
#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "platform/gui/qt_session.h"

class QInputMethodEvent;
class QKeyEvent;

namespace gui {

// What KeyEvent::native holds.
struct NativeKey {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// Sees every event of the program before its receiver, for as long as it exists.
class InputFilter : public QObject {
 public:
  InputFilter();

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override;
  bool FilterWindowEvent(Window window, QEvent& event);
  bool FilterKey(bool forOurWindow, QKeyEvent& event);
  void WaitForFocusToSettle();

  // The hooks see a key once, though it comes first as a possible shortcut and then as itself.
  std::optional<std::pair<int, bool>> judgedKey_;
  QTimer focusSettling_;
};

// A key whose turn has come, for the window that has the keyboard now. Nothing when there is none,
// or when an open menu or drop-down list has taken the key.
std::optional<Msg> AddressKey(Msg key);
// Has a widget act on the key of a WM_KEYDOWN, WM_KEYUP or WM_CHAR.
void SendKeyToWidget(QWidget& widget, const Msg& key);

void DeliverMouse(const MouseInput& mouse);

}  // namespace gui
