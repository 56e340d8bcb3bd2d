// The named variables of command scripts and report templates.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/expression/value.h"

namespace krv {

enum class VariableKind { Value = 1, Program = 2, Conversation = 3 };

struct VariableElement {
  ExprValue key;
  ExprValue value;
};

// Negative, zero or positive. Two numbers compare as numbers, anything else as texts.
int CompareVariableKeys(const ExprValue& a, const ExprValue& b);

// The elements of an array, in key order. A new key goes before the first greater one; keys are
// equal when their texts are, so an element is found by its key's text in one search.
class VariableElements {
 public:
  using const_iterator = std::list<VariableElement>::const_iterator;

  VariableElements() = default;
  VariableElements(const VariableElements& other)
      : list_(other.list_), keysOfOneKind_(other.keysOfOneKind_) {
    Reindex();
  }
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
  // Adds the element, or replaces the one of an equal key. Gives the elements compared.
  size_t Set(VariableElement element);
  void clear();

 private:
  using Place = std::list<VariableElement>::iterator;

  // Where a new key belongs, and how many elements were compared to find it.
  std::pair<Place, size_t> InsertionPlace(const ExprValue& key);
  void Index(Place place);
  // After a copy of the list.
  void Reindex();

  std::list<VariableElement> list_;
  std::map<std::string, Place, std::less<>> byText_;  // every element, by its key's text
  std::map<int32_t, Place> byNumber_;                 // the elements whose keys are numbers
  // All keys have been numbers, or all texts: in one strict order, which the indexes keep.
  // Numbers and texts together have none (9 < 10, but "10" < 9), and a new key is placed by
  // comparing it with the elements in turn.
  bool keysOfOneKind_ = true;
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
  // With a key the variable becomes an array, without one a scalar. Gives the elements that it
  // compared, for a caller that bounds its work.
  size_t SetVariable(std::string_view name, std::optional<ExprValue> key, ExprValue value,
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
