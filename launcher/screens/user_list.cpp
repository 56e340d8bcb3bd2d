// The list of names of multi-user mode, and the editing of one.
#include "launcher/model/users.h"
#include "launcher/screens/screens.h"
#include "platform/system/code_page.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

class EDITUSERNAME : public Dialog {
 public:
  EDITUSERNAME(const Launcher& launcher, UserEntry& user)
      : Dialog(launcher, "EditUserName", HelpTopic::EditUser), user_(user) {}

 private:
  static constexpr NameEdits kName{id::kUserFirst, id::kUserInitial, id::kUserLast};

  void OnInit() override {
    kName.SetUp(window_, user_.name);
    SetUpEdit(id::kUserPassword, kLongestPassword);
    Item(id::kUserPassword).Enable(launcher_.settings.usePasswords);
    Item(id::kUserPasswordLabel).Enable(launcher_.settings.usePasswords);
    OnChange(kName.first);
  }

  void OnChange(int) override {
    const bool lacksPassword =
        launcher_.settings.usePasswords && user_.password.empty() && !IsFilled(id::kUserPassword);
    Item(id::kOk).Enable(kName.AreFilled(window_) && !lacksPassword);
  }

  void OnClick(int control) override {
    if (control == id::kOk) user_.name = kName.Read(window_);
    if (control == id::kOk && IsFilled(id::kUserPassword)) {
      const auto stored = VerifyPassword(launcher_, window_, TextOf(id::kUserPassword));
      if (!stored) return;
      user_.password = *stored;
    }
    Dialog::OnClick(control);
  }

  UserEntry& user_;
};

class USERNAMEDLG : public Dialog {
 public:
  USERNAMEDLG(const Launcher& launcher, Service service)
      : Dialog(launcher, "UserName", HelpTopic::UserList), service_(service) {}

 private:
  static constexpr gui::MessageId WM_NEED_ADMINISTRATOR = gui::UserMessage(2);

  struct Selection {
    UserEntry user;
    std::string directory;
    int line;
  };

  gui::ListBox List() const { return gui::ListBox(Item(id::kUsers)); }
  bool InAdministratorMode() const { return help_ == HelpTopic::AdministratorMode; }

  gui::Reply OnMessage(gui::Msg& message) override {
    if (message.id != WM_NEED_ADMINISTRATOR) return Dialog::OnMessage(message);
    CreateAdministrator();
    UpdateUserButtons();
    return gui::Reply::Handled;
  }

  void OnInit() override {
    if (!LoadUserList()) window_.Post(WM_NEED_ADMINISTRATOR);
    UpdateUserButtons();
  }

  void OnChange(int) override { UpdateUserButtons(); }
  void OnDoubleClick() override { OpenUser(); }

  void OnClick(int control) override {
    switch (control) {
      case id::kOk: OpenUser(); break;
      case id::kNewUser: NewUser(); break;
      case id::kChangeUser: ChangeUser(); break;
      case id::kDeleteUser: DeleteUser(); break;
      case id::kCancel:
      case id::kExit: service_.StopServing(); return End(id::kCancel);
    }
    UpdateUserButtons();
  }

  void UpdateUserButtons() const {
    for (const int button : {id::kOk, id::kDeleteUser, id::kChangeUser}) {
      Item(button).Enable(List().Selection() != gui::ListBox::kNoRow);
    }
  }

  // Whether the administrator is among them.
  bool LoadUserList() {
    bool hasAdministrator = false;
    for (const sys::FileInfo& entry :
         sys::FindFiles(sys::JoinPath(launcher_.programDirectory, "user*.dir"))) {
      const std::string directory = sys::JoinPath(launcher_.programDirectory, entry.name);
      if (const std::optional<UserEntry> user = ReadUserInfo(directory)) {
        AddUserLine(*user, directory);
        hasAdministrator |= user->type == UserType::Administrator;
      }
    }
    return hasAdministrator;
  }

  int AddUserLine(const UserEntry& user, const std::string& directory) {
    directories_.push_back(directory);
    return List().Add(FormatUserName(user.name), directories_.size() - 1);
  }

  bool IsUserNameListed(const PersonName& name) const {
    const std::string wanted = sys::AnsiUpper(FormatUserName(name));
    for (int line = 0; line < List().Count(); ++line) {
      if (sys::AnsiUpper(List().RowText(line)) == wanted) return true;
    }
    return false;
  }

  std::optional<Selection> GetSelectedUser() const {
    const int line = List().Selection();
    if (line == gui::ListBox::kNoRow) {
      Tell(AlertIcon::Error, Text::NoUserName);
      return std::nullopt;
    }
    const std::string& directory = directories_[List().RowData(line)];
    if (const std::optional<UserEntry> user = ReadUserInfo(directory))
      return Selection{*user, directory, line};
    List().Remove(line);
    Tell(AlertIcon::Error, Text::CannotReadName);
    return std::nullopt;
  }

  bool MayActFor(const UserEntry& user) const {
    return InAdministratorMode() || CheckUserPassword(launcher_, window_, user.password);
  }

  static std::optional<sys::LockFile> LockOrTell(std::string_view directory) {
    std::optional<sys::LockFile> lock = LockDirectory(directory);
    if (!lock) Tell(AlertIcon::Exclamation, Text::NameInUse);
    return lock;
  }

  // The administrator's is, in administrator mode.
  bool IsHeld(std::string_view directory) const {
    return launcher_.lock && launcher_.userDirectory == directory;
  }

  void OpenUser() {
    const std::optional<Selection> chosen = GetSelectedUser();
    if (!chosen || IsHeld(chosen->directory) || !MayActFor(chosen->user)) return;
    std::optional<sys::LockFile> lock = LockOrTell(chosen->directory);
    if (!lock) return;
    if (!sys::SetCurrentDirectory(chosen->directory)) {
      Tell(AlertIcon::Error, Text::CannotEnterDirectory);
      return;
    }
    service_.ServeUser(chosen->directory, std::move(*lock), chosen->user.name);
    if (chosen->user.type == UserType::User) return End(id::kOk);
    help_ = HelpTopic::AdministratorMode;
    window_.SetText(sys::LoadString(Text::AdministratorMode));
  }

  // Tells `failure` when the new directory cannot be locked, and the administrator's also when
  // none can be made, after what making it told.
  void AddUser(const UserEntry& user, Text failure) {
    const std::optional<std::string> directory = CreateUserDirectory(launcher_.programDirectory);
    if (!directory) {
      if (user.type == UserType::Administrator) Tell(AlertIcon::Error, failure);
      return;
    }
    const std::optional<sys::LockFile> lock = LockDirectory(*directory);
    if (!lock) {
      Tell(AlertIcon::Error, failure);
    } else if (WriteUserInfo(user, *directory)) {
      List().Select(AddUserLine(user, *directory));
    }
  }

  void CreateAdministrator() {
    const std::optional<std::string> password = AskAdministratorPassword(launcher_, window_);
    if (!password) return;
    const PersonName name{.last = CutText(sys::LoadString(Text::Administrator), kLongestName)};
    AddUser({UserType::Administrator, name, *password}, Text::CannotCreateAdministrator);
  }

  // Until the name is its old one, is not listed, or is wanted all the same.
  bool Edit(UserEntry& user) const {
    const PersonName before = user.name;
    do {
      if (!EDITUSERNAME(launcher_, user).RunModal(window_)) return false;
    } while (!user.name.Equals(before) && IsUserNameListed(user.name) &&
             !Confirms(Text::AskAddDuplicate));
    return true;
  }

  void NewUser() {
    if (UserEntry user; Edit(user)) AddUser(user, Text::CannotAddName);
  }

  void ChangeUser() {
    std::optional<Selection> chosen = GetSelectedUser();
    if (!chosen) return;
    UserEntry& user = chosen->user;
    const bool isAdministrator = user.type == UserType::Administrator;
    if (!(isAdministrator ? CheckUserPassword(launcher_, window_, user.password) : MayActFor(user)))
      return;
    std::optional<sys::LockFile> lock;
    if (!IsHeld(chosen->directory) && !(lock = LockOrTell(chosen->directory))) return;
    if (isAdministrator && launcher_.settings.usePasswords) {
      const std::optional<std::string> password = AskAdministratorPassword(launcher_, window_);
      if (!password) return;
      user.password = *password;
    }
    if ((!isAdministrator && !Edit(user)) || !WriteUserInfo(user, chosen->directory)) return;
    List().Remove(chosen->line);
    List().Select(AddUserLine(user, chosen->directory));
  }

  void DeleteUser() const {
    const std::optional<Selection> chosen = GetSelectedUser();
    if (!chosen) return;
    if (chosen->user.type == UserType::Administrator) {
      Tell(AlertIcon::Exclamation, Text::CannotDeleteAdministrator);
      return;
    }
    if (!Confirms(Text::AskDeleteName) || !MayActFor(chosen->user)) return;
    std::optional<sys::LockFile> lock = LockOrTell(chosen->directory);
    if (!lock) return;
    if (!sys::RemoveFile(sys::JoinPath(chosen->directory, kUserFile))) {
      Tell(AlertIcon::Error, Text::CannotDeleteName);
      return;
    }
    List().Remove(chosen->line);
    List().SetFocus();
    lock.reset();
    DeleteUserDirectory(chosen->directory);
  }

  Service service_;
  std::vector<std::string> directories_;  // a line's data is its place here
};

}  // namespace

bool ShowUserList(const Launcher& launcher, Service service, gui::Window owner) {
  return USERNAMEDLG(launcher, service).RunModal(owner);
}

}  // namespace brelvak
