// Fills adaptive and reference slots with the item that suits the candidate's ability. What
// fails here fails fatally.
#pragma once

#include "engine/run/run.h"

namespace krv {

// Fills and logs the current slot if it is not yet an item. Call it before each presentation.
Status PrepareCurrentItem(Run& run);

// Scores the current item into its adaptive section's estimate and, unless the section is done or
// out of time, inserts the next item after it.
Status ContinueAdaptiveSection(Run& run);

// The entry of an item that takes the place of a slot; on the path, and not yet numbered.
Result<ItemEntry> ReadDrawnItem(const TestData& test, const std::string& name, int section);

}  // namespace krv
