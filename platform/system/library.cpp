#include "platform/system/library.h"

#include <dlfcn.h>
#include <elf.h>

#include <bit>
#include <cstddef>
#include <optional>

#include "platform/system/bytes.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace sys {
namespace {

// A shared object's headers are read with the layouts of <elf.h>, in the byte order of the machines
// that this runs on.
static_assert(std::endian::native == std::endian::little);

// Where a table lies in the file: of the segments (what the system maps) or of the sections.
struct Table {
  uint64_t offset = 0;
  uint64_t entrySize = 0;
  uint64_t count = 0;
};

struct Tables {
  Table segments;
  Table sections;
};

// Where bytes that a header names lie in the file.
struct Extent {
  uint64_t offset = 0;
  uint64_t size = 0;
};

bool Fits(const Extent& extent, uint64_t fileSize) {
  return extent.offset <= fileSize && extent.size <= fileSize - extent.offset;
}

// A field of a record, at its offset there and as wide as its type.
template <class Field>
uint64_t Read(std::string_view record, size_t offset) {
  ByteReader reader(record);
  reader.Seek(offset);
  if constexpr (sizeof(Field) == sizeof(uint16_t)) return reader.U16();
  if constexpr (sizeof(Field) == sizeof(uint32_t)) return reader.U32();
  return reader.U64();
}

bool IsElf64(std::string_view header) {
  return header.starts_with(ELFMAG) && header[EI_CLASS] == ELFCLASS64 &&
         header[EI_DATA] == ELFDATA2LSB;
}

// The two tables that the file's header names; nothing when it is no 64-bit ELF file.
std::optional<Tables> ReadTables(const File& file) {
  const IoResult<std::string> header = file.ReadAt(0, sizeof(Elf64_Ehdr));
  if (!header || header->size() != sizeof(Elf64_Ehdr) || !IsElf64(*header)) return std::nullopt;
  Tables tables{
      .segments = {.offset = Read<Elf64_Off>(*header, offsetof(Elf64_Ehdr, e_phoff)),
                   .entrySize = Read<Elf64_Half>(*header, offsetof(Elf64_Ehdr, e_phentsize)),
                   .count = Read<Elf64_Half>(*header, offsetof(Elf64_Ehdr, e_phnum))},
      .sections = {.offset = Read<Elf64_Off>(*header, offsetof(Elf64_Ehdr, e_shoff)),
                   .entrySize = Read<Elf64_Half>(*header, offsetof(Elf64_Ehdr, e_shentsize)),
                   .count = Read<Elf64_Half>(*header, offsetof(Elf64_Ehdr, e_shnum))}};
  if (tables.sections.offset == 0) tables.sections.count = 0;  // a file may leave its sections out
  return tables;
}

// The bytes of a table's entries; nothing when the table does not lie whole in the file or its
// entries are shorter than the layout of one.
std::optional<std::string> ReadTable(const File& file, const Table& table, size_t layoutSize,
                                     uint64_t fileSize) {
  if (table.count == 0) return std::string();
  if (table.entrySize < layoutSize || table.count > fileSize / table.entrySize ||
      !Fits({table.offset, table.entrySize * table.count}, fileSize)) {
    return std::nullopt;
  }
  IoResult<std::string> bytes = file.ReadAt(table.offset, table.entrySize * table.count);
  if (!bytes || bytes->size() != table.entrySize * table.count) return std::nullopt;
  return std::move(*bytes);
}

Extent SegmentExtent(std::string_view entry) {
  return {Read<Elf64_Off>(entry, offsetof(Elf64_Phdr, p_offset)),
          Read<Elf64_Xword>(entry, offsetof(Elf64_Phdr, p_filesz))};
}

// A section that takes no room in the file, such as zeroed data, lies nowhere.
Extent SectionExtent(std::string_view entry) {
  if (Read<Elf64_Word>(entry, offsetof(Elf64_Shdr, sh_type)) == SHT_NOBITS) return {};
  return {Read<Elf64_Off>(entry, offsetof(Elf64_Shdr, sh_offset)),
          Read<Elf64_Xword>(entry, offsetof(Elf64_Shdr, sh_size))};
}

bool EveryEntryFits(std::string_view entries, uint64_t entrySize, uint64_t fileSize,
                    Extent (*extentOf)(std::string_view entry)) {
  for (size_t at = 0; at < entries.size(); at += entrySize) {
    if (!Fits(extentOf(entries.substr(at, entrySize)), fileSize)) return false;
  }
  return true;
}

// The system maps what the headers say without looking further, and a part that lies past the end
// of the file is then a bus error, not a failure.
bool HoldsWhatItsHeadersSay(const std::string& path) {
  const IoResult<File> file = File::Open(path, OpenMode::Read);
  if (!file) return false;
  const IoResult<int64_t> size = file->Size();
  const std::optional<Tables> tables = ReadTables(*file);
  if (!size || !tables) return false;
  const auto fileSize = static_cast<uint64_t>(*size);
  const std::optional<std::string> segments =
      ReadTable(*file, tables->segments, sizeof(Elf64_Phdr), fileSize);
  const std::optional<std::string> sections =
      ReadTable(*file, tables->sections, sizeof(Elf64_Shdr), fileSize);
  return segments && !segments->empty() && sections &&
         EveryEntryFits(*segments, tables->segments.entrySize, fileSize, SegmentExtent) &&
         EveryEntryFits(*sections, tables->sections.entrySize, fileSize, SectionExtent);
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
