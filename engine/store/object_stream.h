// The bytes of one open object: a chain of blocks, read and written through a buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_file.h"

namespace krv {

struct BlockHeader {
  StoreOffset next = 0;
  uint32_t length = 0;
};

class ObjectStream {
 public:
  // Follows and checks the whole chain. The file must outlive the stream.
  static Result<std::unique_ptr<ObjectStream>> Open(StoreFile& file, std::string_view directory,
                                                    const DirectoryEntry& entry);
  ObjectStream(StoreFile& file, std::string_view directory, std::string_view name)
      : file_(file), directory_(directory), name_(name) {}

  bool Is(std::string_view directory, std::string_view name) const {
    return name_ == name && directory_ == directory;
  }
  int32_t position() const { return position_; }
  int32_t size() const;

  Result<std::string> Read(size_t count);
  Status Write(std::string_view data);
  Result<int32_t> Seek(int32_t offset, SeekFrom from);
  // Writes what is buffered, and the object's entry if it was written to.
  Status Finish();

 private:
  struct Block {
    StoreOffset offset;
    int32_t start;  // the place of its data in the object
    int32_t length;
  };
  // The part of a block from some place in the object on.
  struct Extent {
    int64_t offset;
    size_t length;
  };

  int32_t StoredSize() const;
  Extent ExtentAt(int32_t position) const;
  Status FlushObjectBuffer();
  Status AppendData(std::string_view data);
  Status WriteBlockHeader(StoreOffset offset, BlockHeader header);

  StoreFile& file_;
  std::string directory_;
  std::string name_;
  std::vector<Block> blocks_;
  int32_t position_ = 0;
  std::string readBuffer_;
  int32_t readStart_ = 0;
  std::string writeBuffer_;  // ends at position_
  bool written_ = false;
};

}  // namespace krv
