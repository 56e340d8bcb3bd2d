// Real programs under a test's control, and waiting for what they do.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Long enough for a loaded machine: only a test that fails ever waits it out.
inline constexpr std::chrono::milliseconds kPatience{60'000};

// Asks until the condition holds, which gives true, or the time is up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

// A program, started in the current directory. It is killed, with all that it has started, when
// this object ends or the test's own process does, however that happens.
class Program {
 public:
  // The first argument is a host path, or a name along PATH. `environment` holds "NAME=value"
  // settings on top of the test's own. Throws when the program cannot be started.
  explicit Program(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
  Program(Program&&) noexcept;
  Program& operator=(Program&&) noexcept;
  ~Program();

  int pid() const;
  bool IsRunning();
  // The processor time, user and system, that it has used so far, as its process records it.
  std::chrono::duration<double> ProcessorTime() const;
  // The exit status, or 128 plus the signal that ended it; nothing if it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = kPatience);
  // As a power cut would, and waits until it is gone. What it has started lives on.
  void Kill();
  void Signal(int signal);

  // All that it has written to its standard output and error.
  std::string Output() const;
  bool WaitForOutput(std::string_view text) const;
  // To its standard input.
  void WriteLine(std::string_view line);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct Outcome {
  int status = -1;
  std::string output;
};
// Runs a program to its end.
Outcome RunProgram(const std::vector<std::string>& arguments);

// Makes the sample test centre in the current directory, with the built programs beside its files,
// as a test centre keeps them.
void MakeSampleCentre();

}  // namespace test
