/*
 * Searches the item table from front to back; the lookups by name share one search and differ in
 * what they return.
 */
#include "engine/model/item_lookup.h"

#include <algorithm>

#include "engine/common/alert.h"

namespace krv {

int FindItemIndex(const TestData& test, std::string_view name) {
  const auto found = std::ranges::find(test.items, name, &ItemEntry::name);
  return found == test.items.end() ? -1 : static_cast<int>(found - test.items.begin());
}

ItemEntry* FindItemByName(TestData& test, std::string_view name) {
  const int index = FindItemIndex(test, name);
  return index < 0 ? nullptr : &test.items[index];
}

const ItemEntry* FindItemByName(const TestData& test, std::string_view name) {
  const int index = FindItemIndex(test, name);
  return index < 0 ? nullptr : &test.items[index];
}

// With items numbered 1, 0 and 2, the search for 2 starts at index 1 and ends at index 2. A number
// below 1 never enters the loop and fails.
Result<int> ItemIndexFromNumber(const TestData& test, int number) {
  // Unnumbered items can only move an item further down.
  for (int index = number - 1; index >= 0 && index < test.itemCount(); ++index) {
    if (test.items[index].number == number) return index;
  }
  return FailFatally(Message::InternalError);
}

}  // namespace krv
