/*
 * Starts child processes with posix_spawnp and waits for them. Spawn collects redirections, signal
 * resets and a merged environment before the one call that uses them all, and both waits go
 * through one waitpid helper that folds the outcome into an int. Pipes are made close-on-exec, so
 * an end reaches a child only where a redirection duplicates it.
 */
#include "platform/system/posix_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <thread>

#include "platform/system/scope_exit.h"

namespace sys {
namespace {

constexpr int kSignalledBase = 128;
constexpr int kUnknownStatus = -1;
constexpr std::chrono::milliseconds kPollInterval{1};

// The result points into the strings of `texts`, which must outlive it unchanged. The null at the
// end closes the list for exec.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> EnvironmentWith(std::vector<std::string> settings) {
  const size_t given = settings.size();
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view setting = *entry;
    // The name keeps its '=', so a given "PATH=x" replaces PATH but not PATHEXT.
    const std::string_view name = setting.substr(0, setting.find('=') + 1);
    const auto replaces = [name](const std::string& other) { return other.starts_with(name); };
    // Only the given settings are searched, not those already copied. begin() is taken anew each
    // round because emplace_back may move the vector.
    if (std::none_of(settings.begin(), settings.begin() + given, replaces)) {
      settings.emplace_back(setting);
    }
  }
  return settings;
}

void Redirect(posix_spawn_file_actions_t& actions, int target, int source) {
  if (source == SpawnOptions::kNothing) {
    posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
  } else if (source != SpawnOptions::kInherit) {
    // The duplicate does not inherit close-on-exec, so it stays open in the child while the source
    // closes.
    posix_spawn_file_actions_adddup2(&actions, source, target);
  }
}

// Signals that a library here blocks or ignores must not stay so in the child.
void ResetSignals(posix_spawnattr_t& attributes) {
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
}

// Empty only under WNOHANG, while the child still runs. An exit with 3 gives 3, an end by signal 9
// gives 137, and a failed wait gives -1.
std::optional<int> Reap(pid_t child, int flags) {
  int status = 0;
  const pid_t reaped = TEMP_FAILURE_RETRY(waitpid(child, &status, flags));
  if (reaped == 0) return std::nullopt;
  if (reaped < 0) return kUnknownStatus;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalledBase + WTERMSIG(status);
}

}  // namespace

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

IoResult<Pipe> MakePipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return Unexpected{static_cast<std::errc>(errno)};
  return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

// Reads byte by byte so that nothing after the line break is taken from the descriptor. The limit
// starts afresh for each byte, and a line cut short is dropped.
std::optional<std::string> ReadLine(const Descriptor& source, std::chrono::milliseconds limit) {
  std::string line;
  pollfd waiting{.fd = source.get(), .events = POLLIN};
  char next = 0;
  while (TEMP_FAILURE_RETRY(poll(&waiting, 1, limit.count())) > 0 &&
         read(source.get(), &next, 1) == 1) {
    if (next == '\n') return line;
    line += next;
  }
  return std::nullopt;
}

IoResult<pid_t> Spawn(const std::vector<std::string>& arguments, const SpawnOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  const ScopeExit release([&] {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  });
  Redirect(actions, STDIN_FILENO, options.input);
  Redirect(actions, STDOUT_FILENO, options.output);
  Redirect(actions, STDERR_FILENO, options.errors);
  ResetSignals(attributes);
  posix_spawnattr_setpgroup(&attributes, options.processGroup.value_or(0));
  // The mask, defaults and group set above count only with these flags. Without a group asked for,
  // the child stays in this program's.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                            (options.processGroup ? POSIX_SPAWN_SETPGROUP : 0));

  const std::vector<std::string> environment = EnvironmentWith(options.environment);
  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments.front().c_str(), &actions, &attributes,
                                 Pointers(arguments).data(), Pointers(environment).data());
  // posix_spawnp returns its error instead of setting errno.
  if (error != 0) return Unexpected{static_cast<std::errc>(error)};
  return child;
}

int WaitForChild(pid_t child) {
  // Without WNOHANG the wait blocks, so there is always a value here.
  return *Reap(child, 0);
}

std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;; std::this_thread::sleep_for(kPollInterval)) {
    // Checked before the first sleep, so a limit of 0 still polls once. After a timeout the child
    // is not reaped and must be waited for again.
    const std::optional<int> status = Reap(child, WNOHANG);
    if (status || std::chrono::steady_clock::now() >= deadline) return status;
  }
}

}  // namespace sys
