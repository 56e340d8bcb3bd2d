#include "engine/run/leave_item.h"

#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "engine/run/prepitem.h"
#include "engine/run/tdrlog.h"
#include "engine/scoring/item_score.h"

namespace krv {
namespace {

// After a restart the newest item may be in the estimate already, and still have no successor.
bool AdvancesAdaptiveSection(const Run& run, const ItemEntry& item) {
  const SectionEntry& section = *run.test.SectionOf(item);
  const bool newest = run.currentItem == section.adaptiveSlot + section.delivered - 1;
  return section.kind == SectionKind::Adaptive && item.flags.Has(ItemFlag::Complete) &&
         !run.inCommentPeriod && (newest || !item.flags.Has(ItemFlag::UsedByEstimate));
}

// Says whether a rule reads the answer of the item or of one of its parts.
Result<bool> ScoreItemAndParts(Run& run, ItemEntry& item) {
  TRY(ScoreItem(run.test, item));
  TRY(AddToRunningEstimate(run.test, run.adaptive, item));
  bool readByRule = item.flags2.Has(ItemFlag2::UsedByRouting);
  for (const std::string& name : item.parts) {
    ItemEntry* part = FindItemByName(run.test, name);
    if (!part) return FailFatally(Message::InternalError);
    part->flags.Set(ItemFlag::Seen);
    part->flags2.Set(ItemFlag2::OnPath);
    TRY(ScoreItem(run.test, *part));
    TRY(AddToRunningEstimate(run.test, run.adaptive, *part));
    readByRule |= part->flags2.Has(ItemFlag2::UsedByRouting);
  }
  return readByRule;
}

}  // namespace

Result<ItemOutcome> RecordAnswer(Run& run, Direction direction) {
  const int current = run.currentItem;
  if (!run.IsItem(current) || !run.test.SectionOf(*run.CurrentItem())) {
    return FailFatally(Message::InternalError);
  }
  const int countBefore = run.test.itemCount();
  const bool readByRule = TRY(ScoreItemAndParts(run, *run.CurrentItem()));
  if (AdvancesAdaptiveSection(run, *run.CurrentItem())) TRY(ContinueAdaptiveSection(run));
  // Any answer may change a route. Keeping the path in step with the answers makes it the same as
  // a restart would work out, whenever the test ends.
  if (readByRule || run.test.settings.routes) TRY(MarkItemsOnPath(run, current));
  const int target = TRY(FindAdjacentItem(run, direction));

  // An item that was inserted must be logged before any item whose index it has moved.
  const int next = run.test.itemCount() > countBefore ? current + 1 : target;
  TRY(LogItems(run, current, next));
  if (target != next && target != kNoItem) TRY(LogItems(run, target, kNoItem));
  return ItemOutcome{target, run.CurrentItem()->score > 0};
}

Status EndCurrentSection(Run& run) {
  const int section = run.CurrentItem() ? run.CurrentItem()->section : kNoSection;
  if (run.test.IsSection(section)) run.test.sections[section].endTime = sys::Now();
  return LogTimeInSection(run, section);
}

}  // namespace krv
