// The real HALVORN under each window manager that a test centre may run: its messages leave it idle
// and answering, and its modal windows stay with the console whatever the manager does to them.
#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

#include "tests/system/simulation/console_on_desktop.h"

namespace {

using namespace std::chrono_literals;
using namespace test;

constexpr std::string_view kSheet = "Intranet Properties";
// On a window's caption, beside its title.
constexpr gui::Point kOnCaption{300, 10};

struct Manager {
  WindowManager manager;
  std::string_view name;
  // Its own key that minimizes or hides the active window; none when it has no such key.
  std::string_view hideKey;
};

constexpr Manager kManagers[] = {
    {WindowManager::Openbox, "Openbox", ""},          {WindowManager::Metacity, "Metacity", ""},
    {WindowManager::IceWm, "IceWm", "alt+shift+F12"}, {WindowManager::Fluxbox, "Fluxbox", "alt+F9"},
    {WindowManager::Xfwm, "Xfwm", "alt+F9"},
};

class UnderWindowManager : public testing::TestWithParam<Manager>, public ConsoleOnDesktop {
 protected:
  UnderWindowManager() : ConsoleOnDesktop(GetParam().manager) {}
  void SetUp() override { Start(); }

  std::optional<test::WindowId> OpenSheet() {
    desktop_.Click(frame_, kIntranetRow);
    desktop_.Click(frame_, kPropertiesButton);
    return desktop_.WaitUntilActive(kSheet);
  }

  // A window that keeps asking the window manager for what it refuses keeps the program busy and
  // its DDE answers waiting; an idle one answers at once. The quickest of a few answers counts,
  // as the machine may be busy with other work.
  void ExpectIdleAndAnswering(const char* shown) {
    const auto start = std::chrono::steady_clock::now();
    const auto used = program_.ProcessorTime();
    std::this_thread::sleep_for(1s);
    const double share = (program_.ProcessorTime() - used) /
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(share, 0.1) << shown;
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int round = 0; round < 3; ++round) {
      const auto asked = std::chrono::steady_clock::now();
      EXPECT_EQ(Ask("TASKSTATE"), "INCOMPLETE") << shown;
      quickest = std::min(quickest, std::chrono::steady_clock::now() - asked);
    }
    EXPECT_LT(quickest, 1s) << shown;
  }
};

TEST_P(UnderWindowManager, ItsDialogsLeaveItIdleAndAnswering) {
  ASSERT_TRUE(OpenSheet());
  ExpectIdleAndAnswering("the property sheet");
  desktop_.Keys("Escape");
  ASSERT_TRUE(desktop_.WaitUntilGone(kSheet));

  const test::Program poke = PokeMeanwhile("INITIALIZESIM", "missing.sim");
  ASSERT_TRUE(desktop_.WaitUntilActive("Error"));
  ExpectIdleAndAnswering("a message");
  // Each message, once answered, gives its place to the next one.
  std::optional<WindowId> answered;
  for (int message = 0; message < 2; ++message) {
    ASSERT_TRUE(test::WaitUntil([&] {
      const std::optional<WindowId> active = desktop_.ActiveWindow();
      return active && active != answered && desktop_.Title(*active) == "Error";
    })) << message;
    answered = desktop_.ActiveWindow();
    desktop_.Keys("Return");
  }
  EXPECT_TRUE(desktop_.WaitUntilGone("Error"));
  EXPECT_EQ(Ask("TASKSTATE"), "COMPLETE");
}

// Whatever the manager's key, its window menu or a pager does to the modal window, or to the
// console with it, bringing the console up shows both with the keyboard on the modal window.
TEST_P(UnderWindowManager, AModalWindowTakenAwayComesBackWithTheConsole) {
  const auto sheet = OpenSheet();
  ASSERT_TRUE(sheet);
  if (!GetParam().hideKey.empty()) {
    desktop_.Keys(GetParam().hideKey);
    desktop_.Click(frame_, kIntranetRow);
    ASSERT_TRUE(desktop_.WaitUntilActive(kSheet)) << "after the manager's own key";
  }
  desktop_.Minimize(*sheet);
  desktop_.Activate(frame_);
  ASSERT_TRUE(desktop_.WaitUntilActive(kSheet)) << "minimized alone";

  // Some managers bring the console back with the modal window at once, others leave it away.
  desktop_.Minimize(frame_);
  desktop_.Minimize(*sheet);
  test::WaitUntil([&] { return !desktop_.FindWindow(kFrame); }, 2s);
  Poke("SHOWSIM");
  ASSERT_TRUE(desktop_.WaitUntilActive(kSheet)) << "minimized with the console";
  EXPECT_TRUE(desktop_.WaitForWindow(kFrame));
  desktop_.Keys("alt+t 9 Escape");
  EXPECT_TRUE(desktop_.WaitUntilGone(kSheet));
  EXPECT_EQ(Ask("TASKSTATE"), "COMPLETE");
}

// A window that draws its own caption gets no title bar of the manager's above it, moves by its own
// caption, and keeps its fixed size when the manager is asked to fill the screen with it. The move
// comes first: a manager that answers late could put the sheet back where it was filled from.
TEST_P(UnderWindowManager, ASheetInItsOwnFrameIsMovedOnlyByItsOwnCaption) {
  const auto sheet = OpenSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(desktop_.TitleBarHeight(*sheet), 0);
  const gui::Rect opened = desktop_.Bounds(*sheet);
  const gui::Point grip = opened.topLeft() + kOnCaption;
  const gui::Point by{-60, 40};
  desktop_.Drag(grip, grip + by);
  // IceWM now and then sets a window that moves itself twice in quick succession two pixels
  // higher than asked.
  const gui::Point to = opened.topLeft() + by;
  EXPECT_TRUE(test::WaitUntil([&] {
    const gui::Point at = desktop_.Bounds(*sheet).topLeft();
    return std::abs(at.x - to.x) <= 2 && std::abs(at.y - to.y) <= 2;
  })) << desktop_.Bounds(*sheet).left
      << "," << desktop_.Bounds(*sheet).top;

  const gui::Rect moved = desktop_.Bounds(*sheet);
  desktop_.FillScreen(*sheet);
  std::this_thread::sleep_for(500ms);  // for the manager's answer, and the sheet's
  EXPECT_TRUE(test::WaitUntil([&] { return desktop_.Bounds(*sheet) == moved; }))
      << desktop_.Bounds(*sheet).width();
  EXPECT_EQ(desktop_.ActiveWindow(), sheet);
  desktop_.Keys("Escape");
  EXPECT_TRUE(desktop_.WaitUntilGone(kSheet));
}

INSTANTIATE_TEST_SUITE_P(, UnderWindowManager, testing::ValuesIn(kManagers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
