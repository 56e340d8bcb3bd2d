// One item in an item display window, in a dialog that has little else.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/run/run.h"
#include "render/display/run_display_data.h"
#include "render/windows/answer_windows.h"
#include "render/windows/krvitem.h"
#include "samples/builder/display/answer_areas.h"
#include "samples/builder/display/display.h"
#include "samples/builder/test_file.h"
#include "tests/support/alerts.h"
#include "tests/support/gui/screen.h"

namespace krv {

class ItemPageTest : public testing::Test, DisplayActions, DisplayGraphs {
 protected:
  ItemPageTest();
  ~ItemPageTest() override;

  ItemEntry& item() { return run.test.items.front(); }
  gui::Window window() const { return state.displayWindow; }
  gui::Window next() const { return dialog.Item(kNextButtonId); }
  const DisplayElement& Element(Property kind) const;

  // With the answer type's mode. Gives whether the display compiled and was laid out.
  [[nodiscard]] bool Present(ItemType type, const samples::Stream& display, int maxAllowed = 1);
  void Resize(gui::Size size);
  // Whether what has been drawn bit by bit is what a full repaint gives.
  bool LooksFreshlyPainted(gui::Window shown);

  test::Screen screen;
  test::RecordedAlerts alerts;
  samples::TestFile file;
  krv::Run run;
  std::vector<std::string> calls;
  std::vector<int> commands;  // that the dialog got
  bool ddeBusy = false;

 private:
  Status PlaySoundElement(DisplayElement& button) override { return Note("play " + button.name); }
  Status StartApplication(const ItemButton& button) override {
    return Note("start " + button.program);
  }
  Status OpenExhibit(std::string_view name) override { return Note("open " + std::string(name)); }
  Status RunCommand(std::string_view name, gui::Window) override {
    return Note("run " + std::string(name));
  }
  bool IsDdeBusy() const override { return ddeBusy; }
  gui::WindowProcedure TimeRemainingProcedure(DisplayElement&) override { return {}; }
  Result<gui::Size> MeasureGraph(gui::Surface&, const DisplayElement&) override {
    return gui::Size();
  }
  Status DrawGraph(gui::Surface&, const DisplayElement&) override { return {}; }

  Status Note(std::string call);
  Status Compile(const samples::Stream& display);

  RunDisplayData data_{run};
  std::optional<DisplayContext> context_;

 protected:
  ItemResponseState state{run};
  AnswerWindows windows{state};
  gui::OwnedWindow dialog;
};

// That many lines, each ended.
std::string Lines(int count);

}  // namespace krv
