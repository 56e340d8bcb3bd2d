// The nodes of which the console tree and the emulated file system are made.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/console/model/node_menu.h"
#include "simulation/console/model/tool_buttons.h"

namespace forms {
class Writer;
}

namespace halvorn {

class SimReader;
class TConsoleNode;

using StringList = std::vector<std::string>;

// Names, paths and every text of a node are cut to this.
inline constexpr size_t kMaxText = 255;

// Its text is meant for the user.
class SimError : public std::runtime_error {
  using runtime_error::runtime_error;
};

// The number before each node in a simulation file.
enum class NodeTypeId {
  Console = 0,
  StandardView = 1,
  ConsoleRoot = 2,
  Snapin = 3,
  Computer = 4,
  Content = 5,
  FtpVirtualDirectory = 6,
  Directory = 7,
  File = 8,
  Site = 9,
  WebSite = 10,
  FtpSite = 11,
  WebVirtualDirectory = 12,
  Folder = 13,
  Desktop = 500,
  MyComputer = 501,
  Floppy = 502,
  HardDisk = 503,
  NetNeighborhood = 504,
  EntireNet = 505,
  VantorWindowsNet = 506,
  Workgroup = 507,
  NetComputer = 508,
  CdRomDrive = 509,
};

// What a column of the result pane asks of the nodes that it lists.
enum class FieldCode {
  None = -1,
  Name = 0,
  Snapin = 1,
  Local = 2,
  ConnectionType = 3,
  ComputerStatus = 4,
  State = 5,
  HostHeader = 6,
  IpAddress = 7,
  TcpPort = 8,
  Status = 9,
  Path = 10,
  TypeName = 1000,
};

struct NodeColumn {
  Text caption;
  FieldCode field;
};

// Names of picture resources.
struct NodeBitmaps {
  std::string_view small;
  std::string_view large;
  std::string_view selected = small;
};

// Something that shows a node with all that is below it.
class NodeView {
 public:
  // Told of every change to the node or its subtree; told with null when the node is destroyed.
  virtual void RefreshOutline(TConsoleNode* node) = 0;

 protected:
  ~NodeView() = default;
};

class TConsoleNode {
 public:
  TConsoleNode() = default;
  TConsoleNode(const TConsoleNode&) = delete;
  TConsoleNode& operator=(const TConsoleNode&) = delete;
  virtual ~TConsoleNode();

  const std::string& Name() const { return name_; }
  void SetName(std::string_view text);

  TConsoleNode* Parent() const { return parent_; }
  // Lets a node outside the tree find its surroundings, without becoming the parent's child.
  void BorrowParent(TConsoleNode* parent) { parent_ = parent; }

  const std::vector<std::unique_ptr<TConsoleNode>>& Children() const { return children_; }
  size_t GetChildCount() const { return children_.size(); }
  TConsoleNode& GetChild(size_t index) const { return *children_.at(index); }
  TConsoleNode& AddChild(std::unique_ptr<TConsoleNode> child);
  // An index past the end appends.
  TConsoleNode& InsertChild(size_t index, std::unique_ptr<TConsoleNode> child);
  std::unique_ptr<TConsoleNode> RemoveChild(const TConsoleNode& child);
  std::unique_ptr<TConsoleNode> RemoveChildAt(size_t index);

  // Appends a new node of a class.
  template <class Node>
  Node& Add(std::string_view name) {
    auto child = std::make_unique<Node>();
    child->SetName(name);
    return static_cast<Node&>(AddChild(std::move(child)));
  }

  // Changes to a node that is not live reach no view.
  bool Live() const { return live_; }
  void SetLive(bool live);
  // Refreshes the views of this node and of its ancestors.
  void NotifyViews();
  void AddView(NodeView& view);
  void RemoveView(NodeView& view);

  // Copies the name and the fields that both classes have, but no children. True when the source
  // has all the fields of this node.
  virtual bool Assign(const TConsoleNode& source);

  virtual NodeTypeId TypeId() const { return NodeTypeId::Console; }
  void WriteTypeId(forms::Writer& writer) const;
  virtual void Load(SimReader& reader);
  virtual void Save(forms::Writer& writer) const;

  virtual void ShowToolButtons(TCoolMenuContainer&) const {}
  NodeMenu BuildViewMenu(const PaneSettings& panes) const;
  virtual NodeMenu BuildActionMenu(const PaneSettings&) const { return {}; }

  // The columns are those under which this node lists its children.
  size_t GetColumnCount() const { return Columns().size(); }
  std::string GetColumnCaption(size_t column) const;
  FieldCode GetColumnField(size_t column) const;
  virtual std::string GetFieldText(FieldCode field) const;
  virtual std::string GetTypeName() const { return {}; }

  std::string_view GetSmallBitmapName() const { return Bitmaps().small; }
  std::string_view GetTreeBitmapName() const { return Bitmaps().small; }
  std::string_view GetLargeBitmapName() const { return Bitmaps().large; }
  std::string_view GetSelectedBitmapName() const { return Bitmaps().selected; }

  virtual bool CanRename() const { return true; }
  virtual bool CanDelete() const { return true; }
  virtual bool ShowInTree() const { return true; }
  virtual bool ShowInList() const { return true; }

 protected:
  virtual std::span<const NodeColumn> Columns() const { return {}; }
  virtual NodeBitmaps Bitmaps() const { return {"SMFOLDER", "LGFOLDER", "SMOPENFOLDER"}; }

 private:
  friend class NodeRef;

  std::vector<std::unique_ptr<TConsoleNode>> children_;
  std::string name_;
  bool live_ = true;
  std::vector<NodeView*> views_;
  TConsoleNode* parent_ = nullptr;
  std::shared_ptr<TConsoleNode*> self_ = std::make_shared<TConsoleNode*>(this);
};

class TStandardViewNode : public TConsoleNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::StandardView; }
  void ShowToolButtons(TCoolMenuContainer& groups) const override;
};

// A pointer to a node that turns null when the node is destroyed.
class NodeRef {
 public:
  NodeRef(TConsoleNode* node = nullptr) : node_(node ? node->self_ : nullptr) {}

  TConsoleNode* get() const { return node_ ? *node_ : nullptr; }
  operator TConsoleNode*() const { return get(); }
  TConsoleNode* operator->() const { return get(); }

 private:
  std::shared_ptr<TConsoleNode*> node_;
};

// Null for a number that names no class.
std::unique_ptr<TConsoleNode> CreateNode(NodeTypeId type);

template <class Node>
bool Is(const TConsoleNode* node) {
  return dynamic_cast<const Node*>(node) != nullptr;
}

// The nearest node of a class at or above the given one, or null.
template <class Node>
Node* FindAncestorOfClass(TConsoleNode* node) {
  while (node && !Is<Node>(node)) node = node->Parent();
  return dynamic_cast<Node*>(node);
}

// A path is names joined by backslashes. It begins with the name of the root, or of the start.
std::string GetNodePath(const TConsoleNode& node);
TConsoleNode* FindNodeByPath(std::string_view path, TConsoleNode& start);
// The number of ancestors.
int GetNodeDepth(const TConsoleNode& node);

// Each copy keeps its own name and takes over the fields that it shares with the new parent, to
// which it is not yet attached.
std::unique_ptr<TConsoleNode> CloneSubtree(const TConsoleNode& source,
                                           const TConsoleNode& newParent);
void CopyChildren(const TConsoleNode& source, TConsoleNode& target);

}  // namespace halvorn
