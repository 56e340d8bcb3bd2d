// The stored order of an array's elements, in which a new key's place is found in one descent.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <utility>

#include "engine/expression/value.h"

namespace krv {

struct VariableElement {
  ExprValue key;
  ExprValue value;
};

// Negative, zero or positive. Two numbers compare as numbers, anything else as texts.
int CompareVariableKeys(const ExprValue& a, const ExprValue& b);

// A balanced tree over the places of the elements, in their stored order. Numbers and texts
// together have no single order (9 < 10, but "10" < "9"), so the elements are not sorted; but each
// subtree knows its greatest keys, which tells whether a key greater than a given one is in it.
class ElementOrder {
 public:
  using Place = std::list<VariableElement>::iterator;

  struct Node {
    Place place;
    Node* parent = nullptr;
    Node* left = nullptr;
    Node* right = nullptr;
    int height = 1;
    // Of the subtree: the greatest number key, the number key with the greatest text, and the
    // greatest key that is a text. Each is null when the subtree has none of its kind.
    const ExprValue* greatestNumber = nullptr;
    const ExprValue* greatestNumberText = nullptr;
    const ExprValue* greatestText = nullptr;
  };

  ElementOrder() = default;
  ElementOrder(const ElementOrder&) = delete;
  ElementOrder& operator=(const ElementOrder&) = delete;
  // The nodes keep their addresses; the other order is left empty.
  ElementOrder(ElementOrder&& other) noexcept { *this = std::move(other); }
  ElementOrder& operator=(ElementOrder&& other) noexcept {
    if (this != &other) {
      nodes_ = std::move(other.nodes_);
      root_ = std::exchange(other.root_, nullptr);
      other.nodes_.clear();
    }
    return *this;
  }

  // The first node in stored order whose key is greater than `key`, or null. `visited` grows by
  // the nodes looked at.
  Node* FirstGreater(const ExprValue& key, size_t& visited) const;
  // Enters `place` just before `next`, or at the end without one. `visited` grows by the nodes
  // brought up to date.
  Node* InsertBefore(Node* next, Place place, size_t& visited);
  // After the key of `node`'s element has become one of the other kind.
  void KeyChanged(Node& node);
  void clear();

 private:
  void Update(Node& node) const;
  Node* Balance(Node* node);
  Node* Rotate(Node* node, bool toTheLeft);
  void Replace(Node* old, Node* replacement);

  std::deque<Node> nodes_;  // owns them; an element is never taken out alone
  Node* root_ = nullptr;
};

}  // namespace krv
