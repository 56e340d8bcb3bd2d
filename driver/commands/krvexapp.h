// Starts, finds, activates and closes the outside programs that a test uses.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/expression/eval.h"
#include "platform/desktop/task_window.h"

namespace krv {

struct Driver;

// Activates the program instead when it runs already. Before its first start, the listed files are
// copied into the current directory. Gives Task::None, after an alert, when it cannot be started;
// only a bad keyword in the parameters or the file names fails, fatally.
Result<desktop::Task> StartApplication(Driver& driver, std::string_view program,
                                       std::string_view parameters,
                                       std::span<const std::string> prerequisiteFiles = {});

// Puts a copy in the place of the target, unless both are one file. False after an alert.
bool CopyOver(std::string_view source, std::string_view target);

// Whoever started it. Task::None when the program does not run.
desktop::Task FindTaskByModuleName(std::string_view program);
std::optional<desktop::TaskWindow> FindVisibleTopWindow(desktop::Task task);
void ActivateTaskWindow(desktop::Task task);

// These ask and do not wait, and only programs that StartApplication has given.
void CloseTaskWindows(Driver& driver, desktop::Task task);
void CloseAllApplications(Driver& driver);

// Once a program has been started, keeps the main window from covering more of the screen than the
// driver's foremost window does.
void FitMainWindowToTopWindow(Driver& driver);

// For Run::programs.
const RunningPrograms& DesktopPrograms();

}  // namespace krv
