// The names of a test's fields, and what each yields.
#pragma once

#include <optional>
#include <string_view>

#include "engine/expression/eval.h"
#include "engine/run/run.h"

namespace krv {

using FieldValue = Result<ExprValue>;

// Names match in any case. Nothing when the name is no field's.
std::optional<FieldValue> ReadNamedField(Run& run, std::string_view name,
                                         const FieldSubscript& subscript);

}  // namespace krv
