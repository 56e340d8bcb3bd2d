/*
 * Adapts console nodes to the entries that the grid displays. List wraps a node and its direct
 * children in entries, which the grid then asks for names, pictures and columns. The entries hold
 * node references that become empty when a node is destroyed, so the queries test them first and
 * fall back to empty or zero values.
 */
#include "simulation/console/views/node_grid.h"

#include <vector>

#include "simulation/console/model/server_nodes.h"

namespace halvorn {

class NodeGrid::Entry : public GridNode {
 public:
  explicit Entry(TConsoleNode& node) : node_(&node) {}

  static TConsoleNode* NodeOf(const GridNode* entry) {
    // The cast relies on the grid being given no other kind of entry than this class.
    return entry ? static_cast<const Entry*>(entry)->node_.get() : nullptr;
  }

  // Goes one level deep: the children's entries get no children of their own. It is a snapshot, so
  // later additions appear only after the next List.
  void ListChildren() {
    for (const auto& child : node_->Children()) {
      children_.push_back(std::make_unique<Entry>(*child));
    }
  }

  int GetChildCount() const override { return static_cast<int>(children_.size()); }
  GridNode* GetChild(int index) const override { return children_.at(index).get(); }

  std::string GetName() const override { return node_ ? node_->Name() : ""; }
  void SetName(std::string_view name) override {
    if (node_) node_->SetName(name);
  }
  bool ShowInList() const override { return node_ && node_->ShowInList(); }
  bool CanRename() const override { return node_ && node_->CanRename(); }
  bool IsFile() const override { return Is<TFileNode>(node_); }
  std::string GetLargeBitmapName() const override {
    return std::string(node_ ? node_->GetLargeBitmapName() : "");
  }
  std::string GetTreeBitmapName() const override {
    return std::string(node_ ? node_->GetTreeBitmapName() : "");
  }
  std::string GetFieldText(int field) const override {
    return node_ ? node_->GetFieldText(static_cast<FieldCode>(field)) : "";
  }

  int GetColumnCount() const override {
    return node_ ? static_cast<int>(node_->GetColumnCount()) : 0;
  }
  std::string GetColumnCaption(int column) const override {
    return node_ ? node_->GetColumnCaption(column) : "";
  }
  int GetColumnField(int column) const override {
    return static_cast<int>(node_ ? node_->GetColumnField(column) : FieldCode::None);
  }

 private:
  NodeRef node_;
  std::vector<std::unique_ptr<Entry>> children_;
};

NodeGrid::NodeGrid() = default;

NodeGrid::~NodeGrid() {
  // The entries are destroyed before the base class, so the grid must let go of them here.
  ShowNode(nullptr);
}

void NodeGrid::List(TConsoleNode* node) {
  std::unique_ptr<Entry> entry = node ? std::make_unique<Entry>(*node) : nullptr;
  if (entry) entry->ListChildren();
  ShowNode(entry.get());
  Select({-1, -1});
  // Releases the previous entries last, when the grid already shows the new ones and no longer
  // points to them.
  listed_ = std::move(entry);
}

TConsoleNode* NodeGrid::selectedNode() const {
  return Entry::NodeOf(SelectedNode());
}

TConsoleNode* NodeGrid::NodeUnder(gui::Point at) const {
  return Entry::NodeOf(NodeAt(at));
}

}  // namespace halvorn
