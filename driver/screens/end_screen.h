// What the results, summary and section-score screens share: a modal dialog with a row of buttons,
// which may show one of the test's displays.
#pragma once

#include <memory>
#include <string_view>

#include "driver/shell/comment_store.h"
#include "driver/shell/driver.h"
#include "engine/dialogs/button_row.h"
#include "render/display/display_record.h"

namespace krv {

class EndScreen {
 public:
  explicit EndScreen(Driver& driver) : driver_(driver) {}
  EndScreen(const EndScreen&) = delete;
  EndScreen& operator=(const EndScreen&) = delete;

 protected:
  // A failure of either, or of a painter, is shown and ends the dialog.
  struct Handlers {
    std::function<Status()> initialize;
    std::function<Status(int id)> command;
  };

  ~EndScreen() = default;

  // Gives the button that ended it, or gui::kIdCancel when the program is closing.
  Result<int> RunDialog(std::string_view name, gui::Window owner, const Handlers& handlers);
  // Has the painter called for each of the window's WM_PAINTs.
  void PaintWith(gui::Window window, std::function<Status(gui::Surface&)> painter);

  const TestSettings& settings() const { return driver_.run.test.settings; }

  void MeasureButtons(std::initializer_list<int> controlIds);
  // From the top of the buttons to the bottom of the dialog.
  int ButtonRowHeight() const;

  Status ExpandWindowTitle(gui::Window window);
  // Makes the label as high as its wrapped text, and gives by how much it grew.
  static int FitLabelToText(gui::Window label);

  // Takes the place of the display before it. The window reaches down to the dialog's bottom.
  Status LoadSummaryDisplay(gui::Window window, const std::string& name);
  // The part of that window which the buttons leave free.
  gui::Rect DisplayArea() const;
  // Once the window has its size. The display's first control gets the focus, or else the button.
  Status ShowDisplay(int fallbackButton);
  // On the display, or on the standard screen when there is none.
  Status Comment(CommentContext context);

  Driver& driver_;
  gui::Window dialog_;
  ButtonRow buttons_;
  std::unique_ptr<DisplayRecord> display_;

 private:
  gui::Reply Procedure(gui::Msg& message, const Handlers& handlers);
  void EndOnFailure(const Status& status) const;
  Status PaintCurrentDisplay(gui::Surface& surface, bool layOut);

  gui::Window displayWindow_;
  std::string displayName_ = "Standard";
};

}  // namespace krv
