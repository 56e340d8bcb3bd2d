// Ties a control to the toolkit's widget that shows it.
#pragma once

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <optional>
#include <type_traits>

#include "platform/forms/control.h"
#include "platform/gui/qt_surface.h"
#include "platform/gui/qt_window.h"

namespace forms {

using gui::FromQt;
using gui::ToQt;

struct Growth {
  bool across = false;
  bool down = false;

  bool operator==(const Growth&) const = default;
};

// Shared by the control and its widget. A widget outlives a control that is destroyed while a
// handler runs, since the toolkit may be in the middle of one of its events.
struct Control::Peer : std::enable_shared_from_this<Peer> {
  enum class MouseAction { Down, Move, Up };

  // Makes the widget; each control's constructor does so once.
  template <class Widget>
  Widget& Make() {
    auto* made = new Widget(shared_from_this());
    Attach(made);
    return *made;
  }
  template <class Widget>
  Widget& As() const {
    return static_cast<Widget&>(*widget);
  }
  // Runs the action as a handler at each signal, for as long as the control lives.
  template <class Sender, class Signal>
  void On(Sender* sender, Signal signal, Event action) {
    QObject::connect(sender, signal, widget, [this, action] { Call(action); });
  }

  void Call(const Event& action);
  void CallPaint(QPainter& painter, const std::function<void(gui::Surface&)>& paint);
  // Each of these hands an event on to the control.
  bool KeyDown(const QKeyEvent& event);
  bool DialogChar(char character);
  void Mouse(MouseAction action, const QMouseEvent& event);
  void Hover(bool over);
  void Changed(const QEvent& event);
  void Resized();
  void Paint();

  void Adopt(Control& child);
  void Orphan();
  void SetAlign(Align align) { control->align_ = align; }
  Growth growth() const;
  // Makes its layout anew, and its parents' if its growth has changed.
  void Relayout();
  void RelayoutParent();
  // It and the controls in it, in the order of their placing.
  std::vector<Control*> Descendants() const;
  // Gives the controls of its window their tab order, and the labels the controls that their
  // letters reach, both from the order of placing.
  void ArrangeFocus();
  // Focuses the first control that can have the focus; false when there is none.
  bool FocusFirst();

  Control* control = nullptr;
  QWidget* widget = nullptr;
  QWidget* client = nullptr;  // the parent of the content's widgets
  Ref<Control> parent;
  std::vector<Ref<Control>> children;
  // Also keeps the controls that the layout made, and sets naturalGrowth.
  std::function<QLayout*()> makeLayout;
  QMargins padding;
  QSize preferred;
  QSize minimum{0, 0};
  Growth naturalGrowth;
  std::optional<Growth> chosenGrowth;
  bool drawn = false;
  bool isWindow = false;  // while it has no parent
  bool hidden = false;
  bool hovered = false;

 private:
  void Attach(QWidget* made);
};

class PeerLink {
 public:
  explicit PeerLink(std::shared_ptr<Control::Peer> peer) : peer_(std::move(peer)) {}
  virtual ~PeerLink() = default;

  Control::Peer& peer() const { return *peer_; }

 private:
  std::shared_ptr<Control::Peer> peer_;
};

// The innermost control that the widget is part of.
Control* ControlOf(QWidget* widget);

// A widget that tells its control of its events. A plain QWidget is drawn by the control.
template <class Base>
class Hooked : public Base, public PeerLink {
 public:
  explicit Hooked(std::shared_ptr<Control::Peer> peer) : PeerLink(std::move(peer)) {
    this->peer().drawn = kDrawn;
    if (kDrawn) this->setMouseTracking(true);
  }

  QSize sizeHint() const override {
    return (peer().preferred.isValid() ? peer().preferred : Base::sizeHint())
        .expandedTo(peer().minimum);
  }
  QSize minimumSizeHint() const override {
    const bool keepsSize = peer().preferred.isValid() && peer().growth() == Growth{};
    return (keepsSize ? peer().preferred : Base::minimumSizeHint()).expandedTo(peer().minimum);
  }
  bool hasHeightForWidth() const override { return false; }

 protected:
  using MouseAction = Control::Peer::MouseAction;
  static constexpr bool kDrawn = std::is_same_v<Base, QWidget>;

  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress && peer().KeyDown(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    const bool handled = Base::event(event);
    peer().Changed(*event);
    return handled;
  }
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    peer().Resized();
  }
  void paintEvent(QPaintEvent* event) override {
    kDrawn ? peer().Paint() : Base::paintEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    Base::mousePressEvent(event);
    // The toolkit's handling of a double click may come by here.
    if (event->type() == QEvent::MouseButtonPress) Tell(MouseAction::Down, event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Base::mouseDoubleClickEvent(event);
    Tell(MouseAction::Down, event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Base::mouseMoveEvent(event);
    Tell(MouseAction::Move, event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    Tell(MouseAction::Up, event);
  }

 private:
  void Tell(MouseAction action, QMouseEvent* event) {
    if (kDrawn) event->accept();
    peer().Mouse(action, *event);
  }
};

}  // namespace forms
