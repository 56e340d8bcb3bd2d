/*
 * Moves the whole process into a fresh temporary tree, and builds the names of files in the source
 * and build folders. The constructor sets environment variables and the current directory, which
 * programs started afterwards inherit. The destructor restores the directory and removes the tree,
 * but the variables keep their values.
 */
#include "tests/support/sandbox.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

Sandbox::Sandbox()
    : root_(fs::temp_directory_path() / "krv-test-XXXXXX"), previousDirectory_(fs::current_path()) {
  // mkdtemp replaces the X's within root_ itself, so the folder names below build on the real
  // name.
  if (!mkdtemp(root_.data())) throw std::runtime_error("cannot make " + root_);
  const auto makeFolder = [this](const char* name) {
    const std::string folder = root_ + '/' + name;
    fs::create_directory(folder);
    // Replaces whatever the umask left: a runtime folder must be open to its owner alone.
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
  };
  setenv("HOME", makeFolder("home").c_str(), true);
  setenv("XDG_RUNTIME_DIR", makeFolder("run").c_str(), true);
  setenv("KRV_WINDOWS_DIR", makeFolder("windows").c_str(), true);
  // Test programs do not stand beside the shipped cipher keys.
  fs::copy_file(BinFile("krv.ini"), root_ + "/windows/krv.ini");
  setenv("QT_QPA_PLATFORM", "offscreen", true);
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                               "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_SCALE_FACTOR", "QMBWS"}) {
    unsetenv(variable);
  }
  fs::current_path(makeFolder("work"));
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  // Leaves the tree before deleting it; the error codes keep the destructor from throwing.
  fs::current_path(previousDirectory_, ignored);
  fs::remove_all(root_, ignored);
}

std::string DataFile(std::string_view name) {
  return fs::path(SOURCE_DIR) / "tests/data" / name;
}
std::string SourceFile(std::string_view name) {
  return fs::path(SOURCE_DIR) / name;
}
std::string BuildFile(std::string_view name) {
  return fs::path(BUILD_DIR) / name;
}
std::string BinFile(std::string_view name) {
  return fs::path(BUILD_DIR) / "bin" / name;
}

void WriteFile(const std::string& name, std::string_view contents) {
  // A bare name has no parent path; absolute() gives it the current directory.
  fs::create_directories(fs::absolute(name).parent_path());
  std::ofstream(name, std::ios::binary) << contents;
}

std::string ReadFile(const std::string& name) {
  std::ostringstream contents;
  contents << std::ifstream(name, std::ios::binary).rdbuf();
  return contents.str();
}

}  // namespace test
