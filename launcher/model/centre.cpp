#include "launcher/model/centre.h"

#include "engine/common/field_file.h"
#include "launcher/model/messages.h"
#include "launcher/model/users.h"
#include "platform/system/ascii.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

using krv::FieldWriter;

void WriteHeader(FieldWriter& file) {
  const sys::DateTime now = sys::ToLocalTime(sys::Now());
  file.WriteFieldRecord({"DemographicData", "1",
                         sys::Format("%02d/%02d/%02d", now.month, now.day, now.year % 100),
                         sys::Format("%02d:%02d:%02d", now.hour, now.minute, now.second)});
}

void WriteCandidateRecord(FieldWriter& file, std::string_view name, std::string_view value) {
  file.WriteFieldRecord({name, "string", "", value});
}

// The driver reads the candidate's texts in the OEM code page. A file name stays as it is, since
// both programs open it by that name.
void WriteCandidateText(FieldWriter& file, std::string_view name, std::string_view value) {
  WriteCandidateRecord(file, name, sys::AnsiToOem(value));
}

void WriteSettings(FieldWriter& file, const Centre& centre, const TestEntry& test) {
  const sys::Profile own = sys::Profile::Load(centre.userFile);
  const sys::Profile shared = sys::Profile::Load(centre.iniFile);
  const auto WriteCandidateSetting = [&](std::string_view key, std::string_view fallback = {}) {
    std::string value = own.GetString(kUserInfo, key);
    if (value.empty()) value = shared.GetString(kUserInfo, key);
    if (value.empty()) value = fallback;
    if (!value.empty()) WriteCandidateText(file, key, CutText(value, kLongestSetting));
  };
  WriteCandidateSetting("invoice", "ASSESSMENT");
  WriteCandidateSetting("ssn", centre.identificationNumber);
  WriteCandidateSetting("location", centre.settings.Location);
  WriteCandidateSetting("series", test.series);
  WriteCandidateSetting("subsc", test.subscriber);
  WriteCandidateSetting("attempt");
  WriteCandidateSetting("initial", centre.name.initial);
  const std::string custom = CutText(shared.GetString(kUserInfo, "custom"), kLongestSetting);
  for (const std::string_view key : sys::Split(custom, ',')) {
    if (key.empty()) break;
    WriteCandidateSetting(key);
  }
}

krv::Status CreateCandidateDataFile(const Centre& centre, const TestEntry& test) {
  const krv::Cipher cipher = TRY(krv::LoadCipherKey(krv::KeyRole::CandidateData));
  auto file = FieldWriter::OpenFieldWriter(kCandidateDataFile, krv::FieldWriteMode::Create);
  if (!file) return krv::Fail(file.error());
  file->SetFieldFileKey(cipher);
  WriteHeader(*file);
  WriteCandidateText(*file, "lastname", centre.name.last);
  WriteCandidateText(*file, "firstnam", centre.name.first);
  WriteCandidateRecord(*file, "results", test.results);
  if (centre.settings.appendResults) WriteCandidateRecord(*file, "AppendResults", "1");
  WriteSettings(*file, centre, test);
  file->WriteFieldEndMarker();
  const sys::IoStatus closed = std::move(*file).CloseFieldWriter();
  if (!closed) return krv::Fail(closed.error());
  return {};
}

std::string LockFileOf(std::string_view directory) {
  return sys::JoinPath(directory, "lockfile.tmp");
}

}  // namespace

Centre::Centre(std::string_view directory)
    : programDirectory(directory),
      iniFile(sys::JoinPath(directory, "brelvak.ini")),
      settings(ReadLauncherSettings(iniFile)),
      userDirectory(directory),
      userFile(iniFile),
      name(settings.name) {
  ReadUserChoices();
}

void Centre::StopServing() {
  lock.reset();
  userDirectory = programDirectory;
  userFile = iniFile;
  // Whoever is served next gets a directory by its full name, and is told when that fails.
  (void)sys::SetCurrentDirectory(programDirectory);
}

void Centre::ReadUserChoices() {
  const sys::Profile profile = sys::Profile::Load(userFile);
  FeedbackOn = ReadProfileBoolean(profile, "FeedbackOn", true);
  PrintReport = ReadProfileBoolean(profile, "PrintReport", true);
}

void Service::ServeUser(std::string directory, sys::LockFile lock, const PersonName& name) const {
  centre_->userFile = sys::JoinPath(directory, kUserFile);
  Serve(std::move(directory), std::move(lock), name);
}

void Service::ServeCandidate(std::string directory, sys::LockFile lock, const PersonName& name,
                             std::string identificationNumber) const {
  centre_->identificationNumber = std::move(identificationNumber);
  Serve(std::move(directory), std::move(lock), name);
}

void Service::Serve(std::string directory, sys::LockFile lock, const PersonName& name) const {
  centre_->userDirectory = std::move(directory);
  centre_->lock = std::move(lock);
  centre_->name = name;
}

sys::IoResult<sys::LockFile> LockDirectory(std::string_view directory) {
  const std::string path = LockFileOf(directory);
  // A lock file that a copy or a crash left read-only would lock its owner out for good; one that
  // is not there is made.
  (void)sys::ClearReadOnly(path);
  return sys::LockFile::Acquire(path);
}

void TellLockRefused(std::string_view directory, std::errc error, Text inUse) {
  if (error == sys::kSharingViolation) {
    Tell(AlertIcon::Exclamation, inUse);
    return;
  }
  const std::string reason = std::make_error_code(error).message();
  // Whatever stands under the lock file's name is what refused; where nothing does, the directory
  // would not take a new file.
  const std::string lockFile = LockFileOf(directory);
  if (sys::GetFileInfo(lockFile)) {
    Tell(AlertIcon::Error, Text::CannotWriteLockFile, lockFile, reason);
  } else {
    Tell(AlertIcon::Error, Text::CannotLockDirectory, directory, reason);
  }
}

bool WriteCandidateDataFile(const Centre& centre, const TestEntry& test) {
  const krv::ErrorStackMark mark;
  const krv::Status written = CreateCandidateDataFile(centre, test);
  if (written) return true;
  if (written.error() == krv::Message::BadCipherKey) {
    krv::ShowAlert(AlertIcon::Error, krv::kNoHelp, written.error());
  }
  Tell(AlertIcon::Error, Text::CannotWriteCandidate);
  mark.Restore();
  return false;
}

std::vector<std::string> DriverCommandLine(const Centre& centre, const TestEntry& test) {
  // The setting may give the driver options of its own; the catalogue's values stay one word each,
  // so that no test can slip an option in.
  std::vector<std::string> words = sys::SplitWords(centre.settings.DriverName);
  // An empty setting names no program, which fails to start as a missing one does; the test's
  // file never takes its place.
  if (words.empty()) words.emplace_back();
  words.insert(words.end(), {"-f" + test.filename, "-t" + test.testname,
                             "-d" + std::string(kCandidateDataFile)});
  if (!test.language.empty()) words.push_back("-l" + test.language);
  if (centre.settings.ChangeFeedback) words.push_back(sys::Format("-b%d", centre.FeedbackOn));
  if (!centre.PrintReport) words.push_back("-s");
  return words;
}

}  // namespace brelvak
