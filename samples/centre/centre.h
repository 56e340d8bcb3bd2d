// The sample test centre: three tests, their catalogue and the launcher's settings.
#pragma once

#include <string_view>

#include "samples/builder/test_file.h"

namespace samples {

// Into a folder that exists. A failure throws.
void WriteCentre(std::string_view folder);

// Each makes the test "Main".
void BuildTour(TestFile& file);
void BuildAdaptiveTest(TestFile& file);
// Also writes the scenario and the answer key that the test loads from beside the driver.
TestBuilder& BuildPerformanceTest(TestFile& file, std::string_view folder);

void WriteTextFile(std::string_view folder, std::string_view name, std::string_view text);

}  // namespace samples
