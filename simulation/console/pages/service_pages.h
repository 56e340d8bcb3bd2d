// The pages on how a computer and its sites serve: master properties, performance and messages.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/pages/base_page.h"
#include "simulation/controls/w95slidr.h"

namespace halvorn {

class ThrottlingPage : public TBasePageForm {
 protected:
  using TBasePageForm::TBasePageForm;

  forms::Item ThrottlingGroup(std::string_view explanation);

 private:
  forms::CheckBox throttling_{"Enable Bandwidth Throttling"};
  forms::Panel limits_;
  forms::Edit maximum_;
};

// Performance.
class TFormID2031 : public ThrottlingPage {
 public:
  TFormID2031();

 private:
  TW95Slider tuning_;
};

// The page of a computer.
class TFormID129 : public ThrottlingPage {
 public:
  explicit TFormID129(FileDialogs& files);

 private:
  void EditMaster(FileDialogs& files);

  forms::ComboBox service_{"WWW Service", "FTP Service"};
};

// The messages of an FTP site.
class TFormFTPMsgs : public TBasePageForm {
 public:
  TFormFTPMsgs();
};

}  // namespace halvorn
