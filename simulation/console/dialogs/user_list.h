// Lists of a computer's accounts, each drawn with the picture of its kind.
#pragma once

#include "platform/forms/lists.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// By name, in any case; null when there is none.
const TUserInfo* FindUserInfo(const TComputerNode& computer, std::string_view name);

// An entry is an account's name, optionally followed by a tab and its description.
class UserList : public forms::ListBox {
 public:
  UserList();

  // One for each entry. An entry beyond them is drawn as a user.
  void SetKinds(std::vector<int32_t> kinds);

 private:
  void DrawUserEntry(const forms::DrawItem& entry) const;

  std::vector<int32_t> kinds_;
};

// Binds each entry to the account of that name on the computer at or above the node.
void FillUserList(UserList& list, TConsoleNode& node);

}  // namespace halvorn
