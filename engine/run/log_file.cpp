#include "engine/run/log_file.h"

#include <utility>

#include "engine/common/field_file.h"
#include "platform/system/file.h"

namespace krv {

void LogFile::Attach(std::string path, Cipher cipher, std::string stored) {
  path_ = std::move(path);
  cipher_ = std::move(cipher);
  stored_ = std::move(stored);
}

// Writing in place could leave half a batch over the last one's end, so the file is replaced.
sys::IoStatus LogFile::WriteBatch(std::string_view events, std::string_view closing) {
  if (path_.empty()) return sys::Unexpected{std::errc::no_such_file_or_directory};
  const size_t appendPosition = stored_.size();
  for (const std::string_view plain : {events, closing, kFieldEndMarker}) {
    stored_ += cipher_.EncryptString(plain, std::ssize(stored_));
  }
  const sys::IoStatus status = sys::ReplaceFile(path_, stored_);
  stored_.resize(appendPosition + (status ? events.size() : 0));
  return status;
}

}  // namespace krv
