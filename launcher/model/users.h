// The directories of those whom the launcher serves: users, who are listed and have passwords, and
// the candidates of a single test, who are found again by their number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/model/settings.h"

namespace brelvak {

inline constexpr std::string_view kUserFile = "userinfo.ini";

// A stored password is a digest, or a plain text written before digests were; empty when none.
bool MatchesStoredPassword(std::string_view stored, std::string_view typed);
// Tells the user when there is no memory for the digest.
std::optional<std::string> StoredFormOf(std::string_view typed);

enum class UserType { Administrator, User };

struct UserEntry {
  UserType type = UserType::User;
  PersonName name;
  std::string password;  // as stored
};

std::optional<UserEntry> ReadUserInfo(std::string_view directory);
// Tells the user when it cannot.
bool WriteUserInfo(const UserEntry& user, std::string_view directory);
std::string FormatUserName(const PersonName& name);
// Gives its full name. Tells the user when it cannot.
std::optional<std::string> CreateUserDirectory(std::string_view programDirectory);
// Deletes the files, those of subdirectories too, and the directory if that leaves it empty. A link
// is deleted, never followed.
void DeleteUserDirectory(std::string_view directory);

std::string KeepLettersAndDigits(std::string_view text);
uint32_t HashCandidateId(std::string_view number);
// Finds or makes the candidate's directory, makes it current and gives its full name.
std::optional<std::string> OpenCandidateDirectory(std::string_view programDirectory,
                                                  const PersonName& name, std::string_view number);

}  // namespace brelvak
