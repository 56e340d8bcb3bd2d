// The first step of building a test's tables.
#pragma once

#include "engine/model/test_data.h"

namespace krv {

// Turns the instance's sections into the section table. Fails fatally.
Status BuildSectionTable(TestData& test);

}  // namespace krv
