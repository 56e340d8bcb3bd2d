// The result pane of a console window.
#pragma once

#include <functional>

#include "simulation/console/views/base_form.h"
#include "simulation/console/views/node_grid.h"

namespace halvorn {

// Lists the children of a node.
class TStdViewFrm : public TBaseForm {
 public:
  TStdViewFrm();

  void SetNode(TConsoleNode* node) { grid_.List(node); }
  void SetViewStyle(ViewStyle style);

  std::function<void(TConsoleNode&)> onChoose;
  std::function<void(TConsoleNode&)> onOpen;
  // Comes after onChoose when the right button was pressed on an item.
  std::function<void(gui::Point screen)> onMenu;

 private:
  void GridMouseDown(const forms::MouseEvent& event);

  NodeGrid grid_;
};

}  // namespace halvorn
