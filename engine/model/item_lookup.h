// Finds an item of the table by its name or by the number that the candidate sees.
#pragma once

#include <string_view>

#include "engine/model/test_data.h"

namespace krv {

// The first with exactly this name; -1 or null when there is none.
int FindItemIndex(const TestData& test, std::string_view name);
ItemEntry* FindItemByName(TestData& test, std::string_view name);
const ItemEntry* FindItemByName(const TestData& test, std::string_view name);

// Fails fatally when no item has the number.
Result<int> ItemIndexFromNumber(const TestData& test, int number);

}  // namespace krv
