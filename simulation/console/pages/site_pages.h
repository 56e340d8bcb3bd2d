// The first page of a site: its identification, connections and logging.
#pragma once

#include "simulation/console/pages/base_page.h"

namespace halvorn {

// Owns the controls common to both kinds of site and binds them; the derived class must place them
// with SetContent.
class SitePage : public TBasePageForm {
 protected:
  explicit SitePage(std::string_view caption);

  forms::Item ConnectionsGroup();
  forms::Item LoggingGroup();

  forms::Edit description_;
  forms::ComboBox address_;
  forms::Edit port_;

 private:
  void EditLogging();

  // The first caption has index 0 and stands for no limit, as the code that binds it expects.
  forms::RadioGroup limited_{"&Unlimited", "Li&mited To:"};
  forms::Edit limit_;
  forms::Label limitUnit_{"connections"};
  forms::Edit timeout_;
  forms::CheckBox logging_{"&Enable Logging"};
  forms::Label formatLabel_{"Acti&ve log format:"};
  // The position of the chosen entry, 0 to 2, is passed to SetupLogSheet, so reordering the
  // captions changes what that call receives.
  forms::ComboBox format_{"Ostrada GXR Log File Format", "ODBC Logging",
                          "W3C Extended Log File Format"};
  forms::Button logProperties_{"&Properties...", [this] { EditLogging(); }};
};

// Web Site.
class TFormID2000 : public SitePage {
 public:
  TFormID2000();
  bool ValidatePage() override;

 private:
  void EditIdentities();

  forms::Edit sslPort_;
};

// FTP Site.
class TFormID2000Ftp : public SitePage {
 public:
  TFormID2000Ftp();
  bool ValidatePage() override;
};

}  // namespace halvorn
