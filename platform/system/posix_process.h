// Child processes and the descriptors that lead to them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/expected.h"

namespace sys {

// Closes its descriptor when it ends.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return number_ >= 0; }
  int get() const { return number_; }

 private:
  int number_ = -1;
};

// Children inherit neither end unless they are handed it.
struct Pipe {
  Descriptor readEnd;
  Descriptor writeEnd;
};
IoResult<Pipe> MakePipe();

// The next line, without its end. Nothing when the writers go, or fall silent for that long, first.
std::optional<std::string> ReadLine(const Descriptor& source, std::chrono::milliseconds limit);

// What takes the place of a child's standard descriptors and environment.
struct SpawnOptions {
  static constexpr int kInherit = -1;
  static constexpr int kNothing = -2;

  int input = kInherit;
  int output = kInherit;
  int errors = kInherit;
  std::vector<std::string> environment;  // "NAME=value", on top of this program's
  std::optional<pid_t> processGroup;     // 0 makes a new one
};

// The first argument is a host path, or a name along PATH. No shell is involved.
IoResult<pid_t> Spawn(const std::vector<std::string>& arguments, const SpawnOptions& options = {});

// These reap the child, and give its exit status or 128 plus the signal that ended it.
int WaitForChild(pid_t child);
std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit);

}  // namespace sys
