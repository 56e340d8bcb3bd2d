/*
 * Keeps the people whom the launcher serves as directories below the program directory. A user of
 * multi-user mode has a USERnnnn.DIR with a randomly drawn number, and the user file in it says
 * who it is. A candidate has an .RSD directory whose name is worked out from the identification
 * number, so that OpenCandidateDirectory can find it again without a list; the identity file
 * inside settles whose it is when numbers clash. Both kinds of name are tried in sequence until
 * one fits.
 */
#include "launcher/model/users.h"

#include "launcher/model/messages.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/password.h"
#include "platform/system/path.h"
#include "platform/system/random.h"

namespace brelvak {
namespace {

constexpr int kMostTries = 101;
constexpr int kUserNumbers = 10000;
constexpr std::string_view kAdministratorType = "Administrator";
constexpr std::string_view kIdentityFile = "userinfo.dat";

// Deletes files at every depth but leaves the subdirectories standing, and stops at the first file
// that cannot be removed. A link is removed as an entry and not entered, so files elsewhere
// survive. Directories whose names begin with a dot are passed over, which also keeps "." and ".."
// from recursing without end.
bool DeleteDirectoryFiles(std::string_view directory) {
  for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(directory, "*.*"))) {
    const std::string path = sys::JoinPath(directory, entry.name);
    if (entry.isLink || !entry.isDirectory) {
      if (!sys::RemoveFile(path)) return false;
    } else if (!entry.name.starts_with('.') && !DeleteDirectoryFiles(path)) {
      return false;
    }
  }
  return true;
}

sys::IoResult<sys::Profile> IdentityOf(const PersonName& name, std::string_view number) {
  sys::Profile identity;
  TRY(identity.Set(kUserInfo, "firstnam", name.first));
  TRY(identity.Set(kUserInfo, "initial", name.initial));
  TRY(identity.Set(kUserInfo, "lastname", name.last));
  TRY(identity.Set(kUserInfo, "ssn", number));
  return identity;
}

bool IsSamePerson(const sys::Profile& a, const sys::Profile& b) {
  // The stored profile comes first. Without an "ssn" key it belongs to nobody; otherwise an empty
  // profile would match a person whose name and number are empty. Both names are read back through
  // PersonName::Read, so the same length limits apply to both sides.
  return a.Find(kUserInfo, "ssn") && PersonName::Read(a).Equals(PersonName::Read(b)) &&
         sys::EqualsNoCase(a.GetString(kUserInfo, "ssn"), b.GetString(kUserInfo, "ssn"));
}

}  // namespace

bool MatchesStoredPassword(std::string_view stored, std::string_view typed) {
  return sys::IsPasswordDigest(stored) ? sys::MatchesPasswordDigest(stored, typed)
                                       : stored == typed;
}

std::optional<std::string> StoredFormOf(std::string_view typed) {
  if (const sys::IoResult<std::string> digest = sys::MakePasswordDigest(typed)) return *digest;
  krv::ShowAlert(AlertIcon::Error, krv::kNoHelp, krv::Message::OutOfMemory);
  return std::nullopt;
}

std::optional<UserEntry> ReadUserInfo(std::string_view directory) {
  const sys::Profile profile = sys::Profile::Load(sys::JoinPath(directory, kUserFile));
  // Any other type, or none, makes an ordinary user.
  const bool isAdministrator =
      sys::EqualsNoCase(profile.GetString(kUserInfo, "Type"), kAdministratorType);
  UserEntry user{.type = isAdministrator ? UserType::Administrator : UserType::User,
                 .name = PersonName::Read(profile),
                 .password = profile.GetString(kUserInfo, "Password")};
  // The last name is what makes a directory a user's; without one, the caller gets no entry.
  if (user.name.last.empty()) return std::nullopt;
  return user;
}

bool WriteUserInfo(const UserEntry& user, std::string_view directory) {
  // An empty password stays empty, and one that is already a digest is written as it is. Digesting
  // it again on a change of name would lock the user out.
  const bool isPlain = !user.password.empty() && !sys::IsPasswordDigest(user.password);
  const std::optional<std::string> password = isPlain ? StoredFormOf(user.password) : user.password;
  const std::string_view type = user.type == UserType::Administrator ? kAdministratorType : "User";
  // Without a digest nothing is saved, and StoredFormOf has already shown the alert.
  return password && SaveSettings(sys::JoinPath(directory, kUserFile),
                                  {{kUserInfo, "lastname", user.name.last},
                                   {kUserInfo, "firstnam", user.name.first},
                                   {kUserInfo, "initial", user.name.initial},
                                   {kUserInfo, "Password", *password},
                                   {kUserInfo, "Type", type}});
}

std::string FormatUserName(const PersonName& name) {
  if (name.first.empty()) return name.last;
  return name.last + ", " + name.first + (name.initial.empty() ? "" : " " + name.initial);
}

std::optional<std::string> CreateUserDirectory(std::string_view programDirectory) {
  sys::SeedRandom(sys::Now());
  const int drawn = sys::Random();
  // MakeDirectory is itself the test whether a number is free, so there is no gap between looking
  // and taking. The remainder keeps the number to four digits: after USER9999.DIR comes
  // USER0000.DIR.
  for (int step = 0; step < kMostTries; ++step) {
    const std::string path =
        sys::JoinPath(programDirectory, sys::Format("USER%04d.DIR", (drawn + step) % kUserNumbers));
    if (sys::MakeDirectory(path)) return path;
  }
  Tell(AlertIcon::Error, Text::CannotCreateDirectory);
  return std::nullopt;
}

void DeleteUserDirectory(std::string_view directory) {
  // A link is not emptied first, since that would delete the files of the directory it points to.
  const bool isLink = sys::GetFileInfo(directory).value_or({}).isLink;
  if (isLink ||
      (DeleteDirectoryFiles(directory) && sys::FindFiles(sys::JoinPath(directory, "*")).empty())) {
    // Without its user file, a directory that stays is nobody's.
    (void)sys::RemoveDirectoryTree(directory);
  }
}

std::string KeepLettersAndDigits(std::string_view text) {
  std::string kept(text);
  std::erase_if(kept, [](char c) { return !sys::IsLetter(c) && !sys::IsDigit(c); });
  return kept;
}

// Directory names on the disk depend on this result, so a change here would leave existing
// candidates unfound. For "12" it is 1 * 37 + 2 = 39, which gives 00000027.RSD. Letters count as
// upper case because IsSamePerson ignores case in the number too.
uint32_t HashCandidateId(std::string_view number) {
  constexpr uint32_t kBase = 37;
  uint32_t hash = 0;
  for (const char c : number) hash = hash * kBase + (sys::AsciiUpper(c) - '0');
  return hash == 0 ? 1 : hash;
}

std::optional<std::string> OpenCandidateDirectory(std::string_view programDirectory,
                                                  const PersonName& name, std::string_view number) {
  const sys::IoResult<sys::Profile> identity = IdentityOf(name, number);
  for (uint32_t step = 0; identity && step < kMostTries; ++step) {
    const std::string path =
        sys::JoinPath(programDirectory, sys::Format("%08lx.RSD", HashCandidateId(number) + step));
    const std::string identityFile = sys::JoinPath(path, kIdentityFile);
    // Another person's directory makes MakeDirectory fail, and the next name is tried. A new
    // directory gets its identity file at once, as that is what a later call recognises it by.
    if (!IsSamePerson(sys::Profile::Load(identityFile), *identity)) {
      if (!sys::MakeDirectory(path)) continue;
      if (!sys::ReplaceFile(identityFile, identity->Text())) break;
    }
    // On success the candidate's directory is also the current one, where WriteCandidateDataFile
    // puts its file.
    if (!sys::SetCurrentDirectory(path)) break;
    return path;
  }
  return std::nullopt;
}

}  // namespace brelvak
