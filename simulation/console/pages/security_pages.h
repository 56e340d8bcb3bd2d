// The pages on who may run a site and who may reach its content.
#pragma once

#include "simulation/console/dialogs/access_restrictions.h"
#include "simulation/console/dialogs/user_list.h"
#include "simulation/console/pages/base_page.h"

namespace halvorn {

class OperatorsPage : public TBasePageForm {
 protected:
  explicit OperatorsPage(std::string_view caption);

  forms::Item OperatorsGroup(std::string_view caption);

 private:
  void AddOperators();
  void RemoveOperator();

  UserList operators_;
  forms::Button add_{"A&dd..."};
  forms::Button remove_{"&Remove"};
};

// The operators of a web site.
class TFormID2016 : public OperatorsPage {
 public:
  TFormID2016();
};

// The anonymous account and the operators of an FTP site.
class TFormID2016ftp : public OperatorsPage {
 public:
  TFormID2016ftp();

 private:
  forms::CheckBox anonymous_{"All&ow Anonymous Connections"};
  forms::Panel account_;
  forms::Edit userName_;
  forms::Label passwordLabel_{"&Password:"};
  forms::PasswordEdit password_;
  forms::CheckBox sync_{"&Enable Automatic Password Syncronization"};
};

// Directory Security of FTP.
class TFormID2008 : public TBasePageForm {
 public:
  TFormID2008();

 private:
  TAccRestricts restrictions_{false};
};

// Directory Security and File Security of the web.
class TFormID2005 : public TBasePageForm {
 public:
  TFormID2005();
};

}  // namespace halvorn
