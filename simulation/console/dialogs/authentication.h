// The dialogs about accounts and the ways in which visitors prove who they are.
#pragma once

#include "simulation/console/dialogs/dialog.h"

namespace halvorn {

// Warns of passwords that are sent in clear text. Whether the user wants to go on.
bool ConfirmClearTextPasswords();

// Authentication Methods.
class TFormID2019 : public NodeDialog {
 public:
  TFormID2019();

 private:
  forms::CheckBox anonymous_{"&Allow Anonymous"};
  forms::Button editAccount_{"E&dit..."};
  forms::CheckBox basic_{"&Basic Authentication (Password is sent in Clear Text)"};
  forms::Button editDomain_{"E&dit..."};
};

// The account with which a network share is reached.
class TNetContFrm : public NodeDialog {
 public:
  TNetContFrm();

 private:
  forms::Edit userName_;
};

}  // namespace halvorn
