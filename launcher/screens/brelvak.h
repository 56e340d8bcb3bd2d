// The launcher from start to end.
#pragma once

#include <string_view>

#include "engine/common/alert.h"

namespace brelvak {

// For the installation in that directory. Gives the exit status.
int RunLauncher(std::string_view programDirectory);

}  // namespace brelvak
