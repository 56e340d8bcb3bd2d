#include "launcher/screens/main_dialog.h"

#include <cstdlib>

#include "platform/gui/loop.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

class ABOUTDLG : public Dialog {
 public:
  explicit ABOUTDLG(const Launcher& launcher) : Dialog(launcher, "AboutDlg", HelpTopic::None) {}

 private:
  void OnInit() override {
    Item(id::kVersion)
        .SetText(sys::Format(TextOf(id::kVersion), kResourceVersion, launcher_.languageCode));
  }
};

bool IsHelpKey(const gui::Msg& message) {
  return message.id == gui::WM_KEYDOWN && message.As<gui::KeyEvent>().key == gui::Key::F1;
}

// The next start overwrites one that stays.
void RemoveCandidateFile(const std::string& path) {
  (void)sys::RemoveFile(path);
}

}  // namespace

int MainDialog::RunMessageLoop() {
  if (!Create()) return EXIT_FAILURE;
  launcher_.dialogs.mainWindow = window_;
  window_.SetText(launcher_.settings.WindowTitle);
  if (!Begin()) return EXIT_SUCCESS;
  window_.Show();
  for (gui::Msg message; (message = gui::GetMessage()).id != gui::WM_QUIT;) {
    const gui::Window dialog = message.window.TopLevel();
    if (dialog == window_ && IsHelpKey(message)) {
      window_.Send(gui::WM_COMMAND, gui::Command{id::kHelp});
    } else if (!gui::IsDialogMessage(dialog, message)) {
      gui::DispatchMessage(message);
    }
  }
  return launcher_.dialogs.HasFatalError() ? EXIT_FAILURE : EXIT_SUCCESS;
}

gui::Reply MainDialog::OnMessage(gui::Msg& message) {
  if (message.id == WM_DRIVER_ENDED) {
    TakeOverFromDriver();
  } else if (message.id == gui::WM_CLOSE) {
    gui::PostQuitMessage(EXIT_SUCCESS);
  } else if (message.id == gui::WM_DESTROY && launcher_.dialogs.HasFatalError()) {
    launcher_.dialogs.ShowPendingFatalError();
    gui::PostQuitMessage(EXIT_FAILURE);
  } else {
    return Dialog::OnMessage(message);
  }
  return gui::Reply::Handled;
}

void MainDialog::OnClick(int control) {
  if (control == id::kAbout) ABOUTDLG(launcher_).RunModal(window_);
  if (control == id::kExit) window_.Post(gui::WM_CLOSE);
}

bool MainDialog::StartDriver(const TestEntry& test) {
  if (driver_) return true;  // a second click that was already on its way
  candidateFile_ = sys::JoinPath(sys::CurrentDirectory(), kCandidateDataFile);
  if (WriteCandidateDataFile(launcher_, test)) {
    std::vector<std::string> arguments = DriverCommandLine(launcher_, test);
    const std::string program = std::move(arguments.front());
    arguments.erase(arguments.begin());
    const desktop::StartResult task = desktop::StartWithArguments(program, std::move(arguments));
    if (task) {
      driver_.emplace(*task, [window = window_] { window.Post(WM_DRIVER_ENDED); });
      launcher_.dialogs.CallHelp(krv::HelpCommand::Quit);
      window_.Hide();
      Item(id::kOk).Enable(false);
      return true;
    }
    Tell(AlertIcon::Error, Text::CannotDeliver, static_cast<int>(task.error()));
  }
  RemoveCandidateFile(candidateFile_);
  return false;
}

void MainDialog::TakeOverFromDriver() {
  driver_.reset();
  RemoveCandidateFile(candidateFile_);
  Item(id::kOk).Enable();
  window_.Show();
  OnDriverEnded();
}

}  // namespace brelvak
