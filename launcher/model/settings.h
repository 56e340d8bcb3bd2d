// The launcher's settings, and reading and writing its ini files.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/system/profile.h"

namespace brelvak {

inline constexpr std::string_view kProgramInfo = "ProgramInfo";
inline constexpr std::string_view kUserInfo = "UserInfo";

// The most bytes that each kind of text may have.
inline constexpr int kLongestName = 19;
inline constexpr int kLongestInitial = 1;
inline constexpr int kLongestNumber = 14;
inline constexpr int kLongestLine = 79;
inline constexpr int kLongestSetting = 255;

struct PersonName {
  std::string first;
  std::string initial;
  std::string last;

  static PersonName Read(const sys::Profile& profile);
  // In any case.
  bool Equals(const PersonName& other) const;
};

struct LauncherSettings {
  PersonName name;
  std::string WindowTitle;
  std::string DriverName;
  std::string Mode;
  std::string TestDefinition;
  std::string Location;
  std::string SingleInstructions;
  bool AllowRetest = false;
  bool collectAll = true;
  bool autoCollect = false;
  bool usePasswords = true;
  bool appendResults = false;
  bool ChangeFeedback = false;
  bool ExpandLists = true;
  bool MultiUser = false;
  bool Configured = false;
  bool RemoveScoresButton = false;
  bool RemoveOptionsButton = false;
};

LauncherSettings ReadLauncherSettings(std::string_view file);

// "TRUE" and "FALSE" in any case; else whether the leading number is other than 0.
bool ParseBooleanText(std::string_view text);
std::string_view BooleanText(bool flag);
bool ReadProfileBoolean(const sys::Profile& profile, std::string_view key, bool fallback);
// At most that many bytes, of whole characters.
std::string CutText(std::string_view text, size_t most);

struct Setting {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};
// Writes all or none. Tells the user when it cannot.
bool SaveSettings(std::string_view file, std::initializer_list<Setting> settings);
bool WriteProfileBoolean(std::string_view file, std::string_view key, bool flag);

}  // namespace brelvak
