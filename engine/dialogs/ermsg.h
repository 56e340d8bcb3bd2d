// A program's modal dialogs, alerts, fatal error and help.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/common/alert.h"
#include "platform/gui/dialog.h"
#include "resources/common/common_resources.h"

namespace krv {

enum class HelpCommand { Context, Quit, Index, SetContents };

// The result with which a dialog's procedure reports a failure.
inline constexpr int kDialogFailed = -1;
inline constexpr int kNoHelpButton = -1;

// Each program has one, for as long as it has windows. It presents the program's alerts.
class Dialogs : public AlertPresenter {
 public:
  ~Dialogs() override;

  // The owner of alerts, and the window to which a fatal error posts WM_DESTROY.
  gui::Window mainWindow;
  std::string helpFile;

  // Runs a dialog of the resource module with the program's other windows disabled and F1 acting
  // as the given button. Fails, showing nothing, when four are open already or the dialog fails.
  Result<int> RunModalDialog(std::string_view name, gui::Window owner,
                             gui::WindowProcedure procedure, int helpCommand = kHelpButton);

  bool CallHelp(HelpCommand command, HelpContext context = kNoHelp);
  bool CallHelp(HelpContext context) { return CallHelp(HelpCommand::Context, context); }

  // The newest alert on the screen, if any. WM_COMMAND with kIdOk closes it.
  gui::Window OpenAlertWindow() const { return openAlert_; }
  bool HasFatalError() const { return !fatalText_.empty(); }
  const std::string& PendingFatalText() const { return fatalText_; }
  // For the start of the main window's WM_DESTROY. A text is shown once.
  void ShowPendingFatalError();
  Status ShowErrorStackDialog();

  AlertAnswer Present(const AlertRequest& request) override;
  void EndWithError(const std::string& text) override;

 private:
  int depth_ = 0;
  gui::Window openAlert_;
  std::string fatalText_;
  bool fatalTextShown_ = false;
  std::optional<HelpContext> defaultHelp_;
};

// Gives a window that size, at the centre of the screen.
void CenterWindow(gui::Window window, gui::Size size);
inline void CenterWindow(gui::Window window) {
  CenterWindow(window, window.Bounds().size());
}

}  // namespace krv
