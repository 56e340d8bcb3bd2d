// The one road out of an item.
#pragma once

#include "engine/run/item_path.h"

namespace krv {

struct Driver;

enum class Departure {
  Stayed,  // the candidate is still on the item, or the driver is closing
  Moved,   // another item is now current, and is yet to be presented
  Left,    // there is no item to go to
  TimeOver,
};

// Books the item's time, runs its exit command, takes, checks, scores and logs its answer, and
// shows its feedback. Not while a DDE exchange is busy. Fails fatally.
Result<Departure> LeaveItem(Driver& driver, Direction direction);
// The same when the clock ends the item: an incomplete answer is logged as it stands.
Status LeaveItemAtTimeOut(Driver& driver);

// Before the clock books the stay: takes and scores the answer as it stands, so that the log has
// it, where that is all that leaving would do with it. Fails fatally.
Status KeepStandingAnswer(Driver& driver);

}  // namespace krv
