/*
 * Finds the library for a language code, compares its resource version with the driver's and only
 * then makes it the resource module. The version is read through a module that is not yet set, so
 * the alerts about a refused library still use the texts in force before.
 */
#include "driver/delivery/language_library.h"

#include "engine/common/alert.h"
#include "engine/common/file_names.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"
#include "platform/system/resources.h"

namespace krv {
namespace {

constexpr std::string_view kEnglish = "enu";

LanguageLibrary Open(const std::string& file) {
  const auto hostPath = sys::HostPath(file);
  if (!hostPath) return {};
  const auto library = sys::Library::Load(*hostPath);
  return library ? LanguageLibrary(*library) : std::nullopt;
}

}  // namespace

Result<LanguageLibrary> LoadLanguageLibrary(std::string_view code) {
  // No code, "ENU" and "enu" all lead to krvenu.dll.
  const bool english = code.empty() || sys::EqualsNoCase(code, kEnglish);
  if (english) code = kEnglish;
  const std::string name = sys::Format("krv%s.dll", code);
  // A code is no way to name a library in some other directory.
  const auto file = sys::FileNameOf(name) == name ? LocateFile(name) : std::nullopt;
  if (!file && english) return LanguageLibrary();

  const LanguageLibrary library = file ? Open(*file) : std::nullopt;
  if (!library) {
    ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::CannotLoadLanguage, code);
    return LanguageLibrary();
  }
  const sys::ResourceModule module(*library);
  const int versionId = static_cast<int>(Message::ResourceVersion);
  const std::optional<std::string_view> version = module.FindString(versionId);
  if (!version) return FailFatally(Message::StringMissing, versionId);
  // Compared as text, so the match must be exact: "0155" would be refused.
  if (*version != kResourceVersion) {
    ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::LanguageVersionMismatch, code, *version,
              kResourceVersion);
    return LanguageLibrary();
  }
  sys::SetResources(module);
  return library;
}

}  // namespace krv
