// Whether this machine has what a test needs. All of these fail fatally.
#pragma once

#include "driver/shell/driver.h"

namespace krv {

Status CheckScreen(const TestSettings& settings);
Status CheckSoundDevice(const TestData& test);
Status CheckRequiredFiles(Driver& driver);

// The names of the objects that a directory of the test's store holds.
Result<std::vector<ObjectStat>> ListObjects(const TestData& test, std::string_view directory,
                                            std::string_view pattern = "*");

}  // namespace krv
