#include "platform/desktop/posix_processes.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "platform/system/path.h"

namespace desktop {
namespace {

// The fields of /proc/<pid>/stat that follow the program's name.
enum StatField { kState = 0, kParent = 1, kStartTime = 19 };

// Empty for a process that has gone or is another user's. These files report no size.
std::string ReadProcFile(pid_t pid, std::string_view name) {
  std::ifstream file(sys::Format("/proc/%d/%s", pid, name), std::ios::binary);
  std::string contents;
  for (char block[4096]; file.read(block, sizeof block) || file.gcount() > 0;) {
    contents.append(block, file.gcount());
  }
  return contents;
}

std::string_view WithoutScreen(std::string_view display) {
  return display.substr(0, display.find('.', display.rfind(':')));
}

// A desktop is a display or, where there is none, a login.
bool IsOnThisDesktop(pid_t pid) {
  const std::string variable = DisplayName().empty() ? "XDG_RUNTIME_DIR" : "DISPLAY";
  const std::string environment = ReadProcFile(pid, "environ");
  std::string_view value;
  for (const std::string_view setting : sys::Split(environment, '\0')) {
    if (setting.starts_with(variable + '=')) value = setting.substr(variable.size() + 1);
  }
  return !environment.empty() &&
         WithoutScreen(value) == WithoutScreen(sys::GetEnvironment(variable).value_or(""));
}

}  // namespace

std::string DisplayName() {
  return std::string(WithoutScreen(sys::GetEnvironment("DISPLAY").value_or("")));
}

std::optional<Process> FindProcess(pid_t pid) {
  const std::string stat = ReadProcFile(pid, "stat");
  const size_t nameEnd = stat.rfind(") ");
  if (nameEnd == stat.npos) return std::nullopt;
  const auto fields = sys::Split(std::string_view(stat).substr(nameEnd + 2), ' ');
  if (fields.size() <= kStartTime || fields[kState] == "Z" || fields[kState] == "X") {
    return std::nullopt;
  }
  Process process{.pid = pid, .parent = sys::LeadingInteger(fields[kParent])};
  std::from_chars(fields[kStartTime].begin(), fields[kStartTime].end(), process.startTime);
  return process;
}

std::vector<Process> DesktopProcesses(int64_t& processesRead) {
  std::vector<Process> processes;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const pid_t pid = sys::LeadingInteger(entry->path().filename().native());
    if (pid <= 0) continue;
    ++processesRead;
    if (pid != getpid() && !IsOnThisDesktop(pid)) continue;
    if (const std::optional<Process> process = FindProcess(pid)) processes.push_back(*process);
  }
  std::ranges::sort(processes, {}, [](const Process& p) { return std::tuple(p.startTime, p.pid); });
  return processes;
}

bool DescendsFrom(pid_t pid, pid_t ancestor) {
  for (auto process = FindProcess(pid); process; process = FindProcess(process->parent)) {
    if (process->parent == ancestor) return true;
  }
  return false;
}

std::string ExecutableOf(pid_t pid) {
  constexpr std::string_view kReplacedMark = " (deleted)";
  std::error_code ignored;
  std::string path = std::filesystem::read_symlink(sys::Format("/proc/%d/exe", pid), ignored);
  if (path.ends_with(kReplacedMark)) path.resize(path.size() - kReplacedMark.size());
  return path;
}

}  // namespace desktop
