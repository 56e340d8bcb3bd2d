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

size_t SearchCost(size_t size) {
  return static_cast<size_t>(std::bit_width(size));
}

}  // namespace

int CompareVariableKeys(const ExprValue& a, const ExprValue& b) {
  if (!a.IsNumber() || !b.IsNumber()) return ValueToString(a).compare(ValueToString(b));
  return (ValueToNumber(a) > ValueToNumber(b)) - (ValueToNumber(a) < ValueToNumber(b));
}

VariableElements& VariableElements::operator=(const VariableElements& other) {
  if (this != &other) {
    list_ = other.list_;
    keysOfOneKind_ = other.keysOfOneKind_;
    Reindex();
  }
  return *this;
}

VariableElements::const_iterator VariableElements::Find(const ExprValue& key,
                                                        int64_t& looked) const {
  looked += static_cast<int64_t>(SearchCost(byText_.size()));
  const auto found = byText_.find(ValueToString(key));
  return found == byText_.end() ? list_.end() : const_iterator(found->second);
}

std::pair<VariableElements::Place, size_t> VariableElements::InsertionPlace(const ExprValue& key) {
  if (keysOfOneKind_ && key.IsNumber()) {
    const auto next = byNumber_.upper_bound(ValueToNumber(key));
    return {next == byNumber_.end() ? list_.end() : next->second, SearchCost(byNumber_.size())};
  }
  if (keysOfOneKind_) {
    const auto next = byText_.upper_bound(ValueToString(key));
    return {next == byText_.end() ? list_.end() : next->second, SearchCost(byText_.size())};
  }
  size_t looked = 0;
  for (auto place = list_.begin(); place != list_.end(); ++place) {
    ++looked;
    if (CompareVariableKeys(place->key, key) > 0) return {place, looked};
  }
  return {list_.end(), looked};
}

size_t VariableElements::Set(VariableElement element) {
  if (!empty() && front().key.IsNumber() != element.key.IsNumber()) keysOfOneKind_ = false;
  int64_t looked = 0;
  const auto same = byText_.find(ValueToString(element.key));
  looked += static_cast<int64_t>(SearchCost(byText_.size()));
  if (same != byText_.end()) {
    // The equal key may be of the other kind: the element takes the new one.
    const Place place = same->second;
    if (place->key.IsNumber()) byNumber_.erase(ValueToNumber(place->key));
    *place = std::move(element);
    if (place->key.IsNumber()) byNumber_.emplace(ValueToNumber(place->key), place);
    return static_cast<size_t>(looked);
  }
  const auto [next, compared] = InsertionPlace(element.key);
  Index(list_.insert(next, std::move(element)));
  return static_cast<size_t>(looked) + compared;
}

void VariableElements::clear() {
  list_.clear();
  byText_.clear();
  byNumber_.clear();
  keysOfOneKind_ = true;
}

void VariableElements::Index(Place place) {
  byText_.emplace(ValueToString(place->key), place);
  if (place->key.IsNumber()) byNumber_.emplace(ValueToNumber(place->key), place);
}

void VariableElements::Reindex() {
  byText_.clear();
  byNumber_.clear();
  for (auto place = list_.begin(); place != list_.end(); ++place) Index(place);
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
    return variable->elements.Set({std::move(*key), std::move(value)});
  }
  variable->elements.clear();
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
