// The dialogs over the emulated name server's table.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// Edits the table in place. Run it with ShowModal.
class TNDSListFrm : public TWin95Form {
 public:
  explicit TNDSListFrm(TConsoleRootNode& root);

 private:
  void ShowHosts(int selected);
  void AddHost();
  void EditHost();
  void DeleteHost();

  ParallelLists hosts_;
  forms::ListBox list_;
};

class TDNSLookupFrm : public Dialog {
 public:
  TDNSLookupFrm();

  // Uses the table of the console that holds the node. Nothing when the user cancels.
  std::optional<std::string> LookUp(TConsoleNode& node);

 private:
  bool Accept() override;

  std::vector<Record> hosts_;
  std::string address_;
  forms::Edit name_;
};

}  // namespace halvorn
