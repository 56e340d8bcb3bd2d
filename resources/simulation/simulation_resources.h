// The strings and pictures of HALVORN.
#pragma once

#include "platform/system/resources.h"

namespace halvorn {

sys::ResourceTables SimulationResources();

}  // namespace halvorn
