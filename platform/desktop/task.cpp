#include "platform/desktop/task.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <map>
#include <thread>

#include "platform/desktop/posix_processes.h"
#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "platform/system/posix_process.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstHandle = 32;  // smaller numbers are start errors
constexpr int kHandleCount = 0x8000 - kFirstHandle;

struct TaskEntry {
  Process process;
  // Only of a task that was started here.
  std::string moduleFile;  // for a script, not its interpreter
  std::optional<Clock::time_point> startedAt;
  sys::Descriptor reaped;  // reaches its end when the task has been reaped

  bool IsRunning() const {
    const std::optional<Process> now = FindProcess(process.pid);
    return now && now->startTime == process.startTime;
  }
};

std::map<Task, TaskEntry>& Tasks() {
  static std::map<Task, TaskEntry> tasks;
  return tasks;
}

const TaskEntry* RunningEntry(Task task) {
  const auto found = Tasks().find(task);
  return found != Tasks().end() && found->second.IsRunning() ? &found->second : nullptr;
}

// The handle follows from the process id where it can, so programs mostly agree on it.
Task AddTask(TaskEntry entry) {
  if (Tasks().size() == kHandleCount) {
    std::erase_if(Tasks(), [](const auto& known) { return !known.second.IsRunning(); });
  }
  for (int i = 0; i < kHandleCount; ++i) {
    const auto task = static_cast<Task>(kFirstHandle + (entry.process.pid + i) % kHandleCount);
    if (Tasks().try_emplace(task, std::move(entry)).second) return task;
  }
  return Task::None;
}

Task KnownTask(const Process& process) {
  for (const auto& [task, entry] : Tasks()) {
    if (entry.process.pid == process.pid && entry.process.startTime == process.startTime)
      return task;
  }
  return Task::None;
}

void ReleaseEndedTasks() {
  for (auto& [task, entry] : Tasks()) {
    if (entry.reaped && !entry.IsRunning()) entry.reaped = sys::Descriptor();
  }
}

StartError StartErrorOf(std::errc error) {
  switch (error) {
    case std::errc::no_such_file_or_directory: return StartError::FileNotFound;
    case std::errc::permission_denied:
    case std::errc::text_file_busy: return StartError::AccessDenied;
    case std::errc::not_enough_memory:
    case std::errc::resource_unavailable_try_again:
    case std::errc::too_many_files_open: return StartError::OutOfMemory;
    default: return StartError::InvalidFile;
  }
}

StartError WhyNotFound(std::string_view program) {
  const std::string_view directory = sys::DirectoryOf(program);
  return directory.empty() || sys::IsDirectory(directory) ? StartError::FileNotFound
                                                          : StartError::PathNotFound;
}

sys::IoResult<Task> SpawnTask(const std::vector<std::string>& arguments,
                              const sys::SpawnOptions& options) {
  ReleaseEndedTasks();
  sys::Pipe reaped = TRY(sys::MakePipe());
  const pid_t pid = TRY(sys::Spawn(arguments, options));
  const Process process = FindProcess(pid).value_or(Process{.pid = pid});
  // A thread reaps it even while no message loop runs, and tells of that only by ending.
  std::thread([pid, end = std::move(reaped.writeEnd)] { sys::WaitForChild(pid); }).detach();
  return AddTask({process, arguments.front(), Clock::now(), std::move(reaped.readEnd)});
}

StartResult Start(std::vector<std::string> arguments, const sys::SpawnOptions& options = {}) {
  if (arguments.empty()) return sys::Unexpected{StartError::FileNotFound};
  const std::optional<std::string> file = sys::FindProgramFile(arguments.front());
  if (!file) return sys::Unexpected{WhyNotFound(arguments.front())};
  arguments.front() = *file;
  const sys::IoResult<Task> task = SpawnTask(arguments, options);
  if (!task) return sys::Unexpected{StartErrorOf(task.error())};
  return *task;
}

bool IsNamed(std::string_view moduleFile, std::string_view programName) {
  const std::string_view file = sys::FileNameOf(moduleFile);
  return !file.empty() && (sys::EqualsNoCase(file, sys::FileNameOf(programName)) ||
                           (sys::EqualsNoCase(sys::ExtensionOf(programName), ".exe") &&
                            sys::EqualsNoCase(file, sys::StemOf(programName))));
}

}  // namespace

StartResult StartProgram(std::string_view program, std::string_view parameters) {
  std::vector<std::string> arguments = sys::SplitWords(parameters);
  arguments.emplace(arguments.begin(), program);
  return Start(std::move(arguments),
               {.output = sys::SpawnOptions::kNothing, .errors = sys::SpawnOptions::kNothing});
}

StartResult StartWithArguments(std::string_view program, std::vector<std::string> arguments) {
  arguments.emplace(arguments.begin(), program);
  return Start(std::move(arguments));
}

Task TaskOf(pid_t pid) {
  const std::optional<Process> process = FindProcess(pid);
  if (!process) return Task::None;
  const Task known = KnownTask(*process);
  return known != Task::None ? known : AddTask({*process});
}

pid_t PidOf(Task task) {
  const TaskEntry* entry = RunningEntry(task);
  return entry ? entry->process.pid : 0;
}

bool WasStartedWithin(Task task, std::chrono::seconds span) {
  const TaskEntry* entry = RunningEntry(task);
  return entry && entry->startedAt && Clock::now() - *entry->startedAt < span;
}

Task CurrentTask() {
  return TaskOf(getpid());
}

bool IsTask(Task task) {
  return RunningEntry(task) != nullptr;
}

std::string ModuleFileOf(Task task) {
  const TaskEntry* entry = RunningEntry(task);
  if (!entry) return {};
  return entry->startedAt ? entry->moduleFile : ExecutableOf(entry->process.pid);
}

Task FindTask(std::string_view programName) {
  int64_t processesRead = 0;
  return FindTask(programName, processesRead);
}

Task FindTask(std::string_view programName, int64_t& processesRead) {
  for (const Process& process : DesktopProcesses(processesRead)) {
    const Task known = KnownTask(process);
    if (IsNamed(known != Task::None ? ModuleFileOf(known) : ExecutableOf(process.pid),
                programName)) {
      return TaskOf(process.pid);
    }
  }
  // A program's environment cannot be read in the first moments of its life.
  for (const auto& [task, entry] : Tasks()) {
    if (IsNamed(entry.moduleFile, programName) && entry.IsRunning()) return task;
  }
  return Task::None;
}

struct TaskMonitor::State {
  // Through the queue, as the handler may destroy the notifier that is reporting.
  void Report() {
    if (notifier) notifier->setEnabled(false);
    gui::PostCall([pending = std::weak_ptr(onEnded)] {
      if (const auto handler = pending.lock()) (*handler)();
    });
  }

  std::shared_ptr<std::function<void()>> onEnded;
  sys::Descriptor reaped;
  std::optional<QSocketNotifier> notifier;
};

TaskMonitor::TaskMonitor(Task task, std::function<void()> onEnded)
    : state_(std::make_unique<State>()) {
  state_->onEnded = std::make_shared<std::function<void()>>(std::move(onEnded));
  const TaskEntry* entry = RunningEntry(task);
  if (!entry) {
    state_->Report();
  } else if (entry->reaped) {
    state_->reaped = sys::Descriptor(fcntl(entry->reaped.get(), F_DUPFD_CLOEXEC, 0));
    QSocketNotifier& notifier =
        state_->notifier.emplace(state_->reaped.get(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [this] { state_->Report(); });
  }
}

TaskMonitor::~TaskMonitor() = default;

}  // namespace desktop
