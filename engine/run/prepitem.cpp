/*
 * Puts drawn items where the item table holds an adaptive or reference slot. PrepareCurrentItem
 * overwrites the current slot in place, while ContinueAdaptiveSection scores the current item and
 * inserts a new one behind it. Both paths meet in ReadSlotItem, which loads an information table,
 * draws a name and lets ReadDrawnItem build the entry. That entry has no number yet, so NumberItem
 * must follow once it is in the table.
 */
#include "engine/run/prepitem.h"

#include <algorithm>
#include <utility>

#include "engine/common/alert.h"
#include "engine/model/tdrsc.h"
#include "engine/run/item_draw.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/system/random.h"

namespace krv {
namespace {

// Skips other properties until a member list turns up; each skipped value must be consumed so that
// the next read starts at a property code. An object without a list ends in AssertData, which
// PickReferencedItem replaces with a fatal message.
Result<std::vector<Member>> ReadMembers(ObjectStore& store, std::string_view type,
                                        std::string_view name) {
  ObjectHandle object = TRY(store.OpenObject(type, name));
  while (const std::optional<Property> code = TRY(ReadPropertyCode(object))) {
    if (*code == Property::Members || *code == Property::PresentationMembers) {
      return ReadMemberList(object, *code);
    }
    TRY(SkipPcodeValue(object, *code));
  }
  return Fail(Internal::AssertData);
}

// The items from which a reference slot draws.
Result<std::vector<Member>> PickReferencedItem(ObjectStore& store, const ItemEntry& slot) {
  const std::string_view type = slot.flags.Has(ItemFlag::SectionReference) ? td::kSection
                                : slot.flags.Has(ItemFlag::GroupReference) ? td::kGroup
                                                                           : td::kPSection;
  // Drops everything up to the first colon, so "a:B12" gives "B12". Without a colon, find returns
  // npos, npos + 1 wraps to 0 and the whole name is kept.
  const std::string name = slot.name.substr(slot.name.find(':') + 1);
  Result<std::vector<Member>> members = ReadMembers(store, type, name);
  if (!members) return FailFatally(Message::CannotReadItem, name);
  const auto isItem = [](const Member& member) { return member.type == MemberType::Item; };
  if (!std::ranges::all_of(*members, isItem)) return FailFatally(Message::InternalError);
  return members;
}

Result<ItemEntry> ReadSlotItem(Run& run, const std::string& table, const DrawRequest& request,
                               int section) {
  if (table.empty()) return FailFatally(Message::InternalError);
  TRY(LoadInfoTable(run.test, run.adaptive, table, !request.categories.empty()));
  // Seeds once per run, before the first draw; exchange sets the flag and tells whether it was
  // already set.
  if (!std::exchange(run.path.randomSeeded, true)) sys::SeedRandom(sys::FreshSeed());
  const DrawnItem drawn = TRY(DrawItem(run.test, *run.adaptive.table, request));
  if (request.candidates) {
    // The candidate's own section wins; the slot's serves only when the candidate has none.
    section = FindNamedNode(*request.candidates, drawn.name)->section.value_or(section);
  }
  ItemEntry item = TRY(ReadDrawnItem(run.test, drawn.name, section));
  item.category = drawn.category;
  return item;
}

Result<ItemEntry> DrawForSection(Run& run, int index, int delivered) {
  SectionEntry& section = run.test.sections[index];
  return ReadSlotItem(run, section.infoTable,
                      {.ability = section.ability,
                       .preferredColumns = section.preferredColumns,
                       .acceptProbability = section.acceptProbability,
                       .delivered = delivered,
                       .categories = section.categoryTable},
                      index);
}

Status FillAdaptiveSlot(Run& run, ItemEntry& slot) {
  const int section = slot.section;
  if (!run.test.IsSection(section)) return FailFatally(Message::InternalError);
  TRY(StartAdaptiveSection(run.test, run.adaptive, section));
  slot = TRY(DrawForSection(run, section, 0));
  run.test.sections[section].delivered = 1;
  return {};
}

Status FillReferenceSlot(Run& run, ItemEntry& slot) {
  // The list is kept under the slot's name, so a further slot of that name draws from it without
  // reading the store again. The name is recorded after the read, so a failed read cannot pair it
  // with an old list.
  if (run.path.referenceSlot != slot.name) {
    run.path.referenceCandidates = TRY(PickReferencedItem(*run.test.store, slot));
    run.path.referenceSlot = slot.name;
  }
  const TestSettings& settings = run.test.settings;
  slot = TRY(ReadSlotItem(run, settings.infoTable,
                          {.ability = run.test.results.ability,
                           .preferredColumns = settings.preferredColumns,
                           .acceptProbability = settings.acceptProbability,
                           .candidates = &run.path.referenceCandidates},
                          slot.section));
  return {};
}

// Continues from the nearest earlier item that has a number: after 1, 2, 0 the next item gets 3.
// With no numbered item before it, it gets 1.
void NumberItem(TestData& test, int index) {
  int earlier = index - 1;
  while (earlier >= 0 && test.items[earlier].number <= 0) --earlier;
  test.items[index].number = earlier >= 0 ? test.items[earlier].number + 1 : 1;
}

// Numbers and path indices from the gap on move up first: with numbers 1, 2, 3 an insert at index
// 1 gives 1, 3, 4 and the new item gets 2, while a path of 0, 1, 2 becomes 0, 2, 3. The insert may
// invalidate pointers and references into test.items.
void InsertItem(Run& run, int index, ItemEntry item) {
  TestData& test = run.test;
  for (ItemEntry& later : std::span(test.items).subspan(index)) {
    if (later.number > 0) ++later.number;
  }
  for (int& step : run.path.order) {
    if (step >= index) ++step;
  }
  test.items.insert(test.items.begin() + index, std::move(item));
  ++test.itemNumberCounter;
  NumberItem(test, index);
}

}  // namespace

Status PrepareCurrentItem(Run& run) {
  ItemEntry* slot = run.CurrentItem();
  if (!slot || !slot->IsUnfilledSlot()) return {};
  TRY(slot->flags.Has(ItemFlag::AdaptiveSlot) ? FillAdaptiveSlot(run, *slot)
                                              : FillReferenceSlot(run, *slot));
  NumberItem(run.test, run.currentItem);
  run.MoveTo(run.currentItem);  // the item may have brought its own section
  return LogItems(run, kNoItem, run.currentItem);
}

Status ContinueAdaptiveSection(Run& run) {
  TestData& test = run.test;
  ItemEntry& item = *run.CurrentItem();
  const int index = item.section;
  if (run.adaptive.section != index) {
    TRY(StartAdaptiveSection(test, run.adaptive, index));
  } else if (!item.flags.Has(ItemFlag::UsedByEstimate)) {
    // Reached only for an item without the UsedByEstimate flag, so one that is already counted is
    // not scored twice.
    TRY(ScoreAdaptiveItem(test, run.adaptive, item));
  }

  SectionEntry& section = test.sections[index];
  if (CheckSectionStopRule(test, section) || GetRemainingTime(run, 0, SectionLimit::Check).IsUp()) {
    run.adaptive.table.reset();
    return {};
  }
  if (test.itemCount() >= test.itemCapacity) return FailFatally(Message::InternalError);
  // The draw finishes before the insert, so a failed draw leaves the item table and the section's
  // count as they were.
  InsertItem(run, run.currentItem + 1, TRY(DrawForSection(run, index, section.delivered + 1)));
  ++section.delivered;
  return {};
}

Result<ItemEntry> ReadDrawnItem(const TestData& test, const std::string& name, int section) {
  if (!test.IsSection(section)) return FailFatally(Message::InternalError);
  ItemEntry item;
  item.name = name;
  item.section = section;
  SetItemDefaults(test.settings, item, &test.sections[section]);
  TRY(ReadItemDefinition(test, name, item, ItemOptions::Take));
  // A read that succeeds but leaves the type unread or yields no options still counts as
  // unreadable.
  if (item.type == ItemType::Unread || item.options.empty()) {
    return FailFatally(Message::CannotReadTest, name, test.store->StoreLastError());
  }
  if (item.flags.Has(ItemFlag::WeightedComponents) && item.weights.empty()) {
    TRY(SplitPartWeights(test, item));
  }
  item.flags2.Set(ItemFlag2::OnPath);
  return item;
}

}  // namespace krv
