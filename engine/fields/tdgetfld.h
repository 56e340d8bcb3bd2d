// The named fields of a run: the candidate's data, and the test's settings, times and scores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/expression/eval.h"
#include "engine/run/run.h"

namespace krv {

enum class FieldOutputMode {
  AsStored = 0,
  Ansi = 1,  // the candidate's data and the texts of an OEM test are converted
};

// The mode for a text that is itself in the test's character set.
FieldOutputMode OutputModeOf(const TestData& test);

// Holds only its mode and its last error, so each user makes its own and disturbs no other. Point
// Run::fields at one that lives as long as the run.
class TestFields : public FieldResolver {
 public:
  explicit TestFields(Run& run, FieldOutputMode mode = FieldOutputMode::AsStored)
      : run_(run), mode_(mode) {}

  // A number out of range gives "?", an unknown name that name between question marks.
  std::optional<std::string> GetFieldValue(std::string_view name,
                                           const FieldSubscript& subscript = {}) override;
  // Why the last field that failed gave nothing.
  const std::optional<ErrorCode>& FieldError() const { return error_; }

  // The run's expression context, with these fields.
  EvalContext ExpressionContext();

 private:
  Run& run_;
  const FieldOutputMode mode_;
  std::optional<ErrorCode> error_;
};

}  // namespace krv
