// The main window of single-test mode.
#include "launcher/model/collection.h"
#include "launcher/model/results.h"
#include "launcher/model/users.h"
#include "launcher/screens/main_dialog.h"
#include "launcher/screens/screens.h"
#include "platform/system/directory.h"

namespace brelvak {
namespace {

class SINGLETESTLAUNCHDLG : public MainDialog {
 public:
  SINGLETESTLAUNCHDLG(Launcher& launcher, TestEntry test)
      : MainDialog(launcher, "SingleTestLaunch", HelpTopic::SingleTest), test_(std::move(test)) {}

 private:
  static constexpr NameEdits kName{id::kFirst, id::kInitial, id::kLast};

  void OnInit() override {
    const std::string& instructions = launcher_.settings.SingleInstructions;
    if (!instructions.empty()) Item(id::kInstructions).SetText(instructions);
    Item(id::kSingleDescription).SetText(test_.description);
    AwaitCandidate();
  }

  bool Begin() override {
    CheckLocation();
    return true;
  }

  bool CheckLocation() const {
    if (launcher_.settings.Location.empty()) Tell(AlertIcon::Information, Text::NoLocation);
    return !launcher_.settings.Location.empty();
  }

  void AwaitCandidate() {
    kName.SetUp(window_, {});
    SetUpEdit(id::kNumber, kLongestNumber);
    OnChange(id::kNumber);
    Item(id::kFirst).SetFocus();
  }

  void OnChange(int) override {
    Item(id::kOk).Enable(kName.AreFilled(window_) && IsFilled(id::kNumber));
  }

  void OnClick(int control) override {
    if (control == id::kOk) {
      if (!launcher_.lock && CheckLocation() && !Start()) launcher_.StopServing();
    } else if (control == id::kOptions) {
      if (CheckOptionsPassword(launcher_, window_)) ShowSingleOptions(launcher_, window_, test_);
    } else {
      MainDialog::OnClick(control);
    }
  }

  bool HasResult(std::string_view directory) const {
    return sys::IsFile(BuildResultsPath(directory, test_));
  }

  static bool Refuse(AlertIcon icon, Text reason) {
    Tell(icon, reason);
    return false;
  }

  bool Start() {
    launcher_.name = kName.Read(window_);
    launcher_.identificationNumber = KeepLettersAndDigits(TextOf(id::kNumber));
    const std::optional<std::string> directory = OpenCandidateDirectory(
        launcher_.programDirectory, launcher_.name, launcher_.identificationNumber);
    if (!directory) return Refuse(AlertIcon::Error, Text::CannotCreateDirectory);
    if (!launcher_.settings.AllowRetest && HasResult(*directory)) {
      return Refuse(AlertIcon::Exclamation, Text::AlreadyTaken);
    }
    std::optional<sys::LockFile> lock = LockDirectory(*directory);
    if (!lock) return Refuse(AlertIcon::Exclamation, Text::PersonInUse);
    launcher_.Serve(*directory, std::move(*lock));
    if (!StartDriver(test_)) return false;
    MarkUncollected(*directory);
    return true;
  }

  void OnDriverEnded() override {
    if (launcher_.settings.autoCollect && HasResult(launcher_.userDirectory)) {
      OfferToCollect(launcher_, window_, test_);
    }
    launcher_.StopServing();
    AwaitCandidate();
  }

  const TestEntry test_;
};

}  // namespace

int RunSingleTestMode(Launcher& launcher) {
  std::optional<TestEntry> test =
      LoadSingleTest(launcher.programDirectory, launcher.settings.TestDefinition);
  return test ? SINGLETESTLAUNCHDLG(launcher, std::move(*test)).RunMessageLoop() : 0;
}

}  // namespace brelvak
