// The dialogs that ask for a password.
#include <functional>

#include "launcher/model/users.h"
#include "launcher/screens/screens.h"

namespace brelvak {
namespace {

struct Question {
  std::string_view dialog;
  HelpTopic help;
  int edit;
  int limit = kLongestPassword;
  Text refusal = Text::WrongPassword;
};

constexpr Question GETPASSWORDDLG{"GetPassword", HelpTopic::OptionsPassword, id::kPassword, 31};
constexpr Question GETUSERPASSWORDDLG{"GetPassword", HelpTopic::UserPassword, id::kPassword};
constexpr Question GETADMINPASSWORD{"GetAdminPassword", HelpTopic::AdministratorPassword,
                                    id::kAdminPassword};
constexpr Question VERIFYPASSWORDDLG{"VerifyPassword", HelpTopic::VerifyPassword,
                                     id::kVerifiedPassword, kLongestPassword,
                                     Text::PasswordsDiffer};

class PasswordDialog : public Dialog {
 public:
  using Judge = std::function<bool(const std::string& typed)>;

  PasswordDialog(const Launcher& launcher, const Question& question, Judge accepts)
      : Dialog(launcher, question.dialog, question.help),
        question_(question),
        accepts_(std::move(accepts)) {}

 private:
  void OnInit() override {
    SetUpEdit(question_.edit, question_.limit);
    OnChange(question_.edit);
  }
  void OnChange(int) override { Item(id::kOk).Enable(IsFilled(question_.edit)); }
  void OnClick(int control) override {
    if (control != id::kOk || accepts_(TextOf(question_.edit))) return Dialog::OnClick(control);
    Tell(AlertIcon::Exclamation, question_.refusal);
    Item(question_.edit).SetFocus();
    gui::Edit(Item(question_.edit)).SelectAll();
  }

  Question question_;
  Judge accepts_;
};

bool CheckPassword(const Launcher& launcher, gui::Window owner, const Question& question,
                   std::string_view stored, AlertIcon whenNone) {
  if (!launcher.settings.usePasswords) return true;
  if (stored.empty()) {
    Tell(whenNone, Text::NoPasswordSet);
    return true;
  }
  const auto matches = [stored](const std::string& typed) {
    return MatchesStoredPassword(stored, typed);
  };
  return PasswordDialog(launcher, question, matches).RunModal(owner);
}

}  // namespace

bool CheckOptionsPassword(const Launcher& launcher, gui::Window owner) {
  const std::string stored = sys::GetProfileString(launcher.iniFile, kRoster, "Password");
  return CheckPassword(launcher, owner, GETPASSWORDDLG, stored, AlertIcon::Information);
}

bool CheckUserPassword(const Launcher& launcher, gui::Window owner, std::string_view stored) {
  return CheckPassword(launcher, owner, GETUSERPASSWORDDLG, stored, AlertIcon::Exclamation);
}

std::optional<std::string> VerifyPassword(const Launcher& launcher, gui::Window owner,
                                          std::string_view typed) {
  PasswordDialog dialog(launcher, VERIFYPASSWORDDLG,
                        [typed](const std::string& again) { return again == typed; });
  // Language libraries do not hold this dialog.
  const sys::ResourceModule own(LauncherResources());
  if (!dialog.RunModal(owner, *own.FindDialog(VERIFYPASSWORDDLG.dialog))) return std::nullopt;
  return StoredFormOf(typed);
}

std::optional<std::string> AskAdministratorPassword(const Launcher& launcher, gui::Window owner) {
  std::string chosen;
  const auto keep = [&chosen](const std::string& typed) { return !(chosen = typed).empty(); };
  if (!PasswordDialog(launcher, GETADMINPASSWORD, keep).RunModal(owner)) return std::nullopt;
  return VerifyPassword(launcher, owner, chosen);
}

}  // namespace brelvak
