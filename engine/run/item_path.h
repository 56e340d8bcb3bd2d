// Which item comes next: the walk over the item table under the sections' rule lists and routes.
// An index of kNoItem means that there is none. What fails here fails fatally.
#pragma once

#include "engine/run/run.h"

namespace krv {

enum class Direction { Back = -1, Stay = 0, Forward = 1 };

// Never a hidden item; when incomplete or marked items are reviewed, only those.
bool IsItemPresentable(const ItemEntry& item, DeliveryState state);

// From the current item, which does not change; kNoItem is before the first.
Result<int> FindNextItem(Run& run, Direction direction, DeliveryState state);
// The same in run.deliveryState, unless the move crosses into a section that only the state
// machine may enter. Stay gives kNoItem.
Result<int> FindAdjacentItem(Run& run, Direction direction);
// Moves to the item with which the item dialog opens, the current one if that can be shown, and
// logs it. The path of a routed test is brought up to date first.
Status EnterFirstItem(Run& run, DeliveryState state);

// Works out the OnPath flags after item `from`, or all of them for kNoItem.
Status MarkItemsOnPath(Run& run, int from);
// Sets or clears the OnPath flag of the item's parts.
Status SetLinkedItemsMark(TestData& test, const ItemEntry& item, bool onPath);

int GetSectionStartItem(const TestData& test, int section);

// The current item's section in per-section delivery, else the whole table.
struct ReviewRange {
  int first = 0;
  int last = 0;
  int firstNumber = 0;  // -1 when no item has a number
  int count = 0;        // of numbered items
};
Result<ReviewRange> GetReviewRange(const Run& run);

}  // namespace krv
