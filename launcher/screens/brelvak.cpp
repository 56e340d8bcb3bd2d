#include "launcher/screens/brelvak.h"

#include <cstdlib>

#include "launcher/screens/screens.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

constexpr std::string_view kEnglish = "ENU";

class CONFIGUREOPTIONS : public Dialog {
 public:
  CONFIGUREOPTIONS(const Launcher& launcher, LauncherSettings& settings)
      : Dialog(launcher, "ConfigurationOptions", HelpTopic::Configuration), settings_(settings) {}

 private:
  void OnInit() override {
    Check(id::kMultiUser, settings_.MultiUser);
    Check(id::kUsePasswords, settings_.usePasswords);
  }

  void OnClick(int control) override {
    if (control == id::kOk) {
      settings_.MultiUser = IsChecked(id::kMultiUser);
      settings_.usePasswords = IsChecked(id::kUsePasswords);
      SaveSettings(launcher_.iniFile,
                   {{kProgramInfo, "UsePasswords", BooleanText(settings_.usePasswords)},
                    {kProgramInfo, "MultiUser", BooleanText(settings_.MultiUser)},
                    {kProgramInfo, "Configured", BooleanText(true)}});
    }
    Dialog::OnClick(control);
  }

  LauncherSettings& settings_;
};

void LoadLanguageLibrary(Launcher& launcher) {
  const std::string& code = launcher.languageCode =
      sys::GetProfileString(sys::kWinIni, "Intl", "sLanguage", kEnglish).substr(0, kEnglish.size());
  if (sys::EqualsNoCase(code, kEnglish)) return;
  const auto library =
      sys::Library::Load(sys::JoinPath(launcher.programDirectory, "brel" + code + ".dll"));
  if (!library) return;
  sys::ResourceModule module(*library);
  const std::string_view version =
      module.FindString(static_cast<int>(Text::ResourceVersion)).value_or("");
  if (version == kResourceVersion) return sys::SetResources(std::move(module));
  Tell(AlertIcon::Error, Text::LanguageMismatch, code, version, kResourceVersion);
}

bool HasEssentialStrings() {
  for (const Text text : {Text::Ellipsis, Text::History, Text::OpenList, Text::Start,
                          Text::HelpFile, Text::CloseList}) {
    if (!sys::LoadString(text).empty()) continue;
    Tell(AlertIcon::Error, Text::StringMissing, static_cast<int>(text));
    return false;
  }
  return true;
}

bool ShowSplashScreens(const Launcher& launcher) {
  const sys::Profile profile = sys::Profile::Load(launcher.iniFile);
  for (int number = 0;; ++number) {
    const std::string key = number == 0 ? "SplashScreen" : sys::Format("SplashScreen%d", number);
    const std::string path = profile.GetString(kProgramInfo, key);
    if (path.empty()) return true;
    if (!ShowSplashScreen(launcher, path)) return false;
  }
}

}  // namespace

int RunLauncher(std::string_view programDirectory) {
  sys::SetResources(sys::ResourceModule(LauncherResources()));
  for (const std::string_view name : {kMainClass, kSingleClass, kSplashClass}) {
    gui::RegisterClass({.name = std::string(name),
                        .background = gui::system_color::kButtonFace,
                        .icon = std::string(kIcon)});
  }
  krv::Dialogs dialogs;
  Launcher launcher(programDirectory, dialogs);
  launcher.StopServing();
  LoadLanguageLibrary(launcher);
  if (!HasEssentialStrings()) return EXIT_FAILURE;
  dialogs.helpFile = sys::JoinPath(programDirectory, sys::LoadString(Text::HelpFile));

  if (!ShowSplashScreens(launcher)) return EXIT_SUCCESS;
  if (sys::EqualsNoCase(launcher.settings.Mode, "single")) return RunSingleTestMode(launcher);
  if (!launcher.settings.Configured && !CONFIGUREOPTIONS(launcher, launcher.settings).RunModal({}))
    return EXIT_SUCCESS;
  std::optional<TestTable> tests = LoadTestDefinitions(programDirectory);
  if (!tests) return EXIT_SUCCESS;
  launcher.tests = std::move(*tests);
  return RunAssessmentMode(launcher);
}

}  // namespace brelvak
