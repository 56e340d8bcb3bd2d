#include "platform/desktop/shared_data.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/desktop/posix_processes.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/posix_process.h"
#include "platform/system/scope_exit.h"

namespace desktop {
namespace {

// Locks on bytes of the file, which the system lifts when their holder ends.
enum class Lock { Writing, Holding, Token };

bool SetLock(const sys::Descriptor& file, Lock lock, short type, int command = F_OFD_SETLK) {
  struct flock range {
    .l_type = type, .l_whence = SEEK_SET, .l_start = static_cast<off_t>(lock), .l_len = 1
  };
  return TEMP_FAILURE_RETRY(fcntl(file.get(), command, &range)) == 0;
}

auto LockForWriting(const sys::Descriptor& file) {
  SetLock(file, Lock::Writing, F_WRLCK, F_OFD_SETLKW);
  return sys::ScopeExit([&file] { SetLock(file, Lock::Writing, F_UNLCK); });
}

sys::Descriptor OpenBackingFile(std::string_view name) {
  std::string display = DisplayName();
  std::ranges::replace(display, '/', '_');
  const std::string path =
      sys::Format("%s/quarnex-%u-%s%s", sys::GetEnvironment("XDG_RUNTIME_DIR").value_or("/tmp"),
                  getuid(), name, display);
  sys::Descriptor file(
      open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
  // In /tmp, another user may have laid a file in wait.
  struct stat status {};
  if (fstat(file.get(), &status) == 0 && status.st_uid == getuid() && status.st_nlink == 1) {
    return file;
  }
  return sys::Descriptor(memfd_create("unshared", MFD_CLOEXEC));
}

off_t SizeOf(const sys::Descriptor& file) {
  return std::max<off_t>(0, lseek(file.get(), 0, SEEK_END));
}

}  // namespace

struct SharedData::State {
  sys::Descriptor file;
};

SharedData::SharedData(std::string_view name) : state_(new State{OpenBackingFile(name)}) {
  const sys::Descriptor& file = state_->file;
  const auto writing = LockForWriting(file);
  const bool alone = SetLock(file, Lock::Holding, F_WRLCK);
  if (alone) TEMP_FAILURE_RETRY(ftruncate(file.get(), 0));
  SetLock(file, Lock::Holding, F_RDLCK);
}

SharedData::~SharedData() = default;

std::string SharedData::Read() const {
  std::string bytes(SizeOf(state_->file), '\0');
  bytes.resize(std::max<ssize_t>(0, pread(state_->file.get(), bytes.data(), bytes.size(), 0)));
  return bytes;
}

bool SharedData::Append(std::string_view bytes, size_t limit) {
  const auto writing = LockForWriting(state_->file);
  const off_t end = SizeOf(state_->file);
  return end + bytes.size() <= limit &&
         pwrite(state_->file.get(), bytes.data(), bytes.size(), end) == std::ssize(bytes);
}

bool SharedData::TakeToken() {
  return SetLock(state_->file, Lock::Token, F_WRLCK);
}

void SharedData::ReturnToken() {
  SetLock(state_->file, Lock::Token, F_UNLCK);
}

}  // namespace desktop
