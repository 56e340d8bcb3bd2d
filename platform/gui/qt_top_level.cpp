/*
 * Runs a frameless desktop window that paints its own border and caption and handles the mouse
 * over them. Bounds and styles flow to the outer widget through the Apply methods, and placed_
 * remembers the geometry last asked for. Changes made by the window manager come back through
 * FilterEvent and the settling timer, and end as a notice that moves the window. PrepareToShow has
 * to run before a hidden window is shown, because it creates the native window and sets what the
 * window manager reads from it.
 */
#include "platform/gui/qt_top_level.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_session.h"

namespace gui {
namespace {

using namespace std::chrono_literals;

constexpr int kMenuBarHeight = 19;
// Only the opening offer: MinimumSize sends it with WM_GETMINMAXINFO, and the answer may differ.
constexpr Size kLeastSize{100, 2 * metric::kSizingFrame + metric::kCaptionHeight};
// Reports of the window manager trail behind requests, so only the last of a series is believed.
constexpr auto kSettlingTime = 250ms;

// The toolkit gives all windows of a program the same class.
void SetWindowManagerClass(QWidget& widget, const std::string& className) {
  // Null when the toolkit does not run on X11, where there is no such property to set.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || className.empty()) return;
  // WM_CLASS holds two strings, instance and class, each ended by a zero byte. An application
  // "edit" with class "Main" gives 5 + 5 = 10 bytes, and size() counts both zeros.
  const std::string value = QApplication::applicationName().toStdString() + '\0' + className + '\0';
  constexpr int kBitsPerItem = 8;
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, widget.winId(), XCB_ATOM_WM_CLASS,
                      XCB_ATOM_STRING, kBitsPerItem, value.size(), value.data());
}

Qt::CursorShape SizingCursor(Qt::Edges edges) {
  const bool horizontal = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Left with top, or right with bottom, makes the two tests agree, which is the diagonal
    // falling to the right. Left with bottom gives true against false, the rising one.
    const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  if (horizontal) return Qt::SizeHorCursor;
  return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

}  // namespace

bool IsOnRealDisplay() {
  return QGuiApplication::platformName() == "xcb";
}

TopLevelPeer::TopLevelPeer(const WindowOptions& options, Color background)
    : CanvasPeer(options, background) {
  Qt::WindowFlags flags = (parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint;
  flags.setFlag(Qt::WindowStaysOnTopHint, Has(Style::TopMost));
  QWidget* shell = Adopt(new QWidget(nullptr, flags));
  // Showing must not take the keyboard by itself; RequestActivation asks for that separately.
  shell->setAttribute(Qt::WA_ShowWithoutActivating);
  shell->setAttribute(Qt::WA_KeyboardFocusChange);  // or no control shows its focus
  frameWidget()->setParent(shell);
  clientWidget()->setCursor(Qt::ArrowCursor);

  settling_.setSingleShot(true);
  settling_.setInterval(kSettlingTime);
  settling_.callOnTimeout([this] { FollowWindowManager(); });
}

void TopLevelPeer::ApplyText() {
  widget()->setWindowTitle(ToQt(text));
  RepaintCaption();
}

// Only a full-screen window lies over the desktop's panels, and it has exactly the screen's size.
// What a larger window has beyond the screen is cut off by the widget around its frame.
void TopLevelPeer::ApplyBounds() {
  QWidget& shell = *widget();
  const QScreen* primary = QGuiApplication::primaryScreen();
  // Should the screen go away, on the smallest, as ScreenSize answers.
  const QRect screen = primary ? primary->geometry() : QRect({}, ToQt(ScreenSize()));
  const QRect wanted = ToQt(bounds);
  // On a 1920x1080 screen at the origin, bounds at (-4, -4) of 1928x1088 contain the screen. The
  // outer widget then gets exactly 1920x1080, and the frame is put at (-4, -4) inside it, so its
  // border falls outside.
  const bool fullScreen = wanted.contains(screen);
  placed_ = fullScreen ? screen : QRect(wanted.topLeft(), wanted.size().expandedTo({1, 1}));

  const bool fixed = !fullScreen && !Has(Style::Sizable);
  // Lifts the limits of the last call first, or an earlier setFixedSize would clamp the new
  // geometry.
  shell.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The minimum binds the user and not the program: with a minimum of 300x200 and a placed size of
  // 250x150, the limit drops to 250x150.
  shell.setMinimumSize(ToQt(minimumSize_).boundedTo(placed_.size()));
  // Full screen is left before the geometry is set and entered after it, so that the geometry
  // applies to a normal window.
  if (!fullScreen) shell.setWindowState(shell.windowState() & ~Qt::WindowFullScreen);
  if (!shell.isFullScreen()) shell.setGeometry(placed_);
  if (fullScreen) shell.setWindowState(shell.windowState() | Qt::WindowFullScreen);
  if (fixed) shell.setFixedSize(placed_.size());

  frameWidget()->setGeometry(wanted.translated(-placed_.topLeft()));
  if (menuBar_) {
    Rect strip = frame().Interior();
    // The bar fills the gap between the top of the frame's interior and the top of what Interior
    // leaves for the client.
    strip.bottom = Interior().top;
    menuBar_->setGeometry(ToQt(strip));
  }
  LayOutInterior();
}

void TopLevelPeer::ApplyStyles() {
  const bool topMost = Has(Style::TopMost);
  Qt::WindowFlags flags = widget()->windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == topMost) return;
  // QWidget::setWindowFlags would hide the window.
  widget()->overrideWindowFlags(flags.setFlag(Qt::WindowStaysOnTopHint, topMost));
  // overrideWindowFlags changes only the widget's own record, so the native window, if there is
  // one yet, is told separately. setFlag has already altered flags in place.
  if (QWindow* handle = widget()->windowHandle()) handle->setFlags(flags);
}

void TopLevelPeer::ApplyVisible() {
  const bool shown = Has(Style::Visible);
  if (shown) {
    minimized = false;
    widget()->setWindowState(widget()->windowState() & ~Qt::WindowMinimized);
    // The toolkit counts a minimized widget as visible, so restoring one does not prepare it
    // again.
    if (!widget()->isVisible()) PrepareToShow();
  }
  widget()->setVisible(shown);
}

void TopLevelPeer::PrepareToShow() {
  // Has to come before ApplyBounds, which uses the minimum.
  if (Has(Style::Sizable)) minimumSize_ = MinimumSize();
  ApplyBounds();
  // Called for its effect: it creates the native window that the class property and the transient
  // parent below are set on.
  widget()->winId();
  SetWindowManagerClass(*widget(), className);
  justShown_ = true;

  // A modal dialog must also stay above the sibling that was in front when it came.
  std::shared_ptr<Peer> beneath = FindPeer(ActiveWindow());
  if (!(parent && dialog && dialog->modal && beneath)) beneath = parent;
  // The active window may be this one, and a hidden window is no use to stay above, so the search
  // climbs to the first other visible one. It may find none.
  while (beneath && (beneath.get() == this || !beneath->Has(Style::Visible))) {
    beneath = beneath->parent;
  }
  widget()->windowHandle()->setTransientParent(beneath ? beneath->widget()->windowHandle()
                                                       : nullptr);
}

void TopLevelPeer::SetPicture(const Bitmap& picture) {
  if (picture) widget()->setWindowIcon(QPixmap::fromImage(picture.data()->image));
}

// For a dialog, closing becomes a cancel command. Focus that lands on the dialog itself goes on to
// the control that had it last, or else to a tab stop, but only if a procedure has not already
// moved it elsewhere.
void TopLevelPeer::HandleByDefault(Msg& message) {
  if (message.id == WM_KEYDOWN) {
    OpenMenu(message.As<KeyEvent>());
  } else if (!dialog) {
    CanvasPeer::HandleByDefault(message);
  } else if (message.id == WM_CLOSE) {
    const Window cancel = self.Item(kIdCancel);
    // A dialog with no cancel control can still be closed, while a disabled one keeps it open.
    if (!cancel || cancel.IsEnabled()) {
      self.Send(WM_COMMAND, Command{.id = kIdCancel, .control = cancel});
    }
  } else if (message.id == WM_SETFOCUS && FocusWindow() == self) {
    (lastFocus ? lastFocus : NextTabStop(self, {}, Direction::Forward)).SetFocus();
  }
}

void TopLevelPeer::RequestActivation() {
  if (minimized) ApplyVisible();
  // If the toolkit already has this window in focus, there is no confirmation to wait for.
  TheSession().awaitingActivation = QGuiApplication::focusWindow() != widget()->windowHandle();
  widget()->raise();
  widget()->activateWindow();
}

void TopLevelPeer::Minimize() {
  minimized = true;
  widget()->setWindowState(widget()->windowState() | Qt::WindowMinimized);
}

Size TopLevelPeer::MinimumSize() const {
  Msg question{self, WM_GETMINMAXINFO, kLeastSize};
  self.Send(question);
  return question.As<Size>();
}

void TopLevelPeer::HandleFrameMouse(const MouseInput& mouse) {
  const Point at = FromQt(frameWidget()->mapFrom(widget(), mouse.at));
  const Qt::Edges edges = frame().SizingEdgesAt(at);
  const std::optional<CaptionButton> button = frame().ButtonAt(at);
  frameWidget()->setCursor(SizingCursor(edges));

  std::optional<CaptionButton> clicked;
  if (mouse.button == Qt::LeftButton && mouse.type == QEvent::MouseButtonRelease) {
    // A click needs press and release on the same button. The exchange also lets go of the held
    // one, so releasing elsewhere cancels it.
    if (std::exchange(heldButton_, {}) == button) clicked = button;
  } else if (mouse.button == Qt::LeftButton) {
    heldButton_ = button;
    if (edges) {
      TheSession().drag = WindowDrag{self, edges, mouse.onScreen, bounds};
    } else if (!button && frame().Caption().Contains(at) && !widget()->isFullScreen()) {
      self.StartDragging();
    }
  }
  const bool over = button && button == heldButton_;
  if (std::exchange(overHeldButton_, over) != over) RepaintCaption();
  // Comes last because it can run the program's code, by which time the button state is settled.
  if (clicked) PressCaptionButton(*clicked);
}

void TopLevelPeer::PressCaptionButton(CaptionButton button) {
  if (button == CaptionButton::Close) {
    self.Send(WM_CLOSE);
  } else if (button == CaptionButton::Minimize) {
    self.Minimize();
  } else if (boundsBeforeMaximizing_ && bounds.size() == ScreenSize()) {
    // Restores only while the size is still that of the screen. A window of 800x600 is saved and
    // enlarged by the first press and brought back by the second; if it was resized in between,
    // the second press saves the new bounds and enlarges again.
    self.Move(*std::exchange(boundsBeforeMaximizing_, {}));
  } else {
    boundsBeforeMaximizing_ = bounds;
    self.Move(Rect::At({}, ScreenSize()));
  }
}

bool TopLevelPeer::FilterEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::Close:
      // The toolkit would otherwise hide the window. The program decides instead, when the posted
      // message reaches it.
      event.ignore();
      if (!Has(Style::Disabled)) self.Post(WM_CLOSE);
      return true;
    case QEvent::Expose:
      // Window managers like to choose a new window's place themselves.
      if (widget()->windowHandle()->isExposed() && std::exchange(justShown_, false) &&
          !widget()->isFullScreen()) {
        widget()->windowHandle()->setGeometry(placed_);
      }
      return false;
    case QEvent::Move:
    case QEvent::Resize:
      // Each report restarts the timer, so FollowWindowManager runs only after a quiet 250 ms.
      if (IsOnRealDisplay()) settling_.start();
      return false;
    case QEvent::WindowStateChange:
      minimized = widget()->windowHandle()->windowStates().testFlag(Qt::WindowMinimized);
      return false;
    default: return false;
  }
}

// The user can also move or size a window with the window manager's own keys.
void TopLevelPeer::FollowWindowManager() {
  const QRect actual = widget()->geometry();
  // A geometry equal to placed_ is merely the echo of ApplyBounds. Until the first exposure has
  // put the window in place, its position is not the user's choice either.
  if (actual == placed_ || justShown_ || minimized || widget()->isFullScreen()) return;
  // A window without the Sizable style follows a change of place but keeps its own size.
  const Size size = Has(Style::Sizable) ? FromQt(actual.size()) : bounds.size();
  // Captures the handle and not this, as the window may be destroyed before the notice is
  // delivered.
  Notify([window = self, moved = Rect::At(FromQt(actual.topLeft()), size)] {
    if (window.IsVisible()) window.Move(moved);
  });
}

void TopLevelPeer::SetMenuBar(QMenuBar* bar) {
  delete std::exchange(menuBar_, bar);
  if (bar) {
    bar->setParent(frameWidget());
    // Without a cursor of its own the bar would inherit the sizing cursors that HandleFrameMouse
    // sets on the frame.
    bar->setCursor(Qt::ArrowCursor);
    // Giving a widget a new parent hides it.
    bar->show();
  }
  ApplyBounds();
}

bool TopLevelPeer::OpenMenu(const KeyEvent& key) {
  if (!menuBar_ || !key.modifiers.Has(Modifier::Alt)) return false;
  for (QAction* menu : menuBar_->actions()) {
    // If two menus share a mnemonic, the first one opens.
    if (!IsMnemonic(key, menu->text())) continue;
    menuBar_->setActiveAction(menu);
    return true;
  }
  return false;
}

Rect TopLevelPeer::Interior() const {
  Rect interior = frame().Interior();
  // With an interior from 23 to 500 the client starts at 42. With one from 23 to 33 it starts at
  // 33, so it ends up empty and never has a negative height.
  if (menuBar_) interior.top = std::min(interior.bottom, interior.top + kMenuBarHeight);
  return interior;
}

void TopLevelPeer::PaintFrame(QPainter& painter) const {
  const Session& session = TheSession();
  frame().PaintBorder(painter);
  // The held button is passed on only while the pointer is over it, so sliding off shows it
  // released although it is still held.
  frame().PaintCaption(painter, ToQt(text), session.programIsActive && session.active == self,
                       overHeldButton_ ? heldButton_ : std::nullopt);
}

}  // namespace gui
