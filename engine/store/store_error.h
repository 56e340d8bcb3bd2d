// The object store's failure codes. Messages show them by number.
#pragma once

namespace krv {

enum class StoreError {
  NotFound = 1,
  OutOfMemory = 2,
  BadHandle = 3,
  Io = 5,
  ShortWrite = 6,
  BadNameCharacter = 7,
  BadArgument = 8,
  BadFormat = 9,
  Corrupt = 10,
  AlreadyPresent = 11,
  NotWritable = 12,
  NoSuchDirectory = 13,
  SeekOutside = 14,
  AlreadyOpen = 15,
  ShortRead = 16,
};

}  // namespace krv
