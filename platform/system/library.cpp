#include "platform/system/library.h"

#include <dlfcn.h>
#include <elf.h>

#include <bit>
#include <optional>

#include "platform/system/bytes.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace sys {
namespace {

// A 64-bit ELF file: its header, and an entry of its table of segments (what the system maps) and
// of its table of sections.
constexpr size_t kHeaderSize = 64;
constexpr size_t kTablesAt = 32;  // in the header, after the identification, type and entry point
constexpr size_t kSegmentSize = 56;
constexpr size_t kSectionSize = 64;

struct Table {
  uint64_t offset;
  uint64_t entrySize;
  uint64_t count;
};

bool Fits(uint64_t offset, uint64_t size, uint64_t fileSize) {
  return offset <= fileSize && size <= fileSize - offset;
}

bool IsNativeElf(std::string_view header) {
  const char data = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  return header.starts_with(ELFMAG) && header[EI_CLASS] == ELFCLASS64 && header[EI_DATA] == data;
}

// The bytes of a table's entries; nothing when the table does not lie whole in the file.
std::optional<std::string> ReadTable(const File& file, const Table& table, size_t leastEntrySize,
                                     uint64_t fileSize) {
  if (table.count == 0) return std::string();
  if (table.entrySize < leastEntrySize || table.count > fileSize / table.entrySize ||
      !Fits(table.offset, table.entrySize * table.count, fileSize)) {
    return std::nullopt;
  }
  IoResult<std::string> bytes = file.ReadAt(table.offset, table.entrySize * table.count);
  if (!bytes || bytes->size() != table.entrySize * table.count) return std::nullopt;
  return std::move(*bytes);
}

// Each entry of a table, from the reader's position in it.
template <class Check>
bool EveryEntry(std::string_view entries, uint64_t entrySize, Check check) {
  for (size_t at = 0; at < entries.size(); at += entrySize) {
    ByteReader entry(entries.substr(at, entrySize));
    if (!check(entry) || !entry.ok()) return false;
  }
  return true;
}

// The system maps what the headers say without looking further, and a part that lies past the end
// of the file is then a bus error, not a failure.
bool HoldsWhatItsHeadersSay(const std::string& path) {
  const IoResult<File> file = File::Open(path, OpenMode::Read);
  if (!file) return false;
  const IoResult<int64_t> size = file->Size();
  const IoResult<std::string> header = file->ReadAt(0, kHeaderSize);
  if (!size || !header || header->size() != kHeaderSize || !IsNativeElf(*header)) return false;
  const uint64_t fileSize = static_cast<uint64_t>(*size);

  ByteReader reader(*header);
  reader.Seek(kTablesAt);
  Table segments{.offset = reader.U64()};
  Table sections{.offset = reader.U64()};
  reader.Skip(sizeof(uint32_t) + sizeof(uint16_t));  // flags, size of the header
  segments.entrySize = reader.U16();
  segments.count = reader.U16();
  sections.entrySize = reader.U16();
  sections.count = reader.U16();
  if (sections.offset == 0) sections.count = 0;  // a file may leave its sections out

  const std::optional<std::string> segmentTable =
      ReadTable(*file, segments, kSegmentSize, fileSize);
  const std::optional<std::string> sectionTable =
      ReadTable(*file, sections, kSectionSize, fileSize);
  if (!segmentTable || segmentTable->empty() || !sectionTable) return false;
  const bool segmentsFit = EveryEntry(*segmentTable, segments.entrySize, [&](ByteReader& entry) {
    entry.Skip(2 * sizeof(uint32_t));  // type, flags
    const uint64_t offset = entry.U64();
    entry.Skip(2 * sizeof(uint64_t));  // addresses
    return Fits(offset, entry.U64(), fileSize);
  });
  const bool sectionsFit = EveryEntry(*sectionTable, sections.entrySize, [&](ByteReader& entry) {
    entry.Skip(sizeof(uint32_t));  // name
    const uint32_t type = entry.U32();
    entry.Skip(2 * sizeof(uint64_t));  // flags, address
    const uint64_t offset = entry.U64();
    return type == SHT_NOBITS || Fits(offset, entry.U64(), fileSize);
  });
  return segmentsFit && sectionsFit;
}

}  // namespace

Expected<Library, LoadError> Library::Load(std::string_view name) {
  std::string file(name);
  if (ExtensionOf(file).empty()) file += ".dll";
  const std::optional<std::string> path = FindProgramFile(file);
  if (!path) return Unexpected{LoadError::FileNotFound};
  if (!HoldsWhatItsHeadersSay(*path)) return Unexpected{LoadError::InvalidFile};
  void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Unexpected{LoadError::InvalidFile};
  return Library(handle);
}

Library::Library(void* handle) : handle_(handle, dlclose) {}

void* Library::FindSymbol(const char* name) const {
  return dlsym(handle_.get(), name);
}

}  // namespace sys
