#include "platform/system/path.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/system/ascii.h"
#include "platform/system/code_page.h"
#include "platform/system/directory.h"
#include "platform/system/profile.h"

namespace sys {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultWinIni =
    "[windows]\r\n"
    "; name,driver,port: driver pdf writes into the folder named as port,\r\n"
    "; driver cups prints to that queue\r\n"
    "device=PDF,pdf,.\r\n"
    "[intl]\r\n"
    "CodePage=1252\r\n"
    "[drives]\r\n"
    "; letter=folder; A and B count as removable; C is drive_c in this directory unless set\r\n"
    "A=/media/usb\r\n";

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && IsLetter(name[0]);
}

bool Exists(const std::string& hostPath) {
  return access(hostPath.c_str(), F_OK) == 0;
}

// The entry of a directory that a component names; nothing when the work ran out.
std::optional<std::string> MatchComponent(const std::string& directory, std::string_view component,
                                          LookupWork& work) {
  const std::string exact(component);
  ++work.namesTried;
  if (Exists(directory + '/' + exact)) return exact;
  std::string best;
  std::error_code error;
  fs::directory_iterator entry(directory + '/', error);
  if (!error) ++work.directoriesRead;
  for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
    if (work.IsExhausted()) return std::nullopt;
    ++work.entriesRead;
    const std::string name = entry->path().filename();
    if (EqualsNoCase(name, exact) && (best.empty() || name < best)) best = name;
  }
  return best.empty() ? exact : best;
}

// Host names are UTF-8; a piece that is not comes from a file in the active code page.
std::vector<std::string> HostComponents(std::string_view name) {
  std::vector<std::string> components;
  for (const std::string_view piece : Split(name, '/')) {
    const std::string utf8 = IsUtf8(piece) ? std::string(piece) : ToUtf8(piece);
    for (const std::string_view component : Split(utf8, '\\')) {
      if (!component.empty() && component != ".") components.emplace_back(component);
    }
  }
  return components;
}

// What a leading '\' means: the root of the drive that holds the current directory.
std::string CurrentDriveFolder() {
  const std::string current = CurrentDirectory() + '/';
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> folder = DriveFolder(letter);
    if (folder && current.starts_with(JoinPath(*folder, ""))) return *folder;
  }
  return "";
}

std::string ConfiguredWindowsDirectory() {
  if (const auto set = GetEnvironment("KRV_WINDOWS_DIR"); set && !set->empty()) {
    if (set->starts_with('/')) return *set;
    // Pinned, so that it holds when this program, or one it starts, changes directory.
    const std::string absolute = JoinPath(CurrentDirectory(), *set);
    setenv("KRV_WINDOWS_DIR", absolute.c_str(), true);
    return absolute;
  }
  if (const auto config = GetEnvironment("XDG_CONFIG_HOME"); config && config->starts_with('/')) {
    return JoinPath(*config, "krv");
  }
  return JoinPath(GetEnvironment("HOME").value_or("/tmp"), ".config/krv");
}

// The current directory comes first; a name with a directory is looked for nowhere else.
std::optional<std::string> Search(std::string_view name, std::vector<std::string> directories) {
  if (IsFile(name)) return *HostPath(name);
  if (!DirectoryOf(name).empty()) return std::nullopt;
  const std::string path = GetEnvironment("PATH").value_or("");
  for (const std::string_view directory : Split(path, ':')) directories.emplace_back(directory);
  for (const std::string& directory : directories) {
    const std::string candidate = JoinPath(directory, name);
    if (IsFile(candidate)) return *HostPath(candidate);
  }
  return std::nullopt;
}

}  // namespace

std::string_view DirectoryOf(std::string_view name) {
  // The second byte of a double-byte character may be a '\'.
  const bool inCodePage = !IsUtf8(name);
  size_t end = HasDrive(name) ? 2 : 0;
  for (size_t i = 0; i < name.size(); i += inCodePage ? CharacterLength(name.substr(i)) : 1) {
    if (name[i] == '\\') end = i + 1;
  }
  return name.substr(0, std::max(end, name.rfind('/') + 1));
}

std::string_view FileNameOf(std::string_view name) {
  return name.substr(DirectoryOf(name).size());
}

std::string_view StemOf(std::string_view name) {
  const std::string_view file = FileNameOf(name);
  return file.substr(0, file.rfind('.'));
}

std::string_view ExtensionOf(std::string_view name) {
  return FileNameOf(name).substr(StemOf(name).size());
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  if (!FileNameOf(directory).empty()) joined += '/';
  return joined.append(name);
}

bool MatchesWildcard(std::string_view pattern, std::string_view fileName) {
  size_t p = 0;
  size_t star = pattern.npos;
  size_t starMatchEnd = 0;
  for (size_t n = 0; n < fileName.size();) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starMatchEnd = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(fileName[n]))) {
      ++p;
      ++n;
    } else if (star != pattern.npos) {
      p = star + 1;
      n = ++starMatchEnd;
    } else {
      return false;
    }
  }
  // A name without an extension matches one that is left open.
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size() || pattern.substr(p) == ".*";
}

IoResult<std::string> HostPath(std::string_view name) {
  LookupWork unbounded;
  return HostPath(name, unbounded);
}

IoResult<std::string> HostPath(std::string_view name, LookupWork& work) {
  if (name.empty() || name.find('\0') != name.npos) {
    return Unexpected{std::errc::no_such_file_or_directory};
  }
  std::string path;
  if (HasDrive(name)) {
    const std::optional<std::string> folder = DriveFolder(name[0]);
    if (!folder) return Unexpected{std::errc::no_such_device};
    path = *folder;
    name.remove_prefix(2);
  } else if (name.starts_with('\\')) {
    path = CurrentDriveFolder();
  } else if (!name.starts_with('/')) {
    path = CurrentDirectory();
  }
  while (path.ends_with('/')) path.pop_back();
  for (const std::string& component : HostComponents(name)) {
    const std::optional<std::string> matched = MatchComponent(path, component, work);
    if (!matched) return Unexpected{std::errc::operation_canceled};
    path += '/' + *matched;
  }
  return path.empty() ? "/" : path;
}

std::optional<std::string> DriveFolder(char letter) {
  const std::string folder = GetProfileString(kWinIni, "drives", {&letter, 1});
  if (folder.starts_with('/')) return folder;
  if (!folder.empty()) return JoinPath(WindowsDirectory(), folder);
  if (AsciiUpper(letter) != 'C') return std::nullopt;
  const std::string driveC = JoinPath(WindowsDirectory(), "drive_c");
  std::error_code ignored;  // Shows when the drive is used.
  fs::create_directory(driveC, ignored);
  return driveC;
}

bool IsRemovableDrive(char letter) {
  return (AsciiUpper(letter) == 'A' || AsciiUpper(letter) == 'B') && DriveFolder(letter);
}

std::string ProgramFile() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored);
}

std::string ProgramDirectory() {
  return fs::path(ProgramFile()).parent_path();
}

std::string CurrentDirectory() {
  std::error_code ignored;
  return fs::current_path(ignored);
}

std::string WindowsDirectory() {
  std::string directory = ConfiguredWindowsDirectory();
  while (directory.size() > 1 && directory.ends_with('/')) directory.pop_back();
  LookupWork unbounded;
  const std::string winIni = directory + '/' + *MatchComponent(directory, kWinIni, unbounded);
  if (!Exists(winIni)) {
    // Linked into place, so that a program starting at the same moment sees all of it or nothing.
    // Without it every setting has its default, so a failure is no reason to stop.
    std::error_code ignored;
    const std::string draft = winIni + '.' + std::to_string(getpid());
    fs::create_directories(directory, ignored);
    std::ofstream(draft, std::ios::binary) << kDefaultWinIni;
    fs::create_hard_link(draft, winIni, ignored);
    if (!Exists(winIni)) fs::rename(draft, winIni, ignored);
    fs::remove(draft, ignored);
  }
  return directory;
}

IoStatus SetCurrentDirectory(std::string_view name) {
  const std::string path = TRY(HostPath(name));
  ConfiguredWindowsDirectory();
  if (chdir(path.c_str()) != 0) return Unexpected{static_cast<std::errc>(errno)};
  return {};
}

std::optional<std::string> SearchPath(std::string_view name) {
  return Search(name, {});
}

std::optional<std::string> FindProgramFile(std::string_view name) {
  const std::vector<std::string> directories = {ProgramDirectory(), WindowsDirectory()};
  std::optional<std::string> found = Search(name, directories);
  const std::string_view extension = ExtensionOf(name);
  if (!found && EqualsNoCase(extension, ".exe")) {
    found = Search(name.substr(0, name.size() - extension.size()), directories);
  }
  return found;
}

void AddToSearchPath(std::string_view directory, PathEnd end) {
  const IoResult<std::string> added = HostPath(directory);
  if (!added || added->find(':') != std::string::npos) return;
  std::string path = GetEnvironment("PATH").value_or("");
  const std::string separator = path.empty() ? "" : ":";
  path = end == PathEnd::Front ? *added + separator + path : path + separator + *added;
  setenv("PATH", path.c_str(), true);
}

std::optional<std::string> GetEnvironment(std::string_view variable) {
  const char* value = getenv(std::string(variable).c_str());
  if (!value) return std::nullopt;
  return value;
}

}  // namespace sys
