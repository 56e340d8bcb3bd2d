/*
 * Reads attributes of items and objectives from the test's store and gives them as text.
 * ReadItemAttribute tells an absent attribute from a failed read, and the public functions turn
 * the first into an empty text and pass the second on. An objective's text takes two reads: the
 * item gives the objective's name, and that name opens the objective.
 */
#include "engine/fields/item_texts.h"

#include "engine/model/tdrsc.h"
#include "platform/system/format.h"

namespace krv {
namespace {

using Attribute = std::optional<PcodeValue>;

Result<Attribute> ReadItemAttribute(const TestData& test, const ItemEntry& item, Property code) {
  // A slot that was never filled has no object.
  if (item.flags.Has(ItemFlag::AdaptiveSlot) || item.flags.Has(ItemFlag::ReferenceSlot)) {
    return std::nullopt;
  }
  return ReadObjectAttribute(*test.store, td::kItem, item.name, code);
}

// std::get throws when the value holds another type, so this suits just properties stored as text.
std::string TextOf(const Attribute& attribute) {
  return attribute ? std::get<std::string>(*attribute) : "";
}

bool HoldsObjective(const TestData& test, std::string_view name) {
  // A missing objective is an expected answer, so the mark is taken before the attempt and
  // restored after it, and the probe leaves no entry behind.
  const ErrorStackMark mark;
  const bool held = test.store->OpenObject(td::kObjective, name).ok();
  mark.Restore();
  return held;
}

}  // namespace

Result<std::string> GetItemTextAttribute(const TestData& test, const ItemEntry& item) {
  return TextOf(TRY(ReadItemAttribute(test, item, Property::Objective)));
}

Result<std::string> JoinItemListAttribute(const TestData& test, const ItemEntry& item) {
  const Attribute resources = TRY(ReadItemAttribute(test, item, Property::Resources));
  if (!resources) return "";
  std::string joined;
  // Empty for the first resource, so "a" and "b" give "a, b" without a leading separator.
  std::string_view separator;
  for (const std::string& resource : std::get<std::vector<std::string>>(*resources)) {
    joined.append(separator).append(resource);
    separator = ", ";
  }
  return joined;
}

Result<std::string> GetObjectiveText(const TestData& test, std::string_view name) {
  if (name.empty()) return "?(null objective)?";
  if (!HoldsObjective(test, name)) return sys::Format("?%s?", name);
  return TextOf(TRY(ReadObjectAttribute(*test.store, td::kObjective, name, Property::Objective)));
}

Result<std::string> GetItemObjectiveText(const TestData& test, const ItemEntry& item) {
  const Attribute objective = TRY(ReadItemAttribute(test, item, Property::Objective));
  // Without this an item that has no objective would show the placeholder for an empty name.
  if (!objective) return "";
  return GetObjectiveText(test, TextOf(objective));
}

}  // namespace krv
