/*
 * Works the program's real windows from a test, on Qt's offscreen platform and with a fake clock.
 * The program runs on a Fiber above an outermost message loop; when a loop of its has nothing to
 * do, TakeTurns suspends it and the test goes on. Each action of the test goes through Do, which
 * leaves it in nextAction and resumes the program, so the action runs inside whichever loop was
 * waiting. Mouse and key input enters Qt as window system events, for a window that the widget
 * stack or the caller picks.
 */
#include "tests/support/gui/screen.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <thread>

#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_surface.h"
#include "platform/gui/qt_window.h"
#include "platform/system/format.h"
#include "platform/system/scope_exit.h"
#include "tests/support/gui/fiber.h"
#include "tests/support/gui/widgets.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using gui::ToQt;

constexpr sys::Time kStartOfTime = 946'728'000;  // noon on 1 January 2000, UTC
constexpr auto kPatience = 60s;
constexpr auto kPollingInterval = 2ms;
// Bounds the attempts to end loops, so that one which ignores the quit message cannot hang the
// test.
constexpr int kMostOpenLoops = 100;
constexpr int kBetweenClicksMs = 10'000;

// Gives the program's name, so that it can come before the making of the application.
std::string_view ChooseScreen(gui::Size size) {
  // Qt reads the variable and the file when the application is made, so both must be in place
  // before that. At a ratio of 1, a point of the screen is one pixel of its picture.
  const std::string file = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString() + "/screen.json";
  WriteFile(file, sys::Format(R"({"windowFrameMargins": false, "screens": [{"name": "test",
      "width": %d, "height": %d, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                              size.width, size.height));
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).c_str());
  return "test";
}

// The screen in memory complains of each thing that only a window manager can do.
void PrintUnlessExpected(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (!text.startsWith("This plugin does not support")) std::cerr << text.toStdString() << '\n';
}

// Compares only what stands before a tab, where a shortcut may follow: "Save\tCtrl+S" is found as
// "Save". The first match wins, and null means none.
QAction* FindAction(const QWidget& menu, std::string_view caption) {
  for (QAction* action : menu.actions()) {
    if (PlainCaption(action->text().section('\t', 0, 0)) == ToQt(caption)) return action;
  }
  return nullptr;
}

}  // namespace

struct Screen::State {
  State(gui::Size size, sys::FakeClock* given)
      : clock(given ? *given : ownClock.emplace(kStartOfTime)), application(ChooseScreen(size)) {}

  // The loop beneath all of the program's own.
  void RunOutermostLoop() {
    while (const auto message = gui::WaitMessage([this] { return closing; })) {
      gui::Msg next = *message;
      // Dialog keys such as Tab and Enter are tried first; a message used up that way must not be
      // dispatched as well.
      if (!gui::IsDialogMessage(next.window.TopLevel(), next)) gui::DispatchMessage(next);
    }
  }

  // On the program's stack, when it has nothing to do: the test has its turn.
  bool TakeTurns() {
    // An idle call can also come while the test's stack is running, where there is nothing to
    // suspend.
    if (!program.running()) return false;
    program.Suspend();
    // Suspend has returned because the test resumed the program. The action is moved out before it
    // runs, since it may open a loop in which a later Do overwrites nextAction.
    if (const auto action = std::exchange(nextAction, nullptr)) Guard(action);
    return true;
  }

  // Makes a test failure of an exception. One from an action is caught in TakeTurns, so the open
  // loops stay as they are; one that leaves a message handler and its loops is caught in the body
  // of the fiber, which then starts the outermost loop again.
  static void Guard(const std::function<void()>& code) {
    try {
      code();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the program threw: " << error.what();
    }
  }

  // Already on the program's stack, the action runs at once. Otherwise this returns when the
  // program is next idle, which may be in a modal loop that the action opened. The action is then
  // unfinished, so whatever it uses after that loop must outlive this call.
  void Do(std::function<void()> action) {
    if (program.running()) return action();
    nextAction = std::move(action);
    program.Resume();
  }

  void SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Press and release are separate turns, and each looks up the front window anew: if the press
    // closes a dialog, the release goes to the window behind it.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      Do([=, this] {
        QWidget* front = stack.Front();
        if (!front) return;
        if (!front->isActiveWindow()) {
          front->activateWindow();
          // The activation must have been handled before the key arrives, or the focus would still
          // be elsewhere.
          QCoreApplication::processEvents();
        }
        qt_handleKeyEvent(front->windowHandle(), type, key, modifiers, text);
      });
    }
  }

  // From a press to its release the mouse stays with one window, as under a window manager.
  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = {}) {
    // A target is chosen only while no button is down: the aimed window, used once, or else the
    // one at the point. In a drag from one window to another, the moves and the release all go to
    // the first.
    if (!buttons) pointed = aimed ? std::exchange(aimed, nullptr).data() : stack.At(at);
    // Qt expects the buttons as they are after the event, so a press adds its own and a release
    // removes it.
    if (type != QEvent::MouseMove) buttons.setFlag(button, type == QEvent::MouseButtonPress);
    Do([=, this] {
      QWidget* target = pointed ? pointed.data() : stack.Front();
      if (!target) return;
      qt_handleMouseEvent(target->windowHandle(), target->mapFromGlobal(at), at, buttons, button,
                          type, modifiers, ++mouseTime);
    });
  }

  // `window` gets the clicks even if another one covers it.
  void Click(QWidget* window, QPoint at, int times, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}) {
    // The first click may destroy the window; the pointer is then null, and the next press goes to
    // whatever is at the point.
    const QPointer<QWidget> target = window;
    // The gap keeps this from forming a double click with an earlier one, while the events inside
    // the loop are 1 ms apart. From 0, a double click comes at 10001 to 10004 and the next click
    // starts at 20005.
    mouseTime += kBetweenClicksMs;
    for (int click = 0; click < times; ++click) {
      aimed = target;
      SendMouse(QEvent::MouseButtonPress, at, button, modifiers);
      SendMouse(QEvent::MouseButtonRelease, at, button, modifiers);
    }
  }

  void ClickCaption(std::string_view caption, int times) {
    QWidget* front = stack.Front();
    const auto at = front ? FindCaption(*front, ToQt(caption)) : std::nullopt;
    // A failed assertion returns from this function only; the test itself goes on.
    ASSERT_TRUE(at) << "there is no \"" << caption << "\" to click";
    Click(front, *at, times);
  }

  void ClickWindow(gui::Window window, std::optional<gui::Point> inClient, int times) {
    ASSERT_TRUE(window.IsVisible()) << "the window to click is not shown";
    const QWidget* widget = gui::WidgetOf(window);
    Click(widget->window(), inClient ? ToQt(window.ClientToScreen(*inClient)) : ClickPoint(*widget),
          times);
  }

  // The order of the members matters. ownClock must exist before clock, which may refer to it, and
  // the message handler must be in place before the application starts. The fiber comes after the
  // application and so is destroyed before it.
  std::optional<sys::FakeClock> ownClock;
  sys::FakeClock& clock;
  QtMessageHandler previousHandler = qInstallMessageHandler(PrintUnlessExpected);
  gui::Application application;
  WidgetStack stack;

  // The outermost loop is started again whenever it returns or throws, so a quit message too many
  // does no harm before closing is set.
  Fiber program{[this] {
    while (!closing) Guard([this] { RunOutermostLoop(); });
  }};
  std::function<void()> nextAction;
  int openCalls = 0;
  bool closing = false;

  QPointer<QWidget> aimed;
  QPointer<QWidget> pointed;
  Qt::MouseButtons buttons;
  int mouseTime = 0;
};

Screen::Screen(gui::Size size, sys::FakeClock* clock)
    : state_(std::make_unique<State>(size, clock)) {
  gui::SetIdleHandler([this] { return state_->TakeTurns(); });
  // A loop of the toolkit's own, such as a pop-up menu's, gives the test its turn too.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &state_->stack, [=, this] {
    // Without a pop-up the idle handler gives the turns. At loop level 0 events are merely being
    // processed, with no loop waiting for the user.
    if (QThread::currentThread()->loopLevel() == 0 || !QApplication::activePopupWidget()) return;
    // The action may have queued events, and the dispatcher would otherwise block on its way to
    // them.
    if (state_->TakeTurns()) dispatcher->wakeUp();
  });
  // Runs the outermost loop until it is first idle, so that a later Do finds the program waiting
  // in TakeTurns.
  state_->program.Resume();
}

Screen::~Screen() {
  Finish();
  // Set only after the program's own loops were asked to end. The quit messages then end the
  // outermost loop too, as the fiber's body must have returned before the fiber is destroyed.
  state_->closing = true;
  for (int loop = 0; loop < kMostOpenLoops && !state_->program.finished(); ++loop) {
    state_->Do([] { gui::PostQuitMessage(0); });
  }
  // Copied out because the state goes first: the filter stays in place while the application shuts
  // down.
  const QtMessageHandler previousHandler = state_->previousHandler;
  state_.reset();
  qInstallMessageHandler(previousHandler);
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

gui::Application& Screen::application() {
  return state_->application;
}

sys::FakeClock& Screen::clock() {
  return state_->clock;
}

void Screen::Start(std::function<void()> program) {
  state_->Do([this, program = std::move(program)] {
    ++state_->openCalls;
    // Counts the call as returned even when it throws. If the program opens a modal dialog, Start
    // returns with the count still at 1.
    const sys::ScopeExit returned([this] { --state_->openCalls; });
    program();
  });
}

bool Screen::IsRunning() const {
  return state_->openCalls > 0;
}

void Screen::Finish() {
  int loops = 0;
  // A round closes the pop-ups and posts one quit message, so nested modal loops may take a round
  // each. At least one is posted even if no call is open.
  do {
    state_->Do([] {
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      gui::PostQuitMessage(0);
    });
  } while (IsRunning() && ++loops < kMostOpenLoops);
  EXPECT_FALSE(IsRunning()) << "a loop does not end at WM_QUIT";
}

void Screen::Settle() {
  // Even an empty action returns only once the program is idle again, with its queue handled.
  state_->Do([] {});
}

void Screen::Pass(std::chrono::milliseconds time) {
  Settle();
  while (time > 0ms) {
    // Stops at each timer on the way: with one every 40 ms, Pass(100ms) takes steps of 40, 40 and
    // 20. The lower bound of 1 ms keeps a timer that is already due from stalling the loop.
    const auto step = std::clamp(gui::TimeToNextTimer().value_or(time), 1ms, time);
    clock().Advance(step);
    time -= step;
    Settle();
  }
}

bool Screen::WaitUntil(const std::function<bool()>& condition) {
  // Measured in real time, as the fake clock stands still here. The condition is tested before the
  // limit, so it is tried at least once.
  const auto end = std::chrono::steady_clock::now() + kPatience;
  for (Settle(); !condition(); Settle()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollingInterval);
  }
  return true;
}

void Screen::Press(gui::Key key, gui::Modifiers modifiers) {
  Qt::Key qtKey = ToQt(key);
  Qt::KeyboardModifiers held = ToQt(modifiers);
  const bool shifted = modifiers.Has(gui::Modifier::Shift);
  // Relies on the numeric pad's keys being consecutive in gui::Key. Qt tells them from the main
  // keys only by this modifier.
  if (key >= gui::Key::Numpad0 && key <= gui::Key::Divide) held |= Qt::KeypadModifier;
  // Qt reports Shift+Tab as a key of its own.
  if (key == gui::Key::Tab && shifted) qtKey = Qt::Key_Backtab;
  QString text;
  // Up to the tilde, Qt's key codes equal the ASCII codes: the A key gives "a", or "A" with Shift.
  // Keys beyond that, and those held with Control, carry no text.
  if (qtKey <= Qt::Key_AsciiTilde && !modifiers.Has(gui::Modifier::Control)) {
    text = shifted ? QChar(qtKey) : QChar(qtKey).toLower();
  }
  state_->SendKey(qtKey, held, text);
}

void Screen::Type(std::string_view text) {
  for (const QChar character : ToQt(text)) {
    if (character == '\t' || character == '\n') {
      Press(character == '\t' ? gui::Key::Tab : gui::Key::Enter);
    } else {
      // Qt names a letter's key by its capital, so 'a' and 'A' send the same key and differ in
      // modifier and text.
      state_->SendKey(Qt::Key(character.toUpper().unicode()),
                      character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, character);
    }
  }
}

void Screen::Click(std::string_view caption) {
  state_->ClickCaption(caption, 1);
}

void Screen::Click(gui::Window window) {
  state_->ClickWindow(window, std::nullopt, 1);
}

void Screen::Click(gui::Window window, gui::Point inClient) {
  state_->ClickWindow(window, inClient, 1);
}

void Screen::DoubleClick(std::string_view caption) {
  state_->ClickCaption(caption, 2);
}

void Screen::DoubleClick(gui::Window window, gui::Point inClient) {
  state_->ClickWindow(window, inClient, 2);
}

void Screen::ClickAt(gui::Point at, Button button, gui::Modifiers modifiers) {
  // With no window given, the press goes to the one at the point.
  state_->Click(nullptr, ToQt(at), 1, button == Button::Left ? Qt::LeftButton : Qt::RightButton,
                ToQt(modifiers));
}

void Screen::DoubleClickAt(gui::Point at) {
  state_->Click(nullptr, ToQt(at), 2);
}

void Screen::MouseDown(gui::Point at) {
  // The same gap as in Click, so that a press soon after a click does not become a double click.
  state_->mouseTime += kBetweenClicksMs;
  state_->SendMouse(QEvent::MouseButtonPress, ToQt(at), Qt::LeftButton);
}

void Screen::MouseMove(gui::Point to) {
  state_->SendMouse(QEvent::MouseMove, ToQt(to), Qt::NoButton);
}

void Screen::MouseUp(gui::Point at) {
  state_->SendMouse(QEvent::MouseButtonRelease, ToQt(at), Qt::LeftButton);
}

void Screen::Drag(gui::Point from, gui::Point to) {
  MouseDown(from);
  MouseMove(to);
  MouseUp(to);
}

void Screen::TurnWheel(gui::Point at, int notches) {
  QWidget* window = state_->stack.At(ToQt(at));
  ASSERT_TRUE(window) << "there is no window under the wheel";
  state_->Do([=] {
    // Qt counts turns away from the user as positive, hence the minus: 2 notches towards the user
    // give -240.
    QWheelEvent event(window->mapFromGlobal(ToQt(at)), ToQt(at), {},
                      {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
  });
}

void Screen::ChooseMenuItem(std::string_view menu, std::string_view item) {
  const QWidget* front = state_->stack.Front();
  const QMenuBar* bar = front ? front->findChild<QMenuBar*>() : nullptr;
  const QAction* title = bar ? FindAction(*bar, menu) : nullptr;
  ASSERT_TRUE(title && title->menu()) << "there is no menu \"" << menu << '"';
  // The menu is never popped up, so the program is told here that it is about to show and can
  // update its items before one is looked up.
  state_->Do([&] { emit title->menu()->aboutToShow(); });
  QAction* action = FindAction(*title->menu(), item);
  ASSERT_TRUE(action && action->isVisible()) << "there is no menu item \"" << item << '"';
  // Captured by value, since the item may open a dialog and this function returns while that is
  // still open.
  state_->Do([action] { action->trigger(); });
}

void Screen::Close() {
  const QWidget* front = state_->stack.Front();
  ASSERT_TRUE(front) << "there is no window to close";
  // Goes to the window's handle, as a real request does, so the program can still refuse to close.
  state_->Do([front] {
    QCloseEvent event;
    QCoreApplication::sendEvent(front->windowHandle(), &event);
  });
}

gui::Window Screen::Front() const {
  return gui::WindowOf(state_->stack.Front());
}

std::string Screen::Title() const {
  const QWidget* front = state_->stack.Front();
  return front ? gui::FromQt(front->windowTitle()) : "";
}

std::vector<std::string> Screen::Texts() const {
  const QWidget* front = state_->stack.Front();
  return front ? ShownTexts(*front) : std::vector<std::string>();
}

gui::Bitmap Screen::Picture() {
  Settle();
  return gui::ToBitmap(state_->stack.Picture());
}

gui::Bitmap Screen::Picture(gui::Window window) {
  Settle();
  QWidget* widget = gui::WidgetOf(window);
  if (!widget) return {};
  // Taken from the top-level window, so that a child appears with whatever lies behind its
  // transparent parts.
  const QRect area(widget->mapTo(widget->window(), QPoint()), widget->size());
  return gui::ToBitmap(widget->window()->grab(area).toImage());
}

void Screen::SavePicture(const std::string& file) {
  Settle();
  EXPECT_TRUE(state_->stack.Picture().save(QString::fromStdString(file), "PNG")) << file;
}

std::shared_ptr<gui::Surface::Target> MemoryTarget(gui::Size size, bool isMonochrome,
                                                   int pixelsPerInch) {
  // The image is made from the size alone; the resolution set below describes the device and does
  // not scale it.
  auto target = std::make_shared<gui::ImageTarget>(size, gui::kWhite);
  target->device.isMonochrome = isMonochrome;
  target->device.pixelsPerInch = {pixelsPerInch, pixelsPerInch};
  return target;
}

}  // namespace test
