// What the three kinds of introduction share: the buttons, the time check and the about box.
#pragma once

#include <string>

#include "driver/screens/krvintro.h"
#include "engine/common/failure.h"
#include "engine/dialogs/button_row.h"
#include "platform/gui/message.h"

namespace krv {

class IntroDialog {
 public:
  explicit IntroDialog(Driver& driver) : driver_(driver) {}
  IntroDialog(const IntroDialog&) = delete;
  IntroDialog& operator=(const IntroDialog&) = delete;
  virtual ~IntroDialog() = default;

  IntroResult Show();

 protected:
  // The buttons are then those of a single page, and have yet to be laid out. A failure of any of
  // these four ends the dialog.
  virtual Status Initialize() = 0;
  virtual Status Paint(const gui::PaintEvent& paint) = 0;
  virtual Status OnStart();
  virtual Status OnPrevious() { return {}; }
  // What a comment is filed under.
  virtual std::string PageName() const = 0;

  void End(IntroResult result) const;

  Driver& driver() const { return driver_; }
  gui::Window dialog() const { return dialog_; }
  ButtonRow& buttons() { return buttons_; }

 private:
  gui::Reply Procedure(gui::Msg& message);
  void SetIntroButtons();
  Status OnCommand(int id);
  bool EndIntroIfTimeUp() const;
  Status ExitOrShowAbout() const;

  Driver& driver_;
  gui::Window dialog_;
  ButtonRow buttons_;
};

}  // namespace krv
