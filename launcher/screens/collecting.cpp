// The staff's dialogs of single-test mode: the options, and the two ways of collecting results.
#include "launcher/model/collection.h"
#include "launcher/model/users.h"
#include "launcher/screens/screens.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

constexpr std::string_view kPrivateIni = "bvpriv.ini";
constexpr int kLongestOptionsPassword = 15;

// A dialog with the combo of the removable drives.
class DriveDialog : public Dialog {
 public:
  DriveDialog(const Launcher& launcher, std::string_view name, HelpTopic help,
              const TestEntry& test)
      : Dialog(launcher, name, help), test_(test) {}

 protected:
  void FillDriveList() const {
    const std::string saved = sys::GetProfileString(kPrivateIni, "Init", "Floppy", "A:");
    for (const char letter : {'A', 'B'}) {
      if (!sys::IsRemovableDrive(letter)) continue;
      const int row = Drives().Add(sys::Format("%c:", letter), letter);
      if (row == 0 || sys::EqualsNoCase(Drives().RowText(row), saved)) Drives().Select(row);
    }
  }

  void SaveFloppyDrive() const {
    const int row = Drives().Selection();
    if (row >= 0) SaveSettings(kPrivateIni, {{"Init", "Floppy", Drives().RowText(row)}});
  }

  Collection NewCollection() const {
    const int row = Drives().Selection();
    return Collection(test_, row >= 0 ? static_cast<char>(Drives().RowData(row)) : 'A');
  }

 private:
  gui::ListBox Drives() const { return gui::ListBox(Item(id::kDrive)); }

  const TestEntry& test_;
};

class COLLECTDLG : public Dialog {
 public:
  COLLECTDLG(const Launcher& launcher, Collection collection)
      : Dialog(launcher, "collect", HelpTopic::None), collection_(std::move(collection)) {}

  void Collect(gui::Window owner, bool all) {
    Create(owner).Show();
    owner.Enable(false);
    window_.Update();
    collection_.PumpMessages = [this] { return PumpMessages(); };
    collection_.showProgress = [this](const std::string& text) {
      Item(id::kProgress).SetText(text);
    };
    collection_.CollectResults(launcher_.programDirectory, all);
    owner.Enable();
    window_.Destroy();
    owner.Activate();
  }

 private:
  void OnClick(int control) override { collection_.cancelled |= control == id::kCancel; }

  bool PumpMessages() const {
    const auto isClosing = [this] {
      return gui::IsQueued(launcher_.dialogs.mainWindow, gui::WM_CLOSE);
    };
    while (auto message = gui::WaitMessage(isClosing, std::chrono::milliseconds(0))) {
      if (message->id == gui::WM_QUIT) {
        gui::PostQuitMessage(message->As<int>());
        return false;
      }
      if (!gui::IsDialogMessage(window_, *message)) gui::DispatchMessage(*message);
    }
    return !isClosing();
  }

  Collection collection_;
};

class SINGLEOPTIONSDLG : public DriveDialog {
 public:
  SINGLEOPTIONSDLG(const Launcher& launcher, const TestEntry& test, std::string& location)
      : DriveDialog(launcher, "singleOptions", HelpTopic::SingleOptions, test),
        location_(location) {}

 private:
  void OnInit() override {
    Check(id::kCollectAll, launcher_.settings.collectAll);
    FillDriveList();
    SetUpEdit(id::kLocation, kLongestLine, location_);
    EmptyPasswords();
    for (const int control : {id::kNewPassword, id::kRepeatPassword, id::kPasswordGroup,
                              id::kNewPasswordLabel, id::kRepeatPasswordLabel}) {
      Item(control).Enable(launcher_.settings.usePasswords);
    }
  }

  void EmptyPasswords() {
    SetUpEdit(id::kNewPassword, kLongestOptionsPassword);
    SetUpEdit(id::kRepeatPassword, kLongestOptionsPassword);
    OnChange(id::kNewPassword);
  }

  void OnChange(int control) override {
    if (control == id::kDrive) gui::SetDefaultButton(window_, id::kCollect);
    if (control != id::kNewPassword && control != id::kRepeatPassword) return;
    const bool isReady = IsFilled(id::kNewPassword) &&
                         TextOf(id::kNewPassword).size() == TextOf(id::kRepeatPassword).size();
    Item(id::kChangePassword).Enable(isReady);
    gui::SetDefaultButton(window_, isReady ? id::kChangePassword : id::kCancel);
  }

  void OnClick(int control) override {
    if (control == id::kCollect) {
      COLLECTDLG(launcher_, NewCollection()).Collect(window_, IsChecked(id::kCollectAll));
      gui::SetDefaultButton(window_, id::kCancel);
    } else if (control == id::kChangePassword) {
      ChangePassword();
    } else if (control == id::kCancel) {
      SaveFloppyDrive();
      location_ = TextOf(id::kLocation);
      SaveSettings(launcher_.iniFile, {{kProgramInfo, "Location", location_}});
      End(control);
    }
  }

  void ChangePassword() {
    if (TextOf(id::kNewPassword) != TextOf(id::kRepeatPassword)) {
      Tell(AlertIcon::Exclamation, Text::PasswordsDiffer);
      return;
    }
    const std::optional<std::string> stored = StoredFormOf(TextOf(id::kNewPassword));
    if (!stored || !SaveSettings(launcher_.iniFile, {{kRoster, "Password", *stored}})) return;
    Item(id::kCancel).SetFocus();
    EmptyPasswords();
    Tell(AlertIcon::Information, Text::PasswordChanged);
  }

  std::string& location_;
};

class AUTOCOLLECTDLG : public DriveDialog {
 public:
  AUTOCOLLECTDLG(const Launcher& launcher, const TestEntry& test)
      : DriveDialog(launcher, "AutoCollect", HelpTopic::AutoCollect, test) {}

 private:
  void OnInit() override { FillDriveList(); }

  void OnClick(int control) override {
    constexpr krv::AlertStyle kAsk{AlertIcon::Question, AlertButtons::YesNo,
                                   krv::AlertDefault::Second};
    if (control == id::kOk) Collect();
    if (control == id::kCancel && Tell(kAsk, Text::AskCancelCollection) == AlertAnswer::Yes)
      End(control);
  }

  void Collect() const {
    const gui::WaitCursor hourglass;
    Collection collection = NewCollection();
    // Given up, the wait for a disk ends the offer, unless a full disk is swapped in the end.
    if (collection.CheckFloppyReady()) collection.SweepPartialCopies();
    switch (collection.CopyResultToFloppy(launcher_.userDirectory)) {
      case Collection::Outcome::Stop: return End(id::kCancel);
      case Collection::Outcome::NotCopied: return;
      case Collection::Outcome::Copied: SaveFloppyDrive(); return End(id::kOk);
    }
  }
};

}  // namespace

void ShowSingleOptions(const Launcher& launcher, gui::Window owner, const TestEntry& test,
                       std::string& location) {
  SINGLEOPTIONSDLG(launcher, test, location).RunModal(owner);
}

void OfferToCollect(const Launcher& launcher, gui::Window owner, const TestEntry& test) {
  AUTOCOLLECTDLG(launcher, test).RunModal(owner);
}

}  // namespace brelvak
