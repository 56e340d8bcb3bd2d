// The instructions that start, close, activate and place outside programs.
#include <algorithm>

#include "driver/commands/instructions.h"
#include "driver/commands/krvexapp.h"
#include "driver/commands/side_by_side.h"
#include "driver/shell/krvutils.h"
#include "platform/gui/application.h"

namespace krv {
namespace {

using desktop::Task;

Task TaskIn(const Variable* program) {
  return program && program->value.IsNumber() ? Task(ValueToNumber(program->value)) : Task::None;
}

Result<Task> StartInDirectory(Driver& driver, const std::string& program,
                              const std::string& parameters, const std::string& directory) {
  if (directory.empty()) return StartApplication(driver, program, parameters);

  const std::string& home = driver.run.startDirectory;
  if (!ChangeDirectory(directory)) {
    return FailFatally(Message::CannotChangeDirectory, directory, home);
  }
  const Result<Task> task = StartApplication(driver, program, parameters);
  if (!ChangeDirectory(home)) return FailFatally(Message::CannotChangeDirectory, home, directory);
  return task;
}

gui::Size MinimumSizeOf(gui::Window dialog) {
  gui::Msg question{dialog, gui::WM_GETMINMAXINFO, gui::Size{}};
  dialog.Send(question);
  return question.As<gui::Size>();
}

void PlaceItemDialog(Driver& driver, const gui::Rect& bounds) {
  driver.items.dialogRect = bounds;
  driver.itemDialog.Move(bounds);
  FitMainWindowToTopWindow(driver);
}

void PlaceProgram(Driver& driver, const desktop::TaskWindow& window, ScreenSide side, int percent) {
  const gui::Size screen = gui::ScreenSize();
  const gui::Rect taken = desktop::MoveWindow(window, ShareOfScreen(screen, side, percent));
  if (percent == kWholeScreen) return;
  const SideBySide places = PlaceSideBySide(screen, side, taken, MinimumSizeOf(driver.itemDialog));
  if (places.program != taken) desktop::MoveWindow(window, places.program);
  PlaceItemDialog(driver, places.dialog);
}

}  // namespace

Status CmdRunApplication(CommandFrame& frame, Property opcode) {
  const std::string program = TRY(frame.ReadStringArgument());
  const std::string parameters = TRY(frame.ReadStringArgument());
  const std::string name = TRY(frame.ReadName());
  std::string directory;
  if (opcode == Property::CMD_RUN_APP_IN_DIR) directory = TRY(frame.ReadStringArgument());

  const Task task = TRY(StartInDirectory(frame.driver, program, parameters, directory));
  if (!name.empty()) frame.Store(name, static_cast<int32_t>(task), VariableKind::Program);
  return {};
}

Status CmdCloseApplication(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const Variable* program = frame.FindVariable(name, VariableKind::Program);
  if (!program) return {};
  const Task task = TaskIn(program);
  frame.driver.run.variables.DeleteVariable(name, program->owner);
  CloseTaskWindows(frame.driver, task);
  return {};
}

Status CmdActivateApplication(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  if (const Variable* program = frame.FindVariable(name, VariableKind::Program)) {
    ActivateTaskWindow(TaskIn(program));
  } else if (const Variable* plain = frame.FindVariable(name, VariableKind::Value)) {
    if (plain->value == 0) frame.driver.mainWindow.LastActivePopup().Activate();
  }
  return {};
}

Status CmdMoveApplicationWindow(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const ScreenSide side{TRY(frame.ReadWord())};
  const int percent = std::clamp<int>(TRY(frame.ReadWord()), 0, kWholeScreen);
  Driver& driver = frame.driver;
  if (percent == 0) {
    PlaceItemDialog(driver, gui::Rect::At({}, gui::ScreenSize()));
    driver.itemDialog.LastActivePopup().Activate();
    return {};
  }

  const Task task = TaskIn(frame.FindVariable(name, VariableKind::Program));
  if (const std::optional<desktop::TaskWindow> window = FindVisibleTopWindow(task)) {
    PlaceProgram(driver, *window, side, percent);
    ActivateTaskWindow(task);
  }
  return {};
}

}  // namespace krv
