#include "platform/system/directory.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>

#include "platform/system/ascii.h"
#include "platform/system/path.h"

namespace sys {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

IoStatus StatusOf(std::error_code error) {
  if (error) return Unexpected{static_cast<std::errc>(error.value())};
  return {};
}

IoResult<FileInfo> InfoOf(const fs::path& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return Unexpected{static_cast<std::errc>(errno)};
  const bool isLink = S_ISLNK(status.st_mode);
  if (struct stat target; isLink && stat(path.c_str(), &target) == 0) status = target;
  return FileInfo{
      .name = path.filename(),
      .size = status.st_size,
      .modified = status.st_mtime,
      .modifiedNanoseconds = status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec,
      .isDirectory = S_ISDIR(status.st_mode),
      .isLink = isLink};
}

}  // namespace

IoResult<FileInfo> GetFileInfo(std::string_view name) {
  return InfoOf(TRY(HostPath(name)));
}

bool IsFile(std::string_view name) {
  LookupWork unbounded;
  return IsFile(name, unbounded);
}

bool IsFile(std::string_view name, LookupWork& work) {
  std::error_code ignored;
  return fs::is_regular_file(HostPath(name, work).value_or(""), ignored);
}

bool IsDirectory(std::string_view name) {
  std::error_code ignored;
  return fs::is_directory(HostPath(name).value_or(""), ignored);
}

bool IsSameFile(std::string_view a, std::string_view b) {
  std::error_code ignored;
  return fs::equivalent(HostPath(a).value_or(""), HostPath(b).value_or(""), ignored);
}

std::vector<FileInfo> FindFiles(std::string_view pattern) {
  std::vector<FileInfo> found;
  const IoResult<std::string> path = HostPath(pattern);
  if (!path) return found;
  std::error_code error;
  for (fs::directory_iterator entry(DirectoryOf(*path), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!MatchesWildcard(FileNameOf(*path), entry->path().filename().native())) continue;
    if (IoResult<FileInfo> info = InfoOf(entry->path())) found.push_back(std::move(*info));
  }
  std::ranges::sort(found, [](const FileInfo& a, const FileInfo& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return found;
}

IoStatus MakeDirectory(std::string_view name) {
  std::error_code error;
  if (fs::create_directory(TRY(HostPath(name)), error) || error) return StatusOf(error);
  return Unexpected{std::errc::file_exists};
}

IoStatus RemoveDirectoryTree(std::string_view name) {
  std::error_code error;
  fs::remove_all(TRY(HostPath(name)), error);
  return StatusOf(error);
}

IoResult<DiskSpace> FreeSpace(std::string_view directory) {
  const std::string path = TRY(HostPath(directory));
  struct statvfs disk;
  if (statvfs(path.c_str(), &disk) != 0) return Unexpected{static_cast<std::errc>(errno)};
  return DiskSpace{.freeBytes = static_cast<int64_t>(disk.f_bavail * disk.f_frsize),
                   .clusterSize = std::max<int64_t>(disk.f_frsize, 1)};
}

}  // namespace sys
