#include "engine/expression/vh.h"

#include <algorithm>
#include <bit>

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

// Numbers and texts together have no single order (9 < 10, but "10" < 9), so a search among them
// cannot stop at the first greater key. Keys of one kind have one, and a search halves them.
bool CanHalve(const Variable& array, const ExprValue& key) {
  const std::vector<VariableElement>& elements = array.elements;
  return array.keysOfOneKind &&
         (elements.empty() || elements.front().key.IsNumber() == key.IsNumber());
}

// Where an element with that key is, or else where it belongs: before the first greater key.
struct ElementPlace {
  size_t index = 0;
  bool found = false;
  size_t looked = 0;  // at how many elements
};

ElementPlace Locate(const Variable& array, const ExprValue& key) {
  const std::vector<VariableElement>& elements = array.elements;
  const auto compare = [&](const VariableElement& element) {
    return CompareVariableKeys(element.key, key);
  };
  if (CanHalve(array, key)) {
    const auto at = std::ranges::partition_point(
        elements, [&](const VariableElement& element) { return compare(element) < 0; });
    return {.index = static_cast<size_t>(at - elements.begin()),
            .found = at != elements.end() && compare(*at) == 0,
            .looked = static_cast<size_t>(std::bit_width(elements.size()))};
  }
  const auto same = std::ranges::find_if(elements, [&](const auto& e) { return compare(e) == 0; });
  if (same != elements.end()) {
    const auto index = static_cast<size_t>(same - elements.begin());
    return {.index = index, .found = true, .looked = index + 1};
  }
  const auto greater =
      std::ranges::find_if(elements, [&](const auto& e) { return compare(e) > 0; });
  const auto index = static_cast<size_t>(greater - elements.begin());
  return {.index = index, .looked = elements.size() + std::min(index + 1, elements.size())};
}

// Gives the elements looked at or moved.
size_t SetElement(Variable& array, VariableElement element) {
  if (!CanHalve(array, element.key)) array.keysOfOneKind = false;
  const ElementPlace place = Locate(array, element.key);
  std::vector<VariableElement>& elements = array.elements;
  if (place.found) {
    elements[place.index] = std::move(element);
    return place.looked;
  }
  elements.insert(elements.begin() + static_cast<ptrdiff_t>(place.index), std::move(element));
  return place.looked + elements.size() - 1 - place.index;
}

}  // namespace

int CompareVariableKeys(const ExprValue& a, const ExprValue& b) {
  if (!a.IsNumber() || !b.IsNumber()) return ValueToString(a).compare(ValueToString(b));
  return (ValueToNumber(a) > ValueToNumber(b)) - (ValueToNumber(a) < ValueToNumber(b));
}

const VariableElement* FindElement(const Variable& array, const ExprValue& key) {
  const ElementPlace place = Locate(array, key);
  return place.found ? &array.elements[place.index] : nullptr;
}

const Variable* VariableStore::FindVariable(std::string_view name, int owner) const {
  const auto found = Find(variables_, name, owner);
  return found == variables_.end() ? nullptr : &*found;
}

size_t VariableStore::SetVariable(std::string_view name, std::optional<ExprValue> key,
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
    return SetElement(*variable, {std::move(*key), std::move(value)});
  }
  variable->elements.clear();
  variable->keysOfOneKind = true;
  variable->value = std::move(value);
  return 0;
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
