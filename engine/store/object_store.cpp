#include "engine/store/object_store.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/store/directory_tree.h"
#include "engine/store/object_stream.h"

namespace krv {
namespace {

constexpr size_t kLongestName = 31;
constexpr std::string_view kReservedCharacters{"*\\[]?\0", 6};

bool HasUsableLength(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName;
}

Result<DirectoryEntry> FindObject(StoreFile& file, std::string_view directory,
                                  std::string_view name) {
  const auto directoryEntry = TRY(FindEntry(file, file.header().root, directory));
  if (!directoryEntry) return Fail(StoreError::NoSuchDirectory);
  const auto entry = TRY(FindEntry(file, directoryEntry->offset, name));
  if (!entry) return Fail(StoreError::NotFound);
  return *entry;
}

Status CheckNewNames(const StoreFile& file, std::string_view directory, std::string_view name) {
  if (!HasUsableLength(directory) || !HasUsableLength(name)) return Fail(StoreError::BadArgument);
  for (const std::string_view text : {directory, name}) {
    if (text.find_first_of(kReservedCharacters) != std::string_view::npos) {
      return Fail(StoreError::BadNameCharacter);
    }
  }
  if (!file.writable()) return Fail(StoreError::NotWritable);
  if (std::max(directory.size(), name.size()) > file.LongestName()) {
    return Fail(StoreError::BadArgument);
  }
  return {};
}

Result<DirectoryEntry> FindOrAddEntry(StoreFile& file, std::string_view directory) {
  ObjectStoreHeader& header = file.header();
  if (const auto found = TRY(FindEntry(file, header.root, directory))) return *found;
  const DirectoryEntry entry{std::string(directory)};
  header.root = TRY(InsertEntry(file, header.root, entry));
  ++header.directoryCount;
  file.MarkChanged();
  TRY(file.WriteStoreHeader());
  return entry;
}

Status AddEmptyObject(StoreFile& file, std::string_view directoryName, std::string_view name) {
  TRY(CheckNewNames(file, directoryName, name));
  DirectoryEntry directory = TRY(FindOrAddEntry(file, directoryName));
  if (directory.offset == 0 && directory.size != 0) return Fail(StoreError::Corrupt);
  directory.offset = TRY(InsertEntry(file, directory.offset, {std::string(name)}));
  ++directory.size;
  file.MarkChanged();
  return UpdateEntry(file, file.header().root, directory);
}

Result<std::vector<ObjectStat>> Search(StoreFile& file, std::string_view directoryPattern,
                                       std::optional<std::string_view> objectPattern) {
  if (!HasUsableLength(directoryPattern) || (objectPattern && !HasUsableLength(*objectPattern))) {
    return Fail(StoreError::BadArgument);
  }
  std::vector<ObjectStat> found;
  const auto directories = TRY(MatchEntries(file, file.header().root, directoryPattern));
  for (const DirectoryEntry& directory : directories) {
    if (!objectPattern) {
      found.push_back({{}, directory.name, directory.size});
      continue;
    }
    const auto objects = TRY(MatchEntries(file, directory.offset, *objectPattern));
    for (const DirectoryEntry& object : objects) {
      found.push_back({object.name, directory.name, object.size});
    }
  }
  return found;
}

}  // namespace

template <class T>
Result<T> ObjectStore::Noted(Result<T> result) {
  if (result) {
    lastError_ = 0;
  } else if (!result.error().IsInternal()) {
    lastError_ = result.error().value;
  }
  return result;
}

ObjectStore::ObjectStore(std::unique_ptr<StoreFile> file) : file_(std::move(file)) {}

ObjectStore::~ObjectStore() {
  const ErrorStackMark mark;
  if (file_ && !CloseObjectStore()) mark.Restore();
}

Result<std::unique_ptr<ObjectStore>> ObjectStore::OpenObjectStore(std::string_view path,
                                                                  sys::OpenMode mode,
                                                                  sys::Share share,
                                                                  StoreFormat newFormat) {
  auto file = TRY(StoreFile::Open(path, mode, share, newFormat));
  return std::unique_ptr<ObjectStore>(new ObjectStore(std::move(file)));
}

Status ObjectStore::CloseObjectStore() {
  if (!file_) return Noted<void>(Fail(StoreError::BadHandle));
  Status status;
  while (!openObjects_.empty()) {
    if (const Status closed = openObjects_.back()->CloseObject(); !closed) status = closed;
  }
  if (const Status finished = file_->Finish(); !finished) status = finished;
  file_.reset();
  return Noted(status);
}

int ObjectStore::GetStoreVersion() const {
  return file_ ? file_->header().userVersion : 0;
}

Status ObjectStore::SetStoreVersion(int version) {
  if (!file_) return Noted<void>(Fail(StoreError::BadHandle));
  if (!file_->writable()) return Noted<void>(Fail(StoreError::NotWritable));
  file_->header().userVersion = static_cast<uint16_t>(version);
  return Noted(file_->WriteStoreHeader());
}

Result<ObjectHandle> ObjectStore::OpenObject(std::string_view directory, std::string_view name) {
  if (!file_) return Noted<ObjectHandle>(Fail(StoreError::BadHandle));
  const auto isSame = [&](const ObjectHandle* open) { return open->stream_->Is(directory, name); };
  if (std::ranges::any_of(openObjects_, isSame)) {
    return Noted<ObjectHandle>(Fail(StoreError::AlreadyOpen));
  }
  const DirectoryEntry entry = TRY(Noted(FindObject(*file_, directory, name)));
  return ObjectHandle(*this, TRY(Noted(ObjectStream::Open(*file_, directory, entry))));
}

Result<ObjectHandle> ObjectStore::AddObject(std::string_view directory, std::string_view name) {
  if (!file_) return Noted<ObjectHandle>(Fail(StoreError::BadHandle));
  TRY(Noted(AddEmptyObject(*file_, directory, name)));
  return ObjectHandle(*this, std::make_unique<ObjectStream>(*file_, directory, name));
}

Result<std::vector<ObjectStat>> ObjectStore::StatObject(
    std::string_view directoryPattern, std::optional<std::string_view> objectPattern) {
  if (!file_) return Noted<std::vector<ObjectStat>>(Fail(StoreError::BadHandle));
  return Noted(Search(*file_, directoryPattern, objectPattern));
}

ObjectHandle::ObjectHandle(ObjectStore& store, std::unique_ptr<ObjectStream> stream)
    : store_(&store), stream_(std::move(stream)) {
  store.openObjects_.push_back(this);
}

ObjectHandle::ObjectHandle(ObjectHandle&& other) noexcept {
  TakeOver(other);
}

ObjectHandle& ObjectHandle::operator=(ObjectHandle&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    TakeOver(other);
  }
  return *this;
}

ObjectHandle::~ObjectHandle() {
  CloseQuietly();
}

void ObjectHandle::TakeOver(ObjectHandle& other) {
  store_ = std::exchange(other.store_, nullptr);
  stream_ = std::move(other.stream_);
  if (store_) std::ranges::replace(store_->openObjects_, &other, this);
}

// A handle is often dropped on the way out of a failure, whose code must stay for the message.
void ObjectHandle::CloseQuietly() {
  if (!store_) return;
  ObjectStore& store = *store_;
  const int lastError = store.lastError_;
  const ErrorStackMark mark;
  if (!CloseObject()) mark.Restore();
  store.lastError_ = lastError;
}

Status ObjectHandle::CloseObject() {
  if (!store_) return Fail(StoreError::BadHandle);
  const Status status = store_->Noted(stream_->Finish());
  std::erase(store_->openObjects_, this);
  store_ = nullptr;
  stream_.reset();
  return status;
}

Result<std::string> ObjectHandle::ReadObject(size_t count) {
  if (!store_) return Fail(StoreError::BadHandle);
  return store_->Noted(stream_->Read(count));
}

Result<std::string> ObjectHandle::ReadRest() {
  return ReadObject(std::numeric_limits<size_t>::max());
}

Status ObjectHandle::WriteObject(std::string_view data) {
  if (!store_) return Fail(StoreError::BadHandle);
  return store_->Noted(stream_->Write(data));
}

Result<int32_t> ObjectHandle::SeekObject(int32_t offset, SeekFrom from) {
  if (!store_) return Fail(StoreError::BadHandle);
  return store_->Noted(stream_->Seek(offset, from));
}

int32_t ObjectHandle::position() const {
  return stream_ ? stream_->position() : 0;
}

int32_t ObjectHandle::size() const {
  return stream_ ? stream_->size() : 0;
}

int StoreCodeOf(ErrorCode failure) {
  return failure.IsInternal() ? 0 : failure.value;
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // On a mismatch the latest '*' takes one more character; earlier ones never need to.
  size_t afterStar = std::string_view::npos;
  size_t starEnd = 0;
  size_t p = 0;
  for (size_t n = 0; n < name.size();) {
    if (p < pattern.size() && pattern[p] == '*') {
      afterStar = ++p;
      starEnd = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (afterStar != std::string_view::npos) {
      p = afterStar;
      n = ++starEnd;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

}  // namespace krv
