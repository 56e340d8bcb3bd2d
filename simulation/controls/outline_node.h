// The nodes of a tree list box. Each counts the rows below it, so that rows and nodes are mapped to
// each other without walking the whole tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorn {

class TGOutlineNode {
 public:
  // A root, which is expanded and has no row. It is told of every change below it.
  explicit TGOutlineNode(std::function<void()> changed = {});
  TGOutlineNode(const TGOutlineNode&) = delete;
  TGOutlineNode& operator=(const TGOutlineNode&) = delete;

  TGOutlineNode& AddChild(std::string_view text, void* data = nullptr);
  void Clear();
  int GetCount() const { return static_cast<int>(children_.size()); }
  TGOutlineNode& GetChild(int index) const { return *children_.at(index); }
  // Frees it.
  void RemoveChild(const TGOutlineNode& child);
  std::unique_ptr<TGOutlineNode> Extract(int index);
  void Exchange(int i, int j);
  TGOutlineNode* parent() const { return parent_; }
  bool IsLastChild() const;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  void FullExpand();

  // The rows that show below it: none while it is collapsed.
  int GetVisibleCount() const { return expanded_ ? visibleCount_ : 0; }
  // -1 for the root.
  int GetRow() const;
  // Counted from its first child; null for a row that is not there.
  TGOutlineNode* NodeAtRow(int row) const;
  // The root's children have level 1.
  int GetLevel() const;

  // Gives the node check images, each in state 0, whose states lie below the maximum.
  void SetChecks(int count, int maximum);
  int checkCount() const { return static_cast<int>(checks_.size()); }
  // -1 for an image that is not there.
  int GetCheckState(int index) const;
  void SetCheckState(int index, int value);

  // Null once the node is freed.
  std::weak_ptr<TGOutlineNode> Watch();

  void* Data = nullptr;

 private:
  void AdjustVisibleCount(int delta);
  void ExpandSubtree();
  void NodesChanged() const;

  std::vector<std::unique_ptr<TGOutlineNode>> children_;
  TGOutlineNode* parent_ = nullptr;
  std::function<void()> changed_;
  std::shared_ptr<TGOutlineNode> self_;  // owns nothing
  std::string text_;
  std::vector<int> checks_;
  int checkMaximum_ = 0;
  int visibleCount_ = 0;
  bool expanded_ = true;
};

}  // namespace halvorn
