/*
 * Reads the launcher's ini file into LauncherSettings, and writes single settings back. Two tables
 * tie each key to its field, so that ReadLauncherSettings can fill texts and flags in two loops; a
 * further setting needs a field and a row. Every text passes through CutText on its way in.
 * Writing goes through SaveSettings, which also shows the alert when it fails.
 */
#include "launcher/model/settings.h"

#include "launcher/model/messages.h"
#include "platform/system/ascii.h"
#include "platform/system/code_page.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

// The limit is in bytes, and the fallback stands in for a key that is missing or empty.
struct TextSetting {
  std::string_view key;
  std::string LauncherSettings::*field;
  size_t longest;
  std::string_view fallback;
};

constexpr TextSetting kTexts[] = {
    {"WindowTitle", &LauncherSettings::WindowTitle, kLongestLine, "Assessment Test"},
    {"DriverName", &LauncherSettings::DriverName, kLongestSetting, "krvp"},
    {"Mode", &LauncherSettings::Mode, 9, "assess"},
    {"TestDefinition", &LauncherSettings::TestDefinition, kLongestSetting, ""},
    {"Location", &LauncherSettings::Location, kLongestLine, ""},
    {"SingleInstructions", &LauncherSettings::SingleInstructions, kLongestSetting, ""},
};

// No defaults are listed here: they are the initial values of the fields in LauncherSettings.
constexpr std::pair<std::string_view, bool LauncherSettings::*> kFlags[] = {
    {"AllowRetest", &LauncherSettings::AllowRetest},
    {"collectAll", &LauncherSettings::collectAll},
    {"autoCollect", &LauncherSettings::autoCollect},
    {"usePasswords", &LauncherSettings::usePasswords},
    {"appendResults", &LauncherSettings::appendResults},
    {"ChangeFeedback", &LauncherSettings::ChangeFeedback},
    {"ExpandLists", &LauncherSettings::ExpandLists},
    {"MultiUser", &LauncherSettings::MultiUser},
    {"Configured", &LauncherSettings::Configured},
    {"RemoveScoresButton", &LauncherSettings::RemoveScoresButton},
    {"RemoveOptionsButton", &LauncherSettings::RemoveOptionsButton},
};

}  // namespace

PersonName PersonName::Read(const sys::Profile& profile) {
  return {.first = CutText(profile.GetString(kUserInfo, "firstnam"), kLongestName),
          .initial = CutText(profile.GetString(kUserInfo, "initial"), kLongestInitial),
          .last = CutText(profile.GetString(kUserInfo, "lastname"), kLongestName)};
}

// All three parts must match, without regard to case or surrounding blanks, so "Ann " equals
// "ANN". An initial on one side only makes the names differ.
bool PersonName::Equals(const PersonName& other) const {
  const auto same = [](std::string_view a, std::string_view b) {
    return sys::AnsiUpper(sys::Trim(a)) == sys::AnsiUpper(sys::Trim(b));
  };
  return same(first, other.first) && same(initial, other.initial) && same(last, other.last);
}

LauncherSettings ReadLauncherSettings(std::string_view file) {
  const sys::Profile profile = sys::Profile::Load(file);
  LauncherSettings settings{.name = PersonName::Read(profile)};
  if (settings.name.first.empty()) settings.name.first = "Firstname";
  if (settings.name.last.empty()) settings.name.last = "Lastname";
  for (const TextSetting& text : kTexts) {
    const std::string value = profile.GetString(kProgramInfo, text.key);
    settings.*text.field = CutText(value.empty() ? text.fallback : value, text.longest);
  }
  for (const auto& [key, field] : kFlags) {
    // The field still has its initial value here and serves as the fallback, so a file without
    // collectAll leaves it true.
    settings.*field = ReadProfileBoolean(profile, key, settings.*field);
  }
  return settings;
}

bool ParseBooleanText(std::string_view text) {
  // "False" needs no test of its own, since it has no leading number and so counts as 0. The same
  // holds for words such as "yes", which is therefore false, while "1" is true.
  return sys::EqualsNoCase(text, "TRUE") || sys::LeadingInteger(text) != 0;
}

std::string_view BooleanText(bool flag) {
  return flag ? "True" : "False";
}

bool ReadProfileBoolean(const sys::Profile& profile, std::string_view key, bool fallback) {
  const std::string value = profile.GetString(kProgramInfo, key);
  return value.empty() ? fallback : ParseBooleanText(value);
}

std::string CutText(std::string_view text, size_t most) {
  // The limit counts bytes, but a character of several bytes is kept or dropped whole, so the
  // result may be shorter than the limit.
  return std::string(sys::WholeCharacters(text, most));
}

bool SaveSettings(std::string_view file, std::initializer_list<Setting> settings) {
  const sys::IoStatus saved = sys::EditProfile(file, [&](sys::Profile& profile) -> sys::IoStatus {
    for (const Setting& setting : settings) {
      // The first value that is refused ends the edit with its error, which reaches the alert
      // below through saved.
      TRY(profile.Set(setting.section, setting.key, setting.value));
    }
    return {};
  });
  if (!saved) Tell(AlertIcon::Error, Text::CannotSave, sys::FileNameOf(file));
  return saved.ok();
}

bool WriteProfileBoolean(std::string_view file, std::string_view key, bool flag) {
  return SaveSettings(file, {{kProgramInfo, key, BooleanText(flag)}});
}

}  // namespace brelvak
