// Strings of the resource module that the program cannot do without.
#pragma once

#include <string>

#include "engine/common/failure.h"

namespace krv {

// At most 255 characters of it. Fails fatally when the string is missing or empty.
Result<std::string> RequireString(Message string);

}  // namespace krv
