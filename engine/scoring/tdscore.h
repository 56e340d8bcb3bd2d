// Scores and grades the sections and the whole test.
#pragma once

#include "engine/common/failure.h"
#include "engine/expression/eval.h"
#include "engine/model/test_data.h"

namespace krv {

struct ScoreOptions {
  bool rescore = false;  // score every item again, rather than take its stored score
  bool prune = false;    // first drop what was never presented; item indexes may change
};

// Leaves its results in the sections and in test.results. Pass expressions see the context's
// fields. Fails fatally.
Status ScoreTest(TestData& test, const EvalContext& context, ScoreOptions options);

}  // namespace krv
