// One installation of the launcher, and the person whom it serves at the moment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/catalogue.h"
#include "launcher/model/messages.h"
#include "launcher/model/settings.h"
#include "platform/system/file.h"

namespace brelvak {

inline constexpr std::string_view kCandidateDataFile = "userinfo.tmp";

struct Centre {
  explicit Centre(std::string_view directory);

  // Releases the lock and makes the program directory current.
  void StopServing();
  // FeedbackOn and PrintReport, from the user file.
  void ReadUserChoices();

  const std::string programDirectory;
  const std::string iniFile;
  LauncherSettings settings;

  std::string userDirectory;
  std::string userFile;
  std::optional<sys::LockFile> lock;
  PersonName name;
  std::string identificationNumber;
  bool FeedbackOn = true;
  bool PrintReport = true;
};

// How the screens change whom a centre serves: the directory, its lock, the user file and the
// person's names change together. Only the screens that open or leave a person's directory are
// handed one; the others read the centre.
class Service {
 public:
  explicit Service(Centre& centre) : centre_(&centre) {}

  // A user of multi-user mode, whose settings are in the directory's user file. Gives up the lock
  // that was held before.
  void ServeUser(std::string directory, sys::LockFile lock, const PersonName& name) const;
  // A candidate of single-test mode, who has the centre's settings.
  void ServeCandidate(std::string directory, sys::LockFile lock, const PersonName& name,
                      std::string identificationNumber) const;
  void StopServing() const { centre_->StopServing(); }
  // FeedbackOn and PrintReport, from the user file of whoever is served.
  void ReadUserChoices() const { centre_->ReadUserChoices(); }

 private:
  void Serve(std::string directory, sys::LockFile lock, const PersonName& name) const;

  Centre* centre_;
};

// Fails with sys::kSharingViolation while another launcher has it, else with the system's reason.
// Dropping the lock unlocks the directory and removes its lock file.
sys::IoResult<sys::LockFile> LockDirectory(std::string_view directory);
// Tells the user why a directory could not be locked: `inUse` while another has it, else which of
// its lock file and the directory itself refused, and the system's reason.
void TellLockRefused(std::string_view directory, std::errc error, Text inUse);

// Into the current directory. Tells the user when it cannot.
bool WriteCandidateDataFile(const Centre& centre, const TestEntry& test);
// The driver's program, then its arguments.
std::vector<std::string> DriverCommandLine(const Centre& centre, const TestEntry& test);

}  // namespace brelvak
