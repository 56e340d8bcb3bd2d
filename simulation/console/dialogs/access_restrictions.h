// The lists of computers that are granted or denied access.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/server_nodes.h"
#include "simulation/console/views/base_form.h"

namespace halvorn {

// The default access with its exceptions, for embedding in a page or a dialog.
class TAccRestricts : public TBaseForm {
 public:
  explicit TAccRestricts(bool webCaptions);

  // The exceptions are edited in the node itself.
  void LoadFromNode(TBaseGXRNode& node);
  // Writes the default.
  void SaveToNode();

 private:
  bool GrantedByDefault() const { return default_.index() == kGrantedByDefault; }
  AccessList& ShownList() const { return GrantedByDefault() ? Node->GrantList : Node->DenyList; }
  TTCPIPAccsObj* SelectedEntry() const;
  std::string PictureOf(forms::Cell cell) const;
  void RefreshGrid();
  void UpdateButtons();
  bool AskForEntry(TTCPIPAccsObj& entry);
  void AddEntry();
  void EditEntry();
  void RemoveEntry();

  TBaseGXRNode* Node = nullptr;
  const bool WebCaptions;

  forms::RadioGroup default_{"G&ranted Access", "De&nied Access"};
  forms::StringGrid grid_;
  forms::Button remove_{"Re&move", [this] { RemoveEntry(); }};
  forms::Button edit_{"Edi&t...", [this] { EditEntry(); }};
};

// Changes to the exceptions stay even when it is cancelled.
class TWebTCPsec : public NodeDialog {
 public:
  TWebTCPsec();

 private:
  TAccRestricts restrictions_{true};
};

}  // namespace halvorn
