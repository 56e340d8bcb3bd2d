#include "launcher/model/collection.h"

#include "launcher/model/messages.h"
#include "launcher/model/results.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

using Outcome = Collection::Outcome;

constexpr int kLastFloppyNumber = 1001;

std::string MarkerOf(std::string_view candidateDirectory) {
  return sys::JoinPath(candidateDirectory, "collect.dat");
}

// The marker bears the time of the result that was copied, so that a result written after that,
// by a retest or by a driver that runs meanwhile, is a new one.
bool IsCollected(std::string_view candidateDirectory, const sys::FileInfo& result) {
  const sys::IoResult<sys::FileInfo> marker = sys::GetFileInfo(MarkerOf(candidateDirectory));
  return marker && marker->modifiedNanoseconds >= result.modifiedNanoseconds;
}

void MarkCollected(std::string_view candidateDirectory, const sys::FileInfo& copied) {
  // Without a marker, the worst that happens is a second copy. One dated now would let a result
  // written during the copy pass for collected.
  const std::string marker = MarkerOf(candidateDirectory);
  if (sys::ReplaceFile(marker, "")) (void)sys::SetModifiedTime(marker, copied.modifiedNanoseconds);
}

sys::IoResult<sys::DiskSpace> GetDriveFreeSpace(char drive) {
  return sys::FreeSpace(sys::Format("%c:/", drive));
}

Outcome AskToGoOn(Text problem) {
  return GoesOn(AlertIcon::Error, problem) ? Outcome::NotCopied : Outcome::Stop;
}

void ShowSummary(int found, int copied, bool all) {
  if (found == 0) {
    Tell(AlertIcon::Information, all ? Text::NoResults : Text::NoUncollectedResults);
  } else if (copied == found) {
    Tell(AlertIcon::Information, Text::AllCollected, found);
  } else {
    Tell(AlertIcon::Information, Text::SomeCollected, copied, found - copied);
  }
}

}  // namespace

void MarkUncollected(std::string_view candidateDirectory) {
  // Mostly there is no marker; one that stays will be older than the new result.
  (void)sys::RemoveFile(MarkerOf(candidateDirectory));
}

bool Collection::CheckFloppyReady() const {
  while (true) {
    const auto space = GetDriveFreeSpace(drive_);
    if (space && space->freeBytes > 0) return true;
    if (!GoesOn(AlertIcon::Error, space ? Text::NoFreeSpace : Text::NoFloppy, drive_)) return false;
  }
}

bool Collection::MakeRoomFor(int64_t size) const {
  while (const auto space = GetDriveFreeSpace(drive_)) {
    const int64_t clusters = (size + space->clusterSize - 1) / space->clusterSize;
    if (space->freeBytes >= clusters * space->clusterSize) return true;
    if (!GoesOn(AlertIcon::Exclamation, Text::FloppyFull, drive_)) break;
  }
  return false;
}

std::optional<std::string> Collection::NextFloppyName() {
  while (counter_ < kLastFloppyNumber) {
    const std::string name = sys::Format("%c:/rslt%04d.dat", drive_, ++counter_);
    if (!sys::GetFileInfo(name)) return name;
  }
  return std::nullopt;
}

Outcome Collection::CopyResultToFloppy(std::string_view candidateDirectory) {
  const std::string path = BuildResultsPath(candidateDirectory, test_);
  if (!MakeRoomFor(sys::GetFileInfo(path).value_or({}).size)) return Outcome::Stop;
  if (IsInterrupted()) return Outcome::NotCopied;
  // Taken before the contents, so that what is written after them is newer.
  const sys::FileInfo copied = sys::GetFileInfo(path).value_or({});
  const sys::IoResult<std::string> result = sys::ReadFile(path);
  if (!result) return AskToGoOn(Text::CannotOpenResult);
  const std::optional<std::string> target = NextFloppyName();
  if (!target) {
    Tell(AlertIcon::Error, Text::CannotCreateOnFloppy);
    return Outcome::Stop;
  }
  // A Cancel clicked meanwhile still comes before the copy. The copy appears on the disk only
  // whole, so that a crash leaves no part of it under a result's name.
  if (IsInterrupted()) return Outcome::NotCopied;
  if (const sys::IoStatus copied = sys::CreateWholeFile(*target, *result); !copied) {
    const std::errc error = copied.error();
    const bool midway = error == std::errc::no_space_on_device || error == std::errc::io_error;
    return AskToGoOn(midway ? Text::CopyFailed : Text::CannotCreateOnFloppy);
  }
  MarkCollected(candidateDirectory, copied);
  return Outcome::Copied;
}

// What a collection cut off by a crash left: its drafts, and the empty files under a result's name
// with which it began before its copies were made whole.
void Collection::SweepPartialCopies() const {
  for (const sys::FileInfo& file : sys::FindFiles(sys::Format("%c:/.rslt*.dat.new*", drive_))) {
    (void)sys::RemoveFile(sys::Format("%c:/%s", drive_, file.name));
  }
  for (const sys::FileInfo& file : sys::FindFiles(sys::Format("%c:/rslt*.dat", drive_))) {
    if (!file.isDirectory && file.size == 0)
      (void)sys::RemoveFile(sys::Format("%c:/%s", drive_, file.name));
  }
}

void Collection::CopyAll(std::string_view programDirectory, bool all) {
  int found = 0;
  int copied = 0;
  for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(programDirectory, "*.RSD"))) {
    if (!entry.isDirectory) continue;
    if (!PumpMessages()) return;
    if (cancelled) break;
    const std::string directory = sys::JoinPath(programDirectory, entry.name);
    const auto result = sys::GetFileInfo(BuildResultsPath(directory, test_));
    if (!result || (!all && IsCollected(directory, *result))) continue;
    showProgress(sys::Format(sys::LoadString(Text::CopyingFile), ++found, drive_));
    const Outcome outcome = CopyResultToFloppy(directory);
    if (outcome == Outcome::Stop) return;
    copied += outcome == Outcome::Copied;
  }
  ShowSummary(found, copied, all);
}

void Collection::CollectResults(std::string_view programDirectory, bool all) {
  if (!CheckFloppyReady()) return;
  if (!sys::SetCurrentDirectory(programDirectory)) {
    Tell(AlertIcon::Exclamation, Text::NoCollectionDirectory);
    return;
  }
  SweepPartialCopies();
  CopyAll(programDirectory, all);
  if (cancelled) Tell(AlertIcon::Information, Text::CollectionCancelled);
}

}  // namespace brelvak
