#include "engine/expression/vh.h"

#include <algorithm>

#include "platform/system/ascii.h"

namespace krv {
namespace {

bool OwnerMatches(const Variable& variable, int owner) {
  if (owner >= 0) return variable.owner == owner;
  return variable.owner == kGlobalOwner || variable.owner == -owner;
}

template <class Variables>
auto Find(Variables& variables, std::string_view name, int owner) {
  return std::ranges::find_if(variables, [&](const Variable& variable) {
    return OwnerMatches(variable, owner) && sys::EqualsNoCase(variable.name, name);
  });
}

// Numbers and texts together have no single order (9 < 10, but "10" < 9), so a search cannot stop
// at the first greater key.
template <class Elements>
auto FindKey(Elements& elements, const ExprValue& key) {
  return std::ranges::find_if(elements, [&](const VariableElement& element) {
    return CompareVariableKeys(element.key, key) == 0;
  });
}

void SetElement(std::vector<VariableElement>& elements, VariableElement element) {
  if (const auto same = FindKey(elements, element.key); same != elements.end()) {
    *same = std::move(element);
    return;
  }
  const auto greater = std::ranges::find_if(elements, [&](const VariableElement& other) {
    return CompareVariableKeys(other.key, element.key) > 0;
  });
  elements.insert(greater, std::move(element));
}

}  // namespace

int CompareVariableKeys(const ExprValue& a, const ExprValue& b) {
  if (!a.IsNumber() || !b.IsNumber()) return ValueToString(a).compare(ValueToString(b));
  return (ValueToNumber(a) > ValueToNumber(b)) - (ValueToNumber(a) < ValueToNumber(b));
}

const VariableElement* FindElement(const Variable& array, const ExprValue& key) {
  const auto found = FindKey(array.elements, key);
  return found == array.elements.end() ? nullptr : &*found;
}

const Variable* VariableStore::FindVariable(std::string_view name, int owner) const {
  const auto found = Find(variables_, name, owner);
  return found == variables_.end() ? nullptr : &*found;
}

void VariableStore::SetVariable(std::string_view name, std::optional<ExprValue> key,
                                ExprValue value, VariableKind kind, int owner) {
  auto variable = Find(variables_, name, owner);
  if (variable == variables_.end()) {
    const bool isLocal = owner > kGlobalOwner;
    variable =
        variables_.insert(isLocal ? variables_.begin() : variables_.end(),
                          {.name = std::string(name), .owner = isLocal ? owner : kGlobalOwner});
  }
  variable->kind = kind;
  if (key) {
    variable->value = {};
    SetElement(variable->elements, {std::move(*key), std::move(value)});
  } else {
    variable->elements.clear();
    variable->value = std::move(value);
  }
}

void VariableStore::DeleteVariable(std::string_view name, int owner) {
  if (owner < kGlobalOwner) return;
  const auto found = Find(variables_, name, owner);
  if (found != variables_.end()) variables_.erase(found);
}

void VariableStore::DeleteOwnerVariables(int owner) {
  variables_.remove_if([&](const Variable& variable) { return variable.owner == owner; });
}

}  // namespace krv
