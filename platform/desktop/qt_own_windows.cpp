#include "platform/desktop/qt_own_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <tuple>

#include "platform/desktop/posix_window_manager.h"
#include "platform/desktop/qt_bus.h"
#include "platform/gui/menu.h"
#include "platform/gui/qt_window.h"

namespace desktop::own {
namespace {

constexpr char kIdProperty[] = "desktopWindowId";

uint32_t IdOf(QWidget& widget) {
  static uint32_t lastId = 0;
  if (!widget.property(kIdProperty).isValid()) widget.setProperty(kIdProperty, ++lastId);
  return widget.property(kIdProperty).toUInt();
}

QWidget* WidgetWithId(uint32_t id) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->property(kIdProperty) == id) return widget;
  }
  return nullptr;
}

// Menus, hints and splash screens are nobody else's business.
bool IsPlainTopWindow(const QWidget& widget) {
  const bool owned =
      widget.parentWidget() || (widget.windowHandle() && widget.windowHandle()->transientParent());
  return !owned && !gui::WindowOf(&widget) &&
         (widget.windowType() == Qt::Window || widget.windowType() == Qt::Dialog);
}

// The toolkit keeps no stacking order. The main window must come before forms that lie in wait.
auto Prominence(const QWidget* widget) {
  const bool hasBeenShown = widget->windowHandle() != nullptr;
  return std::tuple(widget->isVisible(), widget->isActiveWindow(), hasBeenShown,
                    widget->windowType() == Qt::Window);
}

gui::Rect BoundsOf(const QWidget& widget) {
  const QRect frame = widget.frameGeometry();
  return gui::Rect::At({frame.x(), frame.y()}, {frame.width(), frame.height()});
}

TaskWindow Describe(gui::Window window) {
  return {.id = IdOf(*gui::WidgetOf(window)),
          .className = window.ClassName(),
          .title = window.Text(),
          .bounds = window.ScreenBounds(),
          .visible = window.IsVisible(),
          .enabled = window.IsEnabled()};
}

TaskWindow Describe(QWidget& widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  return {.id = IdOf(widget),
          .className = FromBus(QApplication::applicationName()),
          .title = FromBus(widget.windowTitle()),
          .bounds = BoundsOf(widget),
          .visible = widget.isVisible(),
          .enabled = widget.isEnabled() && (!modal || modal == &widget)};
}

QWidget* ShowWithPopup(gui::Window window) {
  if (!window.IsVisible() || window.IsMinimized()) window.Show();
  const gui::Window popup = window.LastActivePopup();
  popup.Activate();
  return gui::WidgetOf(popup);
}

QWidget* ShowWithPopup(QWidget& widget) {
  widget.setWindowState(widget.windowState() & ~Qt::WindowMinimized);
  widget.show();
  QWidget* popup = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &widget;
  popup->raise();
  popup->activateWindow();
  return popup;
}

}  // namespace

std::vector<TaskWindow> TopWindows() {
  std::vector<TaskWindow> windows;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return windows;
  for (const gui::Window window : gui::TopLevelWindows()) {
    if (!window.Parent()) windows.push_back(Describe(window));
  }
  QWidgetList widgets = QApplication::topLevelWidgets();
  std::ranges::sort(widgets, std::greater(), Prominence);
  for (QWidget* widget : widgets) {
    if (IsPlainTopWindow(*widget)) windows.push_back(Describe(*widget));
  }
  return windows;
}

gui::Rect MoveWindow(uint32_t id, const gui::Rect& bounds) {
  QWidget* widget = WidgetWithId(id);
  if (!widget) return {};
  if (const gui::Window window = gui::WindowOf(widget)) {
    window.Move(bounds);
    return window.ScreenBounds();
  }
  widget->setWindowState(widget->windowState() & ~Qt::WindowMaximized);
  const QSize frame = widget->frameSize() - widget->size();
  widget->resize(QSize(bounds.width(), bounds.height()) - frame);
  widget->move(bounds.left, bounds.top);
  const QSize taken = widget->size() + frame;
  return gui::Rect::At(bounds.topLeft(), {taken.width(), taken.height()});
}

void ActivateWindow(uint32_t id) {
  QWidget* widget = WidgetWithId(id);
  if (!widget) return;
  const gui::Window window = gui::WindowOf(widget);
  const QWidget* popup = window ? ShowWithPopup(window) : ShowWithPopup(*widget);
  // A window manager may refuse a program that asks for the keyboard on its own behalf.
  if (popup && QApplication::platformName() == "xcb") WindowManager().Activate(popup->winId());
}

void CloseWindow(uint32_t id) {
  QWidget* widget = WidgetWithId(id);
  if (!widget) return;
  if (const gui::Window window = gui::WindowOf(widget)) {
    window.Post(gui::WM_CLOSE);
    return;
  }
  // Unlike the user's, this close event is not spontaneous.
  QMetaObject::invokeMethod(
      widget,
      [widget] {
        QCloseEvent event;
        QApplication::sendEvent(widget, &event);
        if (event.isAccepted()) widget->hide();
      },
      Qt::QueuedConnection);
}

bool DeleteMenuItem(uint32_t id, int menu, int item) {
  const QWidget* widget = WidgetWithId(id);
  return widget && gui::DeleteMenuItem(gui::WindowOf(widget), menu, item);
}

}  // namespace desktop::own
