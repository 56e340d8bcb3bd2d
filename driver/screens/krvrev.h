// The review screen: the items of the review range, from which the candidate goes back or ends.
#pragma once

#include "engine/run/run.h"

namespace krv {

struct Driver;

// Gives the state to go on with, and makes the item to start from current. Fails fatally.
Result<DeliveryState> RunItemReview(Driver& driver);

// Whether the test's end expression lets the candidate end. When it does not, the test's end text
// has been shown. Fails fatally.
Result<bool> CheckEndTestExpression(Driver& driver);

}  // namespace krv
