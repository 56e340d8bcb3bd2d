// The feedback that follows an answer.
#pragma once

#include "engine/common/failure.h"

namespace krv {

struct Driver;

// Shows the current item's feedback for such an answer, if it has any. Fails fatally.
Status ShowFeedback(Driver& driver, bool correct);

}  // namespace krv
