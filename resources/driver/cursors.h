// The driver's own mouse cursor: "crosshair", shown over hot areas. Its hot spot is its centre.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kCursorResources;

}  // namespace krv
