#include "driver/delivery/version_check.h"

#include <algorithm>
#include <array>

#include "driver/delivery/requirements.h"
#include "driver/shell/status_window.h"
#include "engine/common/file_names.h"
#include "engine/model/attribute.h"
#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace krv {
namespace {

constexpr size_t kDeepestSearch = 10;
constexpr size_t kLongestVersion = 31;
constexpr std::string_view kVersionSection = "Version";

// A date or a time of day. All zeros ask for no check.
using Triple = std::array<int, 3>;

struct VersionKey {
  std::string key;
  std::string value;
};

struct VersionCheck {
  std::string file;
  bool allDrives = false;
  bool subdirectories = false;
  std::string variable;
  Triple date{};
  Triple time{};
  int32_t size = 0;
  std::vector<VersionKey> keys;
};

struct VersionMismatch {
  std::string path;
  std::string item;
  std::string required;
  std::string found;
};

Status ReadTriple(ObjectHandle& object, Triple& triple) {
  for (int& part : triple) part = TRY(ReadPcodeWord(object));
  return {};
}

Result<VersionCheck> ReadVersionCheck(ObjectHandle& object) {
  VersionCheck check{.file = TRY(ReadPcodeString(object))};
  while (const auto code = TRY(ReadPropertyCode(object))) {
    switch (*code) {
      case Property::VerifyEnd: return check;
      case Property::VerifyAllDrives: check.allDrives = true; break;
      case Property::VerifySubdirectories: check.subdirectories = true; break;
      case Property::VerifyVariable: check.variable = TRY(ReadPcodeString(object)); break;
      case Property::VerifyDate: TRY(ReadTriple(object, check.date)); break;
      case Property::VerifyTime: TRY(ReadTriple(object, check.time)); break;
      case Property::VerifySize: check.size = TRY(ReadPcodeLong(object)); break;
      case Property::VerifyVersionKey: {
        VersionKey& entry = check.keys.emplace_back();
        entry.key = TRY(ReadPcodeString(object));
        entry.value = TRY(ReadPcodeString(object));
        break;
      }
      default: return Fail(Internal::AssertData);
    }
  }
  return Fail(Internal::AssertData);
}

Status ReadChecksOfTest(ObjectStore& store, std::string_view name,
                        std::vector<VersionCheck>& checks) {
  ObjectHandle object = TRY(store.OpenObject(td::kTest, name));
  while (const auto code = TRY(ReadPropertyCode(object))) {
    if (*code == Property::VerifyFile) {
      checks.push_back(TRY(ReadVersionCheck(object)));
    } else {
      TRY(SkipPcodeValue(object, *code));
    }
  }
  return {};
}

// The search for one file, and what it has met on the way.
class VersionSearch {
 public:
  VersionSearch(Driver& driver, const VersionCheck& check) : driver_(driver), check_(check) {}

  // Gives the host path of the first file that matches.
  Result<std::string> VerifyVersions();

 private:
  Result<bool> SearchDrives();
  Result<bool> SearchVersionFile(const std::string& directory, std::vector<std::string> above);
  bool CheckFileVersion(const std::string& file);
  bool CheckFileAttributes(const sys::FileInfo& info);
  bool CheckVersionKeys();
  bool Matches(std::string_view item, const std::string& required, const std::string& found);
  Failure FailNotFound() const;

  Driver& driver_;
  const VersionCheck& check_;
  std::string path_;  // of the file checked last
  std::optional<VersionMismatch> lastMismatch_;
  bool attributeMismatch_ = false;
  bool tooDeep_ = false;
};

Result<std::string> VersionSearch::VerifyVersions() {
  const std::optional<std::string> located = LocateFile(check_.file);
  if ((located && CheckFileVersion(*located)) || TRY(SearchDrives())) return path_;
  return FailNotFound();
}

Result<bool> VersionSearch::SearchDrives() {
  gui::OwnedWindow status;
  if (check_.subdirectories) status = TRY(CreateStatusWindow(driver_, kPerformingProgress));
  for (char drive = 'C'; drive <= (check_.allDrives ? 'Z' : 'C'); ++drive) {
    const std::string root = sys::Format("%c:\\", drive);
    if (sys::IsDirectory(root) && TRY(SearchVersionFile(root, {}))) return true;
  }
  return false;
}

Result<bool> VersionSearch::SearchVersionFile(const std::string& directory,
                                              std::vector<std::string> above) {
  const auto isThisOne = [&](const std::string& other) {
    return sys::IsSameFile(other, directory);
  };
  if (std::ranges::any_of(above, isThisOne)) return false;  // a link has led round in a circle
  if (above.size() > kDeepestSearch) {
    tooDeep_ = true;
    return false;
  }
  gui::DispatchUntil([&] { return driver_.closing; }, std::chrono::milliseconds(0));
  if (driver_.closing) return Fail(Internal::Assert);

  if (CheckFileVersion(sys::JoinPath(directory, check_.file))) return true;
  if (!check_.subdirectories) return false;
  above.push_back(directory);
  for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(directory, "*.*"))) {
    if (entry.isDirectory && TRY(SearchVersionFile(sys::JoinPath(directory, entry.name), above))) {
      return true;
    }
  }
  return false;
}

bool VersionSearch::CheckFileVersion(const std::string& file) {
  const auto info = sys::GetFileInfo(file);
  if (!info || info->isDirectory) return false;
  path_ = sys::HostPath(file).value_or(file);
  if (CheckFileAttributes(*info)) return CheckVersionKeys();
  attributeMismatch_ = true;
  return false;
}

bool VersionSearch::CheckFileAttributes(const sys::FileInfo& info) {
  const auto matches = [&](const char* item, const char* format, Triple required, Triple found) {
    const auto text = [&](const Triple& t) { return sys::Format(format, t[0], t[1], t[2]); };
    return required == Triple{} || Matches(item, text(required), text(found));
  };
  const sys::DateTime at = sys::ToLocalTime(info.modified);
  return matches("date", "%04d/%02d/%02d", check_.date, {at.year, at.month, at.day}) &&
         matches("time", "%02d:%02d:%02d", check_.time, {at.hour, at.minute, at.second}) &&
         (check_.size == 0 ||
          Matches("size", std::to_string(check_.size), std::to_string(info.size)));
}

bool VersionSearch::CheckVersionKeys() {
  return std::ranges::all_of(check_.keys, [&](const VersionKey& wanted) {
    const std::string found = sys::GetProfileString(path_, kVersionSection, wanted.key);
    return Matches(wanted.key, wanted.value, found.substr(0, kLongestVersion));
  });
}

bool VersionSearch::Matches(std::string_view item, const std::string& required,
                            const std::string& found) {
  if (required == found) return true;
  lastMismatch_ = {sys::AsciiLower(path_), std::string(item), required, found};
  return false;
}

Failure VersionSearch::FailNotFound() const {
  if (!lastMismatch_)
    return FailFatally(tooDeep_ ? Message::SearchTooDeep : Message::RequiredFileMissing,
                       check_.file);
  const auto& [path, item, required, found] = *lastMismatch_;
  return FailFatally(
      attributeMismatch_ ? Message::FileVersionMismatch : Message::VerificationFileMismatch, path,
      item, found, item, required);
}

std::string StripFileName(std::string_view path) {
  return std::string(path.substr(0, path.rfind('/')));
}

}  // namespace

Status CheckTestRequirements(Driver& driver) {
  const TestData& test = driver.run.test;
  const std::vector<ObjectStat> tests = TRY(ListObjects(test, td::kTest));
  std::vector<VersionCheck> checks;
  for (const ObjectStat& entry : tests) {
    const Status read = ReadChecksOfTest(*test.store, entry.objectName, checks);
    if (!read) return FailReading(read.error(), *test.store, entry.objectName);
  }
  for (const VersionCheck& check : checks) {
    const std::string path = TRY(VersionSearch(driver, check).VerifyVersions());
    if (check.variable.empty()) continue;
    driver.run.variables.SetVariable(check.variable, std::nullopt, StripFileName(path),
                                     VariableKind::Value, kGlobalOwner);
  }
  return {};
}

}  // namespace krv
