// A list view of a node's children.
#pragma once

#include <memory>

#include "simulation/console/model/console_node.h"
#include "simulation/controls/viewgrid.h"

namespace halvorn {

// Nodes may be destroyed while it lists them: their cells are then empty until the next List.
class NodeGrid : public TMultiViewGrid {
 public:
  NodeGrid();
  ~NodeGrid() override;

  // Lists the children as they are now, with none selected. Null empties the grid.
  void List(TConsoleNode* node);
  // Null where there is none.
  TConsoleNode* selectedNode() const;
  TConsoleNode* NodeUnder(gui::Point at) const;

 private:
  class Entry;

  std::unique_ptr<Entry> listed_;
};

}  // namespace halvorn
