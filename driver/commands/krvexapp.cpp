/*
 * Starts, adopts, activates and closes outside programs for the driver. StartApplication first
 * consults the record of an earlier launch, waits if that copy is on its way out, and activates it
 * if it is still in use; otherwise it finds the program file, copies the prerequisite files on a
 * first start, and starts the program or takes over a running copy. The records in the driver's
 * script state are matched by program name in either case, and closing relies on them: a task
 * without a record is not asked to close. Task::None reports a program that did not start, after
 * an alert.
 */
#include "driver/commands/krvexapp.h"

#include <algorithm>
#include <thread>

#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "engine/common/file_names.h"
#include "platform/gui/application.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace krv {
namespace {

using desktop::Task;
using desktop::TaskWindow;

constexpr size_t kParametersSize = 128;
constexpr size_t kFileNameSize = 260;
// A program that is ending gets this many pauses to do so.
constexpr int kClosingPauses = 300;
constexpr std::chrono::milliseconds kClosingPause{10};

class Programs : public RunningPrograms {
 public:
  bool IsTaskRunning(uint16_t task) const override { return desktop::IsTask(Task{task}); }
  bool IsProgramRunning(std::string_view program, int64_t& processesRead) const override {
    return desktop::FindTask(program, processesRead) != Task::None;
  }
};

// Joins the alert and the empty task, so a caller can leave in one statement. Its Result still
// counts as a success, and the command can go on.
template <class... Arguments>
Task NotStarted(Message message, const Arguments&... arguments) {
  ShowAlert(AlertIcon::Exclamation, help::kCannotStartApplication, message, arguments...);
  return Task::None;
}

// Matches the name that the command used, not the path of the program file.
LaunchedApp* FindLaunchedApp(Driver& driver, std::string_view name) {
  for (LaunchedApp& app : driver.scripts.launchedApps) {
    if (sys::EqualsNoCase(app.name, name)) return &app;
  }
  return nullptr;
}

// A program that has just agreed to end may still answer a question or two before it does.
bool KeepsItsWindows(Task task) {
  constexpr int kLooks = 4;
  constexpr std::chrono::milliseconds kBetweenLooks{50};
  // Four looks with three sleeps between them take about 150 ms for a program that stays. The
  // first look that finds no windows ends the wait.
  for (int look = 0; look < kLooks; ++look) {
    if (look > 0) std::this_thread::sleep_for(kBetweenLooks);
    if (desktop::TopWindowsOf(task).empty()) return false;
  }
  return true;
}

// One item ends a program and the next starts it: the copy that is on its way out must not be taken
// for a running one. When it was told to end through DDE, the only sign is that it has no windows.
void AwaitEndIfLeaving(const LaunchedApp& app) {
  if (!app.askedToClose && KeepsItsWindows(app.task)) return;
  // 300 pauses of 10 ms make about 3 seconds. After that the caller goes on even if the task is
  // still there.
  for (int pause = 0; pause < kClosingPauses && desktop::IsTask(app.task); ++pause) {
    std::this_thread::sleep_for(kClosingPause);
  }
}

// False, after an alert, when a file is not in place.
Result<bool> CopyPrerequisiteFiles(const Run& run, std::span<const std::string> files,
                                   std::string_view programPath) {
  for (const std::string& listed : files) {
    const std::string name = TRY(ExpandKeywords(run, listed, kFileNameSize));
    // A copy beside the program is preferred to one found by the general search.
    const std::string besideProgram = std::string(sys::DirectoryOf(programPath)) + name;
    const std::optional<std::string> source =
        sys::IsFile(besideProgram) ? besideProgram : LocateFile(name);
    if (!source) {
      ShowAlert(AlertIcon::Exclamation, help::kCopyFailed, Message::CannotFindFileToCopy, listed);
      return false;
    }
    // The directory part is dropped from the target: "data/a.txt" is looked for under that name
    // but lands as "a.txt" in the current directory.
    if (!CopyOver(*source, sys::FileNameOf(name))) return false;
  }
  return true;
}

Result<Task> StartOrAdopt(const Run& run, std::string_view program, const std::string& path,
                          std::string_view parameters) {
  // A copy that is already running is taken over as it is, so the parameters are neither expanded
  // nor passed on.
  if (const Task running = FindTaskByModuleName(path); running != Task::None) {
    ActivateTaskWindow(running);
    return running;
  }
  const std::string expanded = TRY(ExpandKeywords(run, parameters, kParametersSize));
  // The lambda limits the hourglass to the start itself, so it is gone before an alert appears.
  const desktop::StartResult started = [&] {
    const gui::WaitCursor hourglass;
    return desktop::StartProgram(path, expanded);
  }();
  if (started) return *started;
  if (started.error() == desktop::StartError::FileNotFound) {
    return NotStarted(Message::CannotFindApplication, program);
  }
  return NotStarted(Message::CannotExecuteApplication, program, static_cast<int>(started.error()));
}

// A second launch under the same name reuses its record. The whole record is replaced, so a close
// request to the earlier copy does not stick to the new one.
void RecordLaunch(Driver& driver, std::string_view program, Task task) {
  LaunchedApp* app = FindLaunchedApp(driver, program);
  if (!app) app = &driver.scripts.launchedApps.emplace_back();
  *app = {.name = std::string(program), .task = task};
  // exchange sets the flag before the call, which matters because FitMainWindowToTopWindow returns
  // at once while it is false. Later launches do not fit the window again.
  if (!std::exchange(driver.scripts.anyLaunched, true)) FitMainWindowToTopWindow(driver);
}

// A program's windows are the visible ones or, when it shows none, those that have a title.
std::vector<TaskWindow> MainWindowsAmong(std::vector<TaskWindow> windows) {
  // Settled before anything is erased, because it picks the rule for the whole list. One visible
  // window without a title is enough to drop the hidden ones that have titles.
  const bool anyVisible = std::ranges::any_of(windows, &TaskWindow::visible);
  std::erase_if(windows, [anyVisible](const TaskWindow& window) {
    return anyVisible ? !window.visible : window.title.empty();
  });
  return windows;
}

std::optional<TaskWindow> FindTaskMainWindow(Task task) {
  const std::vector<TaskWindow> windows = MainWindowsAmong(desktop::TopWindowsOf(task));
  return windows.empty() ? std::nullopt : std::optional(windows.front());
}

}  // namespace

Result<Task> StartApplication(Driver& driver, std::string_view program, std::string_view parameters,
                              std::span<const std::string> prerequisiteFiles) {
  const LaunchedApp* app = FindLaunchedApp(driver, program);
  const bool isFirstStart = !app;
  // Must come before the test below: a copy that ends during the wait is then seen as gone and not
  // activated.
  if (app) AwaitEndIfLeaving(*app);
  if (app && !app->askedToClose && desktop::IsTask(app->task)) {
    ActivateTaskWindow(app->task);
    return app->task;
  }

  const std::optional<std::string> path = sys::FindProgramFile(program);
  if (!path) return NotStarted(Message::CannotFindApplication, program);
  // A program with a record has had its files copied before. CloseAllApplications clears the
  // records, so the next start copies them again.
  if (isFirstStart && !TRY(CopyPrerequisiteFiles(driver.run, prerequisiteFiles, *path))) {
    return Task::None;
  }
  const Task task = TRY(StartOrAdopt(driver.run, program, *path, parameters));
  if (task != Task::None) RecordLaunch(driver, program, task);
  return task;
}

bool CopyOver(std::string_view source, std::string_view target) {
  // Without this test, removing the target would delete the source when both names mean one file.
  if (sys::IsSameFile(source, target)) return true;
  (void)sys::RemoveFile(target);  // which a read-only one allows
  return CopyFile(source, target);
}

Task FindTaskByModuleName(std::string_view program) {
  return desktop::FindTask(program);
}

std::optional<TaskWindow> FindVisibleTopWindow(Task task) {
  const std::optional<TaskWindow> window = FindTaskMainWindow(task);
  // The first window is hidden just when none is visible, so testing it settles the matter for the
  // whole task.
  return window && window->visible ? window : std::nullopt;
}

void ActivateTaskWindow(Task task) {
  if (const std::optional<TaskWindow> window = FindTaskMainWindow(task)) {
    desktop::ActivateWindow(*window);
  }
}

// Asks a recorded task to close once. The loop marks each record with this task, since two names
// may share it, and a repeated call finds them marked and returns. The call does not wait for the
// program to end.
void CloseTaskWindows(Driver& driver, Task task) {
  bool isOurs = false;
  for (LaunchedApp& app : driver.scripts.launchedApps) {
    if (app.task == task && !std::exchange(app.askedToClose, true)) isOurs = true;
  }
  if (!isOurs || !desktop::IsTask(task)) return;

  std::vector<TaskWindow> windows = desktop::TopWindowsOf(task);
  // Done before the main windows are chosen, so that a disabled window does not decide the choice.
  // A window that is blocked by its own modal dialog is left alone, and the dialog is asked
  // instead.
  std::erase_if(windows, [](const TaskWindow& window) { return !window.enabled; });
  for (const TaskWindow& window : MainWindowsAmong(windows)) desktop::CloseWindow(window);
}

void CloseAllApplications(Driver& driver) {
  for (const LaunchedApp& app : driver.scripts.launchedApps) CloseTaskWindows(driver, app.task);
  // Cleared after the loop, because CloseTaskWindows looks the tasks up in these same records.
  driver.scripts.launchedApps.clear();
}

void FitMainWindowToTopWindow(Driver& driver) {
  if (!driver.scripts.anyLaunched) return;
  const gui::Window top = driver.mainWindow.LastActivePopup();
  // Without an open popup LastActivePopup gives the main window itself. The clock window must not
  // set the size either.
  if (top == driver.mainWindow || top == driver.clockWindow) return;
  if (top.Bounds() != driver.mainWindow.Bounds()) driver.mainWindow.Move(top.Bounds());
}

// One shared object without state of its own, created at the first call; the reference stays good
// until the process ends.
const RunningPrograms& DesktopPrograms() {
  static const Programs programs{};
  return programs;
}

}  // namespace krv
