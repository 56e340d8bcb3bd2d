// The texts about an item that only reports need, which are read from the test file on demand.
// An absent one is empty. All fail fatally.
#pragma once

#include <string>
#include <string_view>

#include "engine/model/test_data.h"

namespace krv {

// The name of the item's objective.
Result<std::string> GetItemTextAttribute(const TestData& test, const ItemEntry& item);
// The item's resources, with ", " between them.
Result<std::string> JoinItemListAttribute(const TestData& test, const ItemEntry& item);
// A placeholder in question marks when there is no such objective.
Result<std::string> GetObjectiveText(const TestData& test, std::string_view name);
Result<std::string> GetItemObjectiveText(const TestData& test, const ItemEntry& item);

}  // namespace krv
