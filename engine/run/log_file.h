// The response log as a file. It grows by batches, and on the disk it always ends with a whole one.
#pragma once

#include <string>
#include <string_view>

#include "engine/common/crypt.h"
#include "platform/system/expected.h"

namespace krv {

class LogFile {
 public:
  // Takes the file on: a new one, or one whose bytes up to the end marker are `stored`.
  void Attach(std::string path, Cipher cipher, std::string stored = {});
  void Detach() { *this = {}; }

  // Empty while no log is this run's.
  const std::string& path() const { return path_; }

  // Adds the `events` for good, and after them the `closing` records, which the next batch takes
  // the place of. Both are plain field-file text. The batch is on the disk when this returns.
  sys::IoStatus WriteBatch(std::string_view events, std::string_view closing);

 private:
  std::string path_;
  Cipher cipher_;
  std::string stored_;  // enciphered; its size is the append position
};

}  // namespace krv
