/*
 * Starts programs in a process group of their own, collects what they write in a memory file, and
 * ends them with the test. Each Program owns a State, whose DoomedGroup must exist before the
 * program is spawned into it. The group's leader is a shell that waits on a pipe from this
 * process, so the group dies even when no destructor runs. Waiting is done by polling through
 * WaitUntil. The exit status is stored once the child has been waited for, and later calls go by
 * the stored value.
 */
#include "tests/support/desktop/program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/system/posix_process.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

constexpr std::chrono::milliseconds kPollInterval{2};

template <class T>
T OrThrow(sys::IoResult<T> result, const std::string& what) {
  if (!result) throw std::system_error(std::make_error_code(result.error()), what);
  return *std::move(result);
}

// A process group whose leader kills it as soon as our end of a pipe closes, as it does when this
// process crashes.
class DoomedGroup {
 public:
  // The shell blocks in read until the write end closes, then signals group 0, its own.
  // processGroup 0 makes it the leader of a new group, so its pid is also the group's id. The pipe
  // has to be declared before the leader, which takes its read end as input.
  DoomedGroup()
      : lifeline_(OrThrow(sys::MakePipe(), "pipe")),
        leader_(OrThrow(sys::Spawn({"/bin/sh", "-c", "read -r line; kill -KILL 0"},
                                   {.input = lifeline_.readEnd.get(),
                                    .output = sys::SpawnOptions::kNothing,
                                    .errors = sys::SpawnOptions::kNothing,
                                    .processGroup = 0}),
                        "/bin/sh")) {}
  // The kill comes first because lifeline_ is still open here, and the leader would otherwise
  // never end.
  ~DoomedGroup() {
    Kill();
    sys::WaitForChild(leader_);
  }

  pid_t id() const { return leader_; }
  void Kill() const { kill(-leader_, SIGKILL); }

 private:
  sys::Pipe lifeline_;
  pid_t leader_;
};

std::string ReadFromStart(const sys::Descriptor& file) {
  // Seeking to the end gives the size; pread then reads from 0 without regard to the offset. A
  // failed read gives -1 and so an empty text.
  std::string text(lseek(file.get(), 0, SEEK_END), '\0');
  text.resize(std::max<ssize_t>(0, pread(file.get(), text.data(), text.size(), 0)));
  return text;
}

}  // namespace

// The condition is asked at least once, even with a limit of zero. The deadline is looked at only
// between calls, so a slow condition can overrun it.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

struct Program::State {
  ~State() {
    group.Kill();
    // The pid is still 0 if the spawn threw, and a child whose status is known has already been
    // waited for.
    if (pid != 0 && !status) sys::WaitForChild(pid);
    // The output is shown only for a failed test, and only if the test has not fetched it with
    // Output() itself.
    if (outputTaken || !testing::Test::HasFailure()) return;
    const std::string text = ReadFromStart(output);
    if (!text.empty()) std::cerr << "Output of " << name << ":\n" << text;
  }

  DoomedGroup group;
  std::string name;
  pid_t pid = 0;
  std::optional<int> status;
  sys::Descriptor input;
  // Unlike a pipe, a memory file does not fill up and block a program whose output nobody reads,
  // and it can be read again from the start.
  sys::Descriptor output{memfd_create("output", MFD_CLOEXEC)};
  bool outputTaken = false;
};

Program::Program(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment)
    : state_(std::make_unique<State>()) {
  // A socket, unlike a pipe, can be written to without a signal once the program has gone.
  int ends[2] = {-1, -1};
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  // Our copy of the program's end closes when the constructor returns, which leaves the program as
  // its holder.
  const sys::Descriptor programsEnd(ends[0]);
  state_->input = sys::Descriptor(ends[1]);
  // Must be set before the spawn. The program shares this open file and its offset, which
  // ReadFromStart moves; appending makes every write land at the end regardless.
  fcntl(state_->output.get(), F_SETFL, O_APPEND);
  state_->name = arguments.front();
  state_->pid = OrThrow(sys::Spawn(arguments, {.input = programsEnd.get(),
                                               .output = state_->output.get(),
                                               .errors = state_->output.get(),
                                               .environment = environment,
                                               .processGroup = state_->group.id()}),
                        state_->name);
}

// Defaulted here and not in the header, because unique_ptr needs the complete State to destroy it.
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;
Program::~Program() = default;

int Program::pid() const {
  return state_->pid;
}

std::chrono::duration<double> Program::ProcessorTime() const {
  std::ifstream file("/proc/" + std::to_string(pid()) + "/stat");
  const std::string record((std::istreambuf_iterator<char>(file)), {});
  // The name, between brackets, may hold blanks; the state follows it, then ten fields.
  std::istringstream fields(record.substr(record.rfind(')') + 2));
  std::string field;
  // The state and the ten fields after it. User and system time come next, in clock ticks: 150 and
  // 50 at 100 ticks a second give 2 seconds.
  constexpr int kBeforeUserTime = 11;
  for (int skipped = 0; skipped < kBeforeUserTime; ++skipped) fields >> field;
  long user = 0, system = 0;
  fields >> user >> system;
  return std::chrono::duration<double>(double(user + system) / double(sysconf(_SC_CLK_TCK)));
}

bool Program::IsRunning() {
  // A limit of zero asks without waiting; if the program has ended, this also stores its status.
  return !WaitForExit({});
}

std::optional<int> Program::WaitForExit(std::chrono::milliseconds limit) {
  if (!state_->status) state_->status = sys::WaitForChild(state_->pid, limit);
  return state_->status;
}

void Program::Kill() {
  Signal(SIGKILL);
  WaitForExit();
}

void Program::Signal(int signal) {
  // Once the child has been waited for, its pid may belong to another process.
  if (!state_->status) kill(state_->pid, signal);
}

std::string Program::Output() const {
  state_->outputTaken = true;
  return ReadFromStart(state_->output);
}

bool Program::WaitForOutput(std::string_view text) const {
  // Reads the file directly and not through Output(), so that outputTaken stays unset and a failed
  // test still prints the output.
  return WaitUntil([&] { return ReadFromStart(state_->output).find(text) != std::string::npos; });
}

void Program::WriteLine(std::string_view line) {
  const std::string text = std::string(line) + '\n';
  send(state_->input.get(), text.data(), text.size(), MSG_NOSIGNAL);
}

Outcome RunProgram(const std::vector<std::string>& arguments) {
  Program program(arguments);
  Outcome outcome;
  // If the time runs out the status stays -1, and the Program's destructor then kills what still
  // runs.
  outcome.status = program.WaitForExit().value_or(outcome.status);
  outcome.output = program.Output();
  return outcome;
}

void MakeSampleCentre() {
  const Outcome made = RunProgram({BuildFile("samples/centre/make_centre/make_centre"), "."});
  EXPECT_EQ(made.status, 0) << made.output;
  // Without options, copy takes the files directly in the folder but not those in its subfolders,
  // and throws if a file of that name is already here.
  std::filesystem::copy(BinFile(""), ".");
}

}  // namespace test
