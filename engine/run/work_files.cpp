#include "engine/run/work_files.h"

#include <algorithm>

#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/random.h"

namespace krv {
namespace {

constexpr std::string_view kInstancePattern = "tiXXXXXX";
constexpr std::string_view kCommentStorePattern = "cmtXXXXX.tmp";
constexpr char kPlaceholder = 'X';
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kNameCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kMostNamesTried = 1000;

bool FitsPattern(std::string_view name, std::string_view pattern, std::string_view characters) {
  return std::ranges::equal(sys::AsciiLower(name), pattern, [&](char c, char wanted) {
    return wanted == kPlaceholder ? characters.find(c) != characters.npos : c == wanted;
  });
}

// Whether it is gone.
bool Remove(std::string_view path) {
  const sys::IoStatus status = sys::RemoveFile(path);
  return status || status.error() == std::errc::no_such_file_or_directory;
}

bool IsInstanceName(std::string_view path) {
  return FitsPattern(path, kInstancePattern, kNameCharacters);
}

bool IsFormOfLog(std::string_view path, std::string_view logPath) {
  const ErrorStackMark mark;
  const Result<TestInstance> form = ReadInstanceFile(path);
  mark.Restore();
  return form && sys::EqualsNoCase(ResponseLogPath(form->resourcePath), logPath);
}

}  // namespace

std::string ResponseLogPath(std::string_view resourceFile) {
  return sys::Format("%s.trl", sys::StemOf(resourceFile));
}

std::string RunLockPath(std::string_view resourceFile) {
  return sys::Format("%s.lck", sys::StemOf(resourceFile));
}

sys::IoStatus HoldRun(Run& run) {
  run.hold = TRY(sys::LockFile::Acquire(RunLockPath(run.options.resourceFile)));
  return {};
}

// Drawn from a generator of their own, seeded once from the tick count: names go on from one
// another, so they do not come round again within one tick, and neither follows nor reveals the
// draws of the form, which reseeds the shared generator from the time of day.
std::optional<std::string> MakeInstanceName() {
  static sys::RandomGenerator names(sys::TickCount().count());
  for (int tried = 0; tried < kMostNamesTried; ++tried) {
    std::string name(kInstancePattern);
    for (char& c : name) {
      if (c == kPlaceholder) c = kNameCharacters[names.Next() % kNameCharacters.size()];
    }
    if (!sys::GetFileInfo(name)) return name;
  }
  return std::nullopt;
}

bool IsCommentStoreName(std::string_view path) {
  return FitsPattern(path, kCommentStorePattern, kDigits);
}

void DeleteWorkFiles(Run& run) {
  if (!run.log.path().empty() && !Remove(run.log.path())) return;
  run.log.Detach();
  if (run.generatedInstance && IsInstanceName(run.instancePath)) Remove(run.instancePath);
  if (IsCommentStoreName(run.commentStorePath)) Remove(run.commentStorePath);
  run.commentStorePath.clear();
}

void DeleteSpentLog(std::string_view logPath, std::string_view instancePath) {
  // An everyday word may fit the pattern, so the name alone is not enough.
  if (Remove(logPath) && IsInstanceName(instancePath) && IsFormOfLog(instancePath, logPath)) {
    Remove(instancePath);
  }
}

}  // namespace krv
