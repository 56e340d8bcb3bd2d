// Supplies displays with all that they need from the driver.
#pragma once

#include "render/display/run_display_data.h"
#include "render/graphs/display_graphs.h"
#include "render/windows/answer_windows.h"

namespace krv {

struct Driver;

class DisplayServices : private DisplayActions {
 public:
  explicit DisplayServices(Driver& driver);

  void RegisterClasses() { windows_.RegisterClasses(); }
  // Makes the driver's display context, once the test is open.
  DisplayContext& MakeContext();

 private:
  Status PlaySoundElement(DisplayElement& soundButton) override;
  Status StartApplication(const ItemButton& button) override;
  Status OpenExhibit(std::string_view name) override;
  Status RunCommand(std::string_view name, gui::Window button) override;
  bool IsDdeBusy() const override;
  gui::WindowProcedure TimeRemainingProcedure(DisplayElement& element) override;

  Driver& driver_;
  RunDisplayData data_;
  AnswerWindows windows_;
  ScoreGraphs graphs_;
};

}  // namespace krv
