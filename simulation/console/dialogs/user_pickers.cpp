/*
 * Lets the user pick accounts of a computer, and add, edit or delete them from a menu. ShowPicker
 * finds the computer and fills listed_ with the places in its Users that match the wanted kind;
 * row n of the box stands for place listed_[n]. Since accounts are inserted and erased in Users
 * itself, each such change must also correct listed_ before ShowAccounts draws it again. Those
 * changes are made at once, so cancelling the picker does not undo them.
 */
#include "simulation/console/dialogs/user_pickers.h"

#include <algorithm>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr gui::Size kNamesSize{520, 150};

class TUserGrpFrm : public Dialog {
 public:
  TUserGrpFrm() : Dialog("User And Group Definition") {
    SetContent(
        Table(Row("Name", Wide(kFieldWidth, name_)), Row("Desc", description_), Row("Type", kind_)),
        ButtonRow(Help::None));
  }

  bool RunOn(TUserInfo& account) {
    name_.SetText(account.Name);
    description_.SetText(account.Description);
    // The kind serves directly as the index, so the order of the combo's items must follow the
    // values of Kind.
    kind_.SetIndex(account.Kind);
    if (!Run()) return false;
    account.Name = name_.text();
    account.Description = description_.text();
    TakeValue(kind_, account.Kind);
    return true;
  }

 private:
  Edit name_;
  Edit description_;
  ComboBox kind_{"User", "Group", "Everyone"};
};

// Higher kinds come first, and names ascend within a kind.
size_t PlaceFor(const TUserInfo& account, const std::vector<TUserInfo>& users) {
  // Skips the higher kinds, then walks through the account's own kind until a later name or a
  // lower kind turns up. With kinds 2, 1, 1, 0 and the names Admins and Guests at places 1 and 2,
  // a new Editors of kind 1 goes to place 2. An equal name is placed after the existing one.
  const auto first = std::ranges::find_if(
      users, [&](const TUserInfo& other) { return other.Kind <= account.Kind; });
  const auto place = std::find_if(first, users.end(), [&](const TUserInfo& other) {
    return other.Kind < account.Kind || sys::CompareNoCase(other.Name, account.Name) > 0;
  });
  return place - users.begin();
}

}  // namespace

UserPicker::UserPicker() : Dialog("Add Users and Groups") {
  Watch(names_);
  EnableWhen(Selected(names_), add_);
  add_.onClick = names_.onDoubleClick = [this] {
    if (const TUserInfo* account = SelectedAccount()) TakeName(account->Name);
  };
  editorMenu_.AddItem("Add", {}, [this] { AddAccount(); });
  editorMenu_.AddItem("Edit", {}, [this] { EditAccount(); });
  editorMenu_.AddItem("Delete", {}, [this] { DeleteAccount(); });
}

void UserPicker::Arrange(std::string_view resultLabel, Control& result) {
  SetContent(Row("&List Names From:", domain_), "&Names:", AtLeast(kNamesSize, names_), editorHint_,
             Centered(add_, DisabledButton("&Members..."), DisabledButton("&Search...")),
             resultLabel, result, ButtonRow(Help::Disabled));
  editorHint_.SetVisible(false);
}

ModalResult UserPicker::ShowPicker(TConsoleNode& node, int32_t kind) {
  computer_ = FindAncestorOfClass<TComputerNode>(&node);
  // Without a computer at or above the node there is nothing to list, so the form is not shown and
  // the caller sees a cancel.
  if (!computer_) return ModalResult::Cancel;
  listed_.clear();
  for (size_t i = 0; i < computer_->Users.size(); ++i) {
    if (kind == kAllKinds || computer_->Users[i].Kind == kind) listed_.push_back(i);
  }
  // Also applies the rules, which matters because the form is shown with ShowModal here and not
  // through Run.
  ShowAccounts(-1);
  return ShowModal();
}

TUserInfo* UserPicker::SelectedAccount() {
  // Translates twice, from row to place to account. The pointer leads into Users and ends with the
  // next insertion or deletion there.
  return names_.index() < 0 ? nullptr : &computer_->Users.at(listed_.at(names_.index()));
}

void UserPicker::ShowAccounts(int selected) {
  StringList entries;
  std::vector<int32_t> kinds;
  for (const size_t place : listed_) {
    const TUserInfo& account = computer_->Users[place];
    entries.push_back(account.Name + '\t' + account.Description);
    kinds.push_back(account.Kind);
  }
  names_.SetItems(entries);
  names_.SetKinds(std::move(kinds));
  names_.SetIndex(selected);
  ApplyRules();
}

void UserPicker::AddAccount() {
  TUserInfo account;
  if (!TUserGrpFrm().RunOn(account)) return;
  const size_t added = PlaceFor(account, computer_->Users);
  computer_->Users.insert(computer_->Users.begin() + added, account);
  // The comparison adds 1 to each place at or behind the new account. With places 0, 2, 3 and an
  // insertion at 2 they become 0, 3, 4, and then 2 is appended, so the new account is the last row
  // and the selected row keeps its index.
  for (size_t& place : listed_) place += place >= added;
  listed_.push_back(added);
  ShowAccounts(names_.index());
}

void UserPicker::EditAccount() {
  TUserInfo* account = SelectedAccount();
  // The account is changed in place and not moved, so the places in listed_ stay valid.
  if (account && TUserGrpFrm().RunOn(*account)) ShowAccounts(names_.index());
}

void UserPicker::DeleteAccount() {
  if (!SelectedAccount()) return;
  const size_t deleted = listed_[names_.index()];
  computer_->Users.erase(computer_->Users.begin() + deleted);
  // The deleted place must leave the list before the others move down. With 0, 2, 3 and place 2
  // deleted, 0 and 3 remain and become 0 and 2; the other way round, the old 3 would turn into 2
  // and be erased as well.
  std::erase(listed_, deleted);
  for (size_t& place : listed_) place -= place > deleted;
  ShowAccounts(-1);
}

TAddUserGrps::TAddUserGrps() {
  // Called here and not in the base constructor, because chosen_ belongs to this class and does
  // not exist until the base is built.
  Arrange("A&dd Names:", chosen_);
}

StringList TAddUserGrps::ChosenNames() const {
  StringList names;
  for (std::string_view line : chosen_.lines()) {
    while (!line.empty()) {
      const std::string_view name = line.substr(0, line.find(kNameSeparator));
      // Empty parts, as between two separators in a row, are skipped, and a long name is cut to
      // kMaxText.
      if (!name.empty()) names.emplace_back(name.substr(0, kMaxText));
      // Removes the uncut name and its separator. The last name has no separator after it, so min
      // keeps the count within the line, which then becomes empty and ends the loop.
      line.remove_prefix(std::min(line.size(), name.size() + kNameSeparator.size()));
    }
  }
  return names;
}

void TAddUserGrps::TakeName(const std::string& name) {
  std::string text = chosen_.text();
  if (!text.empty()) text += kNameSeparator;
  chosen_.SetText(text + name);
}

void BrowseForUser(TConsoleNode& node, Edit& userName) {
  TAddUserSec picker;
  // Only accounts of kind kUser are offered, and on Cancel the edit keeps its text.
  if (picker.ShowPicker(node, kUser) == ModalResult::Ok) userName.SetText(picker.ChosenName());
}

}  // namespace halvorn
