#include "platform/forms/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>

#include "platform/forms/dialogs.h"
#include "platform/forms/qt_desktop.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_keep_in_view.h"
#include "platform/system/ascii.h"
#include "platform/system/scope_exit.h"

namespace forms {
namespace {

// Hooks may outlive the application, and so this list does.
std::vector<InputHook*>& Hooks() {
  static std::vector<InputHook*> hooks;
  return hooks;
}

// The newest first, until one says true. Any of them may remove hooks.
bool AnyHook(const std::function<bool(InputHook&)>& ask) {
  bool taken = false;
  const std::vector<InputHook*> hooks = Hooks();
  for (auto hook = hooks.rbegin(); hook != hooks.rend() && !taken; ++hook) {
    if (std::ranges::count(Hooks(), *hook)) Guarded([&] { taken = ask(**hook); });
  }
  return taken;
}

bool OfferDialogChar(Form& form, char character) {
  for (Control* control : form.peer().Descendants()) {
    const bool usable = control->showing() && control->peer().widget->isEnabled();
    if (usable && control->peer().DialogChar(character)) return true;
  }
  return false;
}

// The toolkit would animate the click first, and take later keys in the meantime.
bool ClickAtOnce(QObject* receiver, const QShortcutEvent& event) {
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (!button || event.isAmbiguous()) return false;
  if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
  button->click();
  return true;
}

// Of a group of radio buttons, the chosen one takes the focus.
QWidget* ChosenOf(QWidget* named) {
  const auto* radio = qobject_cast<QRadioButton*>(named);
  if (radio && radio->group() && radio->group()->checkedButton()) {
    return radio->group()->checkedButton();
  }
  return named;
}

// A label's letter takes the focus to the control that it names, and leaves its value alone: to
// the chosen one of a group of radio buttons, and to a check box without ticking it.
bool FocusLabelled(QObject* receiver) {
  auto* label = qobject_cast<QLabel*>(receiver);
  QWidget* named = label ? label->buddy() : nullptr;
  if (!named || named == label) return false;
  named = ChosenOf(named);
  if (named->focusPolicy() != Qt::NoFocus) named->setFocus(Qt::ShortcutFocusReason);
  return true;
}

// The caption whose letter the control shows, and where that letter takes the focus: a button
// itself, a label the control that it names, a group the first control in it.
struct Marked {
  QString caption;
  QWidget* focus = nullptr;
};

Marked MarkedBy(const std::vector<Control*>& all, size_t at) {
  QWidget* widget = all[at]->peer().widget;
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return {button->text(), button};
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return {label->text(), label->buddy() == label ? nullptr : ChosenOf(label->buddy())};
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    for (size_t next = at + 1; next < all.size(); ++next) {
      QWidget* inside = all[next]->peer().widget;
      if (!group->isAncestorOf(inside)) break;
      if (inside->focusPolicy() & Qt::TabFocus) return {group->title(), ChosenOf(inside)};
    }
    return {group->title(), nullptr};
  }
  return {};
}

// A letter that several controls of the window show moves the focus to the next of them after the
// focus, in the order of placing and round again, and clicks, ticks or chooses none of them.
bool FocusNextSharing(QObject* receiver, const QShortcutEvent& event) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  Control* window = widget && event.isAmbiguous() ? ControlOf(widget->window()) : nullptr;
  if (!window) return false;
  const std::vector<Control*> all = window->peer().Descendants();
  const Control* focused = ControlOf(QApplication::focusWidget());
  const auto from = std::ranges::find(all, focused);
  std::vector<QWidget*> after, before;  // the focus's own control counts as before
  for (size_t at = 0; at < all.size(); ++at) {
    QWidget& shown = *all[at]->peer().widget;
    if (!shown.isVisibleTo(widget->window()) || !shown.isEnabled()) continue;
    const Marked marked = MarkedBy(all, at);
    if (!marked.focus || QKeySequence::mnemonic(marked.caption) != event.key()) continue;
    if (!marked.focus->isEnabled() || marked.focus->focusPolicy() == Qt::NoFocus) continue;
    (all.begin() + static_cast<std::ptrdiff_t>(at) > from ? after : before).push_back(marked.focus);
  }
  after.insert(after.end(), before.begin(), before.end());
  const auto next = std::ranges::find_if(
      after, [](QWidget* focus) { return focus != QApplication::focusWidget(); });
  if (next != after.end()) (*next)->setFocus(Qt::ShortcutFocusReason);
  return true;
}

// The button with the focus wears the heavy frame of the default button; with the focus on any
// other control, the form's default button wears it again.
void FrameTheDefaultButton(QWidget* focus) {
  Control* window = focus ? ControlOf(focus->window()) : nullptr;
  if (!window) return;
  const bool onAButton = qobject_cast<QPushButton*>(focus) != nullptr;
  for (Control* control : window->peer().Descendants()) {
    auto* button = dynamic_cast<Button*>(control);
    if (!button) continue;
    QPushButton& push = button->peer().As<QPushButton>();
    const bool framed = onAButton ? &push == focus : button->isDefault();
    push.setAutoDefault(framed || button->isDefault());  // the room for the frame
    push.setDefault(framed);
  }
}

}  // namespace

Desktop& Desktop::Instance() {
  static QPointer<Desktop> instance;
  if (!instance) instance = new Desktop;
  return *instance;
}

Desktop::Desktop() : QObject(qApp) {
  qApp->installEventFilter(this);
  // Widgets must go before the application has begun to.
  qAddPostRoutine([] {
    Instance().idleActions.clear();
    Instance().discarded.clear();
  });
  gui::OnHeldWindowActivated(&ReturnKeyboardToModalForm);
  connect(qApp, &QApplication::focusChanged, this,
          [](QWidget*, QWidget* now) { FrameTheDefaultButton(now); });
  connect(qApp, &QApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) return;
    AnyHook([](InputHook& hook) {
      Fire(hook.onDeactivate);
      return false;
    });
  });
}

void Desktop::BringToFront(Control& window) {
  std::erase_if(windows, [&](Control* other) { return !other || other == &window; });
  windows.insert(windows.begin(), &window);
}

QWidget* Desktop::WindowAt(QPoint screen) {
  for (Control* window : Windows()) {
    if (window->screenBounds().Contains(FromQt(screen))) return window->peer().widget;
  }
  return nullptr;
}

QWidget* Desktop::WidgetAt(QPoint screen) {
  QWidget* window = WindowAt(screen);
  QWidget* child = window ? window->childAt(window->mapFromGlobal(screen)) : nullptr;
  return child ? child : window;
}

void Desktop::ScheduleIdleActions() {
  if (scheduled_ || runningHandlers > 0 || (idleActions.empty() && discarded.empty())) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(this, &Desktop::RunIdleActions, Qt::QueuedConnection);
}

void Desktop::RunIdleActions() {
  scheduled_ = false;
  if (runningHandlers > 0) return;  // the last one to end asks again
  discarded.clear();
  for (const Event& action : std::exchange(idleActions, {})) Guarded(action);
}

void Desktop::CancelCapture() {
  routing_ = buttonHeld_;
}

// An input event comes by first for its window, and then for each widget that is offered it.
bool Desktop::eventFilter(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return receiver->isWindowType() && FilterKey(*static_cast<QKeyEvent*>(event));
    case QEvent::Shortcut:
      return FocusNextSharing(receiver, *static_cast<QShortcutEvent*>(event)) ||
             FocusLabelled(receiver) || ClickAtOnce(receiver, *static_cast<QShortcutEvent*>(event));
    case QEvent::MouseButtonPress:
      if (receiver->isWindowType()) NoticePress(*static_cast<QMouseEvent*>(event));
      return false;
    case QEvent::MouseButtonRelease:
      if (receiver->isWindowType()) buttonHeld_ = false;
      [[fallthrough]];
    case QEvent::MouseMove:
      if (!routing_ || !receiver->isWidgetType()) return false;
      event->accept();
      return RouteMouse(*static_cast<QMouseEvent*>(event));
    default: return false;
  }
}

bool Desktop::FilterKey(const QKeyEvent& event) {
  const gui::KeyEvent key = FromQt(event);
  const auto takes = [&](InputHook& hook) {
    const auto handler = hook.onKeyDown;
    return handler && handler(key);
  };
  if (AnyHook(takes)) return true;

  const bool isAltAlone = (event.modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier;
  auto* form = dynamic_cast<Form*>(ControlOf(QApplication::activeWindow()));
  if (!isAltAlone || !form || event.key() < Qt::Key_Space || event.key() > Qt::Key_Z) return false;
  OfferDialogChar(*form, static_cast<char>(event.key()));
  return true;  // or an edit would take it as typing
}

void Desktop::NoticePress(const QMouseEvent& event) {
  const QPoint screen = event.globalPosition().toPoint();
  buttonHeld_ = true;
  routing_ = false;
  underPointer_ = ControlOf(WidgetAt(screen));
  AnyHook([&](InputHook& hook) {
    Fire(hook.onMouseDown, FromQt(screen));
    return false;
  });
  for (Control* control = underPointer_; control; control = control->parent()) {
    auto* form = dynamic_cast<Form*>(control);
    if (form && form->mdiClient()) form->mdiClient()->Activate(*form);
  }
}

bool Desktop::RouteMouse(const QMouseEvent& event) {
  const bool isRelease = event.type() == QEvent::MouseButtonRelease;
  if (!isRelease && event.buttons() == Qt::NoButton) return routing_ = false;
  routing_ = !isRelease;

  Ref<Control> target = ControlOf(WidgetAt(event.globalPosition().toPoint()));
  if (target && !target->peer().drawn) target = nullptr;
  if (Control* left = std::exchange(underPointer_, target); left && left != target) {
    left->peer().Hover(false);
  }
  if (target) target->peer().Hover(true);
  using enum Control::Peer::MouseAction;
  if (target) target->peer().Mouse(isRelease ? Up : Move, event);
  return true;
}

void AttachToOwner(QWidget& window, Form* owner) {
  window.winId();
  QWindow* ownerWindow = owner ? owner->peer().widget->windowHandle() : nullptr;
  if (ownerWindow != window.windowHandle()) window.windowHandle()->setTransientParent(ownerWindow);
}

void Guarded(const Event& action) {
  Desktop& desktop = Desktop::Instance();
  ++desktop.runningHandlers;
  const sys::ScopeExit ended([&] {
    --desktop.runningHandlers;
    desktop.ScheduleIdleActions();
  });
  std::string message;
  try {
    action();
    return;
  } catch (const std::bad_alloc&) {
    message = "Out of memory";
  } catch (const std::exception& error) {
    message = error.what();
  }
  MessageDialog(message, MessageType::Error);
}

void WhenIdle(Event action) {
  Desktop::Instance().idleActions.push_back(std::move(action));
  Desktop::Instance().ScheduleIdleActions();
}

void ProcessMessages() {
  QApplication::processEvents();
  gui::DispatchUntil([] { return false; }, std::chrono::milliseconds(0));
}

void Run() {
  gui::DispatchUntil([] { return false; });
}

struct Timer::State {
  QObject receiver;
};

Timer::Timer(std::chrono::milliseconds delay, Event action) : state_(std::make_unique<State>()) {
  QTimer::singleShot(delay, &state_->receiver, [action] { Guarded(Event(action)); });
}

Timer::~Timer() = default;

InputHook::InputHook() {
  Hooks().push_back(this);
}

InputHook::~InputHook() {
  std::erase(Hooks(), this);
}

void CancelCapture() {
  Desktop::Instance().CancelCapture();
}

}  // namespace forms
