/*
 * Tries the virtual desktop on real programs: one test sends input to a window and checks what the
 * program and the screen show of it, the other kills a process that owns a desktop and waits until
 * nothing it started is left.
 */
#include "tests/support/desktop/virtual_desktop.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <algorithm>

#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

TEST(VirtualDesktop, ShowsAProgramAndPassesItTheUsersInput) {
  const VirtualDesktop desktop({640, 480});
  // Without line buffering, the events could stay in the program's buffer, as its output goes to a
  // file.
  Program events({"stdbuf", "-oL", "xev", "-name", "Events [1]", "-geometry", "200x200+50+60"});
  const std::optional<WindowId> window = desktop.WaitUntilActive("Events [*");
  ASSERT_TRUE(window);
  EXPECT_THAT(desktop.Titles(), testing::ElementsAre("Events [1]"));
  // A title has to match as a whole, so the start of one finds nothing.
  EXPECT_FALSE(desktop.FindWindow("Events"));

  desktop.Keys("F5");
  // The leading dash shows that the text is not taken for an option of xdotool.
  desktop.Type("-q");
  desktop.Click(*window, {120, 130});
  // The click is sent last, so once it is reported the keys before it are in the output too.
  EXPECT_TRUE(events.WaitForOutput("(120,130)"));
  EXPECT_THAT(events.Output(), testing::ContainsRegex("F5.*minus.*, q\\)"));
  EXPECT_EQ(desktop.Pixel(desktop.Bounds(*window).topLeft() + gui::Point{150, 150}), gui::kWhite);
  desktop.Screenshot("screen.png");
  EXPECT_THAT(RunProgram({"identify", "screen.png"}).output, testing::HasSubstr("PNG 640x480"));

  desktop.Close(*window);
  EXPECT_EQ(events.WaitForExit(), 0);
  EXPECT_TRUE(desktop.WaitUntilGone("Events*"));
}

TEST(VirtualDesktop, EndsWithATestThatCrashes) {
  const auto crash = [] {
    const VirtualDesktop desktop;
    const Program program({"sh", "-c", "sleep 1000 & echo started; wait"});
    program.WaitForOutput("started");
    // No destructor runs after this signal, so only the closing pipes can end the programs.
    raise(SIGKILL);
  };
  EXPECT_EXIT(crash(), testing::KilledBySignal(SIGKILL), "");

  // All that it started have this sandbox's home in their environment.
  const std::string home = "HOME=" + *sys::GetEnvironment("HOME");
  const auto isLeftOver = [&](const sys::FileInfo& process) {
    return ReadFile("/proc/" + process.name + "/environ").find(home) != std::string::npos;
  };
  // Polls, because the group leaders act only after the process has died.
  EXPECT_TRUE(
      WaitUntil([&] { return std::ranges::none_of(sys::FindFiles("/proc/*"), isLeftOver); }));
}

}  // namespace
}  // namespace test
