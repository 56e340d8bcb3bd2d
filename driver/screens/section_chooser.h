// Lets the candidate pick a section to comment on, in the comment period of per-section delivery.
#pragma once

#include "engine/common/failure.h"

namespace krv {

struct Driver;

inline constexpr int kNoSectionChosen = -1;

// The section's index, or kNoSectionChosen when the comment period is to end.
Result<int> RunSectionChooser(Driver& driver);

}  // namespace krv
