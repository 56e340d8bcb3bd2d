// Takes each queued mouse event to the frame, the control or the procedure that it is for.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/gui/qt_focus.h"
#include "platform/gui/qt_input.h"
#include "platform/gui/qt_top_level.h"
#include "platform/gui/qt_window.h"

namespace gui {
namespace {

constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

bool IsPress(const MouseInput& mouse) {
  return mouse.type == QEvent::MouseButtonPress || mouse.type == QEvent::MouseButtonDblClick;
}

Rect DraggedBounds(const WindowDrag& drag, Point by, Size least) {
  Rect rect = drag.start;
  if (drag.edges == kAllEdges) return rect.Moved(by);
  if (drag.edges & Qt::LeftEdge) rect.left = std::min(rect.left + by.x, rect.right - least.width);
  if (drag.edges & Qt::TopEdge) rect.top = std::min(rect.top + by.y, rect.bottom - least.height);
  if (drag.edges & Qt::RightEdge) rect.right = std::max(rect.right + by.x, rect.left + least.width);
  if (drag.edges & Qt::BottomEdge) {
    rect.bottom = std::max(rect.bottom + by.y, rect.top + least.height);
  }
  return rect;
}

void ContinueDrag(const MouseInput& mouse) {
  const WindowDrag drag = *TheSession().drag;
  const auto top = Find<TopLevelPeer>(drag.window);
  if (!top || !(mouse.buttons & Qt::LeftButton)) TheSession().drag.reset();
  if (!top || (mouse.type == QEvent::MouseMove && !mouse.buttons)) return;
  drag.window.Move(DraggedBounds(drag, FromQt(mouse.onScreen - drag.grip), top->MinimumSize()));
}

// A click activates its window. If it may not, the window manager's own reaction to it is undone.
bool AdmitClick(Window window) {
  if (!window.IsEnabled()) {
    ActivateEnabledWindow();
    return false;
  }
  if (window == ActiveWindow() && TheSession().programIsActive) return true;
  if (window.Send(WM_MOUSEACTIVATE) == Reply::Refused) {
    ActiveWindow().Activate();
    return false;
  }
  window.Activate();
  return window.IsEnabled();
}

void ChooseCursor(const CanvasPeer& canvas) {
  if (canvas.hasOwnCursor) return;
  Msg question{{}, WM_SETCURSOR, Cursor::Arrow};
  for (Window window = canvas.self; window; window = window.Parent()) {
    if (window.Send(question) != Reply::Default || question.As<Cursor>() != Cursor::Arrow) break;
    if (window.TopLevel() == window) break;
  }
  constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::WaitCursor, Qt::IBeamCursor,
                                         Qt::CrossCursor};
  const Qt::CursorShape shape = kShapes[static_cast<int>(question.As<Cursor>())];
  if (canvas.clientWidget()->cursor().shape() != shape) canvas.clientWidget()->setCursor(shape);
}

Reply SendClientMessage(Window window, const MouseInput& mouse) {
  const QWidget* shell = WidgetOf(mouse.window);
  const Point at = IsWithin(window, mouse.window)
                       ? FromQt(FindPeer(window)->clientWidget()->mapFrom(shell, mouse.at))
                       : window.ScreenToClient(FromQt(mouse.onScreen));
  const MouseEvent event{at, FromQt(mouse.modifiers), mouse.type == QEvent::MouseButtonDblClick};
  if (mouse.type == QEvent::MouseMove) return window.Send(WM_MOUSEMOVE, event);
  if (mouse.button != Qt::LeftButton) return Reply::Default;
  return window.Send(IsPress(mouse) ? WM_LBUTTONDOWN : WM_LBUTTONUP, event);
}

void SendToWidget(QWidget& widget, const MouseInput& mouse) {
  const QPoint at = widget.mapFrom(widget.window(), mouse.at);
  if (mouse.type == QEvent::Wheel) {
    QWheelEvent event(at, mouse.onScreen, {}, mouse.wheel, mouse.buttons, mouse.modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
  } else {
    QMouseEvent event(mouse.type, at, mouse.at, mouse.onScreen, mouse.button, mouse.buttons,
                      mouse.modifiers);
    // The toolkit times a double click from the last press that it has seen, even one of ours.
    event.setTimestamp(mouse.timestamp);
    QCoreApplication::sendEvent(&widget, &event);
  }
  DeliverNotices();
}

// The wheel scrolls the innermost window under the mouse that has a bar.
void TurnWheel(Window under, QWidget& widget, const MouseInput& mouse) {
  const auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(under));
  if (area && (area->verticalScrollBar()->maximum() || area->horizontalScrollBar()->maximum())) {
    return SendToWidget(widget, mouse);
  }
  const auto hasBar = [](Window window) {
    const auto [minimum, maximum] = window.ScrollRange(Axis::Vertical);
    return maximum > minimum;
  };
  while (!hasBar(under) && under != mouse.window) under = under.Parent();
  if (!hasBar(under)) return;

  // A touchpad sends small parts of a notch.
  static int turned = 0;
  turned += mouse.wheel.y() * QApplication::wheelScrollLines();
  const int lines = turned / QWheelEvent::DefaultDeltasPerStep;
  turned %= QWheelEvent::DefaultDeltasPerStep;
  const ScrollEvent line{lines > 0 ? ScrollAction::LineBack : ScrollAction::LineForward};
  for (int count = std::abs(lines); count > 0; --count) under.Send(WM_VSCROLL, line);
}

void DeliverTo(Peer& peer, QWidget& widget, const MouseInput& mouse) {
  const bool leftPress = IsPress(mouse) && mouse.button == Qt::LeftButton;
  const auto* canvas = dynamic_cast<const CanvasPeer*>(&peer);
  if (canvas && &widget == canvas->clientWidget()) {
    if (mouse.type == QEvent::MouseMove) ChooseCursor(*canvas);
    if (peer.self && mouse.window) SendClientMessage(peer.self, mouse);
    return;
  }
  if (!canvas) {
    if (SendClientMessage(peer.self, mouse) != Reply::Default) return;
    if (leftPress && peer.TakesFocusOnClick()) peer.self.SetFocus();
  } else if (leftPress) {
    const MouseEvent event{FromQt(peer.clientWidget()->mapFrom(widget.window(), mouse.at))};
    if (peer.self.Send(WM_NCLBUTTONDOWN, event) == Reply::Refused) return;
  }
  if (!peer.self) return;
  if (auto* top = dynamic_cast<TopLevelPeer*>(&peer); top && top->IsFrame(&widget)) {
    top->HandleFrameMouse(mouse);
  } else if (mouse.type != QEvent::MouseMove || mouse.buttons) {
    SendToWidget(widget, mouse);
  }
}

}  // namespace

void DeliverMouse(const MouseInput& mouse) {
  Session& session = TheSession();
  session.pointer = mouse.onScreen;
  session.modifiers = FromQt(mouse.modifiers);
  if (session.drag && !IsPress(mouse)) return ContinueDrag(mouse);
  session.drag.reset();
  if (!mouse.window.IsVisible()) return;
  if (IsPress(mouse)) session.pressedWidget.clear();
  if (IsPress(mouse) ? !AdmitClick(mouse.window) : !mouse.window.IsEnabled()) return;
  if (session.capture && mouse.type != QEvent::Wheel) {
    SendClientMessage(session.capture, mouse);
    return;
  }

  // From a press to its release, the mouse belongs to the widget that was pressed.
  QWidget* widget = WidgetOf(mouse.window)->childAt(mouse.at);
  if (IsPress(mouse)) {
    session.pressedWidget = widget;
  } else if (mouse.buttons || mouse.type == QEvent::MouseButtonRelease) {
    widget = session.pressedWidget;
  }
  const auto peer = FindPeer(WindowOf(widget));
  if (!peer || !peer->TakesInput() || !IsWithin(peer->self, mouse.window)) return;
  if (mouse.type == QEvent::Wheel) return TurnWheel(peer->self, *widget, mouse);
  DeliverTo(*peer, *widget, mouse);
}

void Window::SetCapture() const {
  if (*this) TheSession().capture = *this;
}

void ReleaseCapture() {
  TheSession().capture = {};
}

void Window::StartDragging() const {
  Session& session = TheSession();
  if (*this) session.drag = WindowDrag{TopLevel(), kAllEdges, session.pointer, TopLevel().Bounds()};
}

}  // namespace gui
