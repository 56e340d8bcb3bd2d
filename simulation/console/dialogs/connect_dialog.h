// Connect To Computer, which brings back a computer that has been disconnected.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

class TConectComp : public Dialog {
 public:
  explicit TConectComp(TGXRNode& snapin);

 private:
  bool Accept() override;
  TComputerNode* FindComputer(std::string_view name) const;

  TGXRNode& snapin_;
  forms::Edit name_;
};

}  // namespace halvorn
