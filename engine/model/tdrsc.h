// Reads the definitions of a test and of its items from the resource file.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/model/test_data.h"
#include "engine/store/pcode.h"

namespace krv {

// Fails fatally.
Result<TestSettings> ReadTestDefinition(ObjectStore& store, std::string_view testName);

// Moves to the value of the next property with this code, if there is one. Fails with
// Message::CannotReadItem, which is not yet shown.
Result<bool> FindAttribute(ObjectHandle& object, Property code);
// The value of an object's first property with this code, if it has one. Fails fatally.
Result<std::optional<PcodeValue>> ReadObjectAttribute(ObjectStore& store, std::string_view type,
                                                      std::string_view name, Property code);

// What an item inherits from the test and from its section, which may be null.
void SetItemDefaults(const TestSettings& settings, ItemEntry& item, const SectionEntry* section);

enum class ItemOptions { KeepExisting, Take };
// Reads the tdItem object of this name over the item's defaults; weighted components come back
// split into weights and names. Fails fatally.
Status ReadItemDefinition(const TestData& test, std::string_view name, ItemEntry& item,
                          ItemOptions options);
// Turns options of the form "2.5*name", as a form holds them, into weights and names, unless the
// item has its weights. Fails fatally.
Status SplitPartWeights(const TestData& test, ItemEntry& item);

}  // namespace krv
