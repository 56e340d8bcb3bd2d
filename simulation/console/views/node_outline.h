// A tree view that keeps in step with a node and its subtree.
#pragma once

#include "simulation/console/model/console_node.h"
#include "simulation/controls/goutline.h"

namespace halvorn {

// Its items show their nodes' pictures, and renaming an item renames its node.
class NodeOutline : public TGOutLine, public NodeView {
 public:
  NodeOutline();
  ~NodeOutline() override;

  // Shows the node as the top item, and from then on follows its changes. Null empties the tree.
  void RefreshOutline(TConsoleNode* node) override;

  // Null when no row is selected.
  TConsoleNode* selectedNode() const;
  // Expands what hides the node's row. False when the tree does not hold the node.
  bool SelectRowOf(const TConsoleNode& node);
  // The top item has level 1.
  void ExpandToLevel(int level);

 private:
  void SyncOutlineItems(TGOutlineNode& item, TConsoleNode& node);
  TGOutlineNode* FindItem(const TConsoleNode* node);

  NodeRef top_;
};

}  // namespace halvorn
