// The lowest and highest raw score that a candidate could reach.
#pragma once

#include "engine/common/failure.h"
#include "engine/model/test_data.h"

namespace krv {

struct RawRange {
  double lowest = 0;
  double highest = 0;
};

// Over the section's items that count and lie on the path. Fails fatally.
Result<RawRange> MaxRawScore(const TestData& test, int section);

}  // namespace krv
