#include "engine/store/store_file.h"

#include <algorithm>
#include <limits>

#include "platform/system/bytes.h"

namespace krv {
namespace {

constexpr uint16_t kFirstMagic = 0x911A;
constexpr uint16_t kSecondMagic = 0xFF22;
constexpr size_t kHeaderSize = 22;
constexpr uint8_t kScramblingMask = 0xA7;
// A few megabytes: every node of a bank of 60,000 items.
constexpr size_t kCachedNodes = 4096;
constexpr int64_t kLargestFile = std::numeric_limits<int32_t>::max();

constexpr size_t NameWidth(StoreFormat format) {
  return format == StoreFormat::ShortNames ? 16 : 32;
}
constexpr size_t EntrySize(StoreFormat format) {
  return NameWidth(format) + sizeof(StoreOffset) + sizeof(uint32_t);
}
constexpr size_t NodeSize(StoreFormat format) {
  return sizeof(uint16_t) + kEntriesPerNode * EntrySize(format) +
         (kEntriesPerNode + 1) * sizeof(StoreOffset);
}

Result<DirectoryNode> DecodeNode(std::string_view bytes, StoreFormat format) {
  sys::ByteReader reader(bytes);
  const size_t count = reader.U16();
  if (count > kEntriesPerNode) return Fail(StoreError::Corrupt);

  DirectoryNode node;
  node.entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view field = reader.Bytes(NameWidth(format));
    const std::string_view name = field.substr(0, field.find('\0'));
    if (name.size() == field.size()) return Fail(StoreError::Corrupt);
    if (i > 0 && name <= node.entries.back().name) return Fail(StoreError::Corrupt);
    node.entries.push_back({std::string(name), reader.U32(), reader.U32()});
  }
  reader.Skip((kEntriesPerNode - count) * EntrySize(format));
  // A node without entries is a leaf, whatever its first child says.
  node.children.resize(count + 1);
  for (StoreOffset& child : node.children) child = count > 0 ? reader.U32() : 0;
  return node;
}

std::string EncodeNode(const DirectoryNode& node, StoreFormat format) {
  sys::ByteWriter writer;
  writer.U16(static_cast<uint16_t>(node.entries.size()));
  for (const DirectoryEntry& entry : node.entries) {
    writer.Padded(entry.name, NameWidth(format)).U32(entry.offset).U32(entry.size);
  }
  writer.Padded({}, (kEntriesPerNode - node.entries.size()) * EntrySize(format));
  for (const StoreOffset child : node.children) writer.U32(child);
  return writer.Padded({}, NodeSize(format) - writer.size()).data();
}

}  // namespace

Result<std::unique_ptr<StoreFile>> StoreFile::Open(std::string_view path, sys::OpenMode mode,
                                                   sys::Share share, StoreFormat newFormat) {
  const bool writable = mode != sys::OpenMode::Read;
  if (path.empty() || (writable && share != sys::Share::DenyAll)) {
    return Fail(StoreError::BadArgument);
  }
  auto file = sys::File::Open(path, mode, share);
  if (!file) {
    const bool missing = file.error() == std::errc::no_such_file_or_directory;
    return Fail(missing ? StoreError::NotFound : StoreError::Io);
  }
  const auto size = file->Size();
  if (!size || *size > kLargestFile) return Fail(StoreError::Io);
  if (*size == 0 && !writable) return Fail(StoreError::BadFormat);  // it holds no store at all

  auto store = std::make_unique<StoreFile>(*std::move(file), *size, writable);
  store->header_.format = newFormat;
  TRY(*size == 0 ? store->WriteStoreHeader() : store->ReadStoreHeader());
  return store;
}

size_t StoreFile::LongestName() const {
  return NameWidth(header_.format) - 1;
}

Status StoreFile::ReadStoreHeader() {
  const std::string bytes = TRY(Read(0, kHeaderSize, StoreError::Io));
  sys::ByteReader reader(bytes);
  if (reader.U16() != kFirstMagic || reader.U16() != kSecondMagic) {
    return Fail(StoreError::BadFormat);
  }
  header_ = {StoreFormat{reader.U16()}, reader.U16(), reader.U32(), reader.U32()};
  const bool knownFormat =
      header_.format == StoreFormat::ShortNames || header_.format == StoreFormat::LongNames;
  if (!knownFormat || reader.U16() != kEntriesPerNode) return Fail(StoreError::BadFormat);
  return {};
}

Status StoreFile::WriteStoreHeader() {
  if (!writable_) return Fail(Internal::Require);
  sys::ByteWriter writer;
  writer.U16(kFirstMagic).U16(kSecondMagic).U16(static_cast<uint16_t>(header_.format));
  writer.U16(header_.userVersion).U32(header_.root).U32(header_.directoryCount);
  writer.U16(kEntriesPerNode).U16(0).U16(0);
  return Write(0, writer.data());
}

Status StoreFile::Finish() {
  if (changed_) {
    ++header_.userVersion;
    TRY(WriteStoreHeader());
  }
  if (writable_ && !file_.Sync()) return Fail(StoreError::Io);
  return {};
}

Result<std::string> StoreFile::Read(int64_t offset, size_t count, StoreError whenShort) const {
  auto bytes = file_.ReadAt(offset, count);
  if (!bytes) return Fail(StoreError::Io);
  if (bytes->size() < count) return Fail(whenShort);
  return *std::move(bytes);
}

Status StoreFile::Write(int64_t offset, std::string_view bytes) {
  const int64_t end = offset + std::ssize(bytes);
  if (end > kLargestFile) return Fail(StoreError::ShortWrite);
  if (const sys::IoStatus written = file_.WriteAt(offset, bytes); !written) {
    const bool full = written.error() == std::errc::no_space_on_device;
    return Fail(full ? StoreError::ShortWrite : StoreError::Io);
  }
  size_ = std::max(size_, end);
  return {};
}

Result<StoreOffset> StoreFile::Append(std::string_view bytes) {
  const auto offset = static_cast<StoreOffset>(size_);
  TRY(Write(offset, bytes));
  return offset;
}

Result<std::shared_ptr<const DirectoryNode>> StoreFile::ReadDirectoryNode(StoreOffset offset) {
  if (const auto cached = cache_.find(offset); cached != cache_.end()) return cached->second;
  if (offset < kHeaderSize) return Fail(StoreError::Corrupt);
  const std::string bytes = TRY(Read(offset, NodeSize(header_.format), StoreError::Io));
  return Cache(offset, TRY(DecodeNode(bytes, header_.format)));
}

Status StoreFile::WriteDirectoryNode(StoreOffset offset, DirectoryNode node) {
  cache_.erase(offset);
  TRY(Write(offset, EncodeNode(node, header_.format)));
  Cache(offset, std::move(node));
  return {};
}

Result<StoreOffset> StoreFile::AppendDirectoryNode(DirectoryNode node) {
  // A new node takes the room of the larger format in both.
  std::string bytes = EncodeNode(node, header_.format);
  bytes.resize(NodeSize(StoreFormat::LongNames));
  const StoreOffset offset = TRY(Append(bytes));
  Cache(offset, std::move(node));
  return offset;
}

std::shared_ptr<const DirectoryNode> StoreFile::Cache(StoreOffset offset, DirectoryNode node) {
  if (cache_.size() == kCachedNodes) cache_.clear();
  return cache_[offset] = std::make_shared<DirectoryNode>(std::move(node));
}

std::string ScrambleObjectBytes(std::string_view plain, int64_t offset) {
  std::string stored(plain);
  for (char& byte : stored) byte = static_cast<char>((byte + offset++) ^ kScramblingMask);
  return stored;
}

std::string UnscrambleObjectBytes(std::string stored, int64_t offset) {
  for (char& byte : stored) byte = static_cast<char>((byte ^ kScramblingMask) - offset++);
  return stored;
}

}  // namespace krv
