// The named variables of command scripts and report templates.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/expression/element_order.h"
#include "engine/expression/value.h"

namespace krv {

enum class VariableKind { Value = 1, Program = 2, Conversation = 3 };

// What storing a variable took, for a caller that bounds a run's work and memory.
struct StoreWork {
  size_t compared = 0;  // elements compared, or brought up to date
  size_t grown = 0;     // bytes that the variables hold more than before
};

// About what a variable or an element takes besides its texts.
inline constexpr size_t kElementBytes = 256;

// The elements of an array, in key order. A new key goes before the first greater one; keys are
// equal when their texts are, so an element is found by its key's text in one search, and its
// place is found in one descent of the stored order.
class VariableElements {
 public:
  using const_iterator = std::list<VariableElement>::const_iterator;

  VariableElements() = default;
  VariableElements(const VariableElements& other) : list_(other.list_) { Reindex(); }
  VariableElements& operator=(const VariableElements& other);
  VariableElements(VariableElements&&) = default;
  VariableElements& operator=(VariableElements&&) = default;

  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }
  const_iterator begin() const { return list_.begin(); }
  const_iterator end() const { return list_.end(); }
  const VariableElement& front() const { return list_.front(); }

  // The element with that key, or end(). `looked` grows by the elements compared.
  const_iterator Find(const ExprValue& key, int64_t& looked) const;
  // Adds the element, or replaces the one of an equal key.
  StoreWork Set(VariableElement element);
  void clear();

 private:
  // After a copy of the list.
  void Reindex();

  std::list<VariableElement> list_;
  std::map<std::string, ElementOrder::Node*, std::less<>> byText_;  // by its key's text
  ElementOrder order_;
};

struct Variable {
  bool IsArray() const { return !elements.empty(); }

  std::string name;
  VariableKind kind = VariableKind::Value;
  int owner = 0;              // the command level that made it, or kGlobalOwner
  ExprValue value;            // of a scalar
  VariableElements elements;  // of an array
};

inline constexpr int kGlobalOwner = 0;

// The element with that key, or null. `looked` grows by the elements compared.
const VariableElement* FindElement(const Variable& array, const ExprValue& key);
const VariableElement* FindElement(const Variable& array, const ExprValue& key, int64_t& looked);

// Names match in any case. An owner argument of n >= 0 means exactly that owner; -n means owner n
// or else a global, and creates a global. A variable stays where it is until it is deleted.
class VariableStore {
 public:
  const Variable* FindVariable(std::string_view name, int owner) const;
  // With a key the variable becomes an array, without one a scalar.
  StoreWork SetVariable(std::string_view name, std::optional<ExprValue> key, ExprValue value,
                        VariableKind kind, int owner);
  // These two take the exact owner.
  void DeleteVariable(std::string_view name, int owner);
  void DeleteOwnerVariables(int owner);
  void DeleteVariablesIf(const auto& condition) { variables_.remove_if(condition); }

  // The owner argument for what the running command sees: its own variables and the globals.
  int VisibleOwner() const { return -commandLevel; }
  // Locals first, then the globals in order of creation.
  const std::list<Variable>& variables() const { return variables_; }

  // The nesting level of the running command, which the command interpreter keeps; 0 outside any.
  int commandLevel = 0;

 private:
  std::list<Variable> variables_;
};

}  // namespace krv
