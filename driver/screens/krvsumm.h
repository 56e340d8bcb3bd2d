// The screens that follow the scoring: results, summary and section scores.
#pragma once

#include "engine/common/failure.h"

namespace krv {

struct Driver;

// Shows those that the test asks for, until the candidate leaves the last.
Status ShowEndOfTestScreens(Driver& driver);

}  // namespace krv
