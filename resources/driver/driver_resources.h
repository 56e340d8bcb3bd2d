// The driver's English resources, built into both krv and krvenu.dll.
#pragma once

#include "platform/system/resources.h"

namespace krv {

sys::ResourceTables DriverResources();

}  // namespace krv
