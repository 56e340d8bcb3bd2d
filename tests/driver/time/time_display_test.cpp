// The texts, faces, dialogs and windows in which the candidate sees the time.
#include "driver/time/clock_face.h"
#include "driver/time/clock_popup.h"
#include "driver/time/time_dialogs.h"
#include "driver/time/time_strip.h"
#include "driver/time/time_text.h"
#include "platform/gui/controls.h"
#include "platform/system/profile.h"
#include "resources/driver/time_resources.h"
#include "tests/driver/time/fixture.h"

namespace krv {
namespace {

using namespace time_dialog;

TEST(FormatDuration, ShowsHoursWhenThereAreAnyOrWhenAsked) {
  EXPECT_EQ(FormatDuration({}, 59, Hours::WhenAny), "0:59");
  EXPECT_EQ(FormatDuration({}, 3599, Hours::WhenAny), "59:59");
  EXPECT_EQ(FormatDuration({}, 3600, Hours::WhenAny), "1:00:00");
  // A time below zero is shown as zero, without a sign.
  EXPECT_EQ(FormatDuration({}, -5, Hours::WhenAny), "0:00");
  EXPECT_EQ(FormatDuration({.separator = "."}, 59, Hours::Always), "0.00.59");
}

TEST_F(TimeTest, TheTimeOfDayFollowsTheMachinesSettings) {
  const auto at = [&](int hour, int minute, int second) {
    // Replaces the fixture's clock until the lambda returns. The settings are read anew at each
    // call, so a change made by set() takes effect with the next one.
    const sys::FakeClock then(sys::ToTime({2001, 3, 4, hour, minute, second}));
    ReadTimeFormatSettings(driver);
    return FormatCurrentTime(driver.time.format);
  };
  const auto set = [](std::string_view key, std::string_view value) {
    ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "intl", key, value).ok());
  };
  EXPECT_EQ(at(13, 5, 9), "13:05:09");
  set("iTime", "0");
  set("s1159", "AM");
  set("s2359", "PM");
  EXPECT_EQ(at(12, 30, 0), "12:30:00 PM");
  // In the twelve-hour form midnight is hour 0, while noon stays 12.
  EXPECT_EQ(at(0, 10, 0), "0:10:00 AM");
  set("iTLZero", "1");
  EXPECT_EQ(at(13, 5, 9), "01:05:09 PM");
}

TEST_F(TimeTest, TheClockTextShowsTheLimitThatCounts) {
  EXPECT_EQ(FormatClockText(driver), "Current Time: 9:00:00");
  LimitSession(90);
  LimitSection(10);
  // Opens the interval from which time is charged; the five seconds then come off the section's
  // ten minutes and the session's ninety alike.
  StartInterval(run);
  Pass(5);
  EXPECT_EQ(FormatClockText(driver), "Time Remaining: 0:09:55");
  // In the introduction the section's limit does not count, so the text changes to the session's:
  // 90 minutes less 5 seconds.
  run.deliveryState = DeliveryState::DELIVERY_INTRO;
  EXPECT_EQ(FormatClockText(driver), "Time Remaining: 1:29:55");
}

TEST_F(TimeTest, TheHandsAreDrawnOnceAMinute) {
  // Shared by the calls below: DrawClock compares it with the current minute and updates it. The
  // starting value matches no minute, so the first call draws.
  int lastMinute = kNoMinuteDrawn;
  const auto draw = [&] {
    gui::Surface surface = gui::Surface::InMemory({15, 15});
    EXPECT_TRUE(DrawClock(driver, surface, {}, lastMinute).ok());
    return surface.Copy({0, 0, 15, 15});
  };
  const gui::Bitmap nine = draw();
  // At nine the minute hand points up and the hour hand left, while the lower half stays empty.
  EXPECT_EQ(nine.Pixel({7, 3}), gui::kBlack);
  EXPECT_EQ(nine.Pixel({4, 7}), gui::kBlack);
  EXPECT_EQ(nine.Pixel({7, 11}), gui::kWhite);
  Pass(59);
  // It is 9:00:59, still the minute already drawn, so even the centre of the fresh surface stays
  // white.
  EXPECT_EQ(draw().Pixel({7, 7}), gui::kWhite);
  // Adds 1741 seconds to the 59, which makes it 9:30 with the minute hand pointing down.
  Pass(29 * 60 + 1);
  EXPECT_EQ(draw().Pixel({7, 11}), gui::kBlack);
}

struct TimeDialogs : TimeTest {
  // The dialog runs until it is closed, so it is started on the screen and the test goes on beside
  // it.
  void Open() {
    screen.Start([&] { EXPECT_TRUE(ShowTimeDialog(driver, mainWindow).ok()); });
  }
};

TEST_F(TimeDialogs, ShowALimitOfAnyLengthOrNone) {
  Open();
  EXPECT_EQ(screen.Text(kSessionRemaining), "---");
  EXPECT_EQ(screen.Text(kLimit), "---");
  // Set while the dialog is open: its next ticks must pick up the limit. 600 minutes show as
  // 10:00:00, and two seconds later 9:59:58 remain.
  settings.timeLimit = 600;
  StartInterval(run);
  Pass(2);
  EXPECT_EQ(screen.Text(kCurrentTime), "9:00:02");
  EXPECT_EQ(screen.Text(kSessionRemaining), "9:59:58");
  EXPECT_EQ(screen.Text(kLimit), "10:00:00");
  screen.Press(gui::Key::Escape);
  EXPECT_FALSE(screen.IsRunning());
  // A closed dialog must have taken itself off the list, or later ticks would go to a window that
  // is gone.
  EXPECT_TRUE(driver.time.tickWindows.empty());
}

TEST_F(TimeDialogs, FitTheTestsSections) {
  LimitSession(90);
  LimitSection(10);
  Open();
  EXPECT_EQ(gui::ListBox(screen.Item(kSections)).Count(), 2);
  EXPECT_EQ(screen.Text(kSectionRemaining), "0:10:00");
  screen.Click("OK");

  // With routes the dialog has no section list, but the time left in the current section is still
  // shown.
  settings.routes.emplace();
  Open();
  EXPECT_FALSE(screen.Item(kSections));
  EXPECT_EQ(screen.Text(kSectionRemaining), "0:10:00");
  EXPECT_EQ(screen.Text(kLimit), "1:30:00");
  screen.Click("OK");

  // The comment period belongs to no section, so that line goes as well.
  run.inCommentPeriod = true;
  Open();
  EXPECT_FALSE(screen.Item(kSectionRemaining));
}

TEST_F(TimeTest, TheStripSizesItselfAndItsButtonOpensTheTimeDialog) {
  DisplayElement element;
  // The procedure measures the strip while the window is being created and writes the result to
  // the element, which must therefore outlive the window.
  element.window = gui::Window::Create({.styles = {gui::Style::Child, gui::Style::Border},
                                        .parent = mainWindow,
                                        .procedure = MakeTimeStripProcedure(driver, element)});
  const gui::Window button = GetClockButton(element.window);
  EXPECT_EQ(element.window.Bounds().size(), element.size);
  EXPECT_EQ(element.size.height, 27);
  // The button has to leave room to its right inside the strip.
  EXPECT_LT(button.Bounds().right, element.window.ClientRect().right);

  element.window.Show();
  screen.Click(button);
  EXPECT_EQ(screen.Title(), "Time Remaining");
  screen.Click("OK");
  element.window.Destroy();
  EXPECT_TRUE(driver.time.tickWindows.empty());
}

TEST_F(TimeTest, ThePopupShowsOnlyWhileAnotherProgramIsInFront) {
  settings.clockPopup = true;
  CreateClockWindow(driver);
  // Without a limit there is nothing to count down, so no window is made and the handle stays
  // empty.
  EXPECT_FALSE(driver.clockWindow) << "the test has no limit";
  settings.timeLimit = 30;
  CreateClockWindow(driver);
  const gui::Window popup = driver.clockWindow;
  EXPECT_FALSE(popup.IsVisible());

  // Plays the message that Windows sends when another program comes to the front; the popup is
  // visible after the next second.
  popup.Send(gui::WM_ACTIVATEAPP, false);
  Pass(1);
  EXPECT_TRUE(popup.IsVisible());
  EXPECT_EQ(popup.Bounds().right, 640);
  // The window must be wider than its text, or the time would be cut off.
  EXPECT_GT(popup.ClientRect().width(), popup.GetSurface().TextWidth(FormatClockText(driver)));
  popup.Send(gui::WM_ACTIVATEAPP, true);
  screen.Settle();
  EXPECT_FALSE(popup.IsVisible());

  // Destroying the popup must also end its ticks.
  popup.Destroy();
  EXPECT_TRUE(driver.time.tickWindows.empty());
}

}  // namespace
}  // namespace krv
