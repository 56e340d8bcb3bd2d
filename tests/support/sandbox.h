// Keeps a test, and the programs that it starts, away from the user's files, display and bus.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace test {

// While one exists, the current directory is a new empty folder, and the home folder and the
// Windows directory are new folders beside it. Every test runs inside one.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

 private:
  std::string root_;
  std::string previousDirectory_;
};

// Full names of a file in tests/data, in the source tree, in the build folder, and beside the
// built programs.
std::string DataFile(std::string_view name);
std::string SourceFile(std::string_view name);
std::string BuildFile(std::string_view name);
std::string BinFile(std::string_view name);

// Host names. Writing makes the folders on the way; reading a missing file gives an empty text.
void WriteFile(const std::string& name, std::string_view contents);
std::string ReadFile(const std::string& name);

// The programs are built with the sanitizers, and work of a few seconds takes them minutes.
inline constexpr bool kUnderSanitizers =
#ifdef __SANITIZE_ADDRESS__
    true;
#else
    false;
#endif

// How long a program may work until it reaches the bound of a report template's work, which takes
// it a few seconds, and under the sanitizers fifty times as long.
inline constexpr std::chrono::seconds kReportBoundPatience{kUnderSanitizers ? 240 : 60};

}  // namespace test
