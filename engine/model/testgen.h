// Draws a candidate's form from a test resource file.
#pragma once

#include <string_view>

#include "engine/model/test_instance.h"

namespace krv {

// Writes the form to the instance file as well. Fails with a FormError or an Internal code; with
// CannotOpenResource, `storeError` receives the store's own code.
Result<TestInstance> GenerateTestForm(std::string_view resourcePath, std::string_view testName,
                                      std::string_view instancePath, int* storeError = nullptr);

}  // namespace krv
