#include "engine/dialogs/ermsg.h"

#include "engine/dialogs/alert_dialog.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/gui/help.h"
#include "platform/gui/loop.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

constexpr int kDeepestNesting = 4;

// Gives the windows that were enabled.
std::vector<gui::Window> DisableTaskWindows(gui::Window except) {
  std::vector<gui::Window> disabled;
  for (const gui::Window window : gui::TopLevelWindows()) {
    if (window == except || !window.IsEnabled() || gui::IsHelpWindow(window)) continue;
    window.Enable(false);
    disabled.push_back(window);
  }
  return disabled;
}

bool HELPFILTER(const gui::Msg& message, int helpCommand) {
  if (message.id != gui::WM_KEYDOWN || message.As<gui::KeyEvent>().key != gui::Key::F1)
    return false;
  message.window.TopLevel().Post(gui::WM_COMMAND,
                                 gui::Command{.id = helpCommand, .control = message.window});
  return true;
}

gui::Reply DISPERRSTACKDLG(gui::Msg& message) {
  if (message.id == gui::WM_INITDIALOG) {
    const gui::ListBox list(message.window.Item(error_stack_dialog::kList));
    list.Add(kErrorStackHeading);
    list.Add("   Label     File          Line");
    for (const ErrorRecord& record : ErrorRecords()) {
      std::string label(ErrorLabel(record.code));
      if (label.empty()) label = std::to_string(record.code);
      list.Add(sys::Format("   %-7s   %-12.12s  %d", label, record.fileName, record.line));
    }
  } else if (message.id == gui::WM_COMMAND) {
    const int id = message.As<gui::Command>().id;
    if (id == gui::kIdOk || id == gui::kIdCancel) gui::EndDialog(message.window, gui::kIdOk);
  }
  return gui::Reply::Default;
}

}  // namespace

Dialogs::~Dialogs() {
  gui::CloseHelp();
}

Result<int> Dialogs::RunModalDialog(std::string_view name, gui::Window owner,
                                    gui::WindowProcedure procedure, int helpCommand) {
  if (depth_ == kDeepestNesting) return Fail(Message::TooManyDialogs);
  const sys::DialogTemplate* layout = sys::Resources().FindDialog(name);
  if (!layout) return Fail(Internal::Assert);

  const gui::Hook helpKey(gui::Hook::Kind::MessageFilter, [=](const gui::Msg& message) {
    return HELPFILTER(message, helpCommand);
  });
  const std::vector<gui::Window> disabled =
      owner ? DisableTaskWindows(owner.TopLevel()) : std::vector<gui::Window>();
  const gui::Window wasActive = gui::ActiveWindow();
  ++depth_;
  const sys::ScopeExit leave([&] {
    --depth_;
    for (const gui::Window window : disabled) window.Enable();
    // The owner is not always the window that the user was working in.
    if (gui::ActiveWindow() && wasActive.IsVisible() && wasActive.IsEnabled()) wasActive.Activate();
  });
  const int result = gui::RunDialog(*layout, owner, std::move(procedure)).value_or(kDialogFailed);
  if (result == kDialogFailed) return Fail(Internal::Assert);
  return result;
}

bool Dialogs::CallHelp(HelpCommand command, HelpContext context) {
  if (command == HelpCommand::SetContents) {
    defaultHelp_ = context;
    return true;
  }
  if (command == HelpCommand::Quit) {
    gui::CloseHelp();
    return true;
  }
  if (command == HelpCommand::Index) context = defaultHelp_.value_or(kNoHelp);
  const auto topic = context == kNoHelp ? std::nullopt : std::optional(static_cast<int>(context));
  const bool shown = gui::ShowHelp(mainWindow, helpFile, topic);
  if (defaultHelp_) gui::SetHelpContents(static_cast<int>(*defaultHelp_));
  return shown;
}

AlertAnswer Dialogs::Present(const AlertRequest& request) {
  const sys::ScopeExit restore([this, outer = openAlert_] { openAlert_ = outer; });
  AlertDialog alert(request, [&] { CallHelp(request.helpContext); });
  const Result<int> answer =
      RunModalDialog(alert_dialog::kName, mainWindow.LastActivePopup(), [&](gui::Msg& message) {
        if (message.id == gui::WM_INITDIALOG) openAlert_ = message.window;
        return alert.ALERTDLG(message);
      });
  return static_cast<AlertAnswer>(answer.value_or(kDialogFailed));
}

void Dialogs::EndWithError(const std::string& text) {
  fatalText_ = text;
  mainWindow.Post(gui::WM_DESTROY);
}

void Dialogs::ShowPendingFatalError() {
  if (!HasFatalError() || std::exchange(fatalTextShown_, true)) return;
  // A copy: the box's own loop may meet another fatal error.
  const std::string text = fatalText_;
  gui::MessageBox(mainWindow, text, sys::LoadString(Message::FatalCaption), gui::StockIcon::Stop);
}

Status Dialogs::ShowErrorStackDialog() {
  TRY(RunModalDialog(error_stack_dialog::kName, mainWindow, DISPERRSTACKDLG));
  return {};
}

void CenterWindow(gui::Window window, gui::Size size) {
  const gui::Size screen = gui::ScreenSize();
  gui::Point corner{(screen.width - size.width) / 2, (screen.height - size.height) / 2};
  if (window.GetStyles().Has(gui::Style::Child)) corner = window.Parent().ScreenToClient(corner);
  window.Move(gui::Rect::At(corner, size));
}

}  // namespace krv
