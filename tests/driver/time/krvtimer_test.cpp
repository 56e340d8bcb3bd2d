/*
 * Drives the timed alerts and the end of time with a fake clock. A fixture hooks the main window's
 * timer message, runs the alert check at each tick and notes when it says that the screen must
 * end. An alert's time is given in seconds left, so negative times lie in overtime. The tests set
 * limits and alerts, let seconds pass, and read the alert window that is open at that moment.
 */
#include "driver/time/krvtimer.h"

#include "tests/driver/time/fixture.h"

namespace krv {
namespace {

// Fills the first two fields with the same time, so the alert starts out unshown.
TimedAlert Alert(int time, int repeat, std::string text) {
  return {time, time, repeat, std::move(text)};
}

// With a screen that checks the alerts at each tick.
struct TimedAlerts : TimeTest {
  TimedAlerts() {
    // An error fails the test but does not count as the end of time; only a plain false sets
    // timeOver.
    mainWindow.Subclass([this](gui::Msg& message) {
      if (message.id != gui::WM_TIMER) return gui::Reply::Default;
      const Result<bool> goOn = CheckTimedAlerts(driver, 0);
      EXPECT_TRUE(goOn.ok());
      if (!goOn.value_or(true)) timeOver = true;
      return gui::Reply::Handled;
    });
    // Without this registration the window gets no ticks and the check above would not run.
    AddTickWindow(driver, mainWindow);
  }

  bool timeOver = false;
};

TEST_F(TimedAlerts, AWarningComesOnceAtItsMoment) {
  LimitSession(6);
  // Six minutes are 360 seconds, so 300 are left after the first 60. The repeat count of 3 has no
  // effect on a warning: closed once, it stays away for the next 200 seconds.
  settings.alerts = {Alert(300, 3, "100% of five minutes")};
  Pass(59);
  EXPECT_EQ(AlertText(), "");
  Pass(1);
  EXPECT_EQ(AlertText(), "100% of five minutes");
  Pass(60);
  screen.Click("OK");
  Pass(200);
  EXPECT_EQ(AlertText(), "");
  EXPECT_FALSE(timeOver);
}

TEST_F(TimedAlerts, WithoutAnOvertimeAlertTheScreenEndsAtZeroEvenUnderAWarning) {
  LimitSession(2);
  settings.alerts = {Alert(30, 1, "Half a minute")};
  // The warning opens after 90 seconds and is still open with one second left. The tick at zero
  // closes it and ends the screen.
  Pass(119);
  EXPECT_EQ(AlertText(), "Half a minute");
  EXPECT_FALSE(timeOver);
  Pass(1);
  EXPECT_EQ(AlertText(), "");
  EXPECT_TRUE(timeOver);
}

// Whether the screen ends as soon as its time is up, or waits for an overtime alert that is to
// come.
TEST_F(TimedAlerts, TheScreenWaitsOnlyForAnOvertimeAlertOfALimitThatIsUp) {
  const std::vector<TimedAlert> none;
  const std::vector<TimedAlert> overtime = {Alert(-600, 1, "Later")};
  struct Case {
    std::string_view what;
    bool sectionUp;  // else the session is
    const std::vector<TimedAlert>& test;
    const std::vector<TimedAlert>& section;
    bool ends;
  };
  // An overtime alert of the test holds the screen only when the session is up, and one of the
  // section does so for either limit.
  for (const Case& c : {Case{"session, no alert", false, none, none, true},
                        Case{"session, the test's alert", false, overtime, none, false},
                        Case{"session, the section's alert", false, none, overtime, false},
                        Case{"section, no alert", true, none, none, true},
                        Case{"section, the test's alert", true, overtime, none, true},
                        Case{"section, its own alert", true, none, overtime, false}}) {
    ResetRunClock(run);
    timeOver = false;
    LimitSession(10);
    // Zero minutes means no section limit, so the 60 seconds used below matter only in the section
    // cases, where they use up the whole minute.
    LimitSection(c.sectionUp ? 1 : 0);
    run.CurrentSection()->timeUsed = 60;
    settings.alerts = c.test;
    run.CurrentSection()->alerts = c.section;
    // Puts the deadline one second ahead, so that the single tick below reaches it.
    if (!c.sectionUp) run.clock.sessionDeadline = sys::Now() + 1;
    Pass(1);
    EXPECT_EQ(timeOver, c.ends) << c.what;
  }
}

TEST_F(TimedAlerts, OvertimeRepeatsAndItsLastAlertEndsTheScreenByItself) {
  LimitSession(1);
  // The showings come 60 seconds apart after time is up, at 120, 180 and 240 seconds from the
  // start.
  settings.alerts = {Alert(-60, 3, "Overtime")};
  Pass(60);
  for (int showing = 1; showing <= 3; ++showing) {
    Pass(59);
    EXPECT_EQ(AlertText(), "");
    Pass(1);
    ASSERT_EQ(AlertText(), "Overtime");
    if (showing < 3) screen.Click("OK");
  }
  // The third showing is left open on purpose: it closes by itself in the sixteenth second and
  // takes the screen with it.
  Pass(15);
  EXPECT_FALSE(timeOver);
  Pass(1);
  EXPECT_EQ(AlertText(), "");
  EXPECT_TRUE(timeOver);
  EXPECT_FALSE(CheckTimeLeft(driver)) << "and without telling the candidate again";
}

TEST_F(TimedAlerts, AnAlertLeftOpenGivesWayToTheNext) {
  LimitSession(2);
  settings.alerts = {Alert(100, 1, "First"), Alert(90, 1, "Second")};
  // With 120 seconds in all, the alerts fall due after 20 and 30. The first is still up at 30, and
  // the second has replaced it by 32.
  Pass(30);
  EXPECT_EQ(AlertText(), "First");
  Pass(2);
  EXPECT_EQ(AlertText(), "Second");
}

TEST_F(TimedAlerts, TheSectionsComeFirstAndGoByItsOwnLimit) {
  LimitSession(10);
  LimitSection(1);
  // The section is ten seconds over its 60, which makes its alert due at once.
  run.CurrentSection()->timeUsed = 70;
  run.CurrentSection()->alerts = {Alert(-10, 1, "Section over")};
  // At the first tick 599 seconds of the session are left, so "Begun" is due together with the
  // section's alert and has to wait. "One minute" must not appear: it goes by the session, which
  // has almost ten minutes, and not by the overdue section.
  settings.alerts = {Alert(599, 1, "Begun"), Alert(60, 1, "One minute")};
  Pass(1);
  EXPECT_EQ(AlertText(), "Section over");
  screen.Click("OK");
  EXPECT_TRUE(timeOver);
  Pass(1);
  EXPECT_EQ(AlertText(), "Begun");
  screen.Click("OK");
  Pass(1);
  EXPECT_EQ(AlertText(), "");
}

TEST_F(TimedAlerts, NoneInTheCommentPeriod) {
  LimitSession(1);
  // With 60 seconds left an alert set for 300 would already be due.
  settings.alerts = {Alert(300, 1, "Soon")};
  run.inCommentPeriod = true;
  Pass(2);
  EXPECT_EQ(AlertText(), "");
}

TEST_F(TimeTest, ARestartDropsTheAlertsThatArePast) {
  settings.timeLimit = 10;
  // 200 of the 600 seconds are left, so alerts set for 300 and 3600 are behind. The one with a
  // repeat count of 0 is kept all the same, as are those still to come.
  run.clock.testTimeUsed = 400;
  settings.alerts = {Alert(300, 1, "past"), Alert(120, 1, "ahead"), Alert(300, 0, "due"),
                     Alert(3600, 10, "long past"), Alert(-60, 3, "overtime")};
  DropPastAlerts(driver);
  std::vector<std::string> kept;
  for (const TimedAlert& alert : settings.alerts) kept.push_back(alert.text);
  EXPECT_EQ(kept, (std::vector<std::string>{"ahead", "due", "overtime"}));
}

TEST_F(TimeTest, TheNoticeNamesTheLimitThatIsReached) {
  LimitSession(2);
  LimitSection(1);
  EXPECT_TRUE(CheckTimeLeft(driver));
  const auto notice = [&] {
    // The notice holds its caller until it is closed, so the check is started on the screen and
    // not called directly.
    screen.Start([&] { EXPECT_FALSE(CheckTimeLeft(driver)); });
    const std::string text = AlertText();
    screen.Click("OK");
    return text;
  };
  run.CurrentSection()->timeUsed = 60;
  EXPECT_EQ(notice(), "There is no time remaining in this section.");
  // Now both limits are used up, and the session's notice takes precedence over the section's.
  Pass(120);
  EXPECT_EQ(notice(), "There is no time remaining in your session.");
}

}  // namespace
}  // namespace krv
