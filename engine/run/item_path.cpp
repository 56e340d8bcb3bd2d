/*
 * Decides which items are on the candidate's path and which comes next or before. MarkItemsOnPath
 * rebuilds the path by letting a PathWalk run from a given item to the end, setting OnPath flags
 * and recording the order in run.path. Going back relies on those flags, while going forward asks
 * a new PathWalk. EnterFirstItem ties these together at the start of a delivery state, and with
 * routes it marks the path before it reads any flag.
 */
#include "engine/run/item_path.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "engine/run/path_walk.h"
#include "engine/run/tdrlog.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

bool IsOnPath(const ItemEntry& item) {
  return item.flags2.Has(ItemFlag2::OnPath);
}

int FindPreviousItem(const Run& run, DeliveryState state) {
  // Goes by the table's order and not by run.path.order. A current item beyond the end starts the
  // search at the last item.
  for (int index = std::min(run.currentItem, run.test.itemCount()) - 1; index >= 0; --index) {
    const ItemEntry& item = run.test.items[index];
    if (IsOnPath(item) && IsItemPresentable(item, state)) return index;
  }
  return kNoItem;
}

// Following a route scores the test as far as the finished section. Merely looking ahead must
// leave the results, and which sections count, as MarkItemsOnPath has them.
Result<int> FindItemAfter(Run& run, int from, DeliveryState state) {
  if (!run.test.settings.routes) return PathWalk(run, state).ItemAfter(from);
  // The copies are taken before the walk and put back on every return, a failed walk included.
  const sys::ScopeExit restore([&run, sections = run.test.sections, results = run.test.results] {
    run.test.sections = sections;
    run.test.results = results;
  });
  return PathWalk(run, state).ItemAfter(from);
}

// Whether the move from the current item stays within what one run of the item dialog shows.
bool MayMoveDirectly(const Run& run, Direction direction, const ItemEntry& target) {
  const ItemEntry* current = run.CurrentItem();
  if (!current || target.section == current->section || target.section == kNoSection) return true;
  // In this mode no direct move crosses from one section to another.
  if (run.test.settings.perSectionMode) return false;
  if (!run.test.settings.sectionDelivery ||
      run.deliveryState == DeliveryState::DELIVERY_REVIEW_INCOMPLETE ||
      run.deliveryState == DeliveryState::DELIVERY_REVIEW_MARKED) {
    return true;
  }
  // Of the two sections, the later one is the target's when going forward and the current one's
  // when going back. If it has an intro, the move is not direct.
  const SectionEntry* later =
      run.test.SectionOf(direction == Direction::Forward ? target : *current);
  return !later || later->intro.empty();
}

Status PutOnPath(TestData& test, ItemEntry& item) {
  item.flags2.Set(ItemFlag2::OnPath);
  return SetLinkedItemsMark(test, item, true);
}

// Takes off the path what follows `from`. Rules may deliver items out of the table's order, so the
// order of the last walk decides for the items that were on it.
Status CutPathAfter(Run& run, int from) {
  std::vector<int>& order = run.path.order;
  std::vector<bool> kept(run.test.itemCount());
  // Table order is only the first guess, and it still decides for marked items that the last walk
  // did not list.
  for (int index = 0; index < from; ++index) kept[index] = IsOnPath(run.test.items[index]);
  const auto place = std::ranges::find(order, from);
  if (place == order.end()) {
    std::erase_if(order, [&](int index) { return !kept[index]; });
  } else {
    // For an order of 0, 4, 2, 5 and a `from` of 2, items 0 and 4 stay and 2 and 5 go, although 4
    // follows 2 in the table. `from` itself is dropped too, since MarkItemsOnPath adds it again.
    for (auto step = order.begin(); step != order.end(); ++step) kept[*step] = step < place;
    order.erase(place, order.end());
  }

  // All flags are cleared before any is set again: PutOnPath also marks linked items, which may
  // lie anywhere in the table, and a single loop could wipe those marks.
  for (ItemEntry& item : run.test.items) {
    item.flags2.Clear(ItemFlag2::OnPath);
    if (from == kNoItem) item.flags2.Clear(ItemFlag2::UsedByRouting);
  }
  for (int index = 0; index < run.test.itemCount(); ++index) {
    if (kept[index]) TRY(PutOnPath(run.test, run.test.items[index]));
  }
  return {};
}

}  // namespace

bool IsItemPresentable(const ItemEntry& item, DeliveryState state) {
  if (item.flags.Has(ItemFlag::Hidden)) return false;
  switch (state) {
    case DeliveryState::DELIVERY_REVIEW_INCOMPLETE: return !item.flags.Has(ItemFlag::Complete);
    case DeliveryState::DELIVERY_REVIEW_MARKED: return item.flags.Has(ItemFlag::Marked);
    default: return true;
  }
}

Result<int> FindNextItem(Run& run, Direction direction, DeliveryState state) {
  switch (direction) {
    case Direction::Back: return FindPreviousItem(run, state);
    case Direction::Forward: return FindItemAfter(run, run.currentItem, state);
    case Direction::Stay: break;
  }
  return kNoItem;
}

Result<int> FindAdjacentItem(Run& run, Direction direction) {
  const int target = TRY(FindNextItem(run, direction, run.deliveryState));
  // kNoItem means either that there is no such item or that the move would leave the present run
  // of the item dialog; the caller cannot tell which.
  return target != kNoItem && MayMoveDirectly(run, direction, run.test.items[target]) ? target
                                                                                      : kNoItem;
}

Status EnterFirstItem(Run& run, DeliveryState state) {
  const bool routed = run.test.settings.routes.has_value();
  if (routed) TRY(MarkItemsOnPath(run, kNoItem));
  const ItemEntry* current = run.CurrentItem();
  int first = run.currentItem;
  if (!current || !IsOnPath(*current) || !IsItemPresentable(*current, state)) {
    // The previous item is looked up as for normal delivery, because in a review state it need not
    // be incomplete or marked itself to serve as the starting point.
    first = TRY(FindItemAfter(run, FindPreviousItem(run, DeliveryState::DELIVERY_ITEMS), state));
    if (first == kNoItem) return FailFatally(Message::InternalError);
  }
  run.MoveTo(first);
  if (routed && run.CurrentSection()) run.CurrentSection()->entered = true;
  return LogItems(run, kNoItem, first);
}

Status MarkItemsOnPath(Run& run, int from) {
  if (!run.IsItem(from)) from = kNoItem;
  // Has to come before the walk, which appends to the order that is left.
  TRY(CutPathAfter(run, from));
  PathWalk walk(run, DeliveryState::DELIVERY_ITEMS);
  // The rules' fields are to see the item that the walk has reached.
  const sys::ScopeExit restore([&run, current = run.currentItem] { run.currentItem = current; });
  std::vector<bool> met(run.test.itemCount());
  int index = from == kNoItem ? TRY(walk.ItemAfter(kNoItem)) : from;
  for (; index != kNoItem; index = TRY(walk.ItemAfter(index))) {
    // Rules can lead back to an item already walked, and without this check the loop would not
    // end.
    if (met[index]) return FailFatally(Message::InternalError);
    met[index] = true;
    run.currentItem = index;
    run.path.order.push_back(index);
    TRY(PutOnPath(run.test, run.test.items[index]));
  }
  return {};
}

Status SetLinkedItemsMark(TestData& test, const ItemEntry& item, bool onPath) {
  // A part that is not in the test is fatal, and the parts before it have then already been
  // changed.
  for (const std::string& name : item.parts) {
    ItemEntry* part = FindItemByName(test, name);
    if (!part) return FailFatally(Message::InternalError);
    part->flags2.Set(ItemFlag2::OnPath, onPath);
  }
  return {};
}

int GetSectionStartItem(const TestData& test, int section) {
  const auto found = std::ranges::find(test.items, section, &ItemEntry::section);
  return found == test.items.end() ? kNoItem : static_cast<int>(found - test.items.begin());
}

Result<ReviewRange> GetReviewRange(const Run& run) {
  const TestData& test = run.test;
  if (!test.settings.perSectionMode) {
    // Without section mode the range is the whole table, numbered from 1.
    return ReviewRange{0, test.itemCount() - 1, 1, test.itemNumberCounter};
  }
  if (!run.CurrentItem()) return FailFatally(Message::InternalError);
  const int section = run.CurrentItem()->section;
  ReviewRange range{.first = GetSectionStartItem(test, section), .firstNumber = -1};
  // Ends at the first item of another section, so it counts on a section's items being adjacent in
  // the table.
  for (int index = range.first; run.IsItem(index) && test.items[index].section == section;
       ++index) {
    range.last = index;
    const int number = test.items[index].number;
    // Items without a positive number extend the range but are not counted: numbers 0, 7, 8 give a
    // first number of 7 and a count of 2. With no numbered item firstNumber stays -1.
    if (number > 0 && ++range.count == 1) range.firstNumber = number;
  }
  return range;
}

}  // namespace krv
