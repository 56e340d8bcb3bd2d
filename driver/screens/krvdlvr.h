// Delivers a run of items in the item dialog.
#pragma once

#include "engine/run/run.h"

namespace krv {

struct Driver;

enum class ItemDialogResult {
  PastLastItem = 0,
  BeforeFirstItem = 1,
  Stop = 2,  // after a failure, which has been shown, or because the program is closing
  ItemReview = 3,
  TimeOver = 4,
  SectionTimeOver = 5,
};

// Starts at the current item, or the next one that the state lets the candidate see, and runs its
// own message loop until the candidate leaves.
ItemDialogResult RunItemDialog(Driver& driver, DeliveryState state);

}  // namespace krv
