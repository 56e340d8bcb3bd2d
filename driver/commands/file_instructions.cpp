// The instructions that copy and delete files, and read and write profiles.
#include "driver/commands/instructions.h"
#include "driver/commands/krvexapp.h"
#include "engine/common/file_names.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace krv {
namespace {

constexpr size_t kLongestProfileValue = 255;

// Looks in the current directory, then in the Windows directory. A bare "a.ini" found in neither
// resolves to the Windows directory, which is where a write then goes. A name with a path that is
// found in neither is used as given.
std::string ResolveProfile(const std::string& file) {
  const std::string inCurrent = sys::Format("%s/%s", sys::CurrentDirectory(), file);
  if (sys::IsFile(inCurrent)) return inCurrent;
  const std::string inWindows = sys::Format("%s/%s", sys::WindowsDirectory(), file);
  const bool hasPath = file.find_first_of("\\/:") != file.npos;
  return hasPath && !sys::IsFile(inWindows) ? file : inWindows;
}

}  // namespace

Status CmdCopyFile(CommandFrame& frame) {
  const std::string source = TRY(frame.ReadStringArgument());
  const std::string target = TRY(frame.ReadStringArgument());
  // The source is searched for, while the target is used just as the command gives it.
  const std::optional<std::string> located = LocateFile(source);
  if (!located) return FailFatally(Message::CannotFindFileToCopy, source);
  CopyOver(*located, target);
  return {};
}

Status CmdDeleteFiles(CommandFrame& frame) {
  const std::string pattern = TRY(frame.ReadStringArgument());
  const std::string directory(sys::DirectoryOf(pattern));
  for (const sys::FileInfo& file : sys::FindFiles(pattern)) {
    const bool isHidden = file.name.starts_with('.');
    // Directories and names that start with a dot stay. A file that cannot be removed is passed
    // over, and the loop goes on with the next.
    if (!file.isDirectory && !isHidden) (void)sys::RemoveFile(directory + file.name);
  }
  return {};
}

Status CmdReadProfile(CommandFrame& frame) {
  const std::string file = TRY(frame.ReadStringArgument());
  const std::string section = TRY(frame.ReadStringArgument());
  const std::string key = TRY(frame.ReadStringArgument());
  const std::string target = TRY(frame.ReadName());
  const std::string value = sys::GetProfileString(ResolveProfile(file), section, key);
  // A longer value is cut to 255 characters without an error.
  frame.Store(target, value.substr(0, kLongestProfileValue));
  return {};
}

Status CmdWriteProfile(CommandFrame& frame) {
  const std::string file = TRY(frame.ReadStringArgument());
  const std::string section = TRY(frame.ReadStringArgument());
  const std::string key = TRY(frame.ReadStringArgument());
  const std::string value = TRY(frame.ReadStringArgument());
  if (!sys::WriteProfileString(ResolveProfile(file), section, key, value)) {
    // The message names the file as the command wrote it, not the resolved path.
    return FailFatally(Message::CannotWriteProfile, file);
  }
  return {};
}

}  // namespace krv
