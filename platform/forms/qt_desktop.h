// What the program's forms share: their order on the screen, the running handlers, and the input.
#pragma once

#include <QObject>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/qt_peer.h"

namespace forms {

// Lives as long as the toolkit's application, whose events it watches.
class Desktop : public QObject {
 public:
  static Desktop& Instance();

  void BringToFront(Control& window);
  // The showing window and the widget at a point of the screen; null where there is none.
  static QWidget* WindowAt(QPoint screen);
  static QWidget* WidgetAt(QPoint screen);
  void ScheduleIdleActions();
  void CancelCapture();

  int runningHandlers = 0;
  std::vector<Event> idleActions;
  std::vector<std::unique_ptr<QWidget>> discarded;  // freed with the idle actions
  std::vector<Ref<Control>> windows;                // the one in front first
  std::vector<Ref<Form>> modalForms;                // the innermost last

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  Desktop();

  void RunIdleActions();
  bool FilterKey(const QKeyEvent& event);
  void NoticePress(const QMouseEvent& event);
  bool RouteMouse(const QMouseEvent& event);

  bool scheduled_ = false;
  bool buttonHeld_ = false;
  bool routing_ = false;
  Ref<Control> underPointer_;  // while a button is held
};

// Makes a window stay over another form, and free to be used while that one is modal.
void AttachToOwner(QWidget& window, Form* owner);

}  // namespace forms
