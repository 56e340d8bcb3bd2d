// The Documents page: default documents and the footer.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/pages/base_page.h"

namespace halvorn {

class TFormID2032 : public TBasePageForm {
 public:
  explicit TFormID2032(FileDialogs& files);

 private:
  void AddDocument();
  void RemoveDocument();
  void MoveDocument(int step);
  void BrowseForFooter(TBrowseFileFrm& open);

  forms::CheckBox documentsOn_{"Enable Default Do&cument"};
  forms::Panel documentsPanel_;
  forms::ListBox documents_;
  MoveButton up_{MoveButton::kUp};
  MoveButton down_{MoveButton::kDown};
  forms::Button add_{"A&dd..."};
  forms::Button remove_{"&Remove"};
  forms::CheckBox footerOn_{"Enable D&ocument Footer"};
  forms::Edit footer_;
  forms::Button browse_{"&Browse..."};
};

}  // namespace halvorn
