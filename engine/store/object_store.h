// The object store: one file that holds named byte streams, the objects, in named directories.
// Test resource files and the comment store are such files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/failure.h"
#include "engine/store/store_error.h"
#include "platform/system/file.h"

namespace krv {

class ObjectStore;
class ObjectStream;
class StoreFile;

enum class SeekFrom { Start, Current, End };

// An open object. It closes when dropped; a writer calls CloseObject to learn whether that worked.
// Once it or its store is closed, every operation fails with BadHandle.
class ObjectHandle {
 public:
  ObjectHandle(ObjectHandle&& other) noexcept;
  ObjectHandle& operator=(ObjectHandle&& other) noexcept;
  ~ObjectHandle();

  // Fewer bytes only at the end of the object.
  Result<std::string> ReadObject(size_t count);
  // From the current position to the end.
  Result<std::string> ReadRest();
  Status WriteObject(std::string_view data);
  // Gives the new position, which must lie from 0 to the size.
  Result<int32_t> SeekObject(int32_t offset, SeekFrom from = SeekFrom::Start);
  Status CloseObject();

  // Both 0 once closed.
  int32_t position() const;
  int32_t size() const;

 private:
  friend class ObjectStore;
  ObjectHandle(ObjectStore& store, std::unique_ptr<ObjectStream> stream);
  void TakeOver(ObjectHandle& other);
  void CloseQuietly();

  ObjectStore* store_ = nullptr;
  std::unique_ptr<ObjectStream> stream_;
};

struct ObjectStat {
  std::string objectName;  // empty when directories are listed
  std::string directoryName;
  uint32_t size = 0;  // the object's length, or the number of objects in the directory
};

// Format 1 has names of up to 15 characters, format 2 of up to 31.
enum class StoreFormat : uint16_t { ShortNames = 1, LongNames = 2 };

// Its operations fail with a StoreError.
class ObjectStore {
 public:
  // Every mode but Read writes, and needs Share::DenyAll. An empty file gets a new header, or is
  // refused with BadFormat when it is only to be read.
  static Result<std::unique_ptr<ObjectStore>> OpenObjectStore(
      std::string_view path, sys::OpenMode mode = sys::OpenMode::Read,
      sys::Share share = sys::Share::DenyWrite, StoreFormat newFormat = StoreFormat::LongNames);

  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;
  ~ObjectStore();

  // Closes the open objects too. A store that was changed gets the next version, and is on the
  // disk when this returns.
  Status CloseObjectStore();

  int GetStoreVersion() const;
  Status SetStoreVersion(int version);
  // The code of the last operation on the store or one of its objects; 0 after a success.
  int StoreLastError() const { return lastError_; }

  // An object can be open only once at a time. In a writable store both kinds can be written.
  Result<ObjectHandle> OpenObject(std::string_view directory, std::string_view name);
  Result<ObjectHandle> AddObject(std::string_view directory, std::string_view name);

  // What matches the patterns (see MatchWildcard), by directory and then by name; without an
  // object pattern, the directories. No match is an empty list.
  Result<std::vector<ObjectStat>> StatObject(std::string_view directoryPattern,
                                             std::optional<std::string_view> objectPattern = {});

 private:
  friend class ObjectHandle;
  explicit ObjectStore(std::unique_ptr<StoreFile> file);
  template <class T>
  Result<T> Noted(Result<T> result);

  std::unique_ptr<StoreFile> file_;
  std::vector<ObjectHandle*> openObjects_;
  int lastError_ = 0;
};

// What a message shows of a failure to open a store.
int StoreCodeOf(ErrorCode failure);

// '?' is any one character and '*' any run of them; case counts.
bool MatchWildcard(std::string_view pattern, std::string_view name);

}  // namespace krv
