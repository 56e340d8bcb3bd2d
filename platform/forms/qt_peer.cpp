#include "platform/forms/qt_peer.h"

#include <QLabel>

#include "platform/forms/dialogs.h"
#include "platform/forms/qt_desktop.h"

namespace forms {
namespace {

MouseButton ButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

bool IsTabStop(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

Control* ControlOf(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* link = dynamic_cast<PeerLink*>(widget)) return link->peer().control;
  }
  return nullptr;
}

void Control::Peer::Attach(QWidget* made) {
  Desktop::Instance();
  widget = client = made;
}

void Control::Peer::Call(const Event& action) {
  if (control) Guarded(action);
}

void Control::Peer::CallPaint(QPainter& painter, const std::function<void(gui::Surface&)>& paint) {
  if (!control) return;
  gui::Surface surface = gui::SurfaceOn(painter, {.size = FromQt(widget->size())});
  surface.opaqueBackground = false;
  try {
    paint(surface);
  } catch (const std::exception& error) {
    // No dialog can open in the middle of painting.
    WhenIdle([text = std::string(error.what())] { MessageDialog(text, MessageType::Error); });
  }
}

bool Control::Peer::KeyDown(const QKeyEvent& event) {
  bool taken = false;
  Call([&] { taken = control->KeyDown(FromQt(event)); });
  return taken || !control;
}

bool Control::Peer::DialogChar(char character) {
  bool taken = true;  // also when it throws
  Call([&] { taken = control->DialogChar(character); });
  return taken;
}

void Control::Peer::Mouse(MouseAction action, const QMouseEvent& event) {
  const QPoint screen = event.globalPosition().toPoint();
  const MouseEvent mouse{.at = FromQt(widget->mapFromGlobal(screen)),
                         .screen = FromQt(screen),
                         .button = ButtonOf(event),
                         .doubleClick = event.type() == QEvent::MouseButtonDblClick};
  Call([&] {
    if (action == MouseAction::Move) return control->MouseMove(mouse);
    if (action == MouseAction::Up) return control->MouseUp(mouse);
    control->MouseDown(mouse);
    if (control) Fire(control->onMouseDown, mouse);
  });
}

void Control::Peer::Hover(bool over) {
  if (std::exchange(hovered, over) == over) return;
  Call([&] { over ? control->MouseEnter() : control->MouseLeave(); });
}

void Control::Peer::Changed(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Enter: return Hover(true);
    case QEvent::Leave:
    case QEvent::Hide: return Hover(false);
    case QEvent::EnabledChange: return Call([&] { control->EnabledChanged(); });
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // An edit's own context menu borrows the focus.
      if (static_cast<const QFocusEvent&>(event).reason() == Qt::PopupFocusReason) return;
      return Call([&] { control->FocusChanged(event.type() == QEvent::FocusIn); });
    default: return;
  }
}

void Control::Peer::Resized() {
  Call([&] {
    control->Resized();
    if (control) Fire(control->onResize);
  });
}

void Control::Peer::Paint() {
  QPainter painter(widget);
  CallPaint(painter, [&](gui::Surface& surface) { control->Paint(surface); });
}

void Control::Peer::Adopt(Control& child) {
  Peer& other = child.peer();
  if (other.parent == control) return;
  other.Orphan();
  other.parent = control;
  children.push_back(&child);
  other.widget->setParent(client);
  other.widget->setVisible(!other.hidden);
}

void Control::Peer::Orphan() {
  if (Control* holder = std::exchange(parent, nullptr)) {
    std::erase_if(holder->peer().children, [&](Control* c) { return !c || &c->peer() == this; });
  }
  if (widget->parentWidget()) widget->setParent(nullptr);
}

Growth Control::Peer::growth() const {
  const Growth wanted = chosenGrowth.value_or(naturalGrowth);
  return {wanted.across && widget->maximumWidth() == QWIDGETSIZE_MAX,
          wanted.down && widget->maximumHeight() == QWIDGETSIZE_MAX};
}

void Control::Peer::Relayout() {
  if (!makeLayout) return;
  const Growth before = growth();
  delete client->layout();
  QLayout* layout = makeLayout();
  layout->setContentsMargins(layout->contentsMargins() + padding);
  client->setLayout(layout);
  widget->updateGeometry();
  if (widget->isVisible()) layout->activate();
  if (growth() != before) RelayoutParent();
}

void Control::Peer::RelayoutParent() {
  widget->updateGeometry();
  if (parent) parent->peer().Relayout();
}

std::vector<Control*> Control::Peer::Descendants() const {
  std::vector<Control*> all{control};
  for (Control* child : children) {
    if (!child || !child->peer().control) continue;
    const std::vector<Control*> inside = child->peer().Descendants();
    all.insert(all.end(), inside.begin(), inside.end());
  }
  return all;
}

// The order in which a window's controls are placed decides what its keys do, and this is where
// that is set. Tab takes the focus from each control that takes it to the next in that order. A
// label names the first control placed after it, past other labels and the containers around it,
// and its letter moves the focus there (and never ticks or chooses it: see FocusLabelled). When
// that control takes no focus, such as an image, the label stays its own buddy and its letter does
// nothing.
void Control::Peer::ArrangeFocus() {
  if (parent) return parent->peer().ArrangeFocus();
  QWidget* previous = nullptr;  // in the tab order
  std::vector<QLabel*> naming;  // the labels since the last control
  for (Control* each : Descendants()) {
    QWidget& next = *each->peer().widget;
    if (auto* label = qobject_cast<QLabel*>(&next)) {
      label->setBuddy(label);
      naming.push_back(label);
    } else if (IsTabStop(next)) {
      for (QLabel* label : std::exchange(naming, {})) label->setBuddy(&next);
      if (previous) QWidget::setTabOrder(previous, &next);
      previous = &next;
    } else if (each->peer().children.empty()) {
      naming.clear();
    }
  }
}

// The first control in the order of placing that takes the focus, is enabled and is shown; of a
// group of radio buttons only the chosen one. A window opens with the focus there unless a control
// of its own already holds it.
bool Control::Peer::FocusFirst() {
  for (Control* each : Descendants()) {
    QWidget& next = *each->peer().widget;
    const auto* radio = dynamic_cast<RadioButton*>(each);
    if (!IsTabStop(next) || !next.isEnabled() || (radio && !radio->checked())) continue;
    if (&next != widget && !next.isVisibleTo(widget)) continue;
    next.setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

}  // namespace forms
