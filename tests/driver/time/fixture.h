// A driver with a running clock and a test of two sections, but without screens or files.
#pragma once

#include <gtest/gtest.h>

#include "driver/shell/driver.h"
#include "driver/time/clock.h"
#include "engine/run/run_clock.h"
#include "resources/driver/driver_resources.h"
#include "tests/support/gui/screen.h"

namespace krv {

// Tests change the limits after the constructor has started the clock, then move time with Pass(),
// which also lets the windows receive their ticks.
struct TimeTest : testing::Test {
  TimeTest() {
    sys::SetResources(sys::ResourceModule(DriverResources()));
    run.test.sections = {{.title = "Europe"}, {.title = "Asia"}};
    run.test.items.emplace_back().section = 1;
    run.MoveTo(0);
    run.deliveryState = DeliveryState::DELIVERY_ITEMS;
    driver.mainWindow = driver.dialogs.mainWindow = mainWindow;
    ResetRunClock(run);
    EXPECT_TRUE(StartClock(driver).ok());
  }
  // Finishes the screen while the window, the driver and the clock still exist, since members are
  // destroyed after this body.
  ~TimeTest() override { screen.Finish(); }

  void LimitSession(int minutes) {
    settings.sessionTimeLimit = minutes;
    // The deadline is stored separately from the setting and must be worked out again whenever the
    // limit changes.
    run.clock.sessionDeadline = SessionDeadline(run);
  }
  void LimitSection(int minutes) {
    run.test.sectionsTimed = true;
    run.CurrentSection()->timeLimit = minutes;
  }
  void Pass(int seconds) { screen.Pass(std::chrono::seconds(seconds)); }
  // Empty when none is open.
  std::string AlertText() const {
    return driver.dialogs.OpenAlertWindow().Item(alert_dialog::kText).Text();
  }

  // The order of these members matters: the screen takes the clock's address, the references point
  // into the driver, and the window is created last and destroyed first.
  sys::FakeClock clock{sys::ToTime({2001, 3, 4, 9, 0, 0})};
  test::Screen screen{test::Screen::kDefaultSize, &clock};
  Driver driver;
  krv::Run& run = driver.run;
  TestSettings& settings = run.test.settings;
  gui::OwnedWindow mainWindow =
      gui::Window::Create({.styles = gui::Style::Visible, .bounds = {0, 100, 640, 480}});
};

}  // namespace krv
