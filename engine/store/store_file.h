// The file under an object store: its header, its directory nodes and its raw bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/object_store.h"

namespace krv {

inline constexpr size_t kEntriesPerNode = 32;

// A file position; 0 means none.
using StoreOffset = uint32_t;

struct ObjectStoreHeader {
  StoreFormat format = StoreFormat::LongNames;
  uint16_t userVersion = 0;
  StoreOffset root = 0;
  uint32_t directoryCount = 0;
};

struct DirectoryEntry {
  std::string name;
  StoreOffset offset = 0;  // of a directory's root node, or an object's first block
  uint32_t size = 0;       // a directory's number of objects, or an object's length
};

struct DirectoryNode {
  std::vector<DirectoryEntry> entries;   // ascending by name
  std::vector<StoreOffset> children{0};  // one more than entries: children[i] is below entries[i]
};

class StoreFile {
 public:
  static Result<std::unique_ptr<StoreFile>> Open(std::string_view path, sys::OpenMode mode,
                                                 sys::Share share, StoreFormat newFormat);
  StoreFile(sys::File file, int64_t size, bool writable)
      : file_(std::move(file)), size_(size), writable_(writable) {}

  bool writable() const { return writable_; }
  int64_t size() const { return size_; }
  size_t LongestName() const;

  ObjectStoreHeader& header() { return header_; }
  Status WriteStoreHeader();
  // An object was added or written, so closing raises the user version.
  void MarkChanged() { changed_ = true; }
  // The last step before the file is closed.
  Status Finish();

  // A file that ends too soon fails with `whenShort`.
  Result<std::string> Read(int64_t offset, size_t count, StoreError whenShort) const;
  Status Write(int64_t offset, std::string_view bytes);
  Result<StoreOffset> Append(std::string_view bytes);

  Result<std::shared_ptr<const DirectoryNode>> ReadDirectoryNode(StoreOffset offset);
  Status WriteDirectoryNode(StoreOffset offset, DirectoryNode node);
  Result<StoreOffset> AppendDirectoryNode(DirectoryNode node);

 private:
  Status ReadStoreHeader();
  std::shared_ptr<const DirectoryNode> Cache(StoreOffset offset, DirectoryNode node);

  sys::File file_;
  int64_t size_;  // nobody else can write while the store is open
  bool writable_;
  bool changed_ = false;
  ObjectStoreHeader header_;
  std::unordered_map<StoreOffset, std::shared_ptr<const DirectoryNode>> cache_;
};

// Object data is stored scrambled by its place in the file; `offset` is that of the first byte.
std::string ScrambleObjectBytes(std::string_view plain, int64_t offset);
std::string UnscrambleObjectBytes(std::string stored, int64_t offset);

}  // namespace krv
