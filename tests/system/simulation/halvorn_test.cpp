// The real HALVORN on a desktop, run over DDE and worked with the mouse.
#include <gmock/gmock.h>

#include <thread>

#include "tests/system/simulation/console_on_desktop.h"

namespace {

using namespace test;

constexpr gui::Point kCloseBoxFromRight{-14, 13};

class Halvorn : public testing::Test, public ConsoleOnDesktop {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(Halvorn, ASiteStoppedWithTheMouseShowsInTheAnswer) {
  EXPECT_EQ(Ask("TASKSTATE"), "COMPLETE");
  EXPECT_EQ(Ask("BUILDANSWER"), "W@Running@@I@Running@@");
  desktop_.Click(frame_, kIntranetRow);
  desktop_.Click(frame_, kStopButton);
  EXPECT_TRUE(test::WaitUntil([&] { return Ask("BUILDANSWER") == "W@Running@@I@Stopped@@"; }));

  desktop_.Click(frame_, kDeleteButton);
  ASSERT_TRUE(desktop_.WaitUntilActive("Corlith"));
  EXPECT_EQ(Ask("TASKSTATE"), "INCOMPLETE");
  Poke("TERMINATESIM");
  EXPECT_EQ(program_.WaitForExit(), 0) << program_.Output();
}

TEST_F(Halvorn, APortChangedOnItsPageShowsInTheAnswer) {
  test::WriteFile("key.ini",
                  "[Task]\n"
                  R"(Console Root\Telvarin\*NT5*\Intranet?Site.TCP Port=P)");
  desktop_.Click(frame_, kIntranetRow);
  desktop_.Click(frame_, kPropertiesButton);
  ASSERT_TRUE(desktop_.WaitUntilActive("Intranet Properties"));
  desktop_.Keys("alt+t 9 Return");
  EXPECT_TRUE(test::WaitUntil([&] { return Ask("BUILDANSWER") == "P@9@@"; })) << Ask("BUILDANSWER");
}

TEST_F(Halvorn, ALabelsLetterChangesNothingThatIsScored) {
  const std::string site = R"(Console Root\Telvarin\*NT5*\Intranet?)";
  test::WriteFile("key.ini", "[Task]\n" + site + "Performance.Enable BandWidth Throttling=B\n" +
                                 site + "Performance.HTTP Keep Alives Enabled=K\n" + site +
                                 "HTTP Headers.Content Expiration Type=E\n");
  ASSERT_EQ(Ask("BUILDANSWER"), "B@1@@K@1@@E@0@@");
  desktop_.Click(frame_, kIntranetRow);
  desktop_.Click(frame_, kPropertiesButton);
  ASSERT_TRUE(desktop_.WaitUntilActive("Intranet Properties"));
  // On Performance the label before the slider and a check box of its own; on HTTP Headers the
  // expiry set, then the label before it; then Apply. A click that a letter wrongly made would
  // come a little later, and the pauses give it time.
  const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); };
  desktop_.Keys("ctrl+Tab ctrl+Tab alt+t");
  pause();
  desktop_.Keys("alt+k ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab alt+e alt+o alt+c");
  pause();
  desktop_.Keys("alt+a");
  EXPECT_TRUE(test::WaitUntil([&] { return Ask("BUILDANSWER") != "B@1@@K@1@@E@0@@"; }));
  EXPECT_EQ(Ask("BUILDANSWER"), "B@1@@K@0@@E@2@@");
}

TEST_F(Halvorn, ItsMessagesCanBeMovedAndClosedButNeverTakeTheConsoleAway) {
  const test::Program poke = PokeMeanwhile("INITIALIZESIM", "missing.sim");
  std::optional<test::WindowId> message;
  for (const char* shown : {"the failure", "the path"}) {
    ASSERT_TRUE(test::WaitUntil([&] {
      const auto active = desktop_.WaitUntilActive("Error");
      return active && active != message && (message = active);
    })) << shown;
    const std::vector<std::string> actions = desktop_.AllowedActions(*message);
    EXPECT_THAT(actions, testing::IsSupersetOf({"MOVE", "CLOSE"})) << shown;
    for (const char* refused : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}) {
      EXPECT_THAT(actions, testing::Not(testing::Contains(refused))) << shown;
    }
    desktop_.Minimize(*message);
    ASSERT_TRUE(desktop_.WaitUntilActive("Error")) << shown;
    EXPECT_TRUE(desktop_.FindWindow(kFrame)) << shown;
    desktop_.Keys("Return");
  }
  EXPECT_TRUE(desktop_.WaitUntilGone("Error"));
  EXPECT_EQ(Ask("BUILDANSWER"), "W@Running@@I@Running@@") << "the console that was there stays";
}

// The window manager's keys turn to another desktop, and its window menu sends a window, and a
// message with its console, to one; either would leave the candidate a black screen. The menu
// also rolls a message up to its title bar, which hides the text and its button.
TEST_F(Halvorn, ItsWindowsStayInViewWhateverTheWindowManagerIsAskedToDo) {
  desktop_.TurnToDesktop(1);
  EXPECT_TRUE(desktop_.WaitForWindow(kFrame));
  desktop_.SendToDesktop(frame_, 2);
  desktop_.TurnToDesktop(3);  // once the window manager has sent it
  EXPECT_TRUE(desktop_.WaitForWindow(kFrame));

  const test::Program poke = PokeMeanwhile("INITIALIZESIM", "missing.sim");
  const auto message = desktop_.WaitUntilActive("Error");
  ASSERT_TRUE(message);
  desktop_.RollUp(*message);
  desktop_.TurnToDesktop(1);  // once the window manager has rolled it up
  EXPECT_TRUE(test::WaitUntil([&] { return !desktop_.IsRolledUp(*message); }));
  desktop_.SendToDesktop(*message, 0);
  desktop_.TurnToDesktop(2);
  EXPECT_TRUE(desktop_.WaitUntilActive("Error"));
  EXPECT_TRUE(desktop_.FindWindow(kFrame));
  desktop_.Keys("Return");
  ASSERT_TRUE(desktop_.WaitUntilActive("Error"));
  desktop_.Keys("Return");
  EXPECT_TRUE(desktop_.WaitUntilGone("Error"));
}

TEST_F(Halvorn, APropertySheetDrawnInItsOwnFrameCannotBeMinimizedWithTheConsole) {
  desktop_.Click(frame_, kIntranetRow);
  desktop_.Click(frame_, kPropertiesButton);
  const auto sheet = desktop_.WaitUntilActive("Intranet Properties");
  ASSERT_TRUE(sheet);
  // Openbox offers to minimize it all the same, and the sheet comes straight back.
  EXPECT_THAT(desktop_.AllowedActions(*sheet), testing::Contains("MOVE"));
  desktop_.Minimize(*sheet);
  ASSERT_TRUE(desktop_.WaitUntilActive("Intranet Properties"));
  EXPECT_TRUE(desktop_.FindWindow(kFrame));
  desktop_.Keys("alt+t 9 Escape");
  EXPECT_TRUE(desktop_.WaitUntilGone("Intranet Properties"));
  EXPECT_EQ(Ask("BUILDANSWER"), "W@Running@@I@Running@@");
}

TEST_F(Halvorn, TheCandidateCanOnlyHideIt) {
  const std::function<void()> waysToClose[] = {
      [&] { desktop_.Keys("alt+F4"); },
      [&] { desktop_.Close(frame_); },
      [&] {
        desktop_.Click(frame_, gui::Point{desktop_.Bounds(frame_).width(), 0} + kCloseBoxFromRight);
      },
  };
  for (const auto& close : waysToClose) {
    close();
    ASSERT_TRUE(desktop_.WaitUntilGone(kFrame));
    Poke("SHOWSIM");
    const auto frame = desktop_.WaitUntilActive(kFrame);
    ASSERT_TRUE(frame);
    frame_ = *frame;
  }
  EXPECT_EQ(Ask("BUILDANSWER"), "W@Running@@I@Running@@");
}

}  // namespace
