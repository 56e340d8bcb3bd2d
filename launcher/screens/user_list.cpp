// The list of names of multi-user mode, and the editing of one.
#include <map>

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

// The list box of users. A row carries the directory of its user, which goes with the row.
class UserRows {
 public:
  UserRows() = default;
  explicit UserRows(gui::Window list) : list_(list) {}

  gui::ListBox Box() const { return list_; }
  // In its sorted place. Gives the row.
  int Add(const UserEntry& user, std::string directory) {
    const intptr_t key = nextKey_++;
    directories_.emplace(key, std::move(directory));
    return list_.Add(FormatUserName(user.name), key);
  }
  void Remove(int row) {
    directories_.erase(list_.RowData(row));
    list_.Remove(row);
  }
  const std::string& DirectoryOf(int row) const { return directories_.at(list_.RowData(row)); }
  // In any case.
  bool Lists(const PersonName& name) const {
    const std::string wanted = sys::AnsiUpper(FormatUserName(name));
    for (int row = 0; row < list_.Count(); ++row) {
      if (sys::AnsiUpper(list_.RowText(row)) == wanted) return true;
    }
    return false;
  }

 private:
  gui::ListBox list_{gui::Window()};
  std::map<intptr_t, std::string> directories_;  // by the rows' data
  intptr_t nextKey_ = 0;
};

// Whether the administrator has been opened in this list. Then users are opened, changed and
// deleted without their passwords, and the administrator's directory stays locked.
enum class ListMode { Normal, Administrator };

class USERNAMEDLG : public Dialog {
 public:
  USERNAMEDLG(const Launcher& launcher, Service service)
      : Dialog(launcher, "UserName", HelpTopic::UserList), service_(service) {}

 private:
  static constexpr gui::MessageId WM_NEED_ADMINISTRATOR = gui::UserMessage(2);

  struct Selection {
    UserEntry user;
    std::string directory;
    int row;
  };

  // Why a user was not added. Making a directory and writing the user file tell their own
  // failures; one that cannot be locked is for the caller to tell.
  enum class Added { Yes, NoDirectory, NotLocked, NotWritten };

  gui::Reply OnMessage(gui::Msg& message) override {
    if (message.id != WM_NEED_ADMINISTRATOR) return Dialog::OnMessage(message);
    CreateAdministrator();
    UpdateUserButtons();
    return gui::Reply::Handled;
  }

  void OnInit() override {
    rows_ = UserRows(Item(id::kUsers));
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

  void EnterAdministratorMode() {
    mode_ = ListMode::Administrator;
    help_ = HelpTopic::AdministratorMode;
    window_.SetText(sys::LoadString(Text::AdministratorMode));
  }

  void UpdateUserButtons() const {
    for (const int button : {id::kOk, id::kDeleteUser, id::kChangeUser}) {
      Item(button).Enable(rows_.Box().Selection() != gui::ListBox::kNoRow);
    }
  }

  // Whether the administrator is among them.
  bool LoadUserList() {
    bool hasAdministrator = false;
    for (const sys::FileInfo& entry :
         sys::FindFiles(sys::JoinPath(launcher_.programDirectory, "user*.dir"))) {
      std::string directory = sys::JoinPath(launcher_.programDirectory, entry.name);
      if (const std::optional<UserEntry> user = ReadUserInfo(directory)) {
        rows_.Add(*user, std::move(directory));
        hasAdministrator |= user->type == UserType::Administrator;
      }
    }
    return hasAdministrator;
  }

  // A row whose user is gone goes too.
  std::optional<Selection> GetSelectedUser() {
    const int row = rows_.Box().Selection();
    if (row == gui::ListBox::kNoRow) {
      Tell(AlertIcon::Error, Text::NoUserName);
      return std::nullopt;
    }
    const std::string& directory = rows_.DirectoryOf(row);
    if (const std::optional<UserEntry> user = ReadUserInfo(directory))
      return Selection{*user, directory, row};
    rows_.Remove(row);
    Tell(AlertIcon::Error, Text::CannotReadName);
    return std::nullopt;
  }

  bool MayActFor(const UserEntry& user) const {
    return mode_ == ListMode::Administrator || CheckUserPassword(launcher_, window_, user.password);
  }

  static std::optional<sys::LockFile> LockOrTell(std::string_view directory) {
    sys::IoResult<sys::LockFile> lock = LockDirectory(directory);
    if (lock) return *std::move(lock);
    TellLockRefused(directory, lock.error(), Text::NameInUse);
    return std::nullopt;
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
    EnterAdministratorMode();
  }

  // In a directory of its own, locked while its user file is written; its row is selected.
  Added AddUser(const UserEntry& user) {
    const std::optional<std::string> directory = CreateUserDirectory(launcher_.programDirectory);
    if (!directory) return Added::NoDirectory;
    const sys::IoResult<sys::LockFile> lock = LockDirectory(*directory);
    if (!lock) return Added::NotLocked;
    if (!WriteUserInfo(user, *directory)) return Added::NotWritten;
    rows_.Box().Select(rows_.Add(user, *directory));
    return Added::Yes;
  }

  void CreateAdministrator() {
    const std::optional<std::string> password = AskAdministratorPassword(launcher_, window_);
    if (!password) return;
    const PersonName name{.last = CutText(sys::LoadString(Text::Administrator), kLongestName)};
    const Added added = AddUser({UserType::Administrator, name, *password});
    if (added == Added::NoDirectory || added == Added::NotLocked) {
      Tell(AlertIcon::Error, Text::CannotCreateAdministrator);
    }
  }

  // Until the name is its old one, is not listed, or is wanted all the same.
  bool Edit(UserEntry& user) const {
    const PersonName before = user.name;
    do {
      if (!EDITUSERNAME(launcher_, user).RunModal(window_)) return false;
    } while (!user.name.Equals(before) && rows_.Lists(user.name) &&
             !Confirms(Text::AskAddDuplicate));
    return true;
  }

  void NewUser() {
    if (UserEntry user; Edit(user) && AddUser(user) == Added::NotLocked) {
      Tell(AlertIcon::Error, Text::CannotAddName);
    }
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
    rows_.Remove(chosen->row);
    rows_.Box().Select(rows_.Add(user, chosen->directory));
  }

  void DeleteUser() {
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
    rows_.Remove(chosen->row);
    rows_.Box().SetFocus();
    lock.reset();
    DeleteUserDirectory(chosen->directory);
  }

  Service service_;
  ListMode mode_ = ListMode::Normal;
  UserRows rows_;
};

}  // namespace

bool ShowUserList(const Launcher& launcher, Service service, gui::Window owner) {
  return USERNAMEDLG(launcher, service).RunModal(owner);
}

}  // namespace brelvak
