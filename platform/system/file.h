// Open files with share modes, whole-file writes that survive a crash, and locks. Every change to
// a file goes through here, which is where tests make it fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system/expected.h"
#include "platform/system/path.h"

namespace sys {

enum class OpenMode {
  Read,
  Update,        // reads and writes a file that exists
  Create,        // makes the file, or empties it
  OpenOrCreate,  // keeps what is there
  CreateNew,     // fails with file_exists when it is there
};

// What others, in any process, may not do while the file is open. An open that is refused, or that
// would deny what another already does, fails with kSharingViolation. It ends with its holder.
enum class Share { DenyNone, DenyWrite, DenyRead, DenyAll };
inline constexpr std::errc kSharingViolation = std::errc::device_or_resource_busy;

class File {
 public:
  static IoResult<File> Open(std::string_view name, OpenMode mode, Share share = Share::DenyNone);
  // Adding the work of looking the name up to `work`.
  static IoResult<File> Open(std::string_view name, OpenMode mode, Share share, LookupWork& work);

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  const std::string& hostPath() const { return hostPath_; }
  // For libraries that take an open file. It stays this object's.
  int descriptor() const { return descriptor_; }

  IoResult<int64_t> Size() const;
  // Gives fewer bytes only at the end of the file, and never allocates more than the file holds.
  IoResult<std::string> ReadAt(int64_t offset, size_t count) const;
  IoResult<std::string> ReadAll() const;
  IoStatus WriteAt(int64_t offset, std::string_view bytes);
  IoStatus Truncate(int64_t size);
  // Returns when what was written is on the disk.
  IoStatus Sync();

 private:
  File(int descriptor, std::string hostPath)
      : descriptor_(descriptor), hostPath_(std::move(hostPath)) {}

  int descriptor_;
  std::string hostPath_;
};

IoResult<std::string> ReadFile(std::string_view name, Share share = Share::DenyNone);

// These leave the file whole or untouched, whatever happens, and on the disk when they return.
// The file need not exist. They respect the share modes of those who have it open.
IoStatus ReplaceFile(std::string_view name, std::string_view contents);
IoStatus AppendToFile(std::string_view name, std::string_view addition);
// A new file, which appears under its name only whole. Fails with file_exists when the name is
// taken; a draft that a crash left behind is named ".<name>.new" beside it.
IoStatus CreateWholeFile(std::string_view name, std::string_view contents);
// No other EditFile or AppendToFile comes between the read and the write. The edit must not itself
// write files.
IoStatus EditFile(std::string_view name, const std::function<void(std::string& contents)>& edit);

IoStatus RemoveFile(std::string_view name);
// The read-only attribute is the owner's write permission.
IoStatus ClearReadOnly(std::string_view name);
// As FileInfo::modifiedNanoseconds gives it.
IoStatus SetModifiedTime(std::string_view name, int64_t nanoseconds);

// A file that one holder at a time has, among all machines that share its disk. Releasing it
// removes the file; a holder that dies leaves a file that the next one takes over.
class LockFile {
 public:
  // Fails with kSharingViolation while another has it, and with the system's reason when the file
  // cannot be made or written.
  static IoResult<LockFile> Acquire(std::string_view name);

  LockFile(LockFile&&) noexcept = default;
  LockFile& operator=(LockFile&& other) noexcept;
  ~LockFile();

 private:
  explicit LockFile(File file) : file_(std::move(file)) {}

  File file_;
};

enum class FileOperation { Open, Read, Write, Truncate, Sync, Rename, Remove };

// While one exists it is asked before each file operation, and an answer other than std::errc{}
// becomes that operation's failure. For tests.
class FileFaultInjector {
 public:
  using Decision = std::function<std::errc(FileOperation, const std::string& hostPath)>;

  explicit FileFaultInjector(Decision decide);
  FileFaultInjector(const FileFaultInjector&) = delete;
  FileFaultInjector& operator=(const FileFaultInjector&) = delete;
  ~FileFaultInjector();

 private:
  Decision outer_;
};

}  // namespace sys
