// The dialog that shows one alert, sized to its text.
#pragma once

#include <functional>

#include "engine/common/alert.h"
#include "engine/dialogs/button_row.h"
#include "platform/gui/message.h"

namespace krv {

class AlertDialog {
 public:
  AlertDialog(AlertRequest request, std::function<void()> showHelp)
      : request_(std::move(request)), showHelp_(std::move(showHelp)) {}

  gui::Reply ALERTDLG(gui::Msg& message);

 private:
  void Initialize();
  void ChooseButtons();
  void FitToText();
  void FocusDefaultButton() const;
  void OnCommand(int id) const;

  AlertRequest request_;
  std::function<void()> showHelp_;
  gui::Window dialog_;
  ButtonRow buttons_;
};

}  // namespace krv
