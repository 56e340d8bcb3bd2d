// The engine's share of leaving an item, once its answer has been collected and accepted.
#pragma once

#include "engine/run/item_path.h"
#include "engine/run/run.h"

namespace krv {

struct ItemOutcome {
  int target = kNoItem;  // as FindAdjacentItem gives it
  bool correct = false;
};

// Scores the current item and its parts, brings the ability estimates and the path up to date,
// draws an adaptive section's next item, and logs the answer together with the target. The current
// item stays current, but the item table may have grown. Fails fatally.
Result<ItemOutcome> RecordAnswer(Run& run, Direction direction);

// Notes and logs that the current item's section ends now. Fails fatally.
Status EndCurrentSection(Run& run);

}  // namespace krv
