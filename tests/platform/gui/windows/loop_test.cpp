/*
 * Checks the message loop: the order in which queued work is delivered, timers, nested loops and
 * quitting, hooks, and exceptions thrown by procedures and hooks. LoopTest's window notes chosen
 * messages as short words in seen, and the tests compare that list. Whatever is queued inside a
 * Screen::Start callback waits until the callback gives way to the loop, which lets a test line up
 * rival messages first. The last two tests use no fixture, as they need a process without a
 * running Application.
 */
#include "platform/gui/loop.h"

#include <gmock/gmock.h>

#include <QLineEdit>

#include "platform/gui/dialog.h"
#include "platform/system/profile.h"
#include "tests/support/gui/screen.h"

namespace gui {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr MessageId kStep = UserMessage(1);

class LoopTest : public testing::Test {
 protected:
  // Returns Default even for what it records, so that standard handling still follows.
  Reply Record(Msg& message) {
    if (message.id == kStep) seen.push_back("step");
    if (message.id == WM_PAINT) seen.push_back("paint");
    if (message.id == WM_TIMER) seen.push_back("timer");
    if (message.id == WM_LBUTTONDOWN) seen.push_back("click");
    if (message.id == WM_WININICHANGE) seen.push_back("ini");
    if (message.id == WM_CHAR) seen.push_back(message.As<KeyEvent>().text);
    return Reply::Default;
  }
  void SetUp() override {
    // Creating the window causes messages of its own, such as the first paint; they are run off
    // and forgotten so that each test starts with an empty record.
    screen.Settle();
    seen.clear();
  }

  std::vector<std::string> seen;
  test::Screen screen;
  Window window = Window::Create({.styles = Style::Visible,
                                  .bounds = {0, 0, 100, 100},
                                  .procedure = [this](Msg& m) { return Record(m); }});
};

TEST_F(LoopTest, PostedMessagesComeFirstThenInputInItsOrderThenPaintsThenTimers) {
  window.SetTimer(1, 1s);
  // Five intervals have gone by before the loop runs, yet the list below holds a single "timer":
  // missed ticks are not made up one by one.
  screen.clock().Advance(5s);
  window.Invalidate();
  screen.Start([&] {
    screen.Type("a");
    screen.ClickAt({5, 5});
    screen.Type("b");
    // Posted after all the input, but delivered before it.
    window.Post(kStep);
    PostCall([&] { seen.push_back("call"); });
    EXPECT_TRUE(IsQueued(window, kStep));
    EXPECT_FALSE(IsQueued(window, WM_CLOSE));
    EXPECT_THAT(seen, ElementsAre());
  });
  EXPECT_THAT(seen, ElementsAre("step", "call", "a", "click", "b", "paint", "timer"));
}

TEST_F(LoopTest, ATimerFiresOncePerIntervalUntilKilled) {
  window.SetTimer(1, 1s);
  // At 2999 ms the timer has fired at 1 s and 2 s; one more millisecond brings the third.
  screen.Pass(2999ms);
  EXPECT_EQ(seen.size(), 2u);
  screen.Pass(1ms);
  window.KillTimer(1);
  screen.Pass(10s);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LoopTest, QuitEndsEveryNestedLoopAndATimeLimitEndsOne) {
  std::vector<bool> results;
  const auto wait = [&](std::optional<std::chrono::milliseconds> limit) {
    // The limit is copied because the callback's loop goes on after wait has returned.
    screen.Start([&, limit] { results.push_back(DispatchUntil([] { return false; }, limit)); });
  };
  wait({});
  wait({});
  wait(1h);
  // Only the innermost loop has a limit, so one result is in; the quit then ends the two outer
  // loops. Both ways out give false.
  screen.Pass(1h);
  EXPECT_EQ(results.size(), 1u);
  PostQuitMessage(3);
  screen.Settle();
  EXPECT_THAT(results, ElementsAre(false, false, false));
}

TEST_F(LoopTest, AKeyboardHookSeesEachKeyOnceInAnyWidgetAndMayDiscardIt) {
  int presses = 0;
  const Hook hook(Hook::Kind::Keyboard, [&](const Msg& message) {
    // Discarded keys count too: three presses in "axb" and three in "cxd" make 6.
    presses += message.id == WM_KEYDOWN;
    return message.As<KeyEvent>().key == KeyOf('X');
  });
  screen.Type("axb");
  EXPECT_THAT(seen, ElementsAre("a", "b"));

  QLineEdit other;
  other.show();
  screen.Settle();
  screen.Type("cxd");
  EXPECT_EQ(other.text(), "cd");
  EXPECT_EQ(presses, 6);

  screen.Start([] { MessageBox({}, "Above it", "Note"); });
  // The box swallows "e", Enter closes it, and "f" goes to the line edit, which has the focus
  // back.
  screen.Type("e\nf");
  EXPECT_EQ(other.text(), "cdf");
}

TEST_F(LoopTest, RunningOutOfMemoryInAProcedureCallsTheHandler) {
  screen.application().OnOutOfMemory([&] { seen.push_back("out of memory"); });
  // Other messages pass on to Record, which is how the "a" shows that the loop survived.
  window.Subclass([](Msg& m) { return m.id == kStep ? throw std::bad_alloc() : Reply::Default; });
  window.Post(kStep);
  screen.Type("a");
  EXPECT_THAT(seen, ElementsAre("out of memory", "a"));
}

TEST_F(LoopTest, AnExceptionInAHookComesOutOfTheLoop) {
  screen.Start([&] {
    const Hook hook(Hook::Kind::Keyboard, [](const Msg&) -> bool { throw std::range_error("x"); });
    // Typing only queues the key. The hook runs, and throws, when GetMessage fetches it.
    EXPECT_NO_THROW(screen.Type("a"));
    EXPECT_THROW(GetMessage(), std::range_error);
  });
}

TEST_F(LoopTest, EachChangeOfWinIniIsAnnounced) {
  // Two different values, so that the second write is a change as well.
  for (const char* separator : {".", "-"}) {
    seen.clear();
    ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "intl", "sTime", separator));
    EXPECT_TRUE(screen.WaitUntil([&] { return !seen.empty(); }));
  }
}

TEST(ApplicationDeathTest, WithoutADisplayItSaysSoInOneLine) {
  // This style starts the test binary afresh for the child, so Application is constructed in a
  // process where Qt has not run yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  qunsetenv("QT_QPA_PLATFORM");
  EXPECT_EXIT(Application("krv"), testing::ExitedWithCode(1), "^krv: cannot open the display\n$");
}

TEST(ApplicationTest, WhileNoScreenIsAttachedItIsTheSmallest) {
  // The fallback values hold only without an Application, so one left over from another test must
  // stop this one.
  ASSERT_FALSE(Application::Exists());
  EXPECT_EQ(ScreenSize(), (Size{640, 480}));
  EXPECT_EQ(ScreenBitsPerPixel(), 4);
}

}  // namespace
}  // namespace gui
