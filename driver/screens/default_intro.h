// The introduction that the driver composes for a test that brings none.
#pragma once

#include "driver/screens/krvintro.h"

namespace krv {

IntroResult ShowDefaultIntroduction(Driver& driver);

}  // namespace krv
