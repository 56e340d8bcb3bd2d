// What the system says of running processes, and which task each is.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/task.h"

namespace desktop {

struct Process {
  pid_t pid = 0;
  pid_t parent = 0;
  uint64_t startTime = 0;  // tells it from a later process with the same id
};

// That of this program, without the number of a screen; empty when there is none.
std::string DisplayName();

// Nothing for one that has ended, reaped or not.
std::optional<Process> FindProcess(pid_t pid);
// This user's processes on this desktop, oldest first. Adds to `processesRead` each process of the
// system that it looked at, which is the bulk of its work.
std::vector<Process> DesktopProcesses(int64_t& processesRead);
bool DescendsFrom(pid_t pid, pid_t ancestor);
std::string ExecutableOf(pid_t pid);

// Gives the process a handle if it has none yet.
Task TaskOf(pid_t pid);
// 0 when the task does not run.
pid_t PidOf(Task task);
// Whether this program started the task less than that long ago.
bool WasStartedWithin(Task task, std::chrono::seconds span);

}  // namespace desktop
