#include "platform/system/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/system/path.h"
#include "platform/system/scope_exit.h"

namespace sys {
namespace {

// An open file announces what it does and what it denies by shared locks on four bytes that lie
// beyond any data. The kernel drops them with the descriptor.
enum class Claim : off_t {
  Reads = std::numeric_limits<off_t>::max() - 8,
  Writes,
  DeniesRead,
  DeniesWrite,
};

constexpr mode_t kNewFileMode = 0666;

FileFaultInjector::Decision injectedFault;

Unexpected<std::errc> LastError() {
  return {static_cast<std::errc>(errno)};
}

IoStatus Permit(FileOperation operation, const std::string& hostPath) {
  const std::errc fault = injectedFault ? injectedFault(operation, hostPath) : std::errc{};
  if (fault != std::errc{}) return Unexpected{fault};
  return {};
}

struct flock LockOn(Claim claim, short type) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = static_cast<off_t>(claim), .l_len = 1};
}

// Announcing before looking means that of two rivals at least one sees the other. A file system
// without locks has no rivals to report.
bool ClaimAgainst(int descriptor, Claim own, Claim rival) {
  struct flock announcement = LockOn(own, F_RDLCK);
  fcntl(descriptor, F_OFD_SETLK, &announcement);
  struct flock question = LockOn(rival, F_WRLCK);
  return fcntl(descriptor, F_OFD_GETLK, &question) != 0 || question.l_type == F_UNLCK;
}

bool ClaimShare(int descriptor, OpenMode mode, Share share) {
  const bool deniesRead = share == Share::DenyRead || share == Share::DenyAll;
  const bool deniesWrite = share == Share::DenyWrite || share == Share::DenyAll;
  return ClaimAgainst(descriptor, Claim::Reads, Claim::DeniesRead) &&
         (mode == OpenMode::Read || ClaimAgainst(descriptor, Claim::Writes, Claim::DeniesWrite)) &&
         (!deniesRead || ClaimAgainst(descriptor, Claim::DeniesRead, Claim::Reads)) &&
         (!deniesWrite || ClaimAgainst(descriptor, Claim::DeniesWrite, Claim::Writes));
}

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Update: return O_RDWR;
    case OpenMode::CreateNew: return O_RDWR | O_CREAT | O_EXCL;
    default: return O_RDWR | O_CREAT;
  }
}

// A file system that cannot refuse to replace in a rename may still make a second link.
IoStatus RenameIfFree(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL) return LastError();
  if (link(from.c_str(), to.c_str()) != 0) return LastError();
  return {};
}

// Replaces one file. Writers in its directory take turns for as long as the object lives.
class Replacement {
 public:
  explicit Replacement(const std::string& hostPath) {
    // A link stays a link: what it leads to is replaced.
    std::error_code unresolved;
    target_ = std::filesystem::canonical(hostPath, unresolved);
    if (unresolved) target_ = hostPath;
    directory_ = open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    takesTurns_ = directory_ >= 0 && TEMP_FAILURE_RETRY(flock(directory_, LOCK_EX)) == 0;
  }
  Replacement(const Replacement&) = delete;
  ~Replacement() {
    if (directory_ >= 0) close(directory_);
  }

  IoResult<std::optional<File>> OpenExisting() const {
    IoResult<File> file = File::Open(target_.native(), OpenMode::Update);
    if (file) return std::optional(*std::move(file));
    if (file.error() != std::errc::no_such_file_or_directory) return Unexpected{file.error()};
    return std::optional<File>();
  }

  IoStatus Commit(std::string_view contents, const std::optional<File>& existing,
                  bool replaces = true) const {
    const std::string draftPath = DraftPath();
    unlink(draftPath.c_str());
    File draft = TRY(File::Open(draftPath, OpenMode::CreateNew));
    ScopeExit discard([&] { unlink(draftPath.c_str()); });
    if (struct stat status; existing && fstat(existing->descriptor(), &status) == 0) {
      fchmod(draft.descriptor(), status.st_mode & ALLPERMS);
    }
    TRY(draft.WriteAt(0, contents));
    TRY(draft.Sync());
    TRY(Permit(FileOperation::Rename, target_));
    if (replaces) {
      if (rename(draftPath.c_str(), target_.c_str()) != 0) return LastError();
      discard.Dismiss();
    } else {
      TRY(RenameIfFree(draftPath, target_));
    }
    // Some file systems cannot sync a directory and say so with EINVAL.
    if (directory_ >= 0 && fsync(directory_) != 0 && errno != EINVAL) return LastError();
    return {};
  }

 private:
  // Under one name where possible, so that what a crash leaves is swept up by the next write.
  std::string DraftPath() const {
    const std::string writer = takesTurns_ ? "" : std::to_string(getpid());
    return target_.parent_path() / ('.' + target_.filename().native() + ".new" + writer);
  }

  std::filesystem::path target_;
  int directory_;
  bool takesTurns_;
};

bool IsStillNamed(const File& file) {
  struct stat held, named;
  return fstat(file.descriptor(), &held) == 0 && stat(file.hostPath().c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

IoResult<File> File::Open(std::string_view name, OpenMode mode, Share share) {
  LookupWork unbounded;
  return Open(name, mode, share, unbounded);
}

IoResult<File> File::Open(std::string_view name, OpenMode mode, Share share, LookupWork& work) {
  std::string path = TRY(HostPath(name, work));
  TRY(Permit(FileOperation::Open, path));
  // Without O_NONBLOCK, a name that leads to a pipe would hang the program.
  const int descriptor = open(path.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
  if (descriptor < 0) return LastError();
  File file(descriptor, std::move(path));
  struct stat status;
  if (fstat(descriptor, &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return Unexpected{std::errc::permission_denied};
  if (!ClaimShare(descriptor, mode, share)) return Unexpected{kSharingViolation};
  if (mode == OpenMode::Create) TRY(file.Truncate(0));
  return file;
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), hostPath_(std::move(other.hostPath_)) {}

File& File::operator=(File&& other) noexcept {
  File previous(std::move(other));
  std::swap(descriptor_, previous.descriptor_);
  std::swap(hostPath_, previous.hostPath_);
  return *this;
}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
}

IoResult<int64_t> File::Size() const {
  struct stat status;
  if (fstat(descriptor_, &status) != 0) return LastError();
  return status.st_size;
}

IoResult<std::string> File::ReadAt(int64_t offset, size_t count) const {
  TRY(Permit(FileOperation::Read, hostPath_));
  if (offset < 0) return Unexpected{std::errc::invalid_argument};
  const size_t available = std::max<int64_t>(TRY(Size()) - offset, 0);
  std::string bytes(std::min(count, available), '\0');
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t got =
        TEMP_FAILURE_RETRY(pread(descriptor_, &bytes[done], bytes.size() - done, offset + done));
    if (got < 0) return LastError();
    if (got == 0) bytes.resize(done);
    done += got;
  }
  return bytes;
}

IoResult<std::string> File::ReadAll() const {
  return ReadAt(0, SIZE_MAX);
}

IoStatus File::WriteAt(int64_t offset, std::string_view bytes) {
  TRY(Permit(FileOperation::Write, hostPath_));
  while (!bytes.empty()) {
    const ssize_t put = TEMP_FAILURE_RETRY(pwrite(descriptor_, bytes.data(), bytes.size(), offset));
    if (put < 0) return LastError();
    bytes.remove_prefix(put);
    offset += put;
  }
  return {};
}

IoStatus File::Truncate(int64_t size) {
  TRY(Permit(FileOperation::Truncate, hostPath_));
  if (ftruncate(descriptor_, size) != 0) return LastError();
  return {};
}

IoStatus File::Sync() {
  TRY(Permit(FileOperation::Sync, hostPath_));
  if (fsync(descriptor_) != 0) return LastError();
  return {};
}

IoResult<std::string> ReadFile(std::string_view name, Share share) {
  return TRY(File::Open(name, OpenMode::Read, share)).ReadAll();
}

IoStatus ReplaceFile(std::string_view name, std::string_view contents) {
  const Replacement replacement(TRY(HostPath(name)));
  return replacement.Commit(contents, TRY(replacement.OpenExisting()));
}

IoStatus CreateWholeFile(std::string_view name, std::string_view contents) {
  const Replacement replacement(TRY(HostPath(name)));
  return replacement.Commit(contents, std::nullopt, false);
}

IoStatus AppendToFile(std::string_view name, std::string_view addition) {
  return EditFile(name, [addition](std::string& contents) { contents += addition; });
}

IoStatus EditFile(std::string_view name, const std::function<void(std::string&)>& edit) {
  const Replacement replacement(TRY(HostPath(name)));
  const std::optional<File> existing = TRY(replacement.OpenExisting());
  std::string contents;
  if (existing) contents = TRY(existing->ReadAll());
  edit(contents);
  return replacement.Commit(contents, existing);
}

IoStatus RemoveFile(std::string_view name) {
  const std::string path = TRY(HostPath(name));
  TRY(Permit(FileOperation::Remove, path));
  if (unlink(path.c_str()) != 0) return LastError();
  return {};
}

IoStatus ClearReadOnly(std::string_view name) {
  const std::string path = TRY(HostPath(name));
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return LastError();
  if (chmod(path.c_str(), (status.st_mode & ALLPERMS) | S_IWUSR) != 0) return LastError();
  return {};
}

IoStatus SetModifiedTime(std::string_view name, int64_t nanoseconds) {
  const std::string path = TRY(HostPath(name));
  TRY(Permit(FileOperation::Write, path));
  constexpr int64_t kPerSecond = 1'000'000'000;
  const struct timespec times[] = {
      {.tv_sec = 0, .tv_nsec = UTIME_OMIT},
      {.tv_sec = nanoseconds / kPerSecond, .tv_nsec = nanoseconds % kPerSecond}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return LastError();
  return {};
}

IoResult<LockFile> LockFile::Acquire(std::string_view name) {
  while (true) {
    File file = TRY(File::Open(name, OpenMode::OpenOrCreate, Share::DenyAll));
    // The last holder may have removed the file between our opening and our claiming it.
    if (IsStillNamed(file)) return LockFile(std::move(file));
  }
}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  LockFile previous(std::move(other));
  std::swap(file_, previous.file_);
  return *this;
}

LockFile::~LockFile() {
  // Removed while still held, so that nobody can claim a file that is about to lose its name.
  if (file_.descriptor() >= 0 && IsStillNamed(file_)) unlink(file_.hostPath().c_str());
}

FileFaultInjector::FileFaultInjector(Decision decide)
    : outer_(std::exchange(injectedFault, std::move(decide))) {}

FileFaultInjector::~FileFaultInjector() {
  injectedFault = std::move(outer_);
}

}  // namespace sys
