#include "simulation/console/model/console_node.h"

#include <algorithm>
#include <utility>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

constexpr char kPathSeparator = '\\';

}  // namespace

TConsoleNode::~TConsoleNode() {
  *self_ = nullptr;
  while (!views_.empty()) {
    NodeView* const view = views_.back();
    views_.pop_back();
    view->RefreshOutline(nullptr);
  }
  // The views of a descendant must not climb into a node that is half gone.
  for (const auto& child : children_) child->parent_ = nullptr;
}

void TConsoleNode::SetName(std::string_view text) {
  name_ = text.substr(0, kMaxText);
  NotifyViews();
}

TConsoleNode& TConsoleNode::AddChild(std::unique_ptr<TConsoleNode> child) {
  return InsertChild(children_.size(), std::move(child));
}

TConsoleNode& TConsoleNode::InsertChild(size_t index, std::unique_ptr<TConsoleNode> child) {
  TConsoleNode& added = *child;
  added.SetLive(live_);
  added.parent_ = this;
  children_.insert(children_.begin() + std::min(index, children_.size()), std::move(child));
  NotifyViews();
  return added;
}

std::unique_ptr<TConsoleNode> TConsoleNode::RemoveChild(const TConsoleNode& child) {
  const auto place = std::ranges::find(children_, &child, &std::unique_ptr<TConsoleNode>::get);
  return RemoveChildAt(place - children_.begin());
}

std::unique_ptr<TConsoleNode> TConsoleNode::RemoveChildAt(size_t index) {
  std::unique_ptr<TConsoleNode> child = std::move(children_.at(index));
  child->parent_ = nullptr;
  children_.erase(children_.begin() + index);
  NotifyViews();
  return child;
}

void TConsoleNode::SetLive(bool live) {
  for (const auto& child : children_) child->SetLive(live);
  if (std::exchange(live_, live) != live) NotifyViews();
}

void TConsoleNode::NotifyViews() {
  for (TConsoleNode* node = this; node && node->live_; node = node->parent_) {
    // By index: a view may leave the list while it is told.
    for (size_t i = 0; i < node->views_.size(); ++i) node->views_[i]->RefreshOutline(node);
  }
}

void TConsoleNode::AddView(NodeView& view) {
  views_.push_back(&view);
}

void TConsoleNode::RemoveView(NodeView& view) {
  std::erase(views_, &view);
}

bool TConsoleNode::Assign(const TConsoleNode& source) {
  SetName(source.name_);
  return true;
}

std::string TConsoleNode::GetColumnCaption(size_t column) const {
  return column < GetColumnCount() ? LoadString(Columns()[column].caption) : std::string();
}

FieldCode TConsoleNode::GetColumnField(size_t column) const {
  if (Columns().empty()) return FieldCode::Name;
  return column < GetColumnCount() ? Columns()[column].field : FieldCode::None;
}

std::string TConsoleNode::GetFieldText(FieldCode field) const {
  switch (field) {
    case FieldCode::Name: return name_;
    case FieldCode::Snapin: return LoadString(Text::Snapin);
    case FieldCode::Local:
    case FieldCode::TypeName: return GetTypeName();
    default: return {};
  }
}

std::string GetNodePath(const TConsoleNode& node) {
  if (!node.Parent()) return node.Name();
  return (GetNodePath(*node.Parent()) + kPathSeparator + node.Name()).substr(0, kMaxText);
}

TConsoleNode* FindNodeByPath(std::string_view path, TConsoleNode& start) {
  const std::string_view head = path.substr(0, path.find(kPathSeparator));
  if (!sys::EqualsNoCase(head, start.Name())) return nullptr;
  if (path.size() <= head.size() + 1) return &start;
  for (const auto& child : start.Children()) {
    if (TConsoleNode* found = FindNodeByPath(path.substr(head.size() + 1), *child)) return found;
  }
  return nullptr;
}

int GetNodeDepth(const TConsoleNode& node) {
  return node.Parent() ? GetNodeDepth(*node.Parent()) + 1 : 0;
}

std::unique_ptr<TConsoleNode> CloneSubtree(const TConsoleNode& source,
                                           const TConsoleNode& newParent) {
  std::unique_ptr<TConsoleNode> clone = CreateNode(source.TypeId());
  clone->Assign(source);
  clone->Assign(newParent);
  clone->SetName(source.Name());
  for (const auto& child : source.Children()) clone->AddChild(CloneSubtree(*child, newParent));
  return clone;
}

void CopyChildren(const TConsoleNode& source, TConsoleNode& target) {
  for (const auto& child : source.Children()) target.AddChild(CloneSubtree(*child, target));
}

}  // namespace halvorn
