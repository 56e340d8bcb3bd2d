#include "simulation/controls/outline_node.h"

#include <algorithm>

namespace halvorn {

TGOutlineNode::TGOutlineNode(std::function<void()> changed) : changed_(std::move(changed)) {}

TGOutlineNode& TGOutlineNode::AddChild(std::string_view text, void* data) {
  TGOutlineNode& child = *children_.emplace_back(std::make_unique<TGOutlineNode>());
  child.parent_ = this;
  child.expanded_ = false;
  child.text_ = text;
  child.Data = data;
  AdjustVisibleCount(1);
  NodesChanged();
  return child;
}

void TGOutlineNode::Clear() {
  children_.clear();
  AdjustVisibleCount(-visibleCount_);
  NodesChanged();
}

void TGOutlineNode::RemoveChild(const TGOutlineNode& child) {
  const auto at = std::ranges::find(children_, &child, &std::unique_ptr<TGOutlineNode>::get);
  if (at != children_.end()) Extract(static_cast<int>(at - children_.begin()));
}

std::unique_ptr<TGOutlineNode> TGOutlineNode::Extract(int index) {
  std::unique_ptr<TGOutlineNode> child = std::move(children_.at(index));
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  AdjustVisibleCount(-child->GetVisibleCount() - 1);
  NodesChanged();
  return child;
}

void TGOutlineNode::Exchange(int i, int j) {
  std::swap(children_.at(i), children_.at(j));
  NodesChanged();
}

bool TGOutlineNode::IsLastChild() const {
  return !parent_ || parent_->children_.back().get() == this;
}

void TGOutlineNode::SetText(std::string_view text) {
  text_ = text;
  NodesChanged();
}

void TGOutlineNode::SetExpanded(bool expanded) {
  if (expanded == expanded_ || !parent_) return;
  expanded_ = expanded;
  parent_->AdjustVisibleCount(expanded ? visibleCount_ : -visibleCount_);
  NodesChanged();
}

void TGOutlineNode::FullExpand() {
  const int before = GetVisibleCount();
  ExpandSubtree();
  if (parent_) parent_->AdjustVisibleCount(visibleCount_ - before);
  NodesChanged();
}

void TGOutlineNode::ExpandSubtree() {
  expanded_ = true;
  visibleCount_ = 0;
  for (const auto& child : children_) {
    child->ExpandSubtree();
    visibleCount_ += child->visibleCount_ + 1;
  }
}

int TGOutlineNode::GetRow() const {
  if (!parent_) return -1;
  int row = parent_->GetRow() + 1;
  for (const auto& sibling : parent_->children_) {
    if (sibling.get() == this) break;
    row += sibling->GetVisibleCount() + 1;
  }
  return row;
}

TGOutlineNode* TGOutlineNode::NodeAtRow(int row) const {
  if (row < 0 || row >= GetVisibleCount()) return nullptr;
  for (const auto& child : children_) {
    if (row == 0) return child.get();
    if (row <= child->GetVisibleCount()) return child->NodeAtRow(row - 1);
    row -= child->GetVisibleCount() + 1;
  }
  return nullptr;
}

int TGOutlineNode::GetLevel() const {
  return parent_ ? parent_->GetLevel() + 1 : 0;
}

void TGOutlineNode::SetChecks(int count, int maximum) {
  checks_.assign(count, 0);
  checkMaximum_ = maximum;
  NodesChanged();
}

int TGOutlineNode::GetCheckState(int index) const {
  return index >= 0 && index < checkCount() ? checks_[index] : -1;
}

void TGOutlineNode::SetCheckState(int index, int value) {
  if (value >= checkMaximum_) value = 0;
  if (index < 0 || index >= checkCount() || checks_[index] == value) return;
  checks_[index] = value;
  NodesChanged();
}

std::weak_ptr<TGOutlineNode> TGOutlineNode::Watch() {
  if (!self_) self_.reset(this, [](TGOutlineNode*) {});
  return self_;
}

void TGOutlineNode::AdjustVisibleCount(int delta) {
  visibleCount_ += delta;
  if (expanded_ && parent_) parent_->AdjustVisibleCount(delta);
}

void TGOutlineNode::NodesChanged() const {
  if (parent_) return parent_->NodesChanged();
  if (changed_) changed_();
}

}  // namespace halvorn
