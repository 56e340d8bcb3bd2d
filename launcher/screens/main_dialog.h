// What the main windows of all modes share: the message loop, and standing back while the driver
// runs.
#pragma once

#include <optional>

#include "launcher/screens/dialog.h"
#include "platform/desktop/task.h"

namespace brelvak {

inline constexpr gui::MessageId WM_DRIVER_ENDED = gui::UserMessage(1);

class MainDialog : public Dialog {
 public:
  using Dialog::Dialog;

  // Until the launcher ends; gives its exit status.
  int RunMessageLoop();

 protected:
  gui::Reply OnMessage(gui::Msg& message) override;
  void OnClick(int control) override;
  // With the window made but not yet shown. False ends the launcher.
  virtual bool Begin() = 0;
  // With the window shown again.
  virtual void OnDriverEnded() {}

  // In the current directory. Tells the user when it cannot.
  bool StartDriver(const TestEntry& test);

 private:
  void TakeOverFromDriver();

  std::optional<desktop::TaskMonitor> driver_;
  std::string candidateFile_;
};

}  // namespace brelvak
