#include "engine/expression/element_order.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace krv {
namespace {

using Node = ElementOrder::Node;

// The text of a key, without a copy of a text's.
class KeyText {
 public:
  explicit KeyText(const ExprValue& key) {
    if (!key.IsNumber()) {
      text_ = key.Text();
      return;
    }
    const auto written = std::to_chars(std::begin(digits_), std::end(digits_), ValueToNumber(key));
    text_ = std::string_view(digits_, written.ptr);
  }
  KeyText(const KeyText&) = delete;
  KeyText& operator=(const KeyText&) = delete;

  std::string_view text() const { return text_; }

 private:
  char digits_[12];  // "-2147483648"
  std::string_view text_;
};

bool IsTextGreater(const ExprValue& a, std::string_view b) {
  return KeyText(a).text() > b;
}

const ExprValue* GreaterNumber(const ExprValue* a, const ExprValue* b) {
  if (!a || !b) return a ? a : b;
  return ValueToNumber(*b) > ValueToNumber(*a) ? b : a;
}

const ExprValue* GreaterText(const ExprValue* a, const ExprValue* b) {
  if (!a || !b) return a ? a : b;
  return IsTextGreater(*b, KeyText(*a).text()) ? b : a;
}

int Height(const Node* node) {
  return node ? node->height : 0;
}

// Whether the subtree holds a key that CompareVariableKeys finds greater than `key`.
bool HoldsGreater(const Node& node, const ExprValue& key) {
  const KeyText text(key);
  if (node.greatestText && IsTextGreater(*node.greatestText, text.text())) return true;
  if (key.IsNumber()) {
    return node.greatestNumber && ValueToNumber(*node.greatestNumber) > ValueToNumber(key);
  }
  return node.greatestNumberText && IsTextGreater(*node.greatestNumberText, text.text());
}

}  // namespace

int CompareVariableKeys(const ExprValue& a, const ExprValue& b) {
  if (!a.IsNumber() || !b.IsNumber()) return KeyText(a).text().compare(KeyText(b).text());
  return (ValueToNumber(a) > ValueToNumber(b)) - (ValueToNumber(a) < ValueToNumber(b));
}

Node* ElementOrder::FirstGreater(const ExprValue& key, size_t& visited) const {
  Node* node = root_;
  ++visited;
  if (!node || !HoldsGreater(*node, key)) return nullptr;
  // The subtree of `node` holds a greater key: the first is in its left part, or is `node`, or
  // else is in its right part.
  for (;;) {
    ++visited;
    if (node->left && HoldsGreater(*node->left, key)) {
      node = node->left;
    } else if (CompareVariableKeys(node->place->key, key) > 0) {
      return node;
    } else {
      node = node->right;
    }
  }
}

Node* ElementOrder::InsertBefore(Node* next, Place place, size_t& visited) {
  Node& node = nodes_.emplace_back(Node{.place = place});
  Update(node);
  if (!root_) {
    root_ = &node;
    return &node;
  }
  // Below the element before `next`, or below `next` itself when nothing is left of it.
  Node* parent = next ? next->left : root_;
  if (!parent) {
    next->left = &node;
    parent = next;
  } else {
    for (; parent->right; parent = parent->right) ++visited;
    parent->right = &node;
  }
  node.parent = parent;
  for (Node* up = parent; up; up = up->parent) {
    ++visited;
    Update(*up);
    up = Balance(up);
  }
  return &node;
}

void ElementOrder::KeyChanged(Node& node) {
  for (Node* up = &node; up; up = up->parent) Update(*up);
}

void ElementOrder::clear() {
  nodes_.clear();
  root_ = nullptr;
}

void ElementOrder::Update(Node& node) const {
  node.height = 1 + std::max(Height(node.left), Height(node.right));
  const ExprValue& key = node.place->key;
  const ExprValue* number = key.IsNumber() ? &key : nullptr;
  node.greatestNumber = number;
  node.greatestNumberText = number;
  node.greatestText = number ? nullptr : &key;
  for (const Node* child : {node.left, node.right}) {
    if (!child) continue;
    node.greatestNumber = GreaterNumber(node.greatestNumber, child->greatestNumber);
    node.greatestNumberText = GreaterText(node.greatestNumberText, child->greatestNumberText);
    node.greatestText = GreaterText(node.greatestText, child->greatestText);
  }
}

// Gives the root of the subtree that was `node`'s, its sides again within one of each other.
Node* ElementOrder::Balance(Node* node) {
  const int lean = Height(node->left) - Height(node->right);
  if (lean > 1) {
    if (Height(node->left->left) < Height(node->left->right)) Rotate(node->left, true);
    return Rotate(node, false);
  }
  if (lean < -1) {
    if (Height(node->right->right) < Height(node->right->left)) Rotate(node->right, false);
    return Rotate(node, true);
  }
  return node;
}

// The child on the other side takes `node`'s place, and `node` becomes its child.
Node* ElementOrder::Rotate(Node* node, bool toTheLeft) {
  Node* const rising = toTheLeft ? node->right : node->left;
  Node*& inner = toTheLeft ? rising->left : rising->right;
  (toTheLeft ? node->right : node->left) = inner;
  if (inner) inner->parent = node;
  Replace(node, rising);
  inner = node;
  node->parent = rising;
  Update(*node);
  Update(*rising);
  return rising;
}

void ElementOrder::Replace(Node* old, Node* replacement) {
  replacement->parent = old->parent;
  if (!old->parent) {
    root_ = replacement;
  } else if (old->parent->left == old) {
    old->parent->left = replacement;
  } else {
    old->parent->right = replacement;
  }
}

}  // namespace krv
