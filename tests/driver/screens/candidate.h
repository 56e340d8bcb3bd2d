// A candidate at the whole driver, with a test that each case makes to suit itself.
#pragma once

#include <gmock/gmock.h>

#include "platform/gui/controls.h"
#include "samples/builder/display/display.h"
#include "tests/support/driver/driver_rig.h"

namespace krv {

struct Candidate : testing::Test {
  void AddExhibit(const std::string& name) {
    file.Object(td::kExhibit, name)
        .Set(Property::Title, "About " + name)
        .Set(Property::BeginDisplay)
        .Append(samples::TextDisplay("Some facts."));
  }

  // Up to the introduction, and up to the first item.
  void Launch() { screen.Start(file); }
  void Begin() {
    Launch();
    screen.Click("Start");
  }
  // One item for each answer; an empty answer skips it.
  template <class... Letters>
  void Answer(const Letters&... letters) {
    ((screen.Type(letters), screen.Click(item_dialog::kNext)), ...);
  }
  void ExpectAlert(std::string_view text, std::string_view button = "OK") {
    ASSERT_TRUE(screen.Shows(text)) << text << " in " << testing::PrintToString(screen.Texts());
    screen.Click(button);
  }

  Driver& driver() { return screen.driver(); }
  // Of the item on the screen, if any.
  std::string ItemName() { return driver().itemDialog ? driver().run.CurrentItemName() : ""; }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test();
  test::DriverRig screen;
};

}  // namespace krv
