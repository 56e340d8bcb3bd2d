// What is on the disk under a name, and the listing, making and removing of directories.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/expected.h"
#include "platform/system/path.h"

namespace sys {

// A link is described by what it leads to, with isLink set.
struct FileInfo {
  std::string name;  // without its directory
  int64_t size = 0;
  Time modified = 0;
  int64_t modifiedNanoseconds = 0;  // the same, since 1970, as finely as the disk keeps it
  bool isDirectory = false;
  bool isLink = false;
};

IoResult<FileInfo> GetFileInfo(std::string_view name);
bool IsFile(std::string_view name);
bool IsFile(std::string_view name, LookupWork& work);
bool IsDirectory(std::string_view name);
// Whether two names lead to one existing file.
bool IsSameFile(std::string_view a, std::string_view b);

// The entries that match the wildcards in the last component, sorted by name; never "." or "..".
std::vector<FileInfo> FindFiles(std::string_view pattern);

// Fails with file_exists when the name is taken, in any case.
IoStatus MakeDirectory(std::string_view name);
// Removes a directory with all that is in it. A link is removed, never followed.
IoStatus RemoveDirectoryTree(std::string_view name);

struct DiskSpace {
  int64_t freeBytes = 0;  // that this user may still write
  int64_t clusterSize = 1;
};
// Of the disk that holds the directory.
IoResult<DiskSpace> FreeSpace(std::string_view directory);

}  // namespace sys
