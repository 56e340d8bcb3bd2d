/*
 * Mirrors a node and its descendants as outline items, each of which points to its node.
 * RefreshOutline registers the view with the top node, and later calls for the same node only
 * bring the items up to date. The update matches items to nodes by pointer, and selection and
 * lookup use the same link.
 */
#include "simulation/console/views/node_outline.h"

#include <unordered_set>
#include <vector>

namespace halvorn {
namespace {

TConsoleNode& NodeOf(const TGOutlineNode& item) {
  return *static_cast<TConsoleNode*>(item.Data);
}

// The count of the items when none from `first` on shows the node.
int IndexOfItem(const TGOutlineNode& parent, const TConsoleNode* node, int first = 0) {
  while (first < parent.GetCount() && parent.GetChild(first).Data != node) ++first;
  return first;
}

void RemoveOtherItems(TGOutlineNode& parent, const std::vector<TConsoleNode*>& nodes) {
  const std::unordered_set<const void*> kept(nodes.begin(), nodes.end());
  // Runs backwards, because taking an item out moves the later ones down by one.
  for (int i = parent.GetCount() - 1; i >= 0; --i) {
    if (!kept.contains(parent.GetChild(i).Data)) parent.Extract(i);
  }
}

void Expand(TGOutlineNode& item, int levelsBelow) {
  item.SetExpanded(true);
  for (int i = 0; levelsBelow > 0 && i < item.GetCount(); ++i) {
    Expand(item.GetChild(i), levelsBelow - 1);
  }
}

}  // namespace

NodeOutline::NodeOutline() {
  OnGetResName = [](TGOutlineNode& item, bool selected) {
    const TConsoleNode& node = NodeOf(item);
    return std::string(selected ? node.GetSelectedBitmapName() : node.GetTreeBitmapName());
  };
  OnRenamed = [](TGOutlineNode& item, bool&) { NodeOf(item).SetName(item.Text()); };
}

NodeOutline::~NodeOutline() {
  if (top_) top_->RemoveView(*this);
}

void NodeOutline::RefreshOutline(TConsoleNode* node) {
  SetUpdating(true);
  // Another node, or none, means starting afresh: the view leaves the old node before the items
  // are cleared. For the same node the items stay and are only synchronized.
  if (!node || node != top_) {
    if (top_) top_->RemoveView(*this);
    Clear();
    top_ = node;
    if (node) {
      node->AddView(*this);
      root().AddChild(node->Name(), node);
    }
  }
  if (node) SyncOutlineItems(root().GetChild(0), *node);
  SetUpdating(false);
  Invalidate();
}

// Items are kept where they can be, so that what was expanded or selected stays so.
void NodeOutline::SyncOutlineItems(TGOutlineNode& item, TConsoleNode& node) {
  if (item.Text() != node.Name()) item.SetText(node.Name());

  std::vector<TConsoleNode*> shown;
  for (const auto& child : node.Children()) {
    if (ShowAllNodes || child->ShowInTree()) shown.push_back(child.get());
  }
  RemoveOtherItems(item, shown);

  int place = 0;
  // Places before the current one are settled, so the search starts there. If the items are A, C
  // and the nodes A, B, C, then B is not found, is added at index 2 and exchanged with C at index
  // 1, which gives A, B, C.
  for (TConsoleNode* child : shown) {
    const int found = IndexOfItem(item, child, place);
    if (found == item.GetCount()) item.AddChild(child->Name(), child);
    if (found != place) item.Exchange(found, place);
    SyncOutlineItems(item.GetChild(place++), *child);
  }
}

TConsoleNode* NodeOutline::selectedNode() const {
  const TGOutlineNode* item = GetSelectedNode();
  return item ? &NodeOf(*item) : nullptr;
}

TGOutlineNode* NodeOutline::FindItem(const TConsoleNode* node) {
  if (!node) return nullptr;
  // Climbs through the parents until it meets the top node, then finds each item on the way back
  // down. A node outside the tree runs out of parents and yields null, as does one whose ancestor
  // is not shown.
  TGOutlineNode* parent = node == top_ ? &root() : FindItem(node->Parent());
  if (!parent) return nullptr;
  const int index = IndexOfItem(*parent, node);
  return index < parent->GetCount() ? &parent->GetChild(index) : nullptr;
}

bool NodeOutline::SelectRowOf(const TConsoleNode& node) {
  const TGOutlineNode* item = FindItem(&node);
  if (!item) return false;
  // The ancestors are expanded before the row is read, since a collapsed one would hide it.
  for (TGOutlineNode* above = item->parent(); above; above = above->parent()) {
    above->SetExpanded(true);
  }
  SetRow(item->GetRow());
  return true;
}

void NodeOutline::ExpandToLevel(int level) {
  SetUpdating(true);
  // Starts at the invisible root, which counts as level 0. With level 1 the root and the top item
  // are expanded, and the top item's children are visible but not expanded themselves.
  Expand(root(), level);
  SetUpdating(false);
}

}  // namespace halvorn
