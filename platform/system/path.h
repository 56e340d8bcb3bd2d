// File names. A name may use '\' or '/', start with a drive letter or be a host path, and matches
// in any case, the exact spelling winning. Every routine of the platform takes such names.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/expected.h"

namespace sys {

// Taking names apart and putting them together; none of these looks at the disk.
std::string_view FileNameOf(std::string_view name);   // "C:\a\b.txt" gives "b.txt"
std::string_view DirectoryOf(std::string_view name);  // "C:\a\", or nothing for a bare name
std::string_view StemOf(std::string_view name);       // "b"
std::string_view ExtensionOf(std::string_view name);  // ".txt"
std::string JoinPath(std::string_view directory, std::string_view name);
// '*' and '?' in any case; "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view fileName);

// The absolute name on this machine, itself a valid name. Components that do not exist keep their
// spelling. Fails for an empty name and for a drive that has no folder.
IoResult<std::string> HostPath(std::string_view name);

// What looking names up reads of the disk, for a caller that bounds its work. Each component is
// tried as it is spelt; where it is not there, its directory is read to match it in any case, which
// in a large directory is the bulk of the work. A lookup stops in the middle of a directory once it
// has read `mostEntries` entries, and fails with operation_canceled.
struct LookupWork {
  int64_t namesTried = 0;
  int64_t directoriesRead = 0;
  int64_t entriesRead = 0;
  int64_t mostEntries = std::numeric_limits<int64_t>::max();

  bool IsExhausted() const { return entriesRead >= mostEntries; }
};
// The same, adding its work to `work`.
IoResult<std::string> HostPath(std::string_view name, LookupWork& work);

// The folder behind a drive letter, from section [drives] of WIN.INI.
std::optional<std::string> DriveFolder(char letter);
bool IsRemovableDrive(char letter);

// Host paths, without a separator at the end.
std::string ProgramFile();
std::string ProgramDirectory();
std::string CurrentDirectory();
// Made, with a WIN.INI of working defaults, when it is missing.
std::string WindowsDirectory();

IoStatus SetCurrentDirectory(std::string_view name);

// The host path of a file in the current directory or, failing that, along PATH.
std::optional<std::string> SearchPath(std::string_view name);
// The same for programs and libraries, which are also looked for beside this program and in the
// Windows directory. "NAME.EXE" also finds "NAME".
std::optional<std::string> FindProgramFile(std::string_view name);
// Puts a directory at the front or the end of PATH, for this program and those it starts.
enum class PathEnd { Front, Back };
void AddToSearchPath(std::string_view directory, PathEnd end);

std::optional<std::string> GetEnvironment(std::string_view variable);

}  // namespace sys
