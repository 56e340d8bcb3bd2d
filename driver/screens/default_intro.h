// The introduction that the driver composes for a test that brings none.
#pragma once

#include <string>

#include "driver/screens/krvintro.h"
#include "engine/run/run.h"

namespace krv {

// What the page says about the length, grading, rules and time of the test. Fails fatally.
Result<std::string> ComposeIntroText(Run& run);

IntroResult ShowDefaultIntroduction(Driver& driver);

}  // namespace krv
