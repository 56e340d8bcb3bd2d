// Tasks: the programs that run on this desktop, whoever started them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/expected.h"

namespace desktop {

// A handle from 32 to 32767. It is not given to another program when its own has ended, and any
// other number is simply no task.
enum class Task : uint16_t { None = 0 };

// The numbers that messages show.
enum class StartError {
  FileNotFound = 2,
  PathNotFound = 3,
  AccessDenied = 5,
  OutOfMemory = 8,
  InvalidFile = 11,
};
using StartResult = sys::Expected<Task, StartError>;

// Starts a window program, found as sys::FindProgramFile finds it, in the current directory. Blanks
// part the parameters, except between double quotes; no shell sees them. The program may outlive
// this. It writes to no output of this program's: its standard output and error are the null
// device.
StartResult StartProgram(std::string_view program, std::string_view parameters);
// The same, with the parameters already parted, and this program's output and errors for its own.
StartResult StartWithArguments(std::string_view program, std::vector<std::string> arguments);

Task CurrentTask();
// Whether it still runs.
bool IsTask(Task task);
// The host path of its program; empty once it has ended.
std::string ModuleFileOf(Task task);
// The oldest task whose module has this file name, in any case. A directory in the name is ignored,
// and "NAME.EXE" also finds "NAME".
Task FindTask(std::string_view programName);
// The same, adding to `processesRead` each process of the system that it looked at: every one, for
// a program that does not run.
Task FindTask(std::string_view programName, int64_t& processesRead);

// Calls the handler once, from the message loop, when a task that this program started has ended,
// however it ended. Destroying the monitor, which the handler may do, leaves the task running.
class TaskMonitor {
 public:
  TaskMonitor(Task task, std::function<void()> onEnded);
  ~TaskMonitor();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
