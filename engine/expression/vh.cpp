/*
 * Stores variables in one list, searched by name and owner, and the elements of each array in a
 * list kept in key order. An element is found through a map from its key's text to a node of the
 * order, and that node knows its place in the list. List, map and order must therefore change
 * together, the list first, since the others refer to it. Storing also reports the work done and
 * the bytes added.
 */
#include "engine/expression/vh.h"

#include <algorithm>
#include <bit>

#include "platform/system/ascii.h"

namespace krv {
namespace {

bool OwnerMatches(const Variable& variable, int owner) {
  if (owner >= 0) return variable.owner == owner;
  // Owner -3 matches variables of owner 3 and globals. Locals stand first in the list, so a search
  // meets a local before a global of the same name.
  return variable.owner == kGlobalOwner || variable.owner == -owner;
}

template <class Variables>
auto Find(Variables& variables, std::string_view name, int owner) {
  return std::ranges::find_if(variables, [&](const Variable& variable) {
    return OwnerMatches(variable, owner) && sys::EqualsNoCase(variable.name, name);
  });
}

size_t SearchCost(size_t size) {
  // About the steps of a search in a balanced tree: 10 for 1000 elements, 0 for none.
  return static_cast<size_t>(std::bit_width(size));
}

// Of the texts, when `value` takes the place of `old`.
size_t Growth(const ExprValue& old, const ExprValue& value) {
  // The smaller length is subtracted, so a shorter text gives 0 instead of wrapping below it.
  return value.TextLength() - std::min(value.TextLength(), old.TextLength());
}

}  // namespace

VariableElements& VariableElements::operator=(const VariableElements& other) {
  if (this != &other) {
    list_ = other.list_;
    // The copied elements have new places, so the map and order must be built anew.
    Reindex();
  }
  return *this;
}

VariableElements::const_iterator VariableElements::Find(const ExprValue& key,
                                                        int64_t& looked) const {
  looked += static_cast<int64_t>(SearchCost(byText_.size()));
  const auto found = byText_.find(ValueToString(key));
  return found == byText_.end() ? list_.end() : const_iterator(found->second->place);
}

StoreWork VariableElements::Set(VariableElement element) {
  StoreWork work{.compared = SearchCost(byText_.size())};
  std::string text = ValueToString(element.key);
  if (const auto same = byText_.find(text); same != byText_.end()) {
    // The equal key may be of the other kind: the element takes the new one.
    ElementOrder::Node& node = *same->second;
    VariableElement& old = *node.place;
    work.grown = Growth(old.value, element.value);
    // Must be worked out before the assignment below overwrites the old key.
    const bool kindChanged = old.key.IsNumber() != element.key.IsNumber();
    old = std::move(element);
    // The text is the same, so the map still holds; only the order has to learn of the new kind.
    if (kindChanged) order_.KeyChanged(node);
    return work;
  }
  // The key's text counts twice, for the element and for the map. Key "ab" with value "xyz" gives
  // 256 + 4 + 3 = 263.
  work.grown = kElementBytes + 2 * text.size() + element.value.TextLength();
  ElementOrder::Node* const next = order_.FirstGreater(element.key, work.compared);
  const auto place = list_.insert(next ? next->place : list_.end(), std::move(element));
  byText_.emplace(std::move(text), order_.InsertBefore(next, place, work.compared));
  return work;
}

void VariableElements::clear() {
  list_.clear();
  byText_.clear();
  order_.clear();
}

void VariableElements::Reindex() {
  byText_.clear();
  order_.clear();
  size_t visited = 0;
  for (auto place = list_.begin(); place != list_.end(); ++place) {
    // The list is already in key order, so each element simply goes last.
    byText_.emplace(ValueToString(place->key), order_.InsertBefore(nullptr, place, visited));
  }
}

const VariableElement* FindElement(const Variable& array, const ExprValue& key, int64_t& looked) {
  const auto found = array.elements.Find(key, looked);
  return found == array.elements.end() ? nullptr : &*found;
}

const VariableElement* FindElement(const Variable& array, const ExprValue& key) {
  int64_t looked = 0;
  return FindElement(array, key, looked);
}

const Variable* VariableStore::FindVariable(std::string_view name, int owner) const {
  const auto found = Find(variables_, name, owner);
  return found == variables_.end() ? nullptr : &*found;
}

StoreWork VariableStore::SetVariable(std::string_view name, std::optional<ExprValue> key,
                                     ExprValue value, VariableKind kind, int owner) {
  StoreWork work;
  auto variable = Find(variables_, name, owner);
  if (variable == variables_.end()) {
    const bool isLocal = owner > kGlobalOwner;
    // Locals go to the front and globals to the end, which keeps the order that FindVariable
    // depends on.
    variable =
        variables_.insert(isLocal ? variables_.begin() : variables_.end(),
                          {.name = std::string(name), .owner = isLocal ? owner : kGlobalOwner});
    work.grown = kElementBytes + name.size();
  }
  variable->kind = kind;
  if (key) {
    // A variable is an array as long as it has elements, so its scalar value is dropped here, and
    // its elements below.
    variable->value = {};
    const StoreWork element = variable->elements.Set({std::move(*key), std::move(value)});
    return {.compared = element.compared, .grown = work.grown + element.grown};
  }
  variable->elements.clear();
  work.grown += Growth(variable->value, value);
  variable->value = std::move(value);
  return work;
}

void VariableStore::DeleteVariable(std::string_view name, int owner) {
  // A negative owner would also match globals, so it deletes nothing.
  if (owner < kGlobalOwner) return;
  const auto found = Find(variables_, name, owner);
  if (found != variables_.end()) variables_.erase(found);
}

void VariableStore::DeleteOwnerVariables(int owner) {
  variables_.remove_if([&](const Variable& variable) { return variable.owner == owner; });
}

}  // namespace krv
