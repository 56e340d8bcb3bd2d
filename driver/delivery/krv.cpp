#include "driver/delivery/krv.h"

#include <cstdlib>
#include <sstream>

#include "driver/commands/dde.h"
#include "driver/commands/krvexapp.h"
#include "driver/delivery/display_services.h"
#include "driver/delivery/language_library.h"
#include "driver/delivery/state_machine.h"
#include "driver/delivery/supervisor.h"
#include "driver/screens/krvexhib.h"
#include "driver/shell/comment_store.h"
#include "driver/shell/mail.h"
#include "driver/shell/version.h"
#include "driver/time/clock.h"
#include "driver/time/time_text.h"
#include "engine/fields/tdgetfld.h"
#include "engine/run/work_files.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "platform/system/file.h"
#include "resources/driver/driver_resources.h"
#include "resources/driver/shell_resources.h"

namespace krv {
namespace {

constexpr std::string_view kMainWindowClass = "krvWClass";
constexpr std::string_view kErrorLog = "krv.err";

void UseOwnResources() {
  sys::SetResources(sys::ResourceModule(DriverResources()));
}

// Neither step has anyone left to tell of its own failure.
void MailErrorLog(const Driver& driver) {
  std::ostringstream stack;
  WriteErrorStack(stack);
  (void)sys::ReplaceFile(kErrorLog, stack.str());
  const std::string body =
      sys::Format("Invoice: %s\nTestDriverVersion: %s\nResourceVersion: %s\n%s",
                  driver.run.CandidateFieldText("invoice").value_or(""), kDriverVersion,
                  kResourceVersion, driver.dialogs.PendingFatalText());
  (void)SendErrorLogMail(driver.run, body, kErrorLog);
}

class Program {
 public:
  Program(Driver& driver, std::vector<std::string> arguments);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  int Deliver();

 private:
  void RegisterWindowClasses();
  bool CreateMainWindow();
  gui::Reply MAINWNDPROC(gui::Msg& message);
  int RunMessageLoop();
  void BeginExit();
  void FinishExit();

  Driver& driver_;
  TestFields fields_;
  DisplayServices displayServices_;
  Supervisor supervisor_;
  StateMachine machine_;
  bool exitBegun_ = false;
};

Program::Program(Driver& driver, std::vector<std::string> arguments)
    : driver_(driver),
      fields_(driver.run),
      displayServices_(driver),
      supervisor_(driver),
      machine_(driver, supervisor_, displayServices_, std::move(arguments)) {
  UseOwnResources();
  driver.run.fields = &fields_;
  driver.run.programs = &DesktopPrograms();
}

Program::~Program() {
  driver_.mainWindow.Destroy();
  driver_.run.fields = nullptr;
  UseOwnResources();
}

int Program::Deliver() {
  RegisterWindowClasses();
  if (!CreateMainWindow()) return EXIT_FAILURE;
  const int status = RunMessageLoop();
  FinishExit();
  return driver_.dialogs.HasFatalError() ? EXIT_FAILURE : status;
}

void Program::RegisterWindowClasses() {
  gui::RegisterClass({.name = std::string(kMainWindowClass),
                      .background = gui::kLightGray,
                      .icon = std::string(kDriverIcon)});
  displayServices_.RegisterClasses();
}

bool Program::CreateMainWindow() {
  const gui::Window window = gui::Window::Create(
      {.className = kMainWindowClass,
       .text = sys::LoadString(Message::DriverTitle),
       .styles = gui::Style::Border,
       .bounds = gui::Rect::At({}, gui::ScreenSize()),
       .procedure = [this](gui::Msg& message) { return MAINWNDPROC(message); }});
  window.Show();
  return static_cast<bool>(window);
}

gui::Reply Program::MAINWNDPROC(gui::Msg& message) {
  switch (message.id) {
    case gui::WM_CREATE:
      driver_.mainWindow = driver_.dialogs.mainWindow = message.window;
      PostDeliveryState(driver_, DeliveryState::DELIVERY_START);
      break;
    case WM_DELIVERYSTEP: machine_.RunDeliveryState(); break;
    case WM_CLOSEEXHIBIT: CloseExhibitWindow(driver_, message.As<gui::Window>()); break;
    case gui::WM_PAINT: FitMainWindowToTopWindow(driver_); break;
    case gui::WM_WININICHANGE: ReadTimeFormatSettings(driver_); break;
    case gui::WM_MOUSEACTIVATE: return gui::Reply::Refused;
    case gui::WM_DESTROY: BeginExit(); break;
    default: return gui::Reply::Default;
  }
  return gui::Reply::Handled;
}

int Program::RunMessageLoop() {
  for (;;) {
    gui::Msg message = gui::GetMessage();
    if (message.id == gui::WM_QUIT) return message.As<int>();
    const gui::Window dialog = driver_.activeModelessDialog;
    if (!dialog || !gui::IsDialogMessage(dialog, message)) gui::DispatchMessage(message);
  }
}

// This may run deep inside a screen's own loop, so it takes away nothing that a screen uses.
void Program::BeginExit() {
  if (std::exchange(exitBegun_, true)) return;
  driver_.clockWindow.Destroy();
  driver_.closing = true;
  StopClock(driver_);
  driver_.dialogs.ShowPendingFatalError();
  if (driver_.errorMailEnabled && ErrorStackDepth() > 0) MailErrorLog(driver_);
  driver_.dialogs.CallHelp(HelpCommand::Quit);
  gui::PostQuitMessage(EXIT_SUCCESS);
}

// No restart will bring the comments in, so they are collected now, or else their store is left.
void GiveUpRun(Run& run) {
  if (run.test.settings.recordResults && !CollectComments(run)) run.commentStorePath.clear();
  DeleteWorkFiles(run);
}

void Program::FinishExit() {
  // A failure in a screen that was being closed has had no window to be shown in.
  driver_.dialogs.ShowPendingFatalError();
  exitBegun_ = driver_.closing = true;
  StopClock(driver_);
  CloseAllExhibits(driver_);
  if (!driver_.run.test.settings.allowRestart) GiveUpRun(driver_.run);
  CloseAllApplications(driver_);
  supervisor_.PostToSupervisor(SupervisorMessage::TDMSG_DRIVER_EXITING);
  StopDdeServer(driver_);
}

}  // namespace

int WinMain(Driver& driver, std::vector<std::string> arguments) {
  return Program(driver, std::move(arguments)).Deliver();
}

}  // namespace krv
