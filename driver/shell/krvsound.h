// Plays the sounds of displays.
#pragma once

#include "engine/common/failure.h"

namespace krv {

struct DisplayElement;

// Returns as the sound starts. One that plays by itself does so only once. Fails fatally.
Status PlaySoundElement(DisplayElement& soundButton);

}  // namespace krv
