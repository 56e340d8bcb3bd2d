// The main window of single-test mode.
#include "launcher/model/collection.h"
#include "launcher/model/results.h"
#include "launcher/model/users.h"
#include "launcher/screens/main_dialog.h"
#include "launcher/screens/screens.h"
#include "platform/system/directory.h"
#include "platform/system/format.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

class SINGLETESTLAUNCHDLG : public MainDialog {
 public:
  SINGLETESTLAUNCHDLG(const Launcher& launcher, Service service, std::string& location,
                      TestEntry test)
      : MainDialog(launcher, "SingleTestLaunch", HelpTopic::SingleTest),
        service_(service),
        location_(location),
        test_(std::move(test)) {}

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
    if (location_.empty()) Tell(AlertIcon::Information, Text::NoLocation);
    return !location_.empty();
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
      if (!launcher_.lock && CheckLocation() && !Start()) service_.StopServing();
    } else if (control == id::kOptions) {
      if (CheckOptionsPassword(launcher_, window_))
        ShowSingleOptions(launcher_, window_, test_, location_);
    } else {
      MainDialog::OnClick(control);
    }
  }

  bool HasResult(std::string_view directory) const {
    return sys::IsFile(BuildResultsPath(directory, test_));
  }

  // A driver that died after a section has written an unfinished record; its log takes the
  // candidate back in where the test stopped.
  bool IsUnderWay(std::string_view directory) const {
    const std::string log = sys::Format("%s.trl", sys::StemOf(test_.filename));
    return EndsUnfinished(BuildResultsPath(directory, test_)) &&
           sys::IsFile(sys::JoinPath(directory, log));
  }

  static bool Refuse(AlertIcon icon, Text reason) {
    Tell(icon, reason);
    return false;
  }

  bool Start() {
    const PersonName name = kName.Read(window_);
    std::string number = KeepLettersAndDigits(TextOf(id::kNumber));
    const std::optional<std::string> directory =
        OpenCandidateDirectory(launcher_.programDirectory, name, number);
    if (!directory) return Refuse(AlertIcon::Error, Text::CannotCreateDirectory);
    if (!launcher_.settings.AllowRetest && HasResult(*directory) && !IsUnderWay(*directory)) {
      return Refuse(AlertIcon::Exclamation, Text::AlreadyTaken);
    }
    sys::IoResult<sys::LockFile> lock = LockDirectory(*directory);
    if (!lock) {
      TellLockRefused(*directory, lock.error(), Text::PersonInUse);
      return false;
    }
    service_.ServeCandidate(*directory, std::move(*lock), name, std::move(number));
    if (!StartDriver(test_)) return false;
    MarkUncollected(*directory);
    return true;
  }

  void OnDriverEnded() override {
    if (launcher_.settings.autoCollect && HasResult(launcher_.userDirectory)) {
      OfferToCollect(launcher_, window_, test_);
    }
    service_.StopServing();
    AwaitCandidate();
  }

  Service service_;
  std::string& location_;  // the centre's, which staff set in the options
  const TestEntry test_;
};

}  // namespace

int RunSingleTestMode(Launcher& launcher) {
  std::optional<TestEntry> test =
      LoadSingleTest(launcher.programDirectory, launcher.settings.TestDefinition);
  if (!test) return 0;
  return SINGLETESTLAUNCHDLG(launcher, Service(launcher), launcher.settings.Location,
                             std::move(*test))
      .RunMessageLoop();
}

}  // namespace brelvak
