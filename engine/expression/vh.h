// The named variables of command scripts and report templates.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression/value.h"

namespace krv {

enum class VariableKind { Value = 1, Program = 2, Conversation = 3 };

struct VariableElement {
  ExprValue key;
  ExprValue value;
};

struct Variable {
  bool IsArray() const { return !elements.empty(); }

  std::string name;
  VariableKind kind = VariableKind::Value;
  int owner = 0;                          // the command level that made it, or kGlobalOwner
  ExprValue value;                        // of a scalar
  std::vector<VariableElement> elements;  // of an array, in key order
  // All keys have been numbers, or all texts: in one strict order, which a search may halve.
  bool keysOfOneKind = true;
};

inline constexpr int kGlobalOwner = 0;

// Negative, zero or positive. Two numbers compare as numbers, anything else as texts.
int CompareVariableKeys(const ExprValue& a, const ExprValue& b);
// The element with that key, or null.
const VariableElement* FindElement(const Variable& array, const ExprValue& key);

// Names match in any case. An owner argument of n >= 0 means exactly that owner; -n means owner n
// or else a global, and creates a global. A variable stays where it is until it is deleted.
class VariableStore {
 public:
  const Variable* FindVariable(std::string_view name, int owner) const;
  // With a key the variable becomes an array, without one a scalar. Gives the elements that it
  // looked at or moved, for a caller that bounds its work.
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
