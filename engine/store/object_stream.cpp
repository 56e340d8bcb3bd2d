/*
 * Keeps an object's bytes as a chain of blocks in the store file and serves reads, writes and
 * seeks at one shared position. Open walks the chain into blocks_, which then maps places in the
 * object to places in the file. Written bytes gather in writeBuffer_ and reach the file through
 * FlushObjectBuffer, which Read, Seek and Finish use before they rely on stored data or move the
 * position. Finish must come last for a written object, since it enters the first block and the
 * size in the directory.
 */
#include "engine/store/object_stream.h"

#include <algorithm>

#include "engine/store/directory_tree.h"
#include "platform/system/bytes.h"

namespace krv {
namespace {

constexpr size_t kBlockHeaderSize = 8;
constexpr size_t kReadAhead = 4096;
constexpr size_t kWriteBufferSize = 512;

std::string Encode(BlockHeader header) {
  return sys::ByteWriter().U32(header.next).U32(header.length).data();
}

Result<BlockHeader> ReadBlockHeader(const StoreFile& file, StoreOffset offset) {
  const std::string bytes = TRY(file.Read(offset, kBlockHeaderSize, StoreError::Corrupt));
  sys::ByteReader reader(bytes);
  return BlockHeader{reader.U32(), reader.U32()};
}

}  // namespace

Result<std::unique_ptr<ObjectStream>> ObjectStream::Open(StoreFile& file,
                                                         std::string_view directory,
                                                         const DirectoryEntry& entry) {
  auto stream = std::make_unique<ObjectStream>(file, directory, entry.name);
  // Blocks do not overlap, so a chain that takes more room than the file has must loop.
  int64_t room = file.size();
  for (StoreOffset offset = entry.offset; offset != 0;) {
    const BlockHeader header = TRY(ReadBlockHeader(file, offset));
    // Counting the header makes even an empty block use up 8 bytes of room, so a loop of empty
    // blocks ends too.
    const int64_t blockSize = int64_t{header.length} + kBlockHeaderSize;
    room -= blockSize;
    if (room < 0 || offset + blockSize > file.size()) return Fail(StoreError::Corrupt);
    // StoredSize is still the end of the block before, which is where this one starts: lengths 100
    // and 50 give starts 0 and 100.
    stream->blocks_.push_back({offset, stream->StoredSize(), static_cast<int32_t>(header.length)});
    offset = header.next;
  }
  // The chain may be the longer of the two: its writer ended before closing the object.
  if (entry.size > static_cast<uint32_t>(stream->StoredSize())) return Fail(StoreError::Corrupt);
  return stream;
}

int32_t ObjectStream::StoredSize() const {
  return blocks_.empty() ? 0 : blocks_.back().start + blocks_.back().length;
}

int32_t ObjectStream::size() const {
  // Bytes still in writeBuffer_ can lie past the stored ones: with 100 stored and 20 more written
  // at the end, position_ and the size are 120.
  return std::max(StoredSize(), position_);
}

// The position must lie below StoredSize.
ObjectStream::Extent ObjectStream::ExtentAt(int32_t position) const {
  // Takes the last block that starts at or before the position. An empty block shares its start
  // with the next, and taking the last of them finds the one that has the byte.
  const Block& block = *std::prev(std::ranges::upper_bound(blocks_, position, {}, &Block::start));
  const int32_t within = position - block.start;
  return {static_cast<int64_t>(block.offset + kBlockHeaderSize + within),
          static_cast<size_t>(block.length - within)};
}

Result<std::string> ObjectStream::Read(size_t count) {
  TRY(FlushObjectBuffer());
  std::string data;
  while (data.size() < count && position_ < StoredSize()) {
    const size_t wanted = count - data.size();
    if (position_ < readStart_ || position_ >= readStart_ + std::ssize(readBuffer_)) {
      const Extent extent = ExtentAt(position_);
      const size_t length = std::min(extent.length, std::max(wanted, kReadAhead));
      readBuffer_ = UnscrambleObjectBytes(
          TRY(file_.Read(extent.offset, length, StoreError::ShortRead)), extent.offset);
      readStart_ = position_;
    }
    const auto piece = std::string_view(readBuffer_).substr(position_ - readStart_, wanted);
    data += piece;
    position_ += static_cast<int32_t>(piece.size());
  }
  return data;
}

Status ObjectStream::Write(std::string_view data) {
  if (!file_.writable()) return Fail(StoreError::NotWritable);
  written_ = true;
  file_.MarkChanged();
  // What was read ahead may be about to change, so the next Read must fetch it again.
  readBuffer_.clear();
  while (!data.empty()) {
    if (writeBuffer_.size() == kWriteBufferSize) TRY(FlushObjectBuffer());
    const std::string_view piece = data.substr(0, kWriteBufferSize - writeBuffer_.size());
    writeBuffer_ += piece;
    position_ += static_cast<int32_t>(piece.size());
    data.remove_prefix(piece.size());
  }
  return {};
}

Status ObjectStream::FlushObjectBuffer() {
  while (!writeBuffer_.empty()) {
    // The buffer ends at position_. With 100 bytes stored and 30 written from 90, the first pass
    // overwrites 10 and the second, now from 100, appends 20.
    const int32_t start = position_ - static_cast<int32_t>(writeBuffer_.size());
    if (start == StoredSize()) {
      TRY(AppendData(writeBuffer_));
      writeBuffer_.clear();
    } else {
      const Extent extent = ExtentAt(start);
      const auto piece = std::string_view(writeBuffer_).substr(0, extent.length);
      TRY(file_.Write(extent.offset, ScrambleObjectBytes(piece, extent.offset)));
      writeBuffer_.erase(0, piece.size());
    }
  }
  return {};
}

// The data goes first and the header that makes it part of the chain last.
Status ObjectStream::AppendData(std::string_view data) {
  const auto length = static_cast<int32_t>(data.size());
  const int64_t end = file_.size();
  Block* const last = blocks_.empty() ? nullptr : &blocks_.back();
  if (last && std::cmp_equal(last->offset + kBlockHeaderSize + last->length, end)) {
    TRY(file_.Append(ScrambleObjectBytes(data, end)));
    TRY(WriteBlockHeader(last->offset, {0, static_cast<uint32_t>(last->length + length)}));
    last->length += length;
    return {};
  }
  // The data follows the 8-byte header, so with the file ending at 1000 it is scrambled for offset
  // 1008, the place from which Read will unscramble it.
  const StoreOffset offset = TRY(file_.Append(Encode({0, static_cast<uint32_t>(length)}) +
                                              ScrambleObjectBytes(data, end + kBlockHeaderSize)));
  if (last) TRY(WriteBlockHeader(last->offset, {offset, static_cast<uint32_t>(last->length)}));
  blocks_.push_back({offset, StoredSize(), length});
  return {};
}

Status ObjectStream::WriteBlockHeader(StoreOffset offset, BlockHeader header) {
  return file_.Write(offset, Encode(header));
}

Result<int32_t> ObjectStream::Seek(int32_t offset, SeekFrom from) {
  const int64_t origin = from == SeekFrom::Start ? 0 : from == SeekFrom::End ? size() : position_;
  const int64_t target = origin + offset;
  if (target < 0 || target > size()) return Fail(StoreError::SeekOutside);
  // The flush works out its place from position_, so it must run before that moves.
  if (target != position_) TRY(FlushObjectBuffer());
  position_ = static_cast<int32_t>(target);
  return position_;
}

Status ObjectStream::Finish() {
  if (!written_) return {};
  // Whatever did reach the file is entered, even when the rest could not follow.
  const Status flushed = FlushObjectBuffer();
  const auto directory = TRY(FindEntry(file_, file_.header().root, directory_));
  if (!directory) return Fail(StoreError::Corrupt);
  const StoreOffset first = blocks_.empty() ? 0 : blocks_.front().offset;
  // StoredSize counts what was flushed, not what is still buffered, so the entry claims no more
  // than the chain holds.
  TRY(UpdateEntry(file_, directory->offset, {name_, first, static_cast<uint32_t>(StoredSize())}));
  return flushed;
}

}  // namespace krv
