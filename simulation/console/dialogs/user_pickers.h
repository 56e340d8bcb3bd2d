// The two dialogs that choose among a computer's accounts, with the editor of those accounts.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/dialogs/user_list.h"

namespace halvorn {

inline constexpr int32_t kAllKinds = -1;
inline constexpr std::string_view kNameSeparator = "; ";

class UserPicker : public Dialog {
 public:
  // Lists the accounts of one kind. Cancel, without showing, when no computer is at or above the
  // node.
  forms::ModalResult ShowPicker(TConsoleNode& node, int32_t kind);

  // Add, Edit and Delete of accounts. No control opens it: candidates must not change them.
  TVeskMenuPanel& editorMenu() { return editorMenu_; }

 protected:
  UserPicker();

  void Arrange(std::string_view resultLabel, forms::Control& result);
  virtual void TakeName(const std::string& name) = 0;

 private:
  TUserInfo* SelectedAccount();
  void ShowAccounts(int selected);
  void AddAccount();
  void EditAccount();
  void DeleteAccount();

  TComputerNode* computer_ = nullptr;
  std::vector<size_t> listed_;  // for each entry, its place among the computer's accounts

  forms::ComboBox domain_{R"(\\NT5*)"};
  UserList names_;
  forms::Button add_{"&Add"};
  forms::Label editorHint_{"Right click to add, Edit or Delete an item."};
  TVeskMenuPanel editorMenu_;
};

// Chooses any number of accounts.
class TAddUserGrps : public UserPicker {
 public:
  TAddUserGrps();
  StringList ChosenNames() const;

 private:
  void TakeName(const std::string& name) override;

  forms::Memo chosen_;
};

// Chooses one account.
class TAddUserSec : public UserPicker {
 public:
  TAddUserSec() { Arrange("A&dd Name:", chosen_); }
  std::string ChosenName() const { return chosen_.text(); }

 private:
  void TakeName(const std::string& name) override { chosen_.SetText(name); }

  forms::Edit chosen_;
};

// Lets the user pick one of the computer's users for the edit.
void BrowseForUser(TConsoleNode& node, forms::Edit& userName);

}  // namespace halvorn
