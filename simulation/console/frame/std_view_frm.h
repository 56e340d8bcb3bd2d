// The result pane of a console window.
#pragma once

#include <functional>

#include "simulation/console/views/base_form.h"
#include "simulation/console/views/node_grid.h"

namespace halvorn {

// What a console window expects of a result pane.
class TBaseDetailForm : public TBaseForm {
 public:
  virtual void SetNode(TConsoleNode* node) = 0;
  virtual void SetViewStyle(ViewStyle style) = 0;

  std::function<void(TConsoleNode&)> onChoose;
  std::function<void(TConsoleNode&)> onOpen;
  // Comes after onChoose when the right button was pressed on an item.
  std::function<void(gui::Point screen)> onMenu;
};

// Lists the children of a node. It serves every class of node.
class TStdViewFrm : public TBaseDetailForm {
 public:
  TStdViewFrm();

  void SetNode(TConsoleNode* node) override { grid_.List(node); }
  void SetViewStyle(ViewStyle style) override;

 private:
  void GridMouseDown(const forms::MouseEvent& event);

  NodeGrid grid_;
};

}  // namespace halvorn
