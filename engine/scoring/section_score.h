// Scores and grades one section from its counts and sums. What fails here fails fatally.
#pragma once

#include <string_view>

#include "engine/expression/eval.h"
#include "engine/model/test_data.h"

namespace krv {

// Says whether the section is undecided: an adaptive one that was cut short.
Result<bool> ScoreSection(TestData& test, const EvalContext& context, int index);

Result<ResultGrade> EvalPassExpression(const EvalContext& context, std::string_view text);

constexpr ResultGrade PassIf(bool passed) {
  return passed ? ResultGrade::Pass : ResultGrade::Fail;
}

}  // namespace krv
