// Runs a text of the driver or of the test as a report template, and gives the finished text.
#pragma once

#include <string>
#include <string_view>

#include "engine/fields/tdgetfld.h"

namespace krv {

enum class TemplateLayout {
  Raw,    // only commands, comments and field references are replaced
  Lines,  // a test for platform 0 also has its lines wrapped, each ending with a line feed
};

// Without `variables` the text sees only those that it assigns itself. Fails fatally.
Result<std::string> ExpandTemplateText(Run& run, std::string_view text, TemplateLayout layout,
                                       FieldOutputMode outputMode,
                                       VariableStore* variables = nullptr);

}  // namespace krv
