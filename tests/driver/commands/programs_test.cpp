// Outside programs, as real processes under a window manager.
#include "driver/commands/side_by_side.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "tests/driver/commands/fixture.h"

namespace krv {
namespace {

using desktop::Task;
using gui::Rect;
using testing::ElementsAre;
using testing::StartsWith;

class Programs : public CommandsOnDesktop {
 protected:
  Task TaskOf(std::string_view variable) const {
    return Task(sys::LeadingInteger(Value(variable)));
  }
  static bool Ends(Task task) {
    return test::WaitUntil([task] { return !desktop::IsTask(task); });
  }
};

TEST_F(Programs, OneCopyRunsUntilItIsClosedAndMayBeStartedAgainAtOnce) {
  Command()
      .Run("app", Peer(), "first")
      .Run("same", Peer(), "second")
      .Let("running", "$active(app) + $apploaded(\"peer.exe\")");
  Command("Again").Close("app").Run("new", Peer(), "third");
  EXPECT_EQ(Go(), "");
  const Task first = TaskOf("app");
  EXPECT_EQ(TaskOf("same"), first);
  EXPECT_EQ(Value("running"), "2");

  EXPECT_EQ(Go("Again"), "");
  EXPECT_EQ(Value("app"), "(none)");
  EXPECT_TRUE(Ends(first));
  EXPECT_TRUE(desktop.WaitForWindow("third"));
  CloseAllApplications(driver);
  EXPECT_TRUE(Ends(TaskOf("new")));
}

TEST_F(Programs, OneThatWasToldToEndThroughDdeIsNotTakenForRunning) {
  Command()
      .Run("app", Peer(), "first")
      .Timeout(60)
      .Connect("link", "Peer", "Topic")
      .Execute("link", "quit")
      .Run("new", Peer(), "second");
  EXPECT_EQ(Go(), "");
  EXPECT_NE(TaskOf("new"), TaskOf("app"));
}

TEST_F(Programs, OneThatRunsAlreadyIsAdoptedAndClosedThoughHidden) {
  test::Program peer({Peer(), "theirs"});
  ASSERT_TRUE(peer.WaitForOutput("ready"));
  Command().Run("", Peer(), "ours").Connect("link", "Peer", "Topic").Execute("link", "hide");
  EXPECT_EQ(Go(), "");
  ASSERT_TRUE(desktop.WaitUntilGone("theirs"));
  CloseAllApplications(driver);
  EXPECT_EQ(peer.WaitForExit(), 0);
}

TEST_F(Programs, NoShellSeesTheParametersAndTheDirectoryIsRestored) {
  test::WriteFile("work/.keep", "");
  Command().Add(CMD_RUN_APP_IN_DIR, "touch", "%lastname%", "", "work");
  EXPECT_EQ(Go(), "");
  EXPECT_TRUE(test::WaitUntil([] { return sys::IsFile("work/x;") && sys::IsFile("work/touch"); }));
  EXPECT_EQ(sys::CurrentDirectory(), driver.run.startDirectory);
}

TEST_F(Programs, TroubleInStartingIsAnAlertAndTheTestGoesOn) {
  test::WriteFile("tools/text", "");
  test::WriteFile("tools/data.txt", "fresh");
  test::WriteFile("data.txt", "stale");
  test::WriteFile("mine.txt", "kept");
  Command().Run("app", "nothing.exe");
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(Value("app"), "0");

  const std::vector<std::string> files = {"data.txt", "mine.txt", "none.txt"};
  EXPECT_EQ(*StartApplication(driver, "tools\\text", "", files), Task::None);
  EXPECT_EQ(*StartApplication(driver, "tools\\text", ""), Task::None);
  EXPECT_EQ(test::ReadFile("data.txt"), "fresh");
  EXPECT_EQ(test::ReadFile("mine.txt"), "kept");
  EXPECT_THAT(alerts.texts, ElementsAre("Cannot find application to execute (nothing.exe)",
                                        StartsWith("Cannot find file none.txt"),
                                        "Cannot execute application tools\\text (error code 5)"));
}

TEST_F(Programs, AProgramAndTheItemDialogShareTheScreen) {
  Command().Run("app", Peer(), "peer").Place("app", samples::CommandBuilder::kRight, 40);
  Command("All").Place("app", samples::CommandBuilder::kLeft, 100);
  Command("Whole").Place("app", samples::CommandBuilder::kLeft, 0);
  EXPECT_EQ(Go(), "");
  const auto program = [&] { return FindVisibleTopWindow(TaskOf("app"))->bounds; };
  EXPECT_EQ(program(), (Rect{480, 0, 800, 600}));
  EXPECT_EQ(driver.itemDialog.Bounds(), (Rect{0, 0, 480, 600}));
  EXPECT_EQ(driver.mainWindow.Bounds(), driver.itemDialog.Bounds());
  // The whole screen goes to one or the other, and the other stays where it is.
  EXPECT_EQ(Go("All"), "");
  EXPECT_TRUE(test::WaitUntil([&] { return program() == Rect{0, 0, 800, 600}; }));
  EXPECT_EQ(driver.itemDialog.Bounds(), (Rect{0, 0, 480, 600}));
  EXPECT_EQ(Go("Whole"), "");
  EXPECT_EQ(driver.items.dialogRect, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(program(), (Rect{0, 0, 800, 600}));
}

TEST(SideBySide, TheDialogGetsWhatTheProgramsOwnLimitsLeave) {
  const struct {
    ScreenSide side;
    Rect taken, program, dialog;
  } cases[] = {
      {ScreenSide::Left, {0, 0, 320, 600}, {0, 0, 320, 600}, {320, 0, 800, 600}},
      {ScreenSide::Left, {0, 0, 700, 600}, {0, 0, 700, 600}, {500, 0, 800, 600}},
      {ScreenSide::Right, {720, 0, 920, 600}, {600, 0, 800, 600}, {0, 0, 600, 600}},
      {ScreenSide::Top, {0, 0, 800, 540}, {0, 0, 800, 540}, {0, 400, 800, 600}},
      {ScreenSide::Bottom, {0, 540, 800, 690}, {0, 450, 800, 600}, {0, 0, 800, 450}},
  };
  for (const auto& [side, taken, program, dialog] : cases) {
    const SideBySide places = PlaceSideBySide({800, 600}, side, taken, {300, 200});
    EXPECT_EQ(places.program, program) << static_cast<int>(side);
    EXPECT_EQ(places.dialog, dialog) << static_cast<int>(side);
  }
}

}  // namespace
}  // namespace krv
